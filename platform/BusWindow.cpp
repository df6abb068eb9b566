#include "platform/BusWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvat {

namespace {
std::atomic<int> windowsOfThisProcess{0};
}

BusWindow::BusWindow(const QString &windowClass, QObject *parent)
    : QObject(parent)
    , windowClass_(windowClass)
{
}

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
    return server_ && server_->isListening();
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
        error_ = QStringLiteral("\"%1\" cannot name a window on the message bus.").arg(windowClass_);
        return false;
    }
    if (folder.hasError()) {
        error_ = folder.errorString();
        return false;
    }
    const int n = ++windowsOfThisProcess;
    const QString name = QStringLiteral("%1.%2.%3").arg(windowClass_).arg(::getpid()).arg(n);
    const QString path = folder.filePath(name);
    // A file of this name can only be left over from an earlier process that
    // had our process number: nobody else is listening on it.
    QFile::remove(path);

    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        error_ = QStringLiteral("The window socket %1 cannot be opened: %2").arg(path, server->errorString());
        delete server;
        return false;
    }
    // Only our own user may connect; the folder already keeps others out,
    // the socket mode says the same should the folder ever be opened up.
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) != 0
        || ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0600) != 0)) {
        error_ = QStringLiteral("The window socket %1 cannot be restricted to its owner.").arg(path);
        server->close();
        delete server;
        return false;
    }
    server_ = server;
    handle_ = name;
    socketPath_ = path;
    connect(server_, &QLocalServer::newConnection, this, &BusWindow::acceptConnections);
    return true;
}

void BusWindow::close()
{
    if (!server_)
        return;
    server_->close();   // removes the socket file
    QFile::remove(socketPath_);
    server_->deleteLater();
    server_ = nullptr;
    handle_.clear();
    socketPath_.clear();
}

void BusWindow::acceptConnections()
{
    while (server_ && server_->hasPendingConnections()) {
        if (QLocalSocket *socket = server_->nextPendingConnection())
            serve(socket);
    }
}

void BusWindow::serve(QLocalSocket *socket)
{
    // The socket is a child of the server; it lives until it disconnects.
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
