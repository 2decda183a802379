#pragma once

#include "ui/common/vqVideoPlayerServices.h"

// The video controls' players: the media tools' stream players.
class vqVideoPlayerProvider : public vqVideoPlayerServices {
public:
    std::unique_ptr<vqVideoPlayer> CreateVideoPlayer() override;
};
