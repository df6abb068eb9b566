/*
 * Shows a print job as a page preview and prints it or saves it as a PDF. The preview and the
 * print dialog share printer_, whose page layout comes from SheetPainter and is set before the
 * preview is created. Each repaint of the preview and each print builds a new SheetPainter from
 * job_. PDF saving goes through SheetPdf from job_ and does not use printer_.
 */
#include "tools/quillet/QuilletWindow.h"

#include "platform/MessageBoxes.h"
#include "tools/quillet/SheetPainter.h"
#include "tools/quillet/SheetPdf.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>

namespace kolvat {

QuilletWindow::QuilletWindow(PrintJob job, QWidget *parent)
    : QMainWindow(parent),
      job_(std::move(job)),
      printer_(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("QuilletWindow"));
    setWindowTitle(QStringLiteral("%1 - 印刷プレビュー").arg(job_.dataTitle));
    printer_.setPageLayout(SheetPainter::pageLayout());
    printer_.setDocName(job_.dataTitle);

    preview_ = new QPrintPreviewWidget(&printer_, this);
    preview_->setObjectName(QStringLiteral("preview"));
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { SheetPainter(job_).paint(*printer); });
    setCentralWidget(preview_);

    QToolBar *bar = addToolBar(QStringLiteral("印刷"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [&](const char *name, const QString &caption, auto handler) {
        QAction *a = bar->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    add("printAction", QStringLiteral("印刷"), &QuilletWindow::printClick)->setShortcut(QKeySequence::Print);
    add("pdfAction", QStringLiteral("PDF保存"), &QuilletWindow::pdfClick);
    bar->addSeparator();
    add("zoomInAction", QStringLiteral("拡大"), [this] { preview_->zoomIn(); });
    add("zoomOutAction", QStringLiteral("縮小"), [this] { preview_->zoomOut(); });
    add("fitAction", QStringLiteral("全体表示"), [this] { preview_->fitInView(); });
    bar->addSeparator();
    add("closeAction", QStringLiteral("閉じる"), &QWidget::close);

    preview_->fitInView();
    resize(1100, 820);
}

void QuilletWindow::printClick()
{
    // The dialog edits printer_ itself, so the chosen printer and its settings stay for the next
    // print.
    QPrintDialog dialog(&printer_, this);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A cancelled dialog prints nothing; a false from paint is reported with the printer's name.
    if (!SheetPainter(job_).paint(printer_))
        ShowError(this, QStringLiteral("印刷できませんでした: %1").arg(printer_.printerName()));
}

void QuilletWindow::pdfClick()
{
    const auto path =
        AskSaveFileName(this, QStringLiteral("PDFファイル|*.pdf|全てのファイル|*.*"), QStringLiteral("pdf"));
    // Without a path nothing is written.
    if (!path)
        return;
    QString error;
    // Success and failure both end in a message box.
    if (!SheetPdf::write(job_, *path, &error))
        ShowError(this, error);
    else
        ShowNotice(this, QStringLiteral("PDFを保存しました。\n%1").arg(*path), QStringLiteral("確認"));
}

} // namespace kolvat
