/*
 * Creates the media objects behind the service interface and passes transcodes on to the runner.
 * The settings document is read again before each new player and each background transfer, so a
 * changed setting takes effect with the next one. The screen copy and the homework camera are both
 * given this object's file dialog.
 */
#include "features/media/vqMediaTools.h"

#include "features/media/AudioMixer.h"
#include "features/media/public/ConnectivityLog.h"
#include "features/media/tools/vqCopyFromScreen.h"
#include "features/media/tools/vqTakeHomework.h"
#include "features/media/tools/vqToolWindow.h"
#include "features/media/vqFFVideoPlayer.h"
#include "features/media/vqTranscodeRunner.h"
#include "features/media/vqVideoTransfer.h"

#include "base/vqJson.h"
#include "platform/win/devices/CCameraWin.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <algorithm>

// Read on the UI thread: the device opens with the first player's sound on its own thread, and
// transcodes run on workers.
void vqMediaTools::ApplyMediaSettings() {
    // Without a document everything keeps the values applied last.
    if (vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument()) {
        ff::AudioMixer::Instance().SetDeviceName(settings->getString("media.audio_device", ""));
        SetTranscoderProgram(settings->getString("media.ffmpeg_path", ""));
        const int liveLimit = settings->getInt("media.realtime_max_queue", 64 << 20);
        // The default is 64 << 20, or 67108864 bytes, and the least is 1048576. The maximum is
        // taken before the cast, since a negative setting would turn into a huge size_t.
        vqFFVideoPlayer::SetRealtimeQueueLimit(static_cast<size_t>(std::max(liveLimit, 1 << 20)));
    }
}

std::unique_ptr<ff::FFVideo> vqMediaTools::CreateVideo() {
    ApplyMediaSettings();
    return std::make_unique<vqFFVideoPlayer>();
}

bool vqMediaTools::StartVideoTransfer(const std::string& sourcePath,
                                      const std::vector<std::string>& arguments, int requestId) {
    // Applied before the transfer starts, while still on the caller's thread, so the transcoder
    // path is current.
    ApplyMediaSettings();
    return vqVideoTransfer::Start(sourcePath, arguments, requestId);
}

int vqMediaTools::RunTranscodeCommand(const std::vector<std::string>& arguments,
                                      const std::function<int(int kind, float value)>& callback) {
    // The :: is needed: the bare name would find this method and call itself without end. The call
    // returns after the transcode has ended, and 0 does not mean success: a failure is told
    // through the callback as kind 4, followed by kind 2. No settings are read here, so the path
    // applied last is used.
    return ::RunTranscodeCommand(arguments, callback);
}

void vqMediaTools::StopTranscodeCommand() {
    ::StopTranscodeCommand();
}

std::unique_ptr<CCopyFromScreen> vqMediaTools::CreateCopyFromScreen() {
    return std::make_unique<vqCopyFromScreen>(m_dialog);
}

std::unique_ptr<CTakeHomework> vqMediaTools::CreateTakeHomework() {
    // A function is passed instead of a camera, so the configured input is looked up when the
    // function is called, not now.
    return std::make_unique<vqTakeHomework>(
        [] { return std::make_unique<CaptureVideo>(CCameraWin::ConfiguredInput()); }, m_dialog);
}

std::unique_ptr<CToolWindow> vqMediaTools::CreateToolWindow() {
    return std::make_unique<vqToolWindow>();
}

void vqMediaTools::WriteConnectivityLine(std::string text) {
    LogConnectivity(text);
}
