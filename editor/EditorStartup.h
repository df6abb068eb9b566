#pragma once

#include "core/DataConfig.h"
#include "core/Edition.h"

#include <QString>
#include <memory>

class TftankaRegist;
class Tfgconfig;
class Tfgroup_select;

// The windows of the price manager as the program entry makes them: the
// editor window, the data file settings dialog and the group selection
// dialog, in this order, all on one data-folder configuration. Making the
// data file settings dialog reads the configuration, once, before the editor
// window is first shown.
class EditorStartup {
public:
    EditorStartup(const kolvat::Edition &edition, const QString &programFolder, const QString &commandLine);
    ~EditorStartup();

    kolvat::DataConfig &config() { return *config_; }
    TftankaRegist &window() { return *window_; }
    Tfgconfig &dataFiles() { return *dataFiles_; }
    Tfgroup_select &groups() { return *groups_; }

    // The error of reading a configuration file that exists but cannot be
    // read (the values read so far and the defaults are in use); empty when
    // all went well.
    QString loadError() const;

private:
    std::unique_ptr<kolvat::DataConfig> config_;
    std::unique_ptr<TftankaRegist> window_;
    Tfgconfig *dataFiles_ = nullptr;   // owned by the window
    Tfgroup_select *groups_ = nullptr; // owned by the window
};
