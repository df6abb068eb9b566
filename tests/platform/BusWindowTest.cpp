/*
 * Tests BusWindow, the listening socket that a process opens in the bus folder, and CopyDataBus,
 * which finds such a socket by class and sends a frame that waits for one answer. The BusTest
 * fixture points KOLVAT_BUS_DIR at a fresh folder, so every window, bus and peer process started
 * from a test shares it. Peer processes are copies of BUS_TEST_PEER, started with the role
 * arguments that program reads. Windows in this process are served only while the event loop runs,
 * so the tests pump events with serveUntil or serveFor whenever another process needs an answer.
 */
#include "platform/BusWindow.h"
#include "platform/ApplicationSetup.h"
#include "platform/CopyDataBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolvat;
using Status = CopyDataBus::SendResult::Status;

namespace {

// Runs the event loop until `done` holds; the bound only keeps a broken
// build from hanging the test run.
template <typename Pred> bool serveUntil(Pred done, int boundMs = 20000)
{
    // The bound only stops a loop that would otherwise never end; the predicate alone decides
    // success.
    const QDeadlineTimer bound(boundMs);
    while (!done()) {
        if (bound.hasExpired())
            return false;
        // Each pass blocks for at most 50 ms. That lets this process's windows accept and answer
        // while `done` is false.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// Counts the entries of /proc/self/fd. QDir::System is needed so that socket and pipe descriptors
// are listed too.
int openDescriptors()
{
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// Lowers this process's soft limit of open descriptors while it lives.
class DescriptorLimit {
public:
    // Only the soft limit is lowered; the hard limit stays as saved. ok_ records whether setrlimit
    // accepted the new value, for example it refuses a soft limit above the hard one.
    explicit DescriptorLimit(rlim_t soft)
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        struct rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        ok_ = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    // Restores both limits as read in the constructor, so later tests run with the process's usual
    // limit again.
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    bool ok() const { return ok_; }

private:
    struct rlimit saved_ { };
    bool ok_ = false;
};

// Lets the event loop run for a while (accepting, retrying), asserting nothing.
void serveFor(int ms)
{
    const QDeadlineTimer until(ms);
    while (!until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A private bus folder per test, also handed to the peer processes.
class BusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        busPath_ = temp_.path() + QStringLiteral("/bus");
        // The variable must be set before the BusFolder is built so its default path picks up the
        // new folder. The "bus" subfolder does not exist yet, so BusFolder creates it private.
        qputenv("KOLVAT_BUS_DIR", QFile::encodeName(busPath_));
        folder_ = std::make_unique<BusFolder>();
        ASSERT_FALSE(folder_->hasError()) << folder_->errorString().toStdString();
    }
    void TearDown() override
    {
        // Kills any peer still running, for example one left asleep by a timeout test, so that no
        // child outlives its test.
        for (auto &peer : peers_) {
            if (peer->state() != QProcess::NotRunning) {
                peer->kill();
                peer->waitForFinished(5000);
            }
        }
        qunsetenv("KOLVAT_BUS_DIR");
    }

    // Starts a peer process with one window of `windowClass`; returns its handle.
    QString startPeer(const QString &windowClass, QProcess **process = nullptr)
    {
        // The process goes into peers_ even when it fails to report, so TearDown still reaps it. A
        // pointer handed out through `process` stays owned by peers_.
        auto peer = std::make_unique<QProcess>();
        peer->start(QStringLiteral(BUS_TEST_PEER), {windowClass});
        if (!peer->waitForStarted(10000))
            return {};
        QByteArray line;
        // Reads until the first full line arrives, since the output may come in pieces.
        while (!line.contains('\n') && peer->waitForReadyRead(10000))
            line += peer->readAllStandardOutput();
        if (process)
            *process = peer.get();
        peers_.push_back(std::move(peer));
        if (!line.startsWith("READY "))
            return {};
        // Drops the "READY " prefix and keeps the handle that the peer printed.
        return QString::fromLatin1(line.mid(6).trimmed());
    }

    // Starts a peer that opens `count` idle connections to `path` and keeps
    // them until its input closes; returns how many it got.
    int startHolder(QProcess &holder, const QString &path, int count)
    {
        holder.start(QStringLiteral(BUS_TEST_PEER), {QStringLiteral("hold"), path, QString::number(count)});
        QByteArray line;
        while (!line.contains('\n') && holder.waitForReadyRead(10000))
            line += holder.readAllStandardOutput();
        // Gives -1 when the holder printed no "HELD" line.
        return line.startsWith("HELD ") ? line.mid(5).trimmed().toInt() : -1;
    }

    // Another process finds the window of `windowClass` and sends it "hi";
    // returns its "RESULT <status> <result>" line.
    QByteArray sendFromPeer(const QString &windowClass)
    {
        QProcess sender;
        sender.start(QStringLiteral(BUS_TEST_PEER), {QStringLiteral("send"), windowClass, QStringLiteral("hi")});
        // Serves the event loop instead of blocking in waitForFinished, because the sender may be
        // waiting on a window in this process.
        if (!serveUntil([&] { return sender.state() == QProcess::NotRunning; }, 60000))
            return "still running";
        return sender.readAllStandardOutput().trimmed();
    }

    // QDir::System is needed because socket files are not regular files and would otherwise be
    // left out.
    QStringList busFiles() const { return QDir(busPath_).entryList(QDir::System | QDir::Files); }

    QTemporaryDir temp_;
    QString busPath_;
    std::unique_ptr<BusFolder> folder_;
    std::vector<std::unique_ptr<QProcess>> peers_;
};

} // namespace

TEST_F(BusTest, WindowListensOnClassPidCountSocketOnlyItsUserMayUse)
{
    BusWindow first(QStringLiteral("Th_fuzoku"));
    BusWindow second(QStringLiteral("Th_fuzoku"));
    ASSERT_TRUE(first.listen()) << first.errorString().toStdString();
    ASSERT_TRUE(second.listen());

    const QStringList a = first.handle().split(QLatin1Char('.'));
    const QStringList b = second.handle().split(QLatin1Char('.'));
    ASSERT_EQ(a.size(), 3);
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(a.at(0), QStringLiteral("Th_fuzoku"));
    EXPECT_EQ(a.at(1).toLongLong(), ::getpid());
    // Windows of one process count up, so if the first handle ends ".n" the second ends ".n+1".
    EXPECT_EQ(b.at(2).toInt(), a.at(2).toInt() + 1);

    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(first.socketPath()).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // Neither group nor others may have any bit on the socket.
    EXPECT_EQ(info.st_mode & 077, 0u);
    EXPECT_EQ(QFileInfo(first.socketPath()).fileName(), first.handle());
}

TEST_F(BusTest, SocketIsRemovedWhenTheWindowGoes)
{
    QString path;
    {
        BusWindow window(QStringLiteral("TFQUANTIX"));
        ASSERT_TRUE(window.listen());
        path = window.socketPath();
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    // The empty folder shows that closing the window left no other file behind.
    EXPECT_TRUE(busFiles().isEmpty());
}

TEST_F(BusTest, ClassNamesThatCannotNameASocketAreRefused)
{
    // The cases are empty, a dot that would split the three-part handle, a path that leaves the
    // folder, and a space. Each must fail without a handle.
    for (const char *bad : {"", "TF.QUANTIX", "../TFQUANTIX", "TF QUANTIX"}) {
        BusWindow window(QString::fromLatin1(bad));
        EXPECT_FALSE(window.listen()) << bad;
        EXPECT_FALSE(window.errorString().isEmpty());
        EXPECT_TRUE(window.handle().isEmpty());
    }
}

TEST_F(BusTest, RefusedFolderLeavesTheWindowWithoutHandle)
{
    ::chmod(QFile::encodeName(busPath_).constData(), 0777);
    BusWindow window(QStringLiteral("TFQUANTIX"));
    EXPECT_FALSE(window.listen());
    EXPECT_TRUE(window.errorString().contains(busPath_));
    CopyDataBus bus;
    EXPECT_TRUE(bus.findWindow(QStringLiteral("TFQUANTIX")).isEmpty());
    // An empty but valid folder sets no error (see the next test); here the refused folder is what
    // sets it.
    EXPECT_TRUE(bus.hasError());
    EXPECT_EQ(bus.send(QStringLiteral("TFQUANTIX.1.1"), 1, "x", nullptr).status, Status::Failed);
}

// Only an exact class matches, so the "TFQUANTIXX" window is never picked for "TFQUANTIX". Among
// matches the newest socket wins, and closing it brings back the older one.
TEST_F(BusTest, FindPicksTheNewestWindowOfExactlyThatClass)
{
    CopyDataBus bus;
    EXPECT_TRUE(bus.findWindow(QStringLiteral("TFQUANTIX")).isEmpty());
    EXPECT_FALSE(bus.hasError());

    BusWindow older(QStringLiteral("TFQUANTIX"));
    ASSERT_TRUE(older.listen());
    BusWindow longerName(QStringLiteral("TFQUANTIXX"));
    ASSERT_TRUE(longerName.listen());
    EXPECT_EQ(bus.findWindow(QStringLiteral("TFQUANTIX")), older.handle());

    BusWindow newer(QStringLiteral("TFQUANTIX"));
    ASSERT_TRUE(newer.listen());
    EXPECT_EQ(bus.findWindow(QStringLiteral("TFQUANTIX")), newer.handle());
    EXPECT_TRUE(bus.findWindow(QStringLiteral("TFPICKUP")).isEmpty());

    newer.close();
    EXPECT_EQ(bus.findWindow(QStringLiteral("TFQUANTIX")), older.handle());
}

TEST_F(BusTest, SendWithinOneProcessCarriesTagDataAndSenderHandle)
{
    BusWindow host(QStringLiteral("TFQUANTIX"));
    BusWindow dialog(QStringLiteral("Th_fuzoku"));
    ASSERT_TRUE(host.listen());
    ASSERT_TRUE(dialog.listen());
    CopyDataMessage received;
    host.setHandler([&](const CopyDataMessage &m) {
        received = m;
        return std::int64_t(-42);
    });

    // The length 19 is given so that the embedded and trailing NUL bytes are kept. Together with
    // the four high bytes they show the data travels as raw bytes, not as text.
    const QByteArray text("WM_DATAWRITE;\x8d\xde\x97\xbf;\0", 19);
    CopyDataBus bus;
    const auto sent = bus.send(bus.findWindow(QStringLiteral("TFQUANTIX")), 1, text, &dialog);
    EXPECT_EQ(sent.status, Status::Answered);
    // A negative handler result must arrive unchanged.
    EXPECT_EQ(sent.result, -42);
    EXPECT_EQ(received.dwData, 1u);
    EXPECT_EQ(received.data, text);
    EXPECT_EQ(received.senderHandle, dialog.handle());

    // A null sender window gives an empty senderHandle, and empty data arrives as empty.
    const auto anonymous = bus.send(host.handle(), 9, QByteArray(), nullptr);
    EXPECT_EQ(anonymous.status, Status::Answered);
    EXPECT_TRUE(received.senderHandle.isEmpty());
    EXPECT_TRUE(received.data.isEmpty());
    EXPECT_EQ(received.dwData, 9u);
}

TEST_F(BusTest, SendRefusesWhatCannotBeDelivered)
{
    CopyDataBus bus;
    // None of these three handles names a live socket in the folder, so each fails without any
    // wait.
    EXPECT_EQ(bus.send(QStringLiteral("TFQUANTIX.1.1"), 1, "x", nullptr).status, Status::Failed);
    EXPECT_EQ(bus.send(QStringLiteral("../escape"), 1, "x", nullptr).status, Status::Failed);
    EXPECT_EQ(bus.send(QString(), 1, "x", nullptr).status, Status::Failed);

    BusWindow host(QStringLiteral("TFQUANTIX"));
    ASSERT_TRUE(host.listen());
    int calls = 0;
    host.setHandler([&](const CopyDataMessage &) { return ++calls; });
    // One byte over 1 MiB (1048576) fails, and exactly 1 MiB is answered. calls ending at 1 shows
    // the oversized frame never reached the handler.
    const auto tooBig = bus.send(host.handle(), 1, QByteArray(1048577, 'x'), nullptr);
    EXPECT_EQ(tooBig.status, Status::Failed);
    EXPECT_FALSE(tooBig.errorString.isEmpty());
    EXPECT_EQ(bus.send(host.handle(), 1, QByteArray(1048576, 'x'), nullptr).status, Status::Answered);
    EXPECT_EQ(calls, 1);
}

struct GarbledCase {
    const char *name;
    QByteArray bytes;
};

class BusGarbledFrame : public BusTest, public ::testing::WithParamInterface<GarbledCase> { };

// The raw bytes come straight over a local socket and skip CopyDataBus, so each case breaks one
// header rule that its name gives. The window must report frameDropped, close that connection,
// never call the handler, and still answer a proper send afterwards.
TEST_P(BusGarbledFrame, IsDroppedAndTheWindowKeepsServing)
{
    BusWindow host(QStringLiteral("TFQUANTIX"));
    ASSERT_TRUE(host.listen());
    int handled = 0;
    host.setHandler([&](const CopyDataMessage &) { return ++handled; });
    QSignalSpy dropped(&host, &BusWindow::frameDropped);

    QLocalSocket rogue;
    rogue.connectToServer(host.socketPath());
    ASSERT_TRUE(rogue.waitForConnected(5000));
    rogue.write(GetParam().bytes);
    rogue.flush();
    ASSERT_TRUE(serveUntil([&] { return dropped.count() == 1; }));
    // The rogue socket turning unconnected shows the window itself dropped the connection.
    ASSERT_TRUE(serveUntil([&] { return rogue.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(handled, 0);

    CopyDataBus bus;
    const auto sent = bus.send(host.handle(), 1, "WM_DATAWRITE;", nullptr);
    EXPECT_EQ(sent.status, Status::Answered);
    EXPECT_EQ(sent.result, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BusGarbledFrame,
    ::testing::Values(GarbledCase{"wrongMagic", QByteArray("CDAX\0\0\0\0", 8)},
                      GarbledCase{"handleTooLong", QByteArray("CDAT\x00\x01\x00\x00", 8)},
                      GarbledCase{"dataTooLong", QByteArray("CDAT\0\0\0\0\1\0\0\0\x01\x00\x10\x00", 16)},
                      GarbledCase{"handleEscapes", QByteArray("CDAT\x05\0\0\0../ab\1\0\0\0\0\0\0\0", 21)}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(BusTest, TwoProcessesExchangeFramesBothWays)
{
    const QString peer = startPeer(QStringLiteral("PEER"));
    ASSERT_FALSE(peer.isEmpty());
    CopyDataBus bus;
    EXPECT_EQ(bus.findWindow(QStringLiteral("PEER")), peer);

    const auto echo = bus.send(peer, 4, "echo:abc", nullptr);
    EXPECT_EQ(echo.status, Status::Answered);
    // The peer answers dwData * 1000 + length, so 4 * 1000 + 8 bytes of "echo:abc" gives 4008.
    EXPECT_EQ(echo.result, 4008);

    // The peer sends into this process's window before it answers us: the
    // wait must keep serving our own socket or both sides would stall.
    BusWindow own(QStringLiteral("TESTHOST"));
    ASSERT_TRUE(own.listen());
    CopyDataMessage callback;
    own.setHandler([&](const CopyDataMessage &m) {
        callback = m;
        return std::int64_t(41);
    });
    const auto nested = bus.send(peer, 1, "callback:WM_Restore;", &own);
    EXPECT_EQ(nested.status, Status::Answered);
    // The peer sends "WM_Restore;" with tag 5 to `own`, gets 41 back, and answers 41 + 1 = 42.
    EXPECT_EQ(nested.result, 42);
    EXPECT_EQ(callback.data, QByteArray("WM_Restore;"));
    EXPECT_EQ(callback.dwData, 5u);
    EXPECT_EQ(callback.senderHandle, peer);
}

TEST_F(BusTest, ThePeerSendsAndThisProcessAnswers)
{
    BusWindow own(QStringLiteral("TESTRECV"));
    ASSERT_TRUE(own.listen());
    QByteArray got;
    own.setHandler([&](const CopyDataMessage &m) {
        got = m.data;
        return std::int64_t(m.dwData) * 100;
    });
    QProcess sender;
    sender.start(QStringLiteral(BUS_TEST_PEER),
                 {QStringLiteral("send"), QStringLiteral("TESTRECV"), QStringLiteral("hi")});
    // The event loop must run, because the sender's find and send are answered only by `own` in
    // this process.
    ASSERT_TRUE(serveUntil([&] { return sender.state() == QProcess::NotRunning; }));
    EXPECT_EQ(got, QByteArray("hi"));
    // The peer prints the status as an integer; 0 is what an answered send gives. The result is 3
    // * 100, since the peer sends with tag 3.
    EXPECT_EQ(sender.readAllStandardOutput().trimmed(), QByteArray("RESULT 0 300"));
}

TEST_F(BusTest, APeerThatVanishesMidSendGivesACleanError)
{
    const QString peer = startPeer(QStringLiteral("PEER"));
    ASSERT_FALSE(peer.isEmpty());
    CopyDataBus bus;
    // The peer ends with _exit inside its handler, so the connection closes with no answer frame.
    const auto sent = bus.send(peer, 1, "vanish", nullptr);
    EXPECT_EQ(sent.status, Status::ClosedWithoutAnswer);
    EXPECT_EQ(sent.result, 0);
    EXPECT_FALSE(sent.errorString.isEmpty());
}

TEST_F(BusTest, APeerThatDoesNotAnswerInTimeGivesTimedOut)
{
    const QString peer = startPeer(QStringLiteral("PEER"));
    ASSERT_FALSE(peer.isEmpty());
    CopyDataBus bus;
    // The last argument is the wait in milliseconds. At 200 ms against a 3000 ms sleep it expires
    // first and the result stays 0; TearDown later kills the sleeping peer.
    const auto sent = bus.send(peer, 1, "sleep:3000", nullptr, 200);
    EXPECT_EQ(sent.status, Status::TimedOut);
    EXPECT_EQ(sent.result, 0);
}

// After SIGKILL the peer cannot remove its socket file, so a dead socket is left as the newest
// candidate. findWindow must skip it and delete it, and a send to the dead handle then fails.
TEST_F(BusTest, AKilledPeerLeavesASocketThatFindSkipsAndRemoves)
{
    QProcess *process = nullptr;
    const QString peer = startPeer(QStringLiteral("PEER"), &process);
    ASSERT_FALSE(peer.isEmpty());
    BusWindow survivor(QStringLiteral("PEER"));
    ASSERT_TRUE(survivor.listen());
    // Make the killed peer's socket the newest one.
    const QString stale = folder_->filePath(peer);
    ::utimensat(AT_FDCWD, QFile::encodeName(stale).constData(), nullptr, 0);
    ::kill(pid_t(process->processId()), SIGKILL);
    process->waitForFinished(5000);
    ASSERT_TRUE(QFileInfo::exists(stale));

    CopyDataBus bus;
    EXPECT_EQ(bus.findWindow(QStringLiteral("PEER")), survivor.handle());
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_EQ(bus.send(peer, 1, "echo:", nullptr).status, Status::Failed);
}

TEST_F(BusTest, APeerThatQuitsRemovesItsSocket)
{
    QProcess *process = nullptr;
    const QString peer = startPeer(QStringLiteral("PEER"), &process);
    ASSERT_FALSE(peer.isEmpty());
    CopyDataBus bus;
    // The peer answers 7 and quits from its event loop. A normal exit lets the window remove its
    // socket, so nothing of that class is found afterwards.
    EXPECT_EQ(bus.send(peer, 1, "quit", nullptr).result, 7);
    ASSERT_TRUE(process->state() == QProcess::NotRunning || process->waitForFinished(10000));
    EXPECT_FALSE(QFileInfo::exists(folder_->filePath(peer)));
    EXPECT_TRUE(bus.findWindow(QStringLiteral("PEER")).isEmpty());
}

// A holder process keeps 100 idle connections queued. With descriptors short, accepting must fail
// for some of them without the window closing its listener or deleting its socket. Once the limit
// is back and the holder lets go, the window serves a new sender.
TEST_F(BusTest, AWindowOutOfDescriptorsKeepsItsSocketAndServesTheQueueLater)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime opens a pipe of its own to check an object's
    // type; with every descriptor taken it cannot, and reports the window's
    // sound call as a fault. The plain build runs this test.
    GTEST_SKIP() << "the sanitizer runtime needs descriptors of its own";
#endif
    BusWindow host(QStringLiteral("TFQUANTIX"));
    ASSERT_TRUE(host.listen());
    host.setHandler([](const CopyDataMessage &) { return std::int64_t(5); });
    QProcess holder;
    const int held = startHolder(holder, host.socketPath(), 100);
    ASSERT_EQ(held, 100);
    {
        // Room for a few connections only: accepting the rest fails for
        // want of descriptors, as a burst of a thousand does at 1,024.
        DescriptorLimit limit(rlim_t(openDescriptors() + 8));
        ASSERT_TRUE(limit.ok());
        serveFor(600);
        EXPECT_GT(host.openConnections(), 0);
        // Some connections get accepted and some do not, which shows the window kept running after
        // accept failed.
        EXPECT_LT(host.openConnections(), 100);
        EXPECT_TRUE(host.isListening());
        EXPECT_TRUE(QFileInfo::exists(host.socketPath()));
    }
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
    ASSERT_TRUE(serveUntil([&] { return host.openConnections() == 0; }));
    EXPECT_TRUE(QFileInfo::exists(host.socketPath()));
    EXPECT_EQ(sendFromPeer(QStringLiteral("TFQUANTIX")), QByteArray("RESULT 0 5"));
}

// The window keeps at most MaxOpenConnections open and leaves the other 40 in the listen queue.
// After 300 ms more of serving the count must still sit at the cap.
TEST_F(BusTest, OpenConnectionsPerWindowAreCappedAndTheRestWaitTheirTurn)
{
    BusWindow host(QStringLiteral("TFQUANTIX"));
    ASSERT_TRUE(host.listen());
    host.setHandler([](const CopyDataMessage &m) { return std::int64_t(m.data.size()); });
    QProcess holder;
    ASSERT_EQ(startHolder(holder, host.socketPath(), BusWindow::MaxOpenConnections + 40),
              BusWindow::MaxOpenConnections + 40);
    ASSERT_TRUE(serveUntil([&] { return host.openConnections() == BusWindow::MaxOpenConnections; }));
    serveFor(300);
    EXPECT_EQ(host.openConnections(), BusWindow::MaxOpenConnections);

    // A sender queued behind the idle crowd is served once it has gone.
    QProcess sender;
    sender.start(QStringLiteral(BUS_TEST_PEER),
                 {QStringLiteral("send"), QStringLiteral("TFQUANTIX"), QStringLiteral("hi")});
    ASSERT_TRUE(sender.waitForStarted(10000));
    serveFor(300);
    // The new sender also waits in the queue, so the count still does not pass the cap.
    EXPECT_EQ(host.openConnections(), BusWindow::MaxOpenConnections);
    holder.closeWriteChannel();
    ASSERT_TRUE(serveUntil([&] { return sender.state() == QProcess::NotRunning; }, 60000));
    // The answer is the size of "hi", which is 2. It comes only after the holder closes and frees
    // room.
    EXPECT_EQ(sender.readAllStandardOutput().trimmed(), QByteArray("RESULT 0 2"));
    ASSERT_TRUE(serveUntil([&] { return host.openConnections() == 0; }));
    EXPECT_TRUE(host.isListening());
}

TEST_F(BusTest, TheSoftDescriptorLimitIsRaisedToTheHardOne)
{
    struct rlimit before { };
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    // Below 256 the lowered soft limit of hard - 1 could be too small to run the test.
    if (before.rlim_max < 256)
        GTEST_SKIP() << "hard limit too low to lower the soft one";
    DescriptorLimit limit(before.rlim_max - 1);
    ASSERT_TRUE(limit.ok());
    EXPECT_TRUE(raiseOpenFileLimit());
    struct rlimit after { };
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &after), 0);
    // raiseOpenFileLimit must bring the soft limit all the way up to the hard one, not just by
    // some amount.
    EXPECT_EQ(after.rlim_cur, before.rlim_max);
}
