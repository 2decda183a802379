#include "features/chat/screens/CUploadVideoNode.h"

#include "engine/core/CCProgressTimer.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "tests/ui/common/ProgramResources.h"
#include "tests/ui/widgets/nodes/TransferNodeFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The node with its transfers scripted by the test: which file each one was for, and the current one.
class ScriptedVideoUpload : public CUploadVideoNode {
public:
    static ScriptedVideoUpload* create() {
        auto* node = new ScriptedVideoUpload();
        node->init();
        node->autorelease();
        return node;
    }
    CBackgroundTask* CreateTask() override { return vqtest::ScriptedTask::create(); }
    bool PrepareTask() override {
        phases.push_back(GetPhase());
        return true;
    }
    void report(int state, int progress) {
        static_cast<vqtest::ScriptedTask*>(GetTask())->Report(state, progress);
    }
    std::vector<int> phases;
};

class UploadVideoNode : public ::testing::Test {
protected:
    UploadVideoNode() {
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
        node = ScriptedVideoUpload::create();
        EXPECT_TRUE(node->InitVideo(cocos2d::CCSize(200, 150), "c.png", "v.mp4", 20, 65));
        node->SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
        scene->addChild(node);
    }
    // A transfer left running holds its node.
    ~UploadVideoNode() override { node->CancelTask(); }
    struct EventLog : cocos2d::CCObject {
        bool OnEvent(int id, void*, void*, void*) {
            if (id == CUploadVideoNode::kEventReady)
                ++ready;
            return false;
        }
        int ready = 0;
    };
    // The cover is stored; the video's upload starts a moment later.
    void storeCover() {
        ASSERT_TRUE(node->StartTask());
        node->report(CBackgroundTask::kRunning, 50);
        node->report(CBackgroundTask::kDone, 100);
        harness.advance(0.2f);
        ASSERT_EQ(node->phases, (std::vector<int>{CUploadVideoNode::kCover, CUploadVideoNode::kVideo}));
    }

    vqtest::EngineHarness harness;
    uicommontest::ProgramResources resources;
    cocos2d::CCScene* scene = nullptr;
    ScriptedVideoUpload* node = nullptr;
    EventLog log;
};

// The ring waits one below each mark the real progress has not reached, and runs to its end once the
// video is stored: only then may the record be sent.
TEST_F(UploadVideoNode, TheRingHoldsBelowTheRealProgressAndIsReadyOnlyWhenBothFilesAreStored) {
    ASSERT_NO_FATAL_FAILURE(storeCover());
    node->report(CBackgroundTask::kRunning, 40);
    harness.advance(60);
    EXPECT_EQ(node->GetShownPercent(), 59);
    EXPECT_FLOAT_EQ(node->GetRing()->getPercentage(), 59);
    EXPECT_EQ(log.ready, 0);

    node->report(CBackgroundTask::kRunning, 95);
    harness.advance(0.3f * 10);
    EXPECT_GT(node->GetShownPercent(), 60) << "the ring moves on once the upload has passed the mark";
    EXPECT_LT(node->GetShownPercent(), 100) << "it never reaches the end before the video is stored";
    harness.advance(60);
    EXPECT_EQ(node->GetShownPercent(), 99);
    EXPECT_EQ(log.ready, 0);

    node->report(CBackgroundTask::kDone, 100);
    harness.advance(0.02f * 3);
    EXPECT_EQ(node->GetShownPercent(), 100) << "the last step comes in 0.02 s";
    EXPECT_EQ(log.ready, 1);
    harness.advance(5);
    EXPECT_EQ(log.ready, 1) << "ready once";
}

// A tap does nothing while the upload runs; after a failure it starts again with the cover.
TEST_F(UploadVideoNode, ATapAfterAFailureUploadsTheCoverAgain) {
    ASSERT_NO_FATAL_FAILURE(storeCover());
    node->report(CBackgroundTask::kRunning, 10);
    EXPECT_FALSE(node->OnClicked());
    harness.advance(3);
    node->report(CBackgroundTask::kFailed, 10);
    EXPECT_TRUE(node->OnClicked());
    EXPECT_EQ(node->GetPhase(), CUploadVideoNode::kCover);
    EXPECT_EQ(node->phases.back(), CUploadVideoNode::kCover);
    EXPECT_EQ(node->GetShownPercent(), 1) << "the ring starts again";
    harness.advance(30);
    EXPECT_EQ(node->GetShownPercent(), 1) << "the ring waits for the cover again";
    EXPECT_EQ(log.ready, 0);
}

}  // namespace
