/*
 * Connects the three view-menu width actions to one query, each with its own grid, last value
 * column and prompt. The query asks for a text under the caption in label9, parseWidth turns it
 * into a positive whole number, and that width is set on columns 1 through the last value column.
 */
#include "editor/ColumnWidthCommands.h"

#include "controls/StrColGrid.h"
#include "editor/TftankaRegistUi.h"
#include "platform/MessageBoxes.h"

#include <QAction>
#include <QLabel>

ColumnWidthCommands::ColumnWidthCommands(TftankaRegistUi &ui, QWidget *window)
    : QObject(window),
      ui_(ui),
      window_(window)
{
    // N12 covers columns 1 to 9 of the labour table; N14 and N16 cover columns 1 to 7 of the other
    // two tables.
    connect(ui.N12, &QAction::triggered, this,
            [this] { ColumnWidthQuery(ui_.StrColGrid1, 9, QStringLiteral("歩掛表のセル幅を入力")); });
    connect(ui.N14, &QAction::triggered, this,
            [this] { ColumnWidthQuery(ui_.StrColGrid2, 7, QStringLiteral("提出単価表のセル幅を入力")); });
    connect(ui.N16, &QAction::triggered, this,
            [this] { ColumnWidthQuery(ui_.StrColGrid3, 7, QStringLiteral("複合単価表のセル幅を入力")); });
}

std::optional<int> ColumnWidthCommands::parseWidth(const QString &answer)
{
    bool ok = false;
    // Blanks around the number are ignored, so " 80 " gives 80; "80px" fails toInt and gives no
    // width.
    const int width = answer.trimmed().toInt(&ok);
    if (!ok || width <= 0)
        return std::nullopt;
    return width;
}

// Column 0 (the row numbers) keeps its width.
void ColumnWidthCommands::ColumnWidthQuery(TStrColGrid *grid, int lastColumn, const QString &prompt)
{
    const auto answer = kolvat::AskText(window_, ui_.label9->text(), prompt, QString());
    // When AskText gives no answer, the widths stay as they are.
    if (!answer)
        return;
    const auto width = parseWidth(*answer);
    if (!width)
        return;
    for (int c = 1; c <= lastColumn; ++c)
        grid->setColWidths(c, *width);
}
