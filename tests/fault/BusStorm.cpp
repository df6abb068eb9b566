// A connection storm against a window on the copy-data bus, for `make fault`
// (scripts/fault.sh), not a CTest test.
//   bus_storm CLASS ROUNDS CONNECTIONS
// Finds the window of CLASS (a bus_test_peer), and in every round opens
// CONNECTIONS connections to it that misbehave in the ways a broken or
// hostile client can: closing at once, garbage, a wrong magic, limits
// exceeded, a handle that is no socket name, a whole frame whose answer is
// never read, and connections that stop half-way and stay open. With the
// stalled ones still open it sends "echo:" frames as the programs do (these
// may wait behind the stalled connections and are only counted), then sends
// again once they are gone: every one of those must come back answered with
// dwData x 1000 + its length. Prints the counts and exits 1 when a later send
// was lost.
#include "platform/CopyDataBus.h"
#include "platform/CopyDataFrame.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QtEndian>
#include <cstdio>
#include <memory>
#include <vector>

using namespace kolvat;

namespace {

QByteArray u32(std::uint32_t v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    return QByteArray(b, 4);
}

enum Kind {
    CloseAtOnce,
    Garbage,
    WrongMagic,
    HandleTooLong,
    DataTooLong,
    BadHandle,
    UnreadAnswer,
    SilentStall,
    HeaderStall,
    DataStall,
    KindCount
};

QByteArray bytesFor(Kind kind, QRandomGenerator &random)
{
    switch (kind) {
    case CloseAtOnce:
    case SilentStall: return {};
    case Garbage: {
        QByteArray b(1 + random.bounded(4096), '\0');
        for (char &c : b)
            c = char(random.bounded(256));
        return b;
    }
    case WrongMagic: return QByteArrayLiteral("CDAX") + u32(0) + u32(1) + u32(0);
    case HandleTooLong: return QByteArrayLiteral("CDAT") + u32(1000) + QByteArray(1000, 'a');
    case DataTooLong: return QByteArrayLiteral("CDAT") + u32(0) + u32(1) + u32(CopyDataFrame::MaxDataLength + 1);
    case BadHandle: return QByteArrayLiteral("CDAT") + u32(5) + "../x/" + u32(1) + u32(0);
    case UnreadAnswer: return CopyDataFrame::encodeRequest(QString(), 9, "echo:unread");
    case HeaderStall: return QByteArrayLiteral("CDAT") + u32(3);
    case DataStall:
        return QByteArrayLiteral("CDAT") + u32(0) + u32(2) + u32(CopyDataFrame::MaxDataLength) + QByteArray(100, 'x');
    case KindCount: break;
    }
    return {};
}

bool stays(Kind kind)
{
    return kind == SilentStall || kind == HeaderStall || kind == DataStall;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: bus_storm CLASS ROUNDS CONNECTIONS\n");
        return 2;
    }
    const int rounds = args.at(1).toInt();
    const int connections = args.at(2).toInt();
    QRandomGenerator random(QRandomGenerator::global()->generate());

    CopyDataBus bus;
    const QString target = bus.findWindow(args.at(0));
    if (target.isEmpty()) {
        std::fprintf(stderr, "bus_storm: no window of class %s\n", qPrintable(args.at(0)));
        return 1;
    }
    const QString socketPath = bus.folder().filePath(target);

    int opened = 0;
    int refused = 0;
    // Sends made while stalled connections are still open may wait behind
    // them: a window serves a limited number of connections at once and the
    // rest queue until one ends (or is dropped as idle). Those are counted
    // apart; every send made after the stalled connections are gone must be
    // answered.
    int sends = 0;
    int answered = 0;
    int sendsDuring = 0;
    int answeredDuring = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<QLocalSocket>> open;
        for (int c = 0; c < connections; ++c) {
            const Kind kind = Kind(random.bounded(int(KindCount)));
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(socketPath);
            if (!socket->waitForConnected(1000)) {
                ++refused;
                continue;
            }
            ++opened;
            const QByteArray bytes = bytesFor(kind, random);
            if (!bytes.isEmpty()) {
                socket->write(bytes);
                socket->waitForBytesWritten(200);
            }
            if (stays(kind))
                open.push_back(std::move(socket));
            else
                socket->abort();
        }
        // Sends while the stalled connections are still open, then after
        // they are gone.
        for (int phase = 0; phase < 2; ++phase) {
            for (int s = 0; s < 5; ++s) {
                const std::uint32_t tag = std::uint32_t(round * 10 + phase * 5 + s);
                const QByteArray text = "echo:" + QByteArray(int(random.bounded(2000)), 'p');
                const CopyDataBus::SendResult sent = bus.send(target, tag, text, nullptr, 10000);
                const bool ok = sent.delivered() && sent.result == std::int64_t(tag) * 1000 + text.size();
                if (phase == 0) {
                    ++sendsDuring;
                    answeredDuring += ok ? 1 : 0;
                    continue;
                }
                ++sends;
                if (ok)
                    ++answered;
                else
                    std::fprintf(stderr, "bus_storm: round %d send %u not answered (%s)\n", round, tag,
                                 qPrintable(sent.errorString));
            }
            for (auto &socket : open)
                socket->abort();
            open.clear();
        }
    }
    std::printf("bus storm: %d rounds, %d bad connections opened (%d refused), %d of %d sends during the storm "
                "answered within 10 s, %d of %d later sends answered\n",
                rounds, opened, refused, answeredDuring, sendsDuring, answered, sends);
    return answered == sends ? 0 : 1;
}
