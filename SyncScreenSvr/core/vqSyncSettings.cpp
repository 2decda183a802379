#include "SyncScreenSvr/core/vqSyncSettings.h"

#include "base/vqJson.h"
#include "os/UserFolders.h"

#include <cstdlib>
#include <memory>

std::filesystem::path vqSyncSettings::path() {
    const char* named = std::getenv("VQSYNC_CONFIG");
    if (named && *named) {
        return named;
    }
    return os::UserFolders::configRoot() / "syncscreen.json";
}

vqSyncSettings vqSyncSettings::load() {
    vqSyncSettings settings;
    std::unique_ptr<vqJson> json(new vqJson);
    if (!json->loadFromFile(path().c_str())) {
        return settings;
    }
    int64_t queueBytes = json->getInt64("max_receiver_queue_bytes", 0);
    if (queueBytes > 0) {
        settings.maxReceiverQueueBytes = static_cast<size_t>(queueBytes);
    }
    int64_t sendBytes = json->getInt64("max_send_queue_bytes", 0);
    if (sendBytes > 0) {
        settings.maxSendQueueBytes = static_cast<size_t>(sendBytes);
    }
    settings.mediaLog = json->getBool("media_log", false);
    int frameRate = json->getInt("frame_rate", settings.frameRate);
    if (frameRate >= 10 && frameRate <= 50) {
        settings.frameRate = frameRate;
    }
    int keyframeSeconds = json->getInt("keyframe_seconds", settings.keyframeSeconds);
    if (keyframeSeconds >= 1 && keyframeSeconds <= 60) {
        settings.keyframeSeconds = keyframeSeconds;
    }
    int maxrate = json->getInt("vbv_maxrate_kbps", settings.vbvMaxrateKbps);
    if (maxrate >= 100 && maxrate <= 100000) {
        settings.vbvMaxrateKbps = maxrate;
    }
    int monitor = json->getInt("monitor", settings.monitor);
    if (monitor >= 0 && monitor <= 15) {
        settings.monitor = monitor;
    }
    settings.speaker = json->getString("speaker", "");
    settings.audioDevice = json->getString("audio_device", "");
    std::string title = json->getString("output_window_title", "");
    if (!title.empty()) {
        settings.outputWindowTitle = title;
    }
    return settings;
}
