#pragma once

#include "engine/core/ui/TouchGroup.h"

#include <functional>

// The scene that asks for access to the storage at the first start of a version. It asks at once
// when it is shown; its button asks again while it stays on screen.
class vqStoragePermissionPrompt : public cocos2d::ui::TouchGroup {
public:
    // Pushes the prompt's scene and makes the request.
    static void Run(std::function<void()> request);

private:
    bool initWithRequest(std::function<void()> request);
    void OnRequestButton(cocos2d::CCObject* sender, int type);
    void Request();

    std::function<void()> m_request;
};
