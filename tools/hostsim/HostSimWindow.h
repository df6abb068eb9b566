#pragma once

#include "platform/BusWindow.h"
#include "platform/CopyDataBus.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kolvat {

// Stands in for the host quantity-survey program while the fitting dialog is
// tried or tested: a window on the copy-data bus of class "TFQUANTIX" (or
// "TFPICKUP") that lists every entry it receives field by field, sends the
// two host commands back, and starts the dialog with a launch parameter.
class HostSimWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int EntryFields = 42;

    // logPath: when not empty, every received text is appended to it as one
    // line of code page 932 bytes.
    HostSimWindow(bool pickup, const QString &logPath, QWidget *parent = nullptr);

    BusWindow &busWindow() { return bus_; }
    QTableWidget *entries() const { return table_; }
    QLineEdit *parameterField() const { return parameter_; }
    QPushButton *closeButton() const { return closeButton_; }
    QPushButton *restoreButton() const { return restoreButton_; }
    QPushButton *launchButton() const { return launchButton_; }
    QLabel *statusLabel() const { return status_; }

    // The handle commands go to: the sender of the last entry, or else the
    // newest fitting dialog window on the bus.
    QString commandTarget();
    // Sends "WM_CLOSE;" or "WM_Restore;" (tag 1, with a closing zero byte).
    bool sendCommand(const QByteArray &command);
    // Starts the fitting dialog with the parameter typed by the user.
    bool launchDialog();

    // The dialog program: "fitdialog" beside this program, in the program
    // folder, or on PATH.
    static QString dialogProgram();
    // The fields of an entry text: each ended by ";", text after the last ";" dropped.
    static QStringList splitFields(const QString &text);

private:
    std::int64_t receive(const CopyDataMessage &message);
    void appendLog(const QByteArray &line);
    void setStatus(const QString &text);

    BusWindow bus_;
    QString logPath_;
    QString lastSender_;
    QTableWidget *table_ = nullptr;
    QLineEdit *parameter_ = nullptr;
    QPushButton *closeButton_ = nullptr;
    QPushButton *restoreButton_ = nullptr;
    QPushButton *launchButton_ = nullptr;
    QLabel *status_ = nullptr;
};

} // namespace kolvat
