/*
 * Keeps the dialog in a waiting state for the lifetime of one object. The constructor swaps in the
 * wait text, sets the busy cursor and installs an application-wide event filter; the destructor
 * undoes these steps. The filter drops user input and lets all other events pass. A single-shot
 * timer shows the stop button, whose click only sets a flag that the waiting loop reads through
 * stopRequested.
 */
#include "fitdialog/HostWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace kolvat {

HostWait::HostWait(QWidget *waitText, QAbstractButton *stopButton, QList<QWidget *> hidden, int offerStopAfterMs)
    : waitText_(waitText),
      stopButton_(stopButton)
{
    // Only widgets visible now are hidden and remembered, so the destructor never shows one that
    // was already hidden before the wait.
    for (QWidget *w : hidden) {
        if (w && w->isVisible()) {
            hidden_.append(w);
            w->hide();
        }
    }
    if (waitText_)
        waitText_->show();
    if (stopButton_) {
        stopButton_->hide();
        // The click sets a flag and nothing else; the loop that waits has to poll stopRequested.
        connect(stopButton_, &QAbstractButton::clicked, this, [this] { stopRequested_ = true; });
    }
    offer_.setSingleShot(true);
    connect(&offer_, &QTimer::timeout, this, [this] {
        if (stopButton_)
            stopButton_->show();
    });
    // The button was hidden just above, so it appears only once offerStopAfterMs has passed.
    offer_.start(offerStopAfterMs);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    qApp->installEventFilter(this);
}

HostWait::~HostWait()
{
    // Runs the constructor's steps in reverse; the QPointer checks skip widgets deleted during the
    // wait.
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (stopButton_)
        stopButton_->hide();
    if (waitText_)
        waitText_->hide();
    for (const QPointer<QWidget> &w : hidden_) {
        if (w)
            w->show();
    }
}

bool HostWait::isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove: return true;
    default: return false;
    }
}

bool HostWait::isForStopButton(QObject *watched) const
{
    return stopButton_ && stopButton_->isVisible() && watched == stopButton_.data();
}

bool HostWait::eventFilter(QObject *watched, QEvent *event)
{
    // Everything that is not user input, paint and timer events among it, passes untouched.
    if (!isUserInput(event))
        return false;
    // A shortcut acts through its QShortcut or QAction, not a widget.
    if (event->type() == QEvent::Shortcut)
        return true;
    // Input reaches a top-level QWindow first, which hands it on to the
    // widget under the mouse or with the focus; it is judged there.
    if (!watched->isWidgetType())
        return false;
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
        || event->type() == QEvent::MouseButtonDblClick;
    // Only mouse clicks on the visible stop button pass. Keys on it are dropped, and so are clicks
    // before the timer has shown it.
    if (mouse && isForStopButton(watched))
        return false;
    return true; // dropped: nothing of it is replayed after the wait
}

} // namespace kolvat
