// Started by the os tests as a child process. Reports what happened as lines on its output.
#include "os/CrashHandler.h"
#include "os/SingleInstance.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

void say(const std::string& line) {
    std::cout << line << std::endl;
}

const char* deliveryName(os::SingleInstance::Delivery delivery) {
    switch (delivery) {
        case os::SingleInstance::Delivery::Taken:
            return "taken";
        case os::SingleInstance::Delivery::TextAlreadyWaiting:
            return "waiting";
        case os::SingleInstance::Delivery::Refused:
            return "refused";
        case os::SingleInstance::Delivery::NoOwner:
            return "noowner";
        case os::SingleInstance::Delivery::Failed:
            return "failed";
    }
    return "?";
}

// A program start: owns the name and serves until told to quit, or hands its text over and exits with 3.
int start(const std::string& folder, const std::string& name, const std::string& text) {
    os::SingleInstance::Claim claim = os::SingleInstance::claim(folder, name);
    if (claim.ownedElsewhere) {
        auto outcome = os::SingleInstance::send(folder, name, {.text = text}, 10s);
        say(std::string("later:") + deliveryName(outcome.delivery));
        return 3;
    }
    if (!claim.owner) {
        say("error:" + claim.error);
        return 1;
    }
    say("owner");
    for (;;) {
        if (!claim.owner->waitForRequest(10s)) {
            say("idle");
            return 2;
        }
        os::SingleInstance::Events events = claim.owner->serve();
        std::string taken = claim.owner->takeCommandText();
        if (!taken.empty()) {
            say("text:" + taken);
        }
        if (events.quit) {
            return 0;
        }
    }
}

int request(const std::string& folder, const std::string& name, const std::string& text) {
    auto outcome = os::SingleInstance::send(folder, name, {.text = text, .waitForReply = true}, 10s);
    if (outcome.reply) {
        say("reply:" + std::to_string(outcome.reply->code) + ":" + outcome.reply->text);
    } else {
        say(std::string(deliveryName(outcome.delivery)) + ":" + outcome.error);
    }
    return 0;
}

// Stands in for another program: writes its arguments, one a line, to the descriptor named by VQ_RECORD_FD.
int record(const char* fd, const std::vector<std::string>& args) {
    std::string lines;
    for (const std::string& arg : args) {
        lines += arg + "\n";
    }
    return ::write(std::atoi(fd), lines.data(), lines.size()) == static_cast<ssize_t>(lines.size()) ? 0 : 1;
}

// Stands in for a companion program: writes its arguments ("arg:"), the secrets it was handed in its
// environment ("env:VQ_TOKEN=...", VQ_COOKIE, VQ_KEY) and its
// working folder ("cwd:") to the file VQ_RECORD_FILE names, whole once it is there. With VQ_RECORD_LINGER
// it then runs until a signal ends it.
int recordToFile(const std::string& file, const std::vector<std::string>& args) {
    std::string lines;
    for (const std::string& arg : args) {
        lines += "arg:" + arg + "\n";
    }
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (name == "VQ_TOKEN" || name == "VQ_COOKIE" || name == "VQ_KEY") {
            lines += "env:" + text + "\n";
        }
    }
    char folder[4096];
    lines += std::string("cwd:") + (::getcwd(folder, sizeof(folder)) ? folder : "?") + "\n";
    const std::string partial = file + ".part";
    FILE* out = std::fopen(partial.c_str(), "w");
    if (!out || std::fwrite(lines.data(), 1, lines.size(), out) != lines.size() || std::fclose(out) != 0 ||
        std::rename(partial.c_str(), file.c_str()) != 0) {
        return 1;
    }
    if (std::getenv("VQ_RECORD_LINGER")) {
        for (;;) {
            ::pause();
        }
    }
    return 0;
}

volatile bool gKeepRecursing = true;

int recurseUntilTheStackEnds(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    return gKeepRecursing ? recurseUntilTheStackEnds(depth + 1) + frame[0] : frame[0];
}

// Installs the crash handler with `path` ("-" for the default), and the crash record at recordPath when
// one is named, and dies the way `how` names.
int crash(const std::string& how, const std::string& path, const std::string& recordPath) {
    std::string error;
    if (!os::CrashHandler::install(path == "-" ? "" : path, &error) ||
        !os::CrashHandler::setRecordPath(recordPath, &error)) {
        say("error:" + error);
        return 1;
    }
    const long page = ::sysconf(_SC_PAGESIZE);
    if (how == "segv") {
        void* guarded = ::mmap(nullptr, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(guarded) = 1;
    } else if (how == "bus") {
        // Reading a mapped page past the end of an empty file.
        int empty = ::memfd_create("empty", 0);
        void* mapped = ::mmap(nullptr, page, PROT_READ, MAP_SHARED, empty, 0);
        return *static_cast<volatile int*>(mapped);
    } else if (how == "fpe") {
        ::raise(SIGFPE);
    } else if (how == "abort") {
        std::abort();
    } else if (how == "overflow") {
        return recurseUntilTheStackEnds(0);
    }
    return 0;
}

int waitForInputToEnd() {
    char chunk[256];
    while (::read(0, chunk, sizeof(chunk)) > 0) {
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const char* file = std::getenv("VQ_RECORD_FILE")) {
        return recordToFile(file, args);
    }
    if (const char* fd = std::getenv("VQ_RECORD_FD")) {
        return record(fd, args);
    }
    const std::string mode = args.empty() ? "" : args[0];
    if (mode == "start" && args.size() == 4) {
        return start(args[1], args[2], args[3]);
    }
    if (mode == "request" && args.size() == 4) {
        return request(args[1], args[2], args[3]);
    }
    if (mode == "crash" && (args.size() == 3 || args.size() == 4)) {
        return crash(args[1], args[2], args.size() == 4 ? args[3] : std::string());
    }
    if (mode == "wait-input") {
        return waitForInputToEnd();
    }
    std::cerr << "os_test_helper: unknown mode\n";
    return 64;
}
