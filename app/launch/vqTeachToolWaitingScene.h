#pragma once

#include "app/launch/vqLaunchWaitingScene.h"

// The waiting scene of the teacher modes: the shared one with the mode's splash picture, and a last
// user whom the platform no longer signs in (result 10010) lets the launch go on without a user.
class vqTeachToolWaitingScene : public vqLaunchWaitingScene {
public:
    static constexpr int kResultNoLogin = 10010;

    bool init() override;

protected:
    vqTeachToolWaitingScene(const char* portraitSplash, const char* landscapeSplash)
        : m_pPortraitSplash(portraitSplash), m_pLandscapeSplash(landscapeSplash) {}
    bool GoesOnWithoutUser(int result) override { return result == kResultNoLogin; }

private:
    const char* m_pPortraitSplash;
    const char* m_pLandscapeSplash;
};

// Launch type 5.
class vqClassIDEWaitingScene : public vqTeachToolWaitingScene {
public:
    CREATE_FUNC(vqClassIDEWaitingScene);
    vqClassIDEWaitingScene() : vqTeachToolWaitingScene("1000-1.png", "1000-2.png") {}
};

// Launch type 6.
class vqBeiKeIDEWaitingScene : public vqTeachToolWaitingScene {
public:
    CREATE_FUNC(vqBeiKeIDEWaitingScene);
    vqBeiKeIDEWaitingScene() : vqTeachToolWaitingScene("1000-1.png", "1000-2.png") {}
};

// Launch type 4.
class vqClasstoolsWaitingScene : public vqTeachToolWaitingScene {
public:
    CREATE_FUNC(vqClasstoolsWaitingScene);
    vqClasstoolsWaitingScene() : vqTeachToolWaitingScene("1000-3.png", "1000-4.png") {}
};
