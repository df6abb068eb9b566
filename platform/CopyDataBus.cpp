/*
 * Finds a receiving window's socket in the bus folder and carries out the synchronous send.
 * findWindow lists the folder and keeps the sockets whose names start with the class. It orders
 * them newest first and probes each until one accepts a connection, deleting those that refuse.
 * send connects to a handle, writes one request frame and then runs its own event loop until the
 * twelve-byte answer arrives, the connection closes, the caller gives up or the deadline passes;
 * the SendResult status tells these apart.
 */
#include "platform/CopyDataBus.h"

#include "platform/BusWindow.h"
#include "platform/CopyDataFrame.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace kolvat {

namespace {

// A socket file seen in the folder, with its modification time taken as the moment its window
// appeared.
struct Candidate {
    QString name;
    struct timespec created { };
};

// A strict weak order for std::sort: later time first, comparing seconds then nanoseconds. For
// equal times the lexically greater name comes first, so the order stays fixed when two sockets
// share a timestamp.
bool newerFirst(const Candidate &a, const Candidate &b)
{
    if (a.created.tv_sec != b.created.tv_sec)
        return a.created.tv_sec > b.created.tv_sec;
    if (a.created.tv_nsec != b.created.tv_nsec)
        return a.created.tv_nsec > b.created.tv_nsec;
    return a.name > b.name;
}

enum class Probe { Accepts, Refuses, Unsure };

// Tries one connection and drops an accepted one at once. Only a refused connection or a missing
// server proves that nobody listens; any other error, such as running out the ConnectTimeoutMs
// wait, gives Unsure.
Probe probe(const QString &path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (socket.state() == QLocalSocket::ConnectedState || socket.waitForConnected(CopyDataBus::ConnectTimeoutMs)) {
        socket.abort();
        return Probe::Accepts;
    }
    switch (socket.error()) {
    case QLocalSocket::ConnectionRefusedError:
    case QLocalSocket::ServerNotFoundError: return Probe::Refuses;
    default: return Probe::Unsure; // busy, or a timeout: leave the file alone
    }
}

} // namespace

CopyDataBus::CopyDataBus() = default;

CopyDataBus::CopyDataBus(const BusFolder &folder)
    : folder_(folder)
{ }

