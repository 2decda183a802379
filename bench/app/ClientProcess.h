#pragma once

// The student client as a whole process for the start-up and idle benchmarks: a private home, an
// optional virtual X server of its own, its log read as it comes, and its CPU time, memory and
// threads read from /proc.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// A private home for the runs (settings pointing at a closed port until a demo platform points them at
// itself), removed at the end.
class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    // NAME=value lines that point the client at this home.
    std::vector<std::string> environment() const;
    // The client's data root in it.
    std::filesystem::path dataRoot() const { return m_root / "data"; }

private:
    std::filesystem::path m_root;
};

// Xvfb on a free display number, stopped with the object. display() is empty when it did not start.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen = "1280x1024x24");
    ~VirtualDisplay();
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

struct ProcessSample {
    double cpuSeconds = 0;  // user + system
    long rssKiB = 0;
    int threads = 0;
};

// A program whose output (stdout and stderr) is read as it comes; the student client unless told.
class ClientProcess {
public:
    // Starts the command with this process's environment plus `environment` (NAME=value, replacing).
    ClientProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment);
    ClientProcess(const std::string& program, const std::vector<std::string>& environment)
        : ClientProcess(std::vector<std::string>{program}, environment) {}
    // Kills the client and waits for it.
    ~ClientProcess();
    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // Waits until the client's log holds `marker`; false when it did not within the timeout.
    bool waitForLog(const std::string& marker, std::chrono::milliseconds timeout);
    // The same for `marker` logged after the first `from` bytes of the log (see logSize).
    bool waitForLogAfter(size_t from, const std::string& marker, std::chrono::milliseconds timeout);
    size_t logSize();
    // The last lines of the log, for a failure's message.
    std::string logTail(size_t bytes);
    ProcessSample sample() const;

private:
    void readLog(int fd);

    pid_t m_pid = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_grew;
    std::string m_log;
    bool m_closed = false;
};

// What the command (with this process's environment plus `environment`) writes to its standard output
// before it ends; nullopt when it could not start or did not end with status 0.
std::optional<std::string> outputOf(const std::vector<std::string>& command,
                                    const std::vector<std::string>& environment);

// The demo platform (tools/demo-server) on a free loopback port with a freshly seeded database in memory,
// the home's client settings pointed at it; stopped with the object. started() is false when it did not
// come up.
class DemoPlatformProcess {
public:
    DemoPlatformProcess(const std::string& program, const PrivateHome& home);
    bool started() const { return m_started; }

private:
    ClientProcess m_server;
    bool m_started = false;
};

}  // namespace bench
