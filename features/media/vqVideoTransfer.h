#pragma once

#include <functional>
#include <string>
#include <vector>

// The progress of a video transfer read from the transcoder's messages: the first "Duration:" line gives
// the length, then each " time=" line how far it got. Posts status 1 with 0 when the length is known,
// then status 1 with the percent reached (rising only, below 100) for each line that moved it.
class vqTransferProgress {
public:
    using Post = std::function<void(int status, int value)>;
    void Feed(const std::string& line, const Post& post);

private:
    long long m_durationMillis = 0;
    int m_percent = 0;
};

// Re-encodes a video with the transcoder program on a thread of its own and posts its progress to the
// screen that asked, as return buffers of type 5000 under the request id: status 1 (the duration was read,
// then the percent), 0 when the transcoder finished, 2 when it could not start or failed. False when there
// is no transcoder program. Several transfers may run at once.
class vqVideoTransfer {
public:
    static constexpr int kReturnType = 5000;

    // The text form: the first word is dropped only when it names the program.
    static bool Start(const std::string& sourcePath, const std::string& commandLine, int requestId);
    // The arguments after the program's name: the form for every command that holds a path.
    static bool Start(const std::string& sourcePath, const std::vector<std::string>& arguments,
                      int requestId);
    // Ends every transfer's transcoder and waits for their threads (at program exit, and in tests).
    static void JoinAll();
};

inline bool StartVideoTransfer(const std::string& sourcePath, const std::string& commandLine, int requestId) {
    return vqVideoTransfer::Start(sourcePath, commandLine, requestId);
}
