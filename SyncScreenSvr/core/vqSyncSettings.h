#pragma once

#include <cstddef>
#include <filesystem>

// The library's own settings. A host drives the library only through its exports, so they come from an
// optional JSON file: the one named by $VQSYNC_CONFIG, else syncscreen.json in the user's settings folder.
// A missing or unreadable file, or a value out of range, means the default.
struct vqSyncSettings {
    static constexpr size_t kDefaultMaxReceiverQueueBytes = 8 * 1024 * 1024;

    // The most bytes of media queued for one receiver of the media relay before its backlog is dropped.
    size_t maxReceiverQueueBytes = kDefaultMaxReceiverQueueBytes;
    // Whether the media code's log lines are written (to FFmpeg's log).
    bool mediaLog = false;

    static vqSyncSettings load();
    static std::filesystem::path path();
};
