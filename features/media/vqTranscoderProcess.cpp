/*
 * Starts a child program on three pipes, reads its output and error on the caller's thread and
 * then reaps it. Start comes first, then one ReadToEnd, which waits for the child to exit.
 * Meanwhile another thread may call Stop, which sets an atomic flag and writes to the pipe; the
 * reading loop sees the flag and turns it into signals as time passes.
 */
#include "features/media/vqTranscoderProcess.h"

#include "os/Process.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr size_t kLongestLine = 64 * 1024;
constexpr int64_t kTermAfterMs = 5000;
constexpr int64_t kKillAfterMs = 10000;

// The steady clock, because a change of the wall clock must not shorten or stretch the wait before
// a signal.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The lines of one output; the rest of an unended line waits for the next read.
class LineReader {
public:
    // False once the output has ended.
    bool Read(int fd, const vqTranscoderProcess::OnLine& onLine) {
        char block[4096];
        const ssize_t count = ::read(fd, block, sizeof block);
        // After EINTR or EAGAIN the output stays open and is read again after a later poll;
        // another error counts as its end.
        if (count < 0)
            return errno == EINTR || errno == EAGAIN;
        if (count == 0) {
            if (!m_line.empty() && !m_dropping)
                onLine(m_line);
            return false;
        }
        for (ssize_t i = 0; i < count; ++i) {
            const char c = block[i];
            // FFmpeg rewrites its progress line with a carriage return, so waiting for a newline
            // alone would hold the progress back. A "\r\n" pair yields one extra empty line.
            if (c == '\n' || c == '\r') {
                if (!m_dropping)
                    onLine(m_line);
                m_line.clear();
                m_dropping = false;
            } else if (m_line.size() < kLongestLine) {
                m_line += c;
            } else {
                // Character 65537 of a line throws the stored text away. Later ones fill m_line
                // again, but m_dropping keeps them from onLine until the line ends.
                m_line.clear();
                m_dropping = true;
            }
        }
        return true;
    }

private:
    std::string m_line;
    bool m_dropping = false;
};

}  // namespace

vqTranscoderProcess::~vqTranscoderProcess() {
    for (int fd : {m_input, m_output, m_error})
        if (fd >= 0)
            ::close(fd);
    // Still positive only when a started child was not waited for by ReadToEnd; the wait here
    // reaps it, so no zombie stays behind.
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
        os::Process::waitForExitStatus(m_child);
    }
}

bool vqTranscoderProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    os::Process::Pipes pipes;
    std::string error;
    const pid_t child = os::Process::spawnWithPipes(program, arguments, &pipes, &error);
    if (child < 0)
        return false;
    m_child = child;
    m_input = pipes.input;
    m_output = pipes.output;
    m_error = pipes.errorOutput;
    return true;
}

bool vqTranscoderProcess::ReadToEnd(const OnLine& onOutput, const OnLine& onError) {
    // A program that has closed its input makes the "q" fail here instead of ending the process.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    LineReader output;
    LineReader errors;
    bool outputOpen = true;
    bool errorsOpen = true;
    while (outputOpen || errorsOpen) {
        // poll skips an fd of -1, so an ended output no longer wakes the loop. The 100 ms limit
        // lets EscalateStop run while the child is silent.
        pollfd fds[2] = {{errorsOpen ? m_error : -1, POLLIN, 0}, {outputOpen ? m_output : -1, POLLIN, 0}};
        if (::poll(fds, 2, 100) < 0 && errno != EINTR)
            break;
        // The messages first: the duration comes there before the progress that it scales.
        if (fds[0].revents != 0)
            errorsOpen = errors.Read(m_error, onError);
        if (fds[1].revents != 0)
            outputOpen = output.Read(m_output, onOutput);
        EscalateStop();
    }
    const int status = os::Process::waitForExitStatus(m_child);
    m_child = -1;
    // A child that obeys "q" may well exit with 0, so the flag is needed to tell a stopped run
    // from a complete one.
    return status == 0 && !m_stopped;
}

void vqTranscoderProcess::Stop() {
    if (m_stopped.exchange(true))
        return;
    m_stoppedAtMs = NowMs();
    [[maybe_unused]] const ssize_t written = ::write(m_input, "q", 1);
}

void vqTranscoderProcess::Terminate() {
    const pid_t child = m_child;
    if (child > 0)
        ::kill(child, SIGTERM);
}

// Runs on the reading thread after each poll. Both waits count from the stop: one at 1000 ms gets
// SIGTERM after 6000 and SIGKILL after 11000, and m_signalsSent keeps each from being sent twice.
void vqTranscoderProcess::EscalateStop() {
    if (!m_stopped)
        return;
    const int64_t waited = NowMs() - m_stoppedAtMs;
    if (m_signalsSent == 0 && waited > kTermAfterMs) {
        ::kill(m_child, SIGTERM);
        m_signalsSent = 1;
    } else if (m_signalsSent == 1 && waited > kKillAfterMs) {
        ::kill(m_child, SIGKILL);
        m_signalsSent = 2;
    }
}
