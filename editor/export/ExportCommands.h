#pragma once

#include "core/ExportText.h"
#include "core/WorkingRow.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <span>

class QWidget;
struct TftankaRegistUi;

// The export commands of the price editor: the material on screen as a CSV
// file ("CSV1"), as CSV text on the clipboard ("N19"), and handed to the print
// program ("N8", "印  刷"). All three ask for the price kind in Tflevel_select
// and build their lines with ExportText; printing then writes the print
// program's two control files (PrintHandOff) beside the program and starts
// quillet without waiting for it.
//
// A command family of the editor: it takes the actions the layout built
// (CSV1, N19, N8), connects and enables them; the texts it writes are read
// from the window's controls as they show them.
class ExportCommands : public QObject {
    Q_OBJECT

public:
    // What the commands need of the window besides its controls.
    struct Window {
        QWidget *widget;
        std::function<std::span<const kolvat::WorkingRow>()> rows; // working rows 1..N of the material on screen
        std::function<void(int kind)> showPriceKind;               // select price kind 1..6 in the tables
    };

    ExportCommands(TftankaRegistUi &ui, Window window);

    // The day written into the print header; today unless set (tests fix it).
    void setClock(std::function<QDate()> today) { today_ = std::move(today); }

    // Asks for the price kind, switches the tables to it (also when the dialog
    // is then cancelled) and delivers the lines: save dialog and file, the
    // clipboard, or "print_data.dat" in the program folder. True when the
    // lines were delivered.
    bool ExportTables(kolvat::ExportText::Target mode);

    void CSV1Click();
    void N19Click();
    void N8Click();

private:
    // The material's texts as the window shows them: status panels 0 and 1,
    // the maker label and the header row of the labour table.
    kolvat::ExportText::Texts shownTexts() const;

    TftankaRegistUi &ui_;
    Window window_;
    std::function<QDate()> today_;
    int exportedKind_ = 1;
};
