#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Other processes and this one: waiting for one to end, starting programs without a shell, and facts
// about the running program and the system.
class Process {
public:
    enum class WaitResult { Exited, TimedOut, NotFound };

    // Waits until process `pid` has ended or `timeout` has passed. A pid of 0 or below, or one that
    // names no process, gives NotFound at once. Our own ended child stays to be reaped by its parent.
    static WaitResult waitForExit(pid_t pid, std::chrono::milliseconds timeout);

    // The running program's file (from /proc/self/exe) and its folder; empty when unknown.
    static std::filesystem::path executablePath();
    static std::filesystem::path executableFolder();
    // The program file a /proc/<pid>/exe link names. A file replaced while it runs (a new build) is named
    // with " (deleted)" after its path: then the file now at that path, when there is one.
    static std::filesystem::path programFileOf(const std::filesystem::path& link);

    // Starts `program` (looked up in PATH when it has no '/') with `args`, no shell involved. Returns the
    // child's id, or -1 with `error` set when it could not be started.
    static pid_t spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
                       std::string* error);
    // What a started program gets besides its arguments.
    struct SpawnOptions {
        // "NAME=value" entries put into the child's environment in place of any of the same name; the
        // place for secrets, which the command line shows to every local user.
        std::vector<std::string> environment;
        // The child's working folder; empty keeps this process's.
        std::filesystem::path workingFolder;
    };
    static pid_t spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const SpawnOptions& options, std::string* error);
    // Lets our child `pid` be reaped whenever it ends, for a program started and then left to itself;
    // `onFailed`, when given, hears on the reaping thread of an end that is not a success (its exit code, or
    // 128 + the signal).
    static void reapWhenEnded(pid_t pid, std::function<void(int)> onFailed = {});
    // Whether our child `pid` still runs; a child that has ended is reaped here.
    static bool isChildRunning(pid_t pid);
    // Asks our still unreaped child `pid` to end (SIGTERM); false when it is no child of ours.
    static bool terminateChild(pid_t pid);
    // As spawn, with the child's standard output on a pipe whose reading end goes to *output (the caller
    // closes it; it is not inherited by later children) and its standard input and error on /dev/null.
    static pid_t spawnWithOutput(const std::filesystem::path& program, const std::vector<std::string>& args,
                                 int* output, std::string* error);
    // The child's standard input, output and error, each on a pipe whose other end the caller gets (and
    // closes; later children do not inherit them).
    struct Pipes {
        int input = -1;
        int output = -1;
        int errorOutput = -1;
    };
    static pid_t spawnWithPipes(const std::filesystem::path& program, const std::vector<std::string>& args,
                                Pipes* pipes, std::string* error);
    // Waits for our child `pid` to end and reaps it: its exit status, or -1 when a signal ended it or it is
    // not our child.
    static int waitForExitStatus(pid_t pid);
    // The running program's arguments after its name (from /proc/self/cmdline); empty when unreadable.
    static std::vector<std::string> ownArguments();
    // Starts this program again with `args`; the caller then quits.
    static pid_t restartSelf(const std::vector<std::string>& args, std::string* error);
    // Opens a URL or file with the user's default program: `opener` ("xdg-open") gets it as its only
    // argument. Refuses empty targets and targets the opener would read as an option. The opener finds no
    // program only after it has started: `onFailed` hears of its failed end as reapWhenEnded tells it.
    static bool openWithDefaultProgram(std::string_view target, std::string* error,
                                       const std::filesystem::path& opener = "xdg-open",
                                       std::function<void(int)> onFailed = {});

    // The system version as "major.minor".
    static std::string osVersion();
    // "major.minor" from a kernel release text such as "6.1.0-18-amd64"; "0.0" when it has no number.
    static std::string osVersionFromRelease(std::string_view release);
};

}  // namespace os
