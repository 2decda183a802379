#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/media/vqFFVideoPlayer.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/FfmpegProgram.h"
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

// A clip of that many seconds made with the ffmpeg program in the test's home, served at the path as a
// video; false when it could not be made.
inline bool ServeTestClip(vqtest::EngineHarness& harness, vqtest::FakeHttpServer& server,
                          const std::string& path, int seconds) {
    const std::string clip = (harness.home().root() / "clip.mp4").string();
    if (!vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-t", std::to_string(seconds),
                            "-c:v", "mpeg4", "-g", "5", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
                            clip}))
        return false;
    vqtest::CannedReply reply;
    reply.contentType = "video/mp4";
    reply.body = harness.home().readFile("clip.mp4");
    if (reply.body.empty())
        return false;
    server.on("GET", path, reply);
    return true;
}

// Takes every screen off the stack, so that their players go before the players' services do.
inline void LeaveScreens(vqtest::EngineHarness& harness) {
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.step();
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    harness.steps(2);
}

}  // namespace live_test
