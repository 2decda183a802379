#include "features/live/legacy/vqLiveEditIntroduceScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "testing/ScopedService.h"
#include "tests/features/live/RecordingUploadBatches.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/scene/CMultiContentEdit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A picture of this computer, as the user's own content names it.
constexpr const char* kPicture =
    R"({"list":[{"type":21,"imagelist":[{"rsc":"/home/li/board.png","w":4,"h":4}]}]})";

class LegacyLiveEditIntroduce : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        runScene();
        batchesRegistered.emplace(batches);
        hub = new vqLiveData();
        record = vqLiveItemInfo::create();
        record->retain();
        record->isDraft = true;
    }
    void TearDown() override {
        if (shown())
            cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
        record->release();
        hub->release();
        LegacyLiveFixture::TearDown();
    }
    vqLiveEditIntroduceScene* open(int kind) {
        cocos2d::CCScene* scene = vqLiveEditIntroduceScene::scene(hub, record, kind);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqLiveEditIntroduceScene*>(scene->getUserObject());
    }
    bool shown() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running && dynamic_cast<vqLiveEditIntroduceScene*>(running->getUserObject()) != nullptr;
    }

    live_test::RecordingBatches batches;
    std::optional<vqtest::ScopedService<vqUploadBatchServices>> batchesRegistered;
    vqLiveData* hub = nullptr;
    vqLiveItemInfo* record = nullptr;
};

// Completion writes the kind's own text at once, nothing is uploaded: the picture keeps its path for the
// publishing, which may upload it because the text was written here.
TEST_F(LegacyLiveEditIntroduce, EachKindWritesItsOwnTextKeepingItsLocalFilesForThePublishing) {
    const struct {
        int kind;
        std::string vqLiveItemInfo::*edited;
        std::string vqLiveItemInfo::*untouched;
    } cases[] = {
        {vqLiveEditIntroduceScene::kCourse, &vqLiveItemInfo::detail, &vqLiveItemInfo::teacherDetail},
        {vqLiveEditIntroduceScene::kMeeting, &vqLiveItemInfo::detail, &vqLiveItemInfo::teacherDetail},
        {vqLiveEditIntroduceScene::kTeacher, &vqLiveItemInfo::teacherDetail, &vqLiveItemInfo::detail},
    };
    for (const auto& c : cases) {
        record->*c.edited = kPicture;
        record->*c.untouched = "kept";
        record->localContent = false;
        vqLiveEditIntroduceScene* screen = open(c.kind);
        ASSERT_NE(nullptr, screen);
        EXPECT_FALSE(screen->contentEditor()->IsEmpty()) << c.kind;
        record->*c.edited = "";
        tap("Button_complete");
        EXPECT_FALSE(shown()) << c.kind;
        EXPECT_TRUE(batches.started.empty()) << "nothing goes up before the publishing";
        EXPECT_NE(std::string::npos, (record->*c.edited).find("/home/li/board.png")) << record->*c.edited;
        EXPECT_EQ("kept", record->*c.untouched);
        EXPECT_TRUE(record->localContent);
        harness.step();
    }
}

TEST_F(LegacyLiveEditIntroduce, ReturnLeavesTheRecordAsItWas) {
    record->detail = kPicture;
    ASSERT_NE(nullptr, open(vqLiveEditIntroduceScene::kCourse));
    tap("return");
    EXPECT_FALSE(shown());
    EXPECT_EQ(kPicture, record->detail);
    EXPECT_FALSE(record->localContent);
}

}  // namespace
