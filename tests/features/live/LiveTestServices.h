#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/media/vqFFVideoPlayer.h"
#include "testing/EngineHarness.h"
#include "testing/FakeSessionData.h"
#include "ui/common/vqVideoPlayerServices.h"

#include <memory>
#include <string>
#include <vector>

namespace live_test {

// The session's watch records as the upload-log manager would take them: "<kind> <fields>".
class WatchLogSession : public vqtest::FakeSessionData {
public:
    bool QueueUploadLog(int kind, vqJson* fields, bool) override {
        std::string text;
        fields->toString(&text);
        records.push_back(std::to_string(kind) + " " + text);
        return true;
    }
    std::vector<std::string> records;
};

// The media player the programs use, for tests that play real streams.
class RealVideoPlayers : public vqVideoPlayerServices {
public:
    std::unique_ptr<vqVideoPlayer> CreateVideoPlayer() override {
        return std::make_unique<vqFFVideoPlayer>();
    }
};

// Takes every screen off the stack, so that their players go before the players' services do.
inline void LeaveScreens(vqtest::EngineHarness& harness) {
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.step();
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    harness.steps(2);
}

}  // namespace live_test
