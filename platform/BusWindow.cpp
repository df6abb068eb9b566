#include "platform/BusWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kolvat {

namespace {
std::atomic<int> windowsOfThisProcess{0};
}

BusWindow::BusWindow(const QString &windowClass, QObject *parent)
    : QObject(parent),
      windowClass_(windowClass)
{ }

BusWindow::~BusWindow()
{
    close();
}

bool BusWindow::isValidWindowClass(const QString &windowClass)
{
    // The class is the first part of a socket name and must not hold the "."
    // that separates it from the process number.
    return CopyDataFrame::isValidHandle(windowClass) && !windowClass.contains(QLatin1Char('.'))
        && windowClass.size() < 200;
}

bool BusWindow::isListening() const
{
    return listenFd_ >= 0;
}

bool BusWindow::listen()
{
    return listen(BusFolder());
}

bool BusWindow::listen(const BusFolder &folder)
{
    close();
    error_.clear();
    if (!isValidWindowClass(windowClass_)) {
        error_ = QStringLiteral("「%1」はメッセージバスのウィンドウ名に使えません。").arg(windowClass_);
        return false;
    }
    if (folder.hasError()) {
        error_ = folder.errorString();
        return false;
    }
    const int n = ++windowsOfThisProcess;
    const QString name = QStringLiteral("%1.%2.%3").arg(windowClass_).arg(::getpid()).arg(n);
    const QString path = folder.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    struct sockaddr_un address { };
    address.sun_family = AF_UNIX;
    if (size_t(native.size()) >= sizeof(address.sun_path)) {
        error_ = QStringLiteral("ウィンドウのソケット %1 を作れません。\n(パスが長すぎます)").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    // A file of this name can only be left over from an earlier process that
    // had our process number: nobody else is listening on it.
    ::unlink(native.constData());

    auto failed = [&](int fd, const QString &what) {
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(native.constData());
        error_ = QStringLiteral("%1\n(%2)").arg(what, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    };
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return failed(-1, QStringLiteral("ウィンドウのソケット %1 を作れません。").arg(path));
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
        return failed(fd, QStringLiteral("ウィンドウのソケット %1 を作れません。").arg(path));
    // Only our own user may connect; the folder already keeps others out,
    // the socket mode says the same should the folder ever be opened up.
    // The mode is set before anyone can connect.
    if (::chmod(native.constData(), 0600) != 0)
        return failed(fd, QStringLiteral("ウィンドウのソケット %1 を所有者だけのものにできません。").arg(path));
    if (::listen(fd, SOMAXCONN) != 0)
        return failed(fd, QStringLiteral("ウィンドウのソケット %1 で待ち受けられません。").arg(path));

    listenFd_ = fd;
    handle_ = name;
    socketPath_ = path;
    notifier_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &BusWindow::acceptConnections);
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    connect(retry_, &QTimer::timeout, this, &BusWindow::resumeAccepting);
    return true;
}

void BusWindow::close()
{
    if (listenFd_ < 0)
        return;
    delete notifier_;
    notifier_ = nullptr;
    delete retry_;
    retry_ = nullptr;
    ::close(listenFd_);
    listenFd_ = -1;
    ::unlink(QFile::encodeName(socketPath_).constData());
    handle_.clear();
    socketPath_.clear();
}

void BusWindow::resumeAccepting()
{
    if (notifier_ && openConnections_ < MaxOpenConnections && !retry_->isActive()) {
        notifier_->setEnabled(true);
        // Connections may have queued while we were not looking.
        acceptConnections();
    }
}

void BusWindow::connectionEnded()
{
    --openConnections_;
    resumeAccepting();
}

void BusWindow::acceptConnections()
{
    while (listenFd_ >= 0) {
        if (openConnections_ >= MaxOpenConnections) {
            // The rest wait in the queue until a connection ends.
            notifier_->setEnabled(false);
            return;
        }
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            switch (errno) {
            case EAGAIN:
#if EWOULDBLOCK != EAGAIN
            case EWOULDBLOCK:
#endif
                return;
            case EINTR:
            case ECONNABORTED:
            case EPROTO: continue; // that one connection is gone; the next may be fine
            default:
                // Out of descriptors or memory (EMFILE, ENFILE, ENOBUFS,
                // ENOMEM): the connection stays queued. Stop watching the
                // socket, which would report it again at once, and try
                // again after a pause. The window keeps its socket.
                notifier_->setEnabled(false);
                retry_->start(AcceptRetryMs);
                return;
            }
        }
        auto *socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
            ::close(fd);
            delete socket;
            continue;
        }
        ++openConnections_;
        connect(socket, &QObject::destroyed, this, &BusWindow::connectionEnded);
        serve(socket);
    }
}

void BusWindow::serve(QLocalSocket *socket)
{
    // The socket is a child of the window; it lives until it disconnects.
    auto reader = std::make_shared<CopyDataFrameReader>();
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->start(IdleConnectionTimeoutMs);

    QPointer<QLocalSocket> guard(socket);
    QPointer<BusWindow> self(this);

    connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);

    auto onData = [self, guard, reader, idle]() {
        if (!guard || !self || reader->state() != CopyDataFrameReader::State::NeedMore)
            return;
        const auto state = reader->feed(guard->readAll());
        if (state == CopyDataFrameReader::State::Invalid) {
            const QString reason = reader->errorString();
            guard->abort();
            emit self->frameDropped(reason);
            return;
        }
        if (state != CopyDataFrameReader::State::Complete)
            return;
        idle->stop();
        // The handler may run a nested loop (a synchronous send of its own,
        // a box); the socket or even this window may be gone when it returns.
        const CopyDataMessage message = reader->message();
        const std::int64_t result = self->handler_ ? self->handler_(message) : 0;
        if (guard && guard->state() == QLocalSocket::ConnectedState) {
            guard->write(CopyDataFrame::encodeAnswer(result));
            guard->flush();
            guard->disconnectFromServer();
        }
        if (self)
            emit self->messageHandled(message, result);
    };
    connect(socket, &QLocalSocket::readyRead, this, onData);
    if (socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, onData);
}

} // namespace kolvat
