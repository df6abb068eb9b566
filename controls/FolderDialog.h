#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

class QWidget;

// The folder browser: asks the user for a folder and keeps the one chosen.
// Not a control on the window; its owner window is the parent of the dialog.
class TFolderDialog : public QObject {
    Q_OBJECT

public:
    // What the browser offers. Only folders of the file system can be chosen
    // here; computers and printers on the network are not browsed, so the
    // options other than bifReturnOnlyFSDirs are kept but change nothing.
    enum TBrowseOption {
        bifBrowseForComputer = 0x1,
        bifBrowseForPrinter = 0x2,
        bifDontGoBelowDomain = 0x4,
        bifReturnFSAncestors = 0x8,
        bifReturnOnlyFSDirs = 0x10,
        bifStatusText = 0x20,
    };
    Q_DECLARE_FLAGS(TBrowseOptions, TBrowseOption)
    Q_FLAG(TBrowseOptions)

    explicit TFolderDialog(QWidget *owner = nullptr);

    QString Title() const { return title_; }
    void setTitle(const QString &title) { title_ = title; }
    TBrowseOptions Option() const { return option_; }
    void setOption(TBrowseOptions options) { option_ = options; }

    // The folder chosen by the last successful execute(): the whole absolute
    // path, however long, without a trailing separator except for the root
    // "/". A path is never cut to a length: a cut path names another folder.
    QString folder() const { return folder_; }

    // Shows the browser, modal to the owner's window. True when the user
    // chose a folder, which folder() then gives; false when cancelled, with
    // folder() left as it was.
    bool execute();

    // A chosen path in the form folder() keeps it.
    static QString normalizedFolder(const QString &path);

private:
    QWidget *owner_ = nullptr;
    QString title_;
    TBrowseOptions option_ = bifReturnOnlyFSDirs;
    QString folder_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFolderDialog::TBrowseOptions)
