#pragma once

#include "os/AppRegistry.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The live broadcaster, a companion program recorded under "dar.od.vqlive": "<Path>/bin/vqlive" started
// with the lesson's values, each "name=value" its own argument, the stream key (VQ_KEY) and the cookie
// (VQ_COOKIE, Base64) in its environment. Only the child started here is watched and stopped.
class vqLiveStreamer {
public:
    enum class Outcome { Started, AlreadyRunning, NotInstalled, Failed };

    explicit vqLiveStreamer(os::AppRegistry registry = os::AppRegistry(),
                            std::filesystem::path instanceFolder = std::filesystem::path());

    // Stores the lesson's "course" as the broadcaster's "title" and starts it.
    Outcome Start(const std::string& liveJson);
    // Our child still runs.
    bool IsRunning();
    // Asks our child to end (SIGTERM); nothing else is ever stopped.
    void Stop();

    // The arguments and the environment entries for a lesson.
    static void BuildLaunch(const std::string& liveJson, std::vector<std::string>* args,
                            std::vector<std::string>* environment);

    static constexpr const char* kPackage = "dar.od.vqlive";

private:
    // A broadcaster runs when our child does or another holds the broadcaster's lock.
    bool IsRunningAnywhere();

    os::AppRegistry m_registry;
    std::filesystem::path m_instanceFolder;
    pid_t m_child = -1;
};
