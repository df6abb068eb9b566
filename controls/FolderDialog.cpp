#include "controls/FolderDialog.h"

#include "platform/MessageBoxes.h"

#include <QDir>
#include <QWidget>

TFolderDialog::TFolderDialog(QWidget *owner)
    : QObject(owner),
      owner_(owner)
{ }

QString TFolderDialog::normalizedFolder(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QDir(path).absolutePath());
}

bool TFolderDialog::execute()
{
    QWidget *parent = owner_ ? owner_->window() : nullptr;
    // The browser opens where the last choice was, so that several folder
    // buttons in a row do not make the user walk the same way again.
    const QString start = folder_.isEmpty() ? QDir::homePath() : folder_;
    const std::optional<QString> chosen = kolvat::AskFolder(parent, title_, start);
    if (!chosen)
        return false;
    const QString path = normalizedFolder(*chosen);
    if (path.isEmpty())
        return false;
    folder_ = path;
    return true;
}
