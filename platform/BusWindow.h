#pragma once

#include "platform/BusFolder.h"
#include "platform/CopyDataFrame.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class QLocalSocket;
class QSocketNotifier;
class QTimer;

namespace kolvat {

// The receiving end of a window on the copy-data bus. It listens on the
// socket "<WindowClass>.<pid>.<n>" in the bus folder (n counts the windows of
// this process from 1); that name is the window's handle, which other
// programs find by class and send frames to. The socket lives as long as the
// object (a failed accept is tried again, never a reason to stop listening);
// its file is removed when the object is destroyed. Frames are served on the thread that owns the
// object, also while that thread waits in a synchronous send.
class BusWindow : public QObject {
    Q_OBJECT
public:
    // Called once per complete frame; its return value is the answer the
    // sender receives. Without a handler the answer is 0.
    using Handler = std::function<std::int64_t(const CopyDataMessage &)>;

    // A connection that sends no complete frame in this time is dropped, so a
    // stalled client cannot hold a connection open for ever.
    static constexpr int IdleConnectionTimeoutMs = 30000;
    // Connections served at the same time. Further ones wait in the
    // listening socket's queue until one of these ends, so a burst of
    // connections cannot take every descriptor of the process.
    static constexpr int MaxOpenConnections = 64;
    // When accepting fails for want of descriptors or memory, the window
    // tries again after this pause; the socket itself stays open.
    static constexpr int AcceptRetryMs = 200;

    explicit BusWindow(const QString &windowClass, QObject *parent = nullptr);
    ~BusWindow() override;

    // Starts listening in the default bus folder (or the given one). False
    // with errorString() when the folder is refused or the socket cannot be
    // made; the window then has no handle and receives nothing.
    bool listen();
    bool listen(const BusFolder &folder);
    void close();

    bool isListening() const;
    // Connections accepted and not yet ended.
    int openConnections() const { return openConnections_; }
    QString windowClass() const { return windowClass_; }
    QString handle() const { return handle_; }
    QString socketPath() const { return socketPath_; }
    QString errorString() const { return error_; }

    void setHandler(Handler handler) { handler_ = std::move(handler); }

    static bool isValidWindowClass(const QString &windowClass);

signals:
    // After the handler has run and the answer was written.
    void messageHandled(const kolvat::CopyDataMessage &message, qint64 result);
    // A frame broke the format and its connection was closed.
    void frameDropped(const QString &reason);

private:
    void acceptConnections();
    void serve(QLocalSocket *socket);
    void connectionEnded();
    void resumeAccepting();

    QString windowClass_;
    QString handle_;
    QString socketPath_;
    QString error_;
    int listenFd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
    QTimer *retry_ = nullptr;
    int openConnections_ = 0;
    Handler handler_;
};

} // namespace kolvat
