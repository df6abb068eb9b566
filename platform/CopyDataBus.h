#pragma once

#include "platform/BusFolder.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace kolvat {

class BusWindow;

// The sending side of the copy-data bus: finding a window by class and the
// synchronous send, which returns only when the receiving window has handled
// the message.
class CopyDataBus {
public:
    // How long a send waits for the answer. The wait keeps the window
    // painted and keeps serving this process's own window sockets, so a host
    // that takes its time (a box of its own, a slow disk) is waited for;
    // one that never answers does not hold the dialog for ever.
    static constexpr int DefaultSendTimeoutMs = 5 * 60 * 1000;
    // Connecting to a local socket is immediate unless its listener is
    // swamped; a bounded wait keeps a dead listener from stalling us.
    static constexpr int ConnectTimeoutMs = 3000;

    struct SendResult {
        enum class Status {
            Answered,            // the receiver answered with result
            ClosedWithoutAnswer, // the connection closed first: result 0
            TimedOut,            // no answer in time: result 0
            Abandoned,           // the caller stopped waiting: result 0
            Failed,              // nothing was delivered (no window, limits, connect error)
        };
        Status status = Status::Failed;
        std::int64_t result = 0;
        QString errorString;

        bool delivered() const { return status == Status::Answered; }
        // The frame went out whole but no answer came: the receiver may or
        // may not have handled the message.
        bool outcomeUnknown() const
        {
            return status == Status::ClosedWithoutAnswer || status == Status::TimedOut || status == Status::Abandoned;
        }
    };

    // How a send waits for its answer.
    struct WaitOptions {
        int timeoutMs = DefaultSendTimeoutMs;
        // The wait also handles user input. Without it, input is held back
        // by Qt and delivered once the send returns; a window that takes part
        // in the wait (an event filter that drops input, a button that stops
        // the wait) sets it.
        bool handleUserInput = false;
        // Asked after every round of events; true stops the wait with
        // Status::Abandoned.
        std::function<bool()> stopWaiting;
    };

    CopyDataBus(); // the default bus folder
    explicit CopyDataBus(const BusFolder &folder);

    // The handle of the most recently created window of this class that
    // accepts a connection; empty when there is none. Sockets whose listener
    // is gone are removed on the way.
    QString findWindow(const QString &windowClass);

    // Sends one frame to the window `target` and waits for its answer. While
    // waiting, timers, paints and socket traffic are handled (this process's
    // own windows keep receiving frames) but user input is not, so the
    // caller's window cannot start a second send.
    SendResult send(const QString &target, std::uint32_t dwData, const QByteArray &data, const BusWindow *from,
                    int timeoutMs = DefaultSendTimeoutMs);
    SendResult send(const QString &target, std::uint32_t dwData, const QByteArray &data, const BusWindow *from,
                    const WaitOptions &wait);

    const BusFolder &folder() const { return folder_; }
    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

private:
    BusFolder folder_;
    QString error_;
};

} // namespace kolvat
