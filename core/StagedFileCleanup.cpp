#include "core/StagedFileCleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace kolvat {

namespace {

struct Entry {
    char *path = nullptr; // owned, never freed while the list lives
    std::atomic<bool> live{false};
    Entry *next = nullptr;
    int token = 0;
};

// New entries go to the head; an entry is only ever marked dead, so the
// handler can walk the list while the program adds to it.
std::atomic<Entry *> head{nullptr};
std::atomic<int> nextToken{1};
std::mutex addLock;

constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void removeStagedFiles(int sig)
{
    for (Entry *e = head.load(std::memory_order_acquire); e; e = e->next) {
        if (e->live.load(std::memory_order_acquire))
            ::unlink(e->path);
    }
    // End the program as the signal itself would have.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

void StagedFileCleanup::installSignalHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int sig : HandledSignals) {
            struct sigaction action { };
            action.sa_handler = removeStagedFiles;
            sigemptyset(&action.sa_mask);
            for (int other : HandledSignals)
                sigaddset(&action.sa_mask, other);
            struct sigaction previous { };
            // A signal the caller chose to ignore (nohup) stays ignored, and
            // a handler the program installed itself stays in place.
            if (sigaction(sig, nullptr, &previous) == 0
                && ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL))
                continue;
            sigaction(sig, &action, nullptr);
        }
    });
}

int StagedFileCleanup::add(const QByteArray &path)
{
    const std::lock_guard<std::mutex> guard(addLock);
    // Reuse a dead entry whose path fits, so that long runs do not grow the
    // list without bound.
    for (Entry *e = head.load(); e; e = e->next) {
        if (!e->live.load() && std::strlen(e->path) >= std::size_t(path.size())) {
            std::memcpy(e->path, path.constData(), size_t(path.size()) + 1);
            e->token = nextToken++;
            e->live.store(true, std::memory_order_release);
            return e->token;
        }
    }
    auto *e = new Entry;
    e->path = new char[size_t(path.size()) + 1];
    std::memcpy(e->path, path.constData(), size_t(path.size()) + 1);
    e->token = nextToken++;
    e->live.store(true);
    e->next = head.load();
    head.store(e, std::memory_order_release);
    return e->token;
}

void StagedFileCleanup::forget(int token)
{
    const std::lock_guard<std::mutex> guard(addLock);
    for (Entry *e = head.load(); e; e = e->next) {
        if (e->token == token) {
            e->live.store(false, std::memory_order_release);
            return;
        }
    }
}

} // namespace kolvat
