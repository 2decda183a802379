#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// The library's own settings. A host drives the library only through its exports, so they come from an
// optional JSON file: the one named by $VQSYNC_CONFIG, else syncscreen.json in the user's settings folder.
// A missing or unreadable file, or a value out of range, means the default.
struct vqSyncSettings {
    static constexpr size_t kDefaultMaxReceiverQueueBytes = 8 * 1024 * 1024;

    // The most bytes of media queued for one receiver of the media relay before its backlog is dropped.
    size_t maxReceiverQueueBytes = kDefaultMaxReceiverQueueBytes;
    // The most bytes a broadcaster queues for the relay before it drops packets and starts again at a key
    // frame.
    size_t maxSendQueueBytes = kDefaultMaxReceiverQueueBytes;
    // Whether the media code's log lines are written (to FFmpeg's log).
    bool mediaLog = false;
    // Pictures a second of the screen capture and its encoder, 10 to 50; both always agree.
    int frameRate = 12;
    // The longest wait for a video key frame, which a receiver that joins late needs.
    int keyframeSeconds = 2;
    // The video encoder's rate cap, so that a busy screen's key frame stays well under the relay's
    // message limit.
    int vbvMaxrateKbps = 8000;
    // The monitor a broadcast captures, by its index in the X server's list.
    int monitor = 0;
    // The SDL playback device a receiver plays through; empty: SDL's default.
    std::string audioDevice;
    // The sound output whose monitor the speaker loop-back records; empty: the default output.
    std::string speaker;
    // The title of the host's window a receiver shows its picture in.
    std::string outputWindowTitle = "testApp";

    static vqSyncSettings load();
    static std::filesystem::path path();
};
