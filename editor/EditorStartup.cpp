/*
 * Builds the shared DataConfig first, then the editor window on it, then the two dialogs as
 * children of the window, and hands both dialogs to the window. config_ is declared before
 * window_, so it is destroyed after the window that refers to it.
 */
#include "editor/EditorStartup.h"

#include "editor/TftankaRegist.h"
#include "settings/Tfgconfig.h"
#include "settings/Tfgroup_select.h"

EditorStartup::EditorStartup(const kolvat::Edition &edition, const QString &programFolder, const QString &commandLine)
    : config_(std::make_unique<kolvat::DataConfig>(edition.family(), programFolder)),
      window_(std::make_unique<TftankaRegist>(edition, *config_, commandLine))
{
    // The window is the parent of both dialogs and deletes them with itself; the raw pointers here
    // are never deleted.
    dataFiles_ = new Tfgconfig(edition, *config_, window_.get());
    groups_ = new Tfgroup_select(*config_, window_.get());
    window_->setDataFileDialog(dataFiles_);
    window_->setGroupSelectDialog(groups_);
}

EditorStartup::~EditorStartup() = default;

QString EditorStartup::loadError() const
{
    // dataFiles_ is set in the constructor and is never null here.
    return dataFiles_->loadError();
}
