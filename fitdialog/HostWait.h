#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;
class QWidget;

namespace kolvat {

// The dialog's side of waiting for the host's answer to an entry. While an
// object of this class lives, the application shows the busy cursor, the
// status line says that the dialog waits for the host, and every click and
// key meant for the windows is dropped, not queued: nothing typed or clicked
// during the wait acts later. After a short delay the stop button appears;
// it is the one control that takes clicks, and a click on it asks the send to
// stop waiting. Frames from the bus are served all the while (the send's own
// loop does that).
class HostWait : public QObject {
    Q_OBJECT
public:
    // `waitText` and `stopButton` are shown during the wait; `hidden` are
    // the widgets they stand in place of, shown again afterwards.
    HostWait(QWidget *waitText, QAbstractButton *stopButton, QList<QWidget *> hidden, int offerStopAfterMs);
    ~HostWait() override;

    bool stopRequested() const { return stopRequested_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isUserInput(const QEvent *event);
    bool isForStopButton(QObject *watched) const;

    QPointer<QWidget> waitText_;
    QPointer<QAbstractButton> stopButton_;
    QList<QPointer<QWidget>> hidden_;
    QTimer offer_;
    bool stopRequested_ = false;
};

} // namespace kolvat
