#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "features/media/vqFFVideoPlayer.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/FfmpegProgram.h"
#include "testing/FakeSessionData.h"
#include "ui/common/vqVideoPlayerServices.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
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

// A player that hands every call to the one it wraps; a test overrides what it watches.
class ForwardingVideoPlayer : public vqVideoPlayer {
public:
    explicit ForwardingVideoPlayer(std::unique_ptr<vqVideoPlayer> player) : m_player(std::move(player)) {}

    bool Open(const std::string& url) override { return m_player->Open(url); }
    void Close() override { m_player->Close(); }
    double GetPosition() override { return m_player->GetPosition(); }
    double GetDuration() override { return m_player->GetDuration(); }
    void Seek(double seconds) override { m_player->Seek(seconds); }
    void Pause() override { m_player->Pause(); }
    void Resume() override { m_player->Resume(); }
    bool IsOpened() override { return m_player->IsOpened(); }
    bool IsPlaying() override { return m_player->IsPlaying(); }
    bool IsSeeking() override { return m_player->IsSeeking(); }
    bool IsAtEnd() override { return m_player->IsAtEnd(); }
    bool HasError() override { return m_player->HasError(); }
    int GetQueuedPackets() override { return m_player->GetQueuedPackets(); }
    bool FetchVideoFrame(vqVideoFrame* frame) override { return m_player->FetchVideoFrame(frame); }
    bool SetMonoOutput(bool mono) override { return m_player->SetMonoOutput(mono); }
    void SetVolume(float volume) override { m_player->SetVolume(volume); }
    bool SetBufferTime(double seconds) override { return m_player->SetBufferTime(seconds); }
    void SetUserValues(int a, int b) override { m_player->SetUserValues(a, b); }

private:
    std::unique_ptr<vqVideoPlayer> m_player;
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

// The rectangle a node covers on the screen.
inline cocos2d::CCRect ScreenBox(cocos2d::CCNode* node) {
    const cocos2d::CCRect local(0, 0, node->getContentSize().width, node->getContentSize().height);
    return cocos2d::CCRectApplyAffineTransform(local, node->nodeToWorldTransform());
}

inline bool CoverEachOther(cocos2d::CCNode* a, cocos2d::CCNode* b) {
    return ScreenBox(a).intersectsRect(ScreenBox(b));
}

// The text tables the programs ship.
inline std::string ShippedTextTables() {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    std::ifstream shipped(std::string(source ? source : ".") + "/res/TextTables.json");
    return std::string(std::istreambuf_iterator<char>(shipped), {});
}

// A shown button of the control bar holds its title inside the bar and covers none of the other controls.
inline void ExpectBarButtonFits(CLCBase* bar, const char* name, const std::string& title,
                                std::initializer_list<const char*> others) {
    auto* button = dynamic_cast<CLCButton*>(bar->FindByName(name));
    ASSERT_TRUE(button && button->isVisible() && button->titleLabel) << name;
    EXPECT_EQ(title, std::string(button->titleLabel->getString()));
    EXPECT_LT(button->titleLabel->getContentSize().width, button->getContentSize().width) << title;
    EXPECT_LE(ScreenBox(button).getMaxX(), ScreenBox(bar).getMaxX()) << title;
    for (const char* other : others)
        EXPECT_FALSE(CoverEachOther(button, bar->FindByName(other))) << title << " and " << other;
}

// Takes every screen off the stack, so that their players go before the players' services do.
inline void LeaveScreens(vqtest::EngineHarness& harness) {
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.step();
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    harness.steps(2);
}

}  // namespace live_test
