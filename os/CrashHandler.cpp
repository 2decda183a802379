#include "os/CrashHandler.h"

#include "os/Process.h"

#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>

#include <cerrno>
#include <cstring>

namespace os {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
constexpr int kMaxFrames = 64;

// Everything the handler touches is set up in advance: it may only make async-signal-safe calls.
char gReportPath[PATH_MAX];
char gRecordPath[PATH_MAX];
std::atomic<bool> gRecordOn{false};
// The record is formatted here, not on the handler's stack: frames, digits and separators fit.
char gRecordText[kMaxFrames * 24 + 256];
alignas(16) char gHandlerStack[64 * 1024];

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "?";
    }
}

void writeText(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t written = ::write(fd, text, left);
        if (written <= 0) {
            if (written < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        text += written;
        left -= static_cast<size_t>(written);
    }
}

void writeNumber(int fd, uintptr_t value, unsigned base) {
    // Room for 64 bits in decimal or "0x" and 16 hex digits, and the terminator.
    char digits[24];
    char* first = digits + sizeof(digits) - 1;
    *first = '\0';
    do {
        *--first = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    if (base == 16) {
        *--first = 'x';
        *--first = '0';
    }
    writeText(fd, first);
}

void writeSigned(int fd, int value) {
    if (value < 0) {
        writeText(fd, "-");
    }
    writeNumber(fd, value < 0 ? 0 - static_cast<uintptr_t>(value) : static_cast<uintptr_t>(value), 10);
}

void writeReport(int signal, const siginfo_t* info) {
    int fd = ::open(gReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return;
    }
    writeText(fd, "Crash report\nsignal: ");
    writeNumber(fd, static_cast<uintptr_t>(signal), 10);
    writeText(fd, " (");
    writeText(fd, signalName(signal));
    writeText(fd, ")\ncode: ");
    writeSigned(fd, info->si_code);
    writeText(fd, "\naddress: ");
    writeNumber(fd, reinterpret_cast<uintptr_t>(info->si_addr), 16);
    writeText(fd, "\nprocess: ");
    writeNumber(fd, static_cast<uintptr_t>(::getpid()), 10);
    writeText(fd, "\nbacktrace:\n");
    void* frames[kMaxFrames];
    int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

// Appends to a text of fixed room, keeping the terminator; what does not fit is cut.
struct FixedText {
    char* text;
    size_t room;
    size_t length = 0;

    void append(const char* part) {
        while (*part != '\0' && length + 1 < room)
            text[length++] = *part++;
        text[length] = '\0';
    }
    void number(uint64_t value, unsigned base) {
        char digits[24];
        char* first = digits + sizeof(digits) - 1;
        *first = '\0';
        do {
            *--first = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0);
        append(first);
    }
};

void writeRecord(int signal, const siginfo_t* info, void* context) {
    uint64_t instruction = reinterpret_cast<uintptr_t>(info->si_addr);
    uint64_t stackAddress = 0;
#if defined(__x86_64__)
    if (context != nullptr) {
        const auto* machine = &static_cast<const ucontext_t*>(context)->uc_mcontext;
        instruction = static_cast<uint64_t>(machine->gregs[REG_RIP]);
        stackAddress = static_cast<uint64_t>(machine->gregs[REG_RSP]);
    }
#else
    (void)context;
#endif
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    FixedText record{gRecordText, sizeof(gRecordText)};
    record.append("{\"time\":");
    record.number(static_cast<uint64_t>(now.tv_sec), 10);
    record.append(",\"code\":");
    record.number(static_cast<uint64_t>(signal), 10);
    record.append(",\"eip\":");
    record.number(instruction & 0xffffffffu, 10);
    record.append(",\"esp\":");
    record.number(stackAddress & 0xffffffffu, 10);
    record.append(",\"stack\":\"");
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    for (int i = 0; i < count; ++i) {
        record.append(i == 0 ? "0x" : "\\n0x");
        record.number(reinterpret_cast<uintptr_t>(frames[i]), 16);
    }
    record.append("\"}");
    int fd = ::open(gRecordPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    writeText(fd, gRecordText);
    ::close(fd);
}

void onCrash(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    writeReport(signal, info);
    if (gRecordOn.load(std::memory_order_acquire))
        writeRecord(signal, info, context);
    errno = savedErrno;
    // The action was reset to the default on entry; the signal raised again ends the process once this
    // handler returns, with the status it would have had.
    ::raise(signal);
}

}  // namespace

bool CrashHandler::setRecordPath(const std::filesystem::path& recordPath, std::string* error) {
    if (recordPath.native().size() >= sizeof(gRecordPath)) {
        *error = "crash record path too long";
        return false;
    }
    gRecordOn.store(false, std::memory_order_release);
    if (recordPath.empty())
        return true;
    std::memcpy(gRecordPath, recordPath.c_str(), recordPath.native().size() + 1);
    gRecordOn.store(true, std::memory_order_release);
    return true;
}

bool CrashHandler::install(const std::filesystem::path& reportPath, std::string* error) {
    std::filesystem::path path = reportPath;
    if (path.empty()) {
        path = Process::executableFolder() / kDefaultFileName;
    }
    if (path.native().size() >= sizeof(gReportPath)) {
        *error = "crash report path too long";
        return false;
    }
    // backtrace() loads its unwinder on first use, which is not safe inside a signal handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = gHandlerStack;
    stack.ss_size = sizeof(gHandlerStack);
    if (::sigaltstack(&stack, nullptr) != 0) {
        *error = std::string("cannot set the crash handler's stack (") + std::strerror(errno) + ")";
        return false;
    }
    struct sigaction action {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    // Block the other crash signals while writing, so that one report is written whole.
    for (int signal : kSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    std::memcpy(gReportPath, path.c_str(), path.native().size() + 1);
    for (int signal : kSignals) {
        if (::sigaction(signal, &action, nullptr) != 0) {
            *error = std::string("cannot install the crash handler (") + std::strerror(errno) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace os
