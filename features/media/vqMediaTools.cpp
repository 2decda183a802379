#include "features/media/vqMediaTools.h"

#include "features/media/vqFFVideoPlayer.h"

std::unique_ptr<ff::FFVideo> vqMediaTools::CreateVideo() {
    return std::make_unique<vqFFVideoPlayer>();
}
