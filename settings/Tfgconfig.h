#pragma once

#include "core/Edition.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TBoxLabel;
class TIconButton;

namespace kolvat {
class DataConfig;
}

// The data file settings dialog: one page per price group and one row per
// file slot, where the user names the slots and assigns each a price file.
//
// One dialog lives for the whole run. Creating it loads the data-folder
// configuration, which the editor window and the group selection dialog then
// share; every click action changes that configuration at once, and the
// register button saves it. The boxes are read-only: a click on a slot name
// asks for the name, a click on a path opens the open-file dialog.
class Tfgconfig : public QDialog {
    Q_OBJECT

public:
    // Loads config (the edition's family), the one load of the run. A file
    // that exists but cannot be read keeps what was read and leaves the error
    // in loadError(). With loadConfig false the configuration is taken as it
    // is (a window made without the program entry's dialog).
    Tfgconfig(const kolvat::Edition &edition, kolvat::DataConfig &config, QWidget *parent = nullptr,
              bool loadConfig = true);

    QString loadError() const { return loadError_; }

    // Shows the dialog modally; titleText is the editor window's title, which
    // becomes the caption, and with "データファイル設定" the header.
    int execFor(const QString &titleText);

    // Open-file filter and default extension of an edition.
    static QString fileFilter(const kolvat::Edition &edition);
    static QString defaultExtension(const kolvat::Edition &edition);

    // The paths the folder button gives the ten slots of group k in a folder:
    // "ftanka1.FDB" … "ftanka10.FDB" in the piping editions, the family's
    // default names ("kiguN.dxa", "spilalN.dxa" with the global slot number)
    // in the others.
    static QString folderSlotPath(const kolvat::Edition &edition, const QString &folder, int k, int j);

    // Title of the slot-name input box.
    static QString slotNameInputTitle();

private:
    void buildPage(int k);
    void showConfig();
    void BN1Click(int n);
    void fn1Click(int n);
    void Button1Click(int k);
    void IconButton2Click();
    void IconButton3Click();
    bool eventFilter(QObject *watched, QEvent *event) override;

    kolvat::Edition edition_;
    kolvat::DataConfig &config_;
    QString loadError_;

    TBoxLabel *BoxLabel1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    std::array<QLineEdit *, 50> nameBoxes_{};      // BN1 … BN50
    std::array<QLineEdit *, 50> pathBoxes_{};      // fn1 … fn50
    std::array<QPushButton *, 5> folderButtons_{}; // Button1 … Button5
    TIconButton *IconButton2 = nullptr;
    TIconButton *IconButton3 = nullptr;
};
