#pragma once

#include <functional>
#include <string>

// A server video saved as one MP4 file by the application's video downloader. Its events reach the
// caller on the UI thread with the downloader's numbers: 1001 progress (value: percent), 1004 done,
// 1002, 1003 and 2001 to 2003 the ways it fails. Dropping the object stops listening. UI thread.
class vqVideoDownload {
public:
    enum Event : int { kProgress = 1001, kFailed = 1002, kCancelled = 1003, kComplete = 1004 };
    using Events = std::function<void(int event, int value)>;

    virtual ~vqVideoDownload() = default;
    // folder: where the MP4 goes; name: the video's file name and id; url: its playlist (empty: the
    // server is asked for it); startPosition: seconds to skip.
    virtual void Start(const std::string& folder, const std::string& name, const std::string& url,
                       float startPosition) = 0;
    // The MP4 once it is complete.
    virtual std::string GetOutputPath() const = 0;
};
