#pragma once

#include "tools/quillet/PrintJob.h"

#include <QMainWindow>
#include <QPrinter>

class QPrintPreviewWidget;

namespace kolvat {

// The preview window of the print program: the sheet as it will be printed,
// page by page, with "印刷" (the system's printers) and "PDF保存".
class QuilletWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit QuilletWindow(PrintJob job, QWidget *parent = nullptr);

    QPrintPreviewWidget *preview() const { return preview_; }

private:
    void printClick();
    void pdfClick();

    PrintJob job_;
    QPrinter printer_;
    QPrintPreviewWidget *preview_ = nullptr;
};

} // namespace kolvat
