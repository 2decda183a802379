#pragma once

#include <cstdint>
#include <string>

namespace demo {

// Access values for a video stream's files, which the player fetches without the session: each names the
// video, what it opens, the user it was given to and when it expires, and is signed with a key that lives
// only in this process. A value copied from a log line or another stream opens nothing else, and not for
// long. Values hold path characters only ([0-9a-f-]), so they stand in an address's path.
class DemoStreamAccess {
public:
    // What a value opens: a live lesson's playlist, or a stream's segments and stored playlist.
    enum class Scope { LivePlaylist, Files };

    static std::string Issue(Scope scope, const std::string& videoId, int64_t userId, int64_t expiresAt);
    // The user a value was given to while it holds for that scope and video at now; 0 otherwise.
    static int64_t UserOf(const std::string& value, Scope scope, const std::string& videoId, int64_t now);
};

}  // namespace demo
