#include "bench/app/ClientProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace bench {

namespace {

// This process's environment with `overrides` (NAME=value) put in place of the same names.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> merged;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry; ++entry) {
        std::string line = *entry;
        bool replaced = false;
        for (const std::string& o : overrides)
            replaced = replaced || nameOf(o) == nameOf(line);
        if (!replaced)
            merged.push_back(line);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

// `fd` becomes the child's descriptor `as`; as STDERR_FILENO it takes stdout too (the program's whole
// output). The child dies with the bench (a killed run leaves no client or X server behind), so it is forked
// rather than spawned: only the child can ask for that, before it runs the program. Between fork and exec
// it makes only async-signal-safe calls, since the bench has threads of its own.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment, int fd,
            int as) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The signal follows the thread that forked: benchmarks start their processes on the main thread.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
        _exit(127);
    // A descriptor already in its place only loses its close-on-exec flag.
    if (fd == as)
        fcntl(fd, F_SETFD, 0);
    else
        dup2(fd, as);
    // Only the program's log is read; the X server's chatter would go into the report.
    int other = as != STDERR_FILENO ? open("/dev/null", O_WRONLY) : fd;
    dup2(other, as != STDERR_FILENO ? STDERR_FILENO : STDOUT_FILENO);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

void stop(pid_t pid, int signal) {
    if (pid <= 0)
        return;
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
}

}  // namespace

PrivateHome::PrivateHome() {
    char pattern[] = "/tmp/vqbench-XXXXXX";
    m_root = mkdtemp(pattern);
    std::filesystem::create_directories(m_root / "run");
    std::filesystem::permissions(m_root / "run", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(m_root / "data/vqstudent/share");
    std::ofstream(m_root / "data/vqstudent/share/ShareSettings.json")
        << R"({"setting":{"LoginServer":"127.0.0.1:1"},"firstruninsystem":274,"version":274})";
}

PrivateHome::~PrivateHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

std::vector<std::string> PrivateHome::environment() const {
    return {"QUILLAN_HOME=" + (m_root / "data").string(), "HOME=" + m_root.string(),
            "XDG_RUNTIME_DIR=" + (m_root / "run").string()};
}

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    // Xvfb picks a free display and writes its number to the descriptor once it accepts clients.
    m_pid = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
                  mergedEnvironment({}), pipeFds[1], 3);
    close(pipeFds[1]);
    std::string number;
    pollfd fd{pipeFds[0], POLLIN, 0};
    char c = 0;
    while (m_pid > 0 && poll(&fd, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    if (!number.empty())
        m_display = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    stop(m_pid, SIGTERM);
}

ClientProcess::ClientProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return;
    m_pid = spawn(command, mergedEnvironment(environment), out[1], STDERR_FILENO);
    close(out[1]);
    // Read all along: a client blocked on a full pipe would look idle.
    m_reader = std::thread([this, fd = out[0]] { readLog(fd); });
}

ClientProcess::~ClientProcess() {
    stop(m_pid, SIGKILL);
    if (m_reader.joinable())
        m_reader.join();
}

void ClientProcess::readLog(int fd) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.append(buffer, static_cast<size_t>(got));
        m_grew.notify_all();
    }
    close(fd);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = true;
    m_grew.notify_all();
}

bool ClientProcess::waitForLog(const std::string& marker, std::chrono::milliseconds timeout) {
    return waitForLogAfter(0, marker, timeout);
}

bool ClientProcess::waitForLogAfter(size_t from, const std::string& marker, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_grew.wait_for(lock, timeout, [&] {
        return m_log.find(marker, from) != std::string::npos || m_closed;
    }) && m_log.find(marker, from) != std::string::npos;
}

std::string ClientProcess::logTail(size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log.substr(m_log.size() > bytes ? m_log.size() - bytes : 0);
}

size_t ClientProcess::logSize() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log.size();
}

std::optional<std::string> outputOf(const std::vector<std::string>& command,
                                    const std::vector<std::string>& environment) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    pid_t pid = spawn(command, mergedEnvironment(environment), ends[1], STDOUT_FILENO);
    close(ends[1]);
    std::string output;
    char buffer[4096];
    ssize_t got = 0;
    while (pid > 0 && (got = read(ends[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(got));
    close(ends[0]);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

DemoPlatformProcess::DemoPlatformProcess(const std::string& program, const PrivateHome& home)
    : m_server({program, "--client-home", home.dataRoot().string(), "--exit-with-parent"}, {}) {
    // The accounts' list, which ends with the SMS code, follows the address and the client's settings.
    m_started = m_server.waitForLog("SMS sign-in code", std::chrono::seconds(20));
}

ProcessSample ClientProcess::sample() const {
    ProcessSample sample;
    std::string proc = "/proc/" + std::to_string(m_pid);
    std::ifstream statFile(proc + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may hold spaces: utime and stime are the 12th and 13th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12)
            ticks += std::stoull(field);
    }
    sample.cpuSeconds = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream status(proc + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            sample.rssKiB = std::stol(line.substr(6));
        else if (line.rfind("Threads:", 0) == 0)
            sample.threads = std::stoi(line.substr(8));
    }
    return sample;
}

}  // namespace bench