QString CopyDataBus::findWindow(const QString &windowClass)
{
    error_.clear();
    if (folder_.hasError()) {
        error_ = folder_.errorString();
        return {};
    }
    if (!BusWindow::isValidWindowClass(windowClass))
        return {};

    const QString prefix = windowClass + QLatin1Char('.');
    std::vector<Candidate> candidates;
    // QDir::System is what makes Qt list socket files at all.
    const QStringList names = QDir(folder_.path()).entryList(QDir::System | QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (!name.startsWith(prefix) || !CopyDataFrame::isValidHandle(name))
            continue;
        struct stat info { };
        // lstat does not follow links, so only a real socket entry in the folder qualifies; a link
        // or plain file with a matching name is skipped.
        if (::lstat(QFile::encodeName(folder_.filePath(name)).constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
            continue;
        candidates.push_back({name, info.st_mtim});
    }
    std::sort(candidates.begin(), candidates.end(), newerFirst);

    for (const Candidate &candidate : candidates) {
        const QString path = folder_.filePath(candidate.name);
        switch (probe(path)) {
        case Probe::Accepts: return candidate.name;
        // The file of a listener that refused is removed so later searches skip it; an Unsure one
        // is left in place.
        case Probe::Refuses: QFile::remove(path); break;
        case Probe::Unsure: break;
        }
    }
    return {};
}

CopyDataBus::SendResult CopyDataBus::send(const QString &target, std::uint32_t dwData, const QByteArray &data,
                                          const BusWindow *from, int timeoutMs)
{
    WaitOptions wait;
    wait.timeoutMs = timeoutMs;
    return send(target, dwData, data, from, wait);
}

CopyDataBus::SendResult CopyDataBus::send(const QString &target, std::uint32_t dwData, const QByteArray &data,
                                          const BusWindow *from, const WaitOptions &wait)
{
    const int timeoutMs = wait.timeoutMs;
    using Status = SendResult::Status;
    SendResult outcome;
    auto failed = [&outcome](Status status, const QString &why) {
        outcome.status = status;
        outcome.result = 0;
        outcome.errorString = why;
        return outcome;
    };

    if (folder_.hasError())
        return failed(Status::Failed, folder_.errorString());
    if (!CopyDataFrame::isValidHandle(target))
        return failed(Status::Failed, QStringLiteral("「%1」はメッセージバスのウィンドウではありません。").arg(target));
    // The limit is inclusive: 1048576 bytes go out, and 1048577 are refused before any connection
    // is made.
    if (data.size() > qsizetype(CopyDataFrame::MaxDataLength))
        return failed(Status::Failed,
                      QStringLiteral("%1 バイトは一つのメッセージで送れる量 (%2 バイト) を超えています。")
                          .arg(data.size())
                          .arg(CopyDataFrame::MaxDataLength));
    const QString ownHandle = from ? from->handle() : QString();

    QLocalSocket socket;
    socket.connectToServer(folder_.filePath(target));
    if (socket.state() != QLocalSocket::ConnectedState && !socket.waitForConnected(ConnectTimeoutMs))
        return failed(Status::Failed,
                      QStringLiteral("ウィンドウ %1 に接続できません。\n(%2)").arg(target, socket.errorString()));

    socket.write(CopyDataFrame::encodeRequest(ownHandle, dwData, data));

    // Wait for the answer in a loop of our own rather than a QEventLoop: a
    // quit() of the application (say, a close command that arrived for our
    // own window meanwhile) must not cut the wait short and lose the answer.
    const QDeadlineTimer deadline(timeoutMs);
    // processEvents with WaitForMoreEvents blocks until some event arrives. This timer guarantees
    // one at least every second, or at the deadline, so the deadline and stopWaiting are checked
    // again even when nothing else happens.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    QByteArray answer;
    for (;;) {
        answer.append(socket.readAll());
        if (answer.size() >= CopyDataFrame::AnswerSize)
            break;
        // The peer may write its answer and close at once; reading again after the disconnect
        // keeps those last bytes before deciding there was no answer.
        if (socket.state() == QLocalSocket::UnconnectedState) {
            answer.append(socket.readAll());
            if (answer.size() >= CopyDataFrame::AnswerSize)
                break;
            return failed(Status::ClosedWithoutAnswer,
                          QStringLiteral("ウィンドウ %1 は応答せずに接続を閉じました。").arg(target));
        }
        if (wait.stopWaiting && wait.stopWaiting()) {
            socket.abort();
            return failed(Status::Abandoned,
                          QStringLiteral("ウィンドウ %1 の応答を待つのを中止しました。").arg(target));
        }
        if (deadline.hasExpired()) {
            socket.abort();
            // Seconds in the message are whole: a 1500 ms timeout is reported as 1, and the
            // default of 300000 ms as 300.
            return failed(Status::TimedOut,
                          QStringLiteral("ウィンドウ %1 から %2 秒以内に応答がありませんでした。")
                              .arg(target)
                              .arg(timeoutMs / 1000));
        }
        wakeUp.start(int(qMin<qint64>(deadline.remainingTime(), 1000)));
        QCoreApplication::processEvents(wait.handleUserInput
                                            ? QEventLoop::WaitForMoreEvents
                                            : QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }
    socket.abort();

    // Only the first twelve bytes are decoded; a wrong magic counts as a closed connection rather
    // than an answer.
    const auto result = CopyDataFrame::decodeAnswer(answer);
    if (!result)
        return failed(Status::ClosedWithoutAnswer,
                      QStringLiteral("ウィンドウ %1 の応答が壊れていました。").arg(target));
    outcome.status = Status::Answered;
    outcome.result = *result;
    return outcome;
}

} // namespace kolvat
