#pragma once

#include "os/UniqueFd.h"

#include <csignal>
#include <functional>
#include <thread>

namespace os {

// Turns SIGTERM and SIGINT into a call on a thread of its own, so that the program can end the way its
// own quit does instead of dying where it stands. The handler only writes the signal's number into a
// pipe (the one thing that is safe there); the thread reads it and calls onSignal. One instance at a
// time; the handlers that were there before come back when it goes.
class QuitSignals {
public:
    explicit QuitSignals(std::function<void(int signal)> onSignal);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // False when the pipe or the handlers could not be set up (the signals then do what they did).
    bool installed() const { return installed_; }

private:
    void watch();

    std::function<void(int)> onSignal_;
    UniqueFd read_;
    UniqueFd write_;
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
    bool installed_ = false;
    std::thread watcher_;
};

}  // namespace os
