#pragma once

// A private PulseAudio server for one test: a null output "vqtest" (48 kHz stereo float) and a socket
// in the test's folder, which PULSE_SERVER points at while it runs.

#include "os/Process.h"
#include "testing/FfmpegProgram.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace vqtest {

class PulseTestServer {
public:
    explicit PulseTestServer(const std::filesystem::path& folder) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        setenv("PULSE_RUNTIME_PATH", folder_.c_str(), 1);
        std::string socket = (folder_ / "native").string();
        std::string error;
        // Through a shell that hands its process to the server with the output on /dev/null: a server left
        // behind by a test that died must not hold the test runner's output open, or ctest waits for ever.
        pid_ = os::Process::spawn("sh",
                                  {"-c", "exec \"$0\" \"$@\" >/dev/null 2>&1", "pulseaudio", "-n", "--daemonize=no",
                                   "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
                                   "--log-target=file:" + (folder_ / "log").string(),
                                   "--load=module-null-sink sink_name=vqtest rate=48000 channels=2 format=float32le",
                                   "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket},
                                  &error);
        // The socket appears once the server takes clients.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && !std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline &&
               os::Process::isChildRunning(pid_)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        running_ = pid_ > 0 && std::filesystem::exists(socket);
        if (running_) {
            setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        }
    }
    ~PulseTestServer() {
        unsetenv("PULSE_SERVER");
        if (pid_ > 0) {
            os::Process::terminateChild(pid_);
            os::Process::waitForExitStatus(pid_);
        }
    }
    bool running() const { return running_; }

    // Plays a tone of seconds into the output in the background; the player's process id.
    pid_t playTone(double seconds) {
        std::string file = (folder_ / "tone.wav").string();
        if (!RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-t", std::to_string(seconds),
                        "-ac", "2", file})) {
            return -1;
        }
        std::string error;
        return os::Process::spawn("paplay", {"--device=vqtest", file}, &error);
    }

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    bool running_ = false;
};

}  // namespace vqtest
