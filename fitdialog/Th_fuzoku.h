#pragma once

#include "fitdialog/FileSlots.h"
#include "fitdialog/RemarkHistory.h"
#include "fitdialog/RemovalSettings.h"
#include "platform/CopyDataFrame.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TCheckGroupBox;
class TGradBtn;
class TIconButton;
class TNValEditC;

namespace kolvat {
class BusWindow;
}

class TFKEITO_SELECT;

// The fitting input dialog's main window. The host starts the program with a
// launch parameter; the user picks one of the ten price files of a price
// group, a material and a size, enters the quantities and sends the priced
// line to the host's window over the copy-data bus. The host can close the
// dialog or bring it to the front with commands of its own.
class Th_fuzoku : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *WindowClass = "Th_fuzoku";
    static constexpr const char *BaseTitle = "QUANTIX EX VERSION2-配管付属品・器具入力ダイアログ-";
    static constexpr int ClientWidth = 894;
    static constexpr int ClientHeight = 329;

    Th_fuzoku(const QString &launchParameter, TFKEITO_SELECT *systemDialog, QWidget *parent = nullptr);
    ~Th_fuzoku() override;

    // Dialog state (set at start-up and by the choices of the user).
    QString CallerMode;
    QString GroupText;
    int GroupNo = 1;
    int SystemIndex = 0;
    QString SystemName;
    int SlotIndex = 0;
    QString FilePath;
    // The slot whose file is FilePath. SlotIndex follows every file button,
    // also one whose file is missing (the companion programs are started on
    // that slot); the entries are numbered after the file they are read from.
    int FileSlotIndex = 0;
    int MaterialIndex = 0;
    int SizeIndex = 0;
    QString ChosenSizeText;
    QString SlotNumberText;     // handed to the price manager; empty until a file button
    QString MaterialNumberText; // likewise, until a material is chosen
    kolvat::RemovalSettings Removal;
    kolvat::RemarkHistory Remarks;

    // The system-name dialog is made once, after the main window, and reused.
    void setSystemDialog(TFKEITO_SELECT *dialog) { systemDialog_ = dialog; }

    const kolvat::FileSlots &fileSlots() const { return slots_; }
    kolvat::BusWindow *busWindow() const { return bus_; }

    // Controls, named as the window's own controls are named.
    QLabel *keito = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *FILEPL = nullptr;
    QLabel *folder_name = nullptr;
    TGradBtn *user_sel = nullptr;
    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;
    std::array<TIconButton *, kolvat::FileSlots::SlotCount> fileButtons{}; // by slot index
    std::array<QLabel *, kolvat::FileSlots::SlotCount> DISKBTN{};          // by slot index
    std::array<QRadioButton *, 6> data_opt{};                              // data_opt_1 .. 6
    QRadioButton *CALC_OPT1_1 = nullptr;
    QRadioButton *CALC_OPT1_2 = nullptr;
    QRadioButton *CALC_OPT1_3 = nullptr;
    QLineEdit *removal = nullptr;
    QLineEdit *Recycle = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    TIconButton *IconButton6 = nullptr;
    TIconButton *IconButton12 = nullptr;
    QComboBox *Level_box = nullptr;
    TCheckGroupBox *CheckGroupBox1 = nullptr;
    QComboBox *X_opt3 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QLabel *MANYIN = nullptr;
    TNValEditC *nmanyin = nullptr;
    TNValEditC *gmanyin = nullptr;
    TIconButton *IconButton15 = nullptr;
    TIconButton *IconButton13 = nullptr;
    // Shown in the status line while an entry waits for the host's answer.
    QLabel *WaitText = nullptr;
    TGradBtn *StopWait = nullptr;
    // How long a send waits before "中止" is offered.
    int stopOfferDelayMs = 3000;

    // Handlers.
    void FormShow();
    void FileButtonClick(int slotIndex);
    void ListBox1Click();
    void ListBox2Click();
    void KeypadClick(const QString &caption);
    void GradBtn16Click();
    void GradBtn28Click();
    void GradBtn29Click();
    void GradBtn30Click();
    void IconButton15Click();
    void IconButton6Click();
    void IconButton12Click();
    void IconButton13Click();
    void user_selClick();
    void removalClick();
    std::int64_t WMCopyData(const kolvat::CopyDataMessage &message);

    // The caption of the chosen construction type.
    QString constructionType() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void buildStatusLine();
    void buildLists();
    void buildFileButtons();
    void buildMiddleColumn();
    void buildRightColumn();
    void fillFileSlots();
    void showRemovalFactors();
    void setRemarkItems();
    bool keypadValue(kolvat::Fixed *value);
    bool keypadAccepts(const QString &text) const;
    void sendEntry();
    void startCompanion(const QString &program, const QStringList &lookedAt, const QString &argument);

    QString launchParameter_;
    TFKEITO_SELECT *systemDialog_ = nullptr;
    kolvat::FileSlots slots_;
    kolvat::BusWindow *bus_ = nullptr;
    QButtonGroup *constructionGroup_ = nullptr;
    bool shownOnce_ = false;
    bool sending_ = false;
    bool closePending_ = false;
    bool mouseOnList_ = false;
};
