#pragma once

#include "app/launch/vqLaunchWaitingScene.h"

// The exam station's waiting scene: the shared one with the exam's splash picture.
class vqPollexWaitingScene : public vqLaunchWaitingScene {
public:
    static constexpr const char* kSplash = "pollexlaunch.png";

    CREATE_FUNC(vqPollexWaitingScene);
    bool init() override;
};
