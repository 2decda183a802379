#pragma once

#include "app/vqLoginSceneServices.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"

#include <string>
#include <vector>

namespace vqtest {

// The login feature as tests see it: what each scene was asked for, and whether one is made.
class RecordingLoginScenes : public vqLoginSceneServices {
public:
    struct Request {
        std::string autoLogin;  // its JSON text, or "none"
        bool flag;
        bool flag2;
    };
    cocos2d::CCScene* CreateLoginScene(vqJson* autoLogin, bool flag, bool flag2) override {
        std::string text = "none";
        if (autoLogin) {
            text.clear();
            autoLogin->toString(&text);
        }
        requests.push_back({text, flag, flag2});
        last = makesScenes ? cocos2d::CCScene::create() : nullptr;
        return last;
    }

    std::vector<Request> requests;
    cocos2d::CCScene* last = nullptr;  // the scene made last (autoreleased), or null
    bool makesScenes = true;
};

}  // namespace vqtest
