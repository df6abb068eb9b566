// A second process on the copy-data bus for the bus tests. It opens one window
// of the class given as its first argument and prints "READY <handle>" once
// it listens. What it does with a frame depends on the frame's text:
//   "echo:..."       answers dwData * 1000 + the number of bytes
//   "callback:TEXT"  first sends TEXT (tag 5) back to the sender's window and
//                    waits for that answer, then answers it plus one
//   "vanish"         ends the process without answering
//   "sleep:MS"       sleeps MS milliseconds, then answers 1
//   "quit"           answers 7 and ends once the answer is out
// With "--vanish" after the class it ends at the first frame, whatever it says,
// without answering (a host that goes away while a sender waits).
// With "--slow MS" after the class it prints "FRAME <dwData> <bytes>" for
// every frame, whatever it says, then sleeps MS milliseconds and answers 1
// (a host that takes its time, or never answers within a test).
// With "send CLASS TEXT" as arguments it instead finds a window of CLASS,
// sends TEXT with tag 3 and prints "RESULT <status> <result>".
// With "hold PATH N" it opens N connections to the socket PATH without
// sending anything, prints "HELD <connected>" and keeps them until its
// standard input closes (a burst of idle clients).
#include "platform/BusWindow.h"
#include "platform/CopyDataBus.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

int hold(const QByteArray &path, int count)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(qMin<qsizetype>(path.size(), sizeof(address.sun_path) - 1)));
    std::vector<int> held;
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd < 0)
            break;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
            ::close(fd);
            continue; // the queue is full; the others still count
        }
        held.push_back(fd);
    }
    std::printf("HELD %d\n", int(held.size()));
    std::fflush(stdout);
    char buffer[64];
    while (::read(0, buffer, sizeof(buffer)) > 0) {
    }
    for (int fd : held)
        ::close(fd);
    return 0;
}

} // namespace

using namespace kolvat;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args.at(0) == QLatin1String("hold"))
        return hold(QFile::encodeName(args.at(1)), args.at(2).toInt());
    if (args.size() == 3 && args.at(0) == QLatin1String("send")) {
        CopyDataBus bus;
        const QString target = bus.findWindow(args.at(1));
        const auto sent = bus.send(target, 3, args.at(2).toUtf8(), nullptr);
        std::printf("RESULT %d %lld\n", int(sent.status), static_cast<long long>(sent.result));
        return 0;
    }
    if (args.isEmpty() || args.size() > 3)
        return 2;
    const bool vanishOnAny = args.size() == 2 && args.at(1) == QLatin1String("--vanish");
    const long slowMs = args.size() == 3 && args.at(1) == QLatin1String("--slow") ? args.at(2).toLong() : -1;

    BusWindow window(args.at(0));
    window.setHandler([&window, vanishOnAny, slowMs](const CopyDataMessage &message) -> std::int64_t {
        const QByteArray text = message.data;
        if (vanishOnAny)
            ::_exit(0);
        if (slowMs >= 0) {
            std::printf("FRAME %u %d\n", unsigned(message.dwData), int(text.size()));
            std::fflush(stdout);
            QThread::msleep(static_cast<unsigned long>(slowMs));
            return 1;
        }
        if (text.startsWith("echo:"))
            return std::int64_t(message.dwData) * 1000 + text.size();
        if (text.startsWith("callback:")) {
            CopyDataBus bus;
            const auto back = bus.send(message.senderHandle, 5, text.mid(9), &window);
            return back.delivered() ? back.result + 1 : -1;
        }
        if (text == "vanish") {
            std::fflush(stdout);
            ::_exit(0);
        }
        if (text.startsWith("sleep:")) {
            QThread::msleep(text.mid(6).toULong());
            return 1;
        }
        if (text == "quit") {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return 7;
        }
        return 0;
    });
    if (!window.listen()) {
        std::printf("ERROR %s\n", qPrintable(window.errorString()));
        return 1;
    }
    std::printf("READY %s\n", qPrintable(window.handle()));
    std::fflush(stdout);
    return app.exec();
}
