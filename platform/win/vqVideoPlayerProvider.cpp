/*
 * Passes each request for a video player on to the media tools' services.
 */
#include "platform/win/vqVideoPlayerProvider.h"

#include "platform/win/ff/FFVideo.h"
#include "platform/win/vqMediaToolsServices.h"

std::unique_ptr<vqVideoPlayer> vqVideoPlayerProvider::CreateVideoPlayer() {
    return GetMediaToolsServices().CreateVideo();
}
