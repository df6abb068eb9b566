#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QWidget;
class TStrColGrid;
struct TftankaRegistUi;

// The column width commands of the view menu (N12, N14, N16): an input box
// asks for one width for the value columns of a table.
//
// A command family of the editor: it takes the actions the layout built,
// connects them and does the work; the window only creates it.
class ColumnWidthCommands : public QObject {
    Q_OBJECT

public:
    ColumnWidthCommands(TftankaRegistUi &ui, QWidget *window);

    // The width a typed answer asks for; letters, 0 and negative numbers give
    // none (nothing changes).
    static std::optional<int> parseWidth(const QString &answer);

private:
    void ColumnWidthQuery(TStrColGrid *grid, int lastColumn, const QString &prompt);

    TftankaRegistUi &ui_;
    QWidget *window_;
};
