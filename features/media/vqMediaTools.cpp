#include "features/media/vqMediaTools.h"

#include "features/media/AudioMixer.h"
#include "features/media/vqFFVideoPlayer.h"
#include "features/media/vqTranscodeRunner.h"

#include "base/vqJson.h"
#include "ui/common/vqSettingsDocumentServices.h"

std::unique_ptr<ff::FFVideo> vqMediaTools::CreateVideo() {
    // Read here, on the UI thread: the device opens with the first player's sound on its own thread, and
    // transcodes run on workers.
    if (vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument()) {
        ff::AudioMixer::Instance().SetDeviceName(settings->getString("media.audio_device", ""));
        SetTranscoderProgram(settings->getString("media.ffmpeg_path", ""));
    }
    return std::make_unique<vqFFVideoPlayer>();
}
