#include "features/classmoments/publish/vqClassMomentsPublishVideo.h"

#include "app/uploads/vqUploadBatchProvider.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/classmoments/ClassMomentsFixture.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/content/CLCEdit.h"

#include <memory>
#include <string>

namespace classmoments_test {
namespace {

constexpr const char* kVideoTexts =
    R"({"RscStrings":{"classspace_pub_label_empty":"@msg_classspace_pub_label_empty",
  "moment_publish_empty":"Say something","classspace_label_pub_def":"Choose","btntxt_ok":"OK"},
  "MsgStrings":{"msg_classspace_pub_label_empty":"Choose a label","msg_uploadingrscfail":"Upload failed"}})";
// A video the server holds already: nothing to upload.
constexpr const char* kStoredVideo =
    R"({"type":30,"rsc":"5f1e2d3c4b5a69788796a5b4c3d2e1f0a1b2c3d4.mp4","w":640,"h":360,"d":12000})";

// The video publisher of class 601 opened with a picked video, against the loopback class-space service.
class PublishVideo : public ClassMomentsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001, "Mum").inClass(601), kVideoTexts));
        setMethod("publish_content", [](vqJson&) { return std::string(R"({"c":200,"v":{}})"); });
    }
    void TearDown() override { RemoveGlobalParam("ForceUpdate"); }
    vqClassMomentsPublishVideo* open(int category, const char* video = kStoredVideo) {
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        CCommonEditParamInfo* run = CCommonEditParamInfo::create();
        auto* content = new vqJson();
        content->parse(video);
        run->SetResult(content);
        SetGlobalParam("ForceUpdate", &refresh);
        SetGlobalParam(CCommonEditParamInfo::kParamName, run);
        vqClassMomentsPublishVideo* screen = vqClassMomentsPublishVideo::create();
        RemoveGlobalParam(CCommonEditParamInfo::kParamName);
        EXPECT_NE(nullptr, screen);
        if (!screen)
            return nullptr;
        screen->SetClassId(601);
        screen->SetCategory(category);
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        harness.step(2);
        return screen;
    }

    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    char refresh = 0;
};

TEST_F(PublishVideo, AGrowthRecordNeedsItsLabelAndEveryPostItsText) {
    struct Case {
        int label;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {0, "Our trip", "Choose a label"},
        {3, "", "Say something"},
    };
    vqClassMomentsPublishVideo* screen = open(vqClassMomentsPost::kGrowthCategory);
    ASSERT_NE(nullptr, screen);
    ASSERT_NE(nullptr, screen->GetVideo());
    for (const Case& c : cases) {
        screen->ChooseLabel(c.label);
        screen->GetTextField()->SetText(c.text);
        const size_t boxes = dialogs.boxTexts().size();
        screen->OnConfirm();
        ASSERT_EQ(boxes + 1, dialogs.boxTexts().size()) << c.label << " " << c.text;
        EXPECT_EQ(c.message, dialogs.boxTexts().back());
    }
    harness.step(5);
    EXPECT_TRUE(calls("publish_content").empty());
}

TEST_F(PublishVideo, AVideoOnTheServerIsPublishedAtOnceUnderItsGrowthLabel) {
    vqClassMomentsPublishVideo* screen = open(vqClassMomentsPost::kGrowthCategory);
    ASSERT_NE(nullptr, screen);
    const cocos2d::CCNode* holder = screen->getParent();
    screen->ChooseLabel(5);
    screen->GetTextField()->SetText("Sports day");
    screen->OnConfirm();
    ASSERT_TRUE(waitForCalls("publish_content", 1));
    ASSERT_TRUE(harness.stepUntil([&] { return refresh == 1; }));
    const std::vector<SpaceCall> sent = calls("publish_content");
    vqJson* v = sent.front().v.get();
    EXPECT_EQ(601, v->getInt("class_id", 0));
    EXPECT_EQ(105, v->getInt("category", 0));
    vqJson content;
    ASSERT_TRUE(content.parse(v->getString("content_value", "")));
    EXPECT_STREQ("Sports day", content.getString("content", ""));
    vqJson* video = content.getObject("video", false);
    ASSERT_NE(nullptr, video);
    EXPECT_STREQ("5f1e2d3c4b5a69788796a5b4c3d2e1f0a1b2c3d4.mp4", video->getString("rsc", ""));
    EXPECT_EQ(12000, video->getInt("d", 0));
    EXPECT_EQ(nullptr, content.getObject("img", false));
    ASSERT_TRUE(harness.stepUntil(
        [&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() != holder; }));
}

TEST_F(PublishVideo, ARefusedPostKeepsTheScreenAndTheFlag) {
    setMethod("publish_content", [](vqJson&) { return std::string(R"({"c":500,"msg":"Not now"})"); });
    vqClassMomentsPublishVideo* screen = open(1);
    ASSERT_NE(nullptr, screen);
    screen->GetTextField()->SetText("Our class song");
    screen->OnConfirm();
    ASSERT_TRUE(waitForCalls("publish_content", 1));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsBusy(); }));
    harness.step(2);
    EXPECT_EQ(1, calls("publish_content").front().v->getInt("category", 0));
    EXPECT_EQ(0, refresh);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), screen->getParent());
}

}  // namespace
}  // namespace classmoments_test
