#pragma once

#include <QString>
#include <optional>

namespace kolvat {

// The notices of table editing, shown with the window's notice box and the
// button "確認".
namespace EditNotice {
inline const QString NotEditableColumn = QStringLiteral("この列のセルは編集できません。");
inline const QString ShowingResults = QStringLiteral("計算結果を表示しています。現在は編集できません。");
inline const QString RatesInUse = QStringLiteral("単価に掛け率を使用していますので、現在は入力できません。");
inline const QString NoMaterial = QStringLiteral("資材が選択されていません");
inline const QString NothingCopied = QStringLiteral("コピーされた内容がありません。先にコピーしてください。");
// A change whose calculation leaves the fixed-point range is not made: a
// price cut to the limit would be a wrong price.
inline QString ResultTooLarge(int row)
{
    return QStringLiteral("%1 行目の計算結果が扱える金額の範囲（±922,337,203,685,477.5807）を超えるため、"
                          "この変更は行いません。")
        .arg(row);
}
} // namespace EditNotice

// What an editing operation did and what the window has to show for it.
//
// Applied: the values changed (undo snapshot written first, dirty flag set,
// affected rows recalculated and stored in the record table).
// Refused: nothing changed; message, when not empty, is a notice for the
// notice box ("確認"); beep asks for the platform beep.
// Failed: nothing changed; message is an error (conversion error, file
// error) for the error box.
struct EditResult {
    enum class Outcome { Applied, Refused, Failed };

    Outcome outcome = Outcome::Refused;
    QString message;
    bool beep = false;

    // Size rows to rewrite in all tables (RefreshLabourRow and
    // RefreshPriceRows), firstRow..lastRow; empty when lastRow < firstRow.
    int firstRow = 1;
    int lastRow = 0;
    // Rewrite every size row of StrColGrid2 and StrColGrid3.
    bool refreshPriceTables = false;
    // The material settings row changed: RefreshItemHeader (header texts
    // and the rate panel, which must not keep stale values).
    bool refreshHeader = false;
    // Names of the material changed: rewrite them in the tree and the menu.
    bool refreshMaterialNames = false;
    // The text the edited cell holds now, when it must change (the
    // normalised text of a commit; empty for a cell to be emptied).
    std::optional<QString> cellText;
    // A new undo snapshot was written: enable the undo command.
    bool snapshotTaken = false;
    // The snapshot was restored: disable the undo command.
    bool undone = false;

    bool applied() const { return outcome == Outcome::Applied; }
    bool failed() const { return outcome == Outcome::Failed; }
    bool hasRows() const { return lastRow >= firstRow; }

    static EditResult refused(const QString &notice = {})
    {
        EditResult r;
        r.outcome = Outcome::Refused;
        r.message = notice;
        return r;
    }
    static EditResult failure(const QString &error)
    {
        EditResult r;
        r.outcome = Outcome::Failed;
        r.message = error;
        return r;
    }
    EditResult &withRows(int first, int last)
    {
        firstRow = first;
        lastRow = last;
        return *this;
    }
};

} // namespace kolvat
