#include "os/QuitSignals.h"

#include <fcntl.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <utility>

namespace os {
namespace {

// A byte that is no signal's number: the watcher's cue to end.
constexpr unsigned char kStop = 0;

std::atomic<int> g_pipe{-1};

void onQuitSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    const int fd = g_pipe.load();
    if (fd >= 0 && ::write(fd, &number, 1) != 1) {
        // A full pipe already holds a signal for the watcher.
    }
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    read_.reset(ends[0]);
    write_.reset(ends[1]);
    int none = -1;
    if (!g_pipe.compare_exchange_strong(none, write_.get()))
        return;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    installed_ = ::sigaction(SIGTERM, &action, &previousTerm_) == 0 && ::sigaction(SIGINT, &action, &previousInt_) == 0;
    watcher_ = std::thread([this] { watch(); });
}

QuitSignals::~QuitSignals() {
    if (!watcher_.joinable())
        return;
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
    ::sigaction(SIGINT, &previousInt_, nullptr);
    g_pipe = -1;
    while (::write(write_.get(), &kStop, 1) != 1 && errno == EINTR) {
    }
    watcher_.join();
}

void QuitSignals::watch() {
    for (;;) {
        pollfd readable{read_.get(), POLLIN, 0};
        if (::poll(&readable, 1, -1) < 0 && errno != EINTR)
            return;
        unsigned char number = kStop;
        while (::read(read_.get(), &number, 1) == 1) {
            if (number == kStop)
                return;
            onSignal_(number);
        }
    }
}

}  // namespace os
