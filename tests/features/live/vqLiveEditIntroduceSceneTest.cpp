/*
 * Checks the introduction editor from stored JSON, through the content editor, and back into the
 * record. A recording service stands in for real uploads, so a test decides when a batch ends and
 * with what result. Text alone is written as soon as completion is tapped, while a local image
 * first starts a batch and the record waits for its report. Supervise mode and the save flag are
 * static state shared between tests, which is why TearDown resets them.
 */
#include "features/live/vqLiveEditIntroduceScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveVisitFlags.h"
#include "tests/features/live/LiveFixture.h"
#include "tests/features/live/RecordingUploadBatches.h"
#include "tests/ui/UiTestClock.h"
#include "engine/core/ui/Button.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/scene/CMultiContentEdit.h"
#include "testing/ScopedService.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>
#include <string>

using vqLiveVideoV2::vqLiveEditIntroduceScene;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

// One text item and no file, so completion has nothing to upload. The raw literal keeps the
// backslashes, which JSON needs to carry the quotes inside the content string.
constexpr const char* kTextOnly = R"({"list":[{"type":10,"content":"<type=\"text\",size=3>Hello"}]})";

using live_test::RecordingBatches;

class LiveEditIntroduce : public live_test::LiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        runScene();
        // The optional stays empty until the base fixture is up, so the recording service is not
        // registered before that.
        batchesRegistered.emplace(batches);
        hub = new vqLiveVideoV2::vqLiveData();
        record.liveType = 1;
        record.isDraft = true;
    }
    void TearDown() override {
        // The order matters: the screen was opened with the hub, so it is popped and the harness
        // stepped before the hub is released.
        if (shown())
            cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
        vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(false);
        CLCBase::SetSaveFlag(0);
        hub->release();
        LiveFixture::TearDown();
    }
    // The kind selects which text of the record is edited; the hub and the record are passed by
    // pointer and must outlive the screen.
    vqLiveEditIntroduceScene* open(int kind) {
        cocos2d::CCScene* scene = vqLiveEditIntroduceScene::scene(hub, &record, kind);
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
    // Searches the direct children of the running scene and returns the first box found. Null
    // means that none is open, which the upload test also uses to wait for the box to close.
    CTouchClearMsg* messageBox() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box;
        return nullptr;
    }
    // The caller supplies the parser object because the returned item belongs to its parsed tree,
    // so it must stay alive while the item is read. Text that does not parse, a missing "list" and
    // an empty one all give null.
    static vqJson* firstItem(vqJson* content, const std::string& text) {
        std::vector<vqJsonNode*>* list = content->parse(text.c_str()) ? content->getArray("list") : nullptr;
        return list && !list->empty() ? list->front()->getObject() : nullptr;
    }

    UiTestClock clock;
    RecordingBatches batches;
    // Declared after the recorder, so it is destroyed before the object it was given.
    std::optional<vqtest::ScopedService<vqUploadBatchServices>> batchesRegistered;
    vqLiveVideoV2::vqLiveData* hub = nullptr;
    vqLiveItemInfo record;
};

TEST_F(LiveEditIntroduce, EachKindWritesItsOwnTextWithoutUploadsForTextOnly) {
    // Pointers to members let one loop name the field a kind writes and the one it must leave.
    // Course and meeting both edit detail; teacher edits teacherDetail.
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
        record.*c.edited = kTextOnly;
        record.*c.untouched = "kept";
        // A non-zero start value makes the later check for 0 show that completion cleared the
        // flag.
        CLCBase::SetSaveFlag(3);
        vqLiveEditIntroduceScene* screen = open(c.kind);
        ASSERT_NE(nullptr, screen);
        EXPECT_FALSE(screen->contentEditor()->IsEmpty()) << c.kind;
        // Outside supervise mode the options are hidden and write nothing.
        EXPECT_EQ(nullptr, named("Panel_88"));
        EXPECT_EQ(nullptr, named("Panel_88_0"));
        // Emptied after the screen has loaded the text, so whatever is found below was written by
        // completion and is not a leftover.
        record.*c.edited = "";
        tap("Button_complete");
        EXPECT_FALSE(shown()) << c.kind << " " << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
        vqJson content;
        vqJson* item = firstItem(&content, record.*c.edited);
        ASSERT_NE(nullptr, item) << c.kind << " " << record.*c.edited;
        EXPECT_EQ(10, item->getInt("type", 0));
        // The default is 0, so this holds both for an item without the mark and for one that
        // stores 0.
        EXPECT_EQ(0, item->getInt("nvi", 0));
        EXPECT_EQ("kept", record.*c.untouched);
        EXPECT_EQ(0, CLCBase::GetSaveFlag());
    }
}

TEST_F(LiveEditIntroduce, SuperviseModeOptionsMarkEverySavedItem) {
    // Set before the screen opens, so that it is built with the mode on.
    vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(true);
    record.detail = kTextOnly;
    ASSERT_NE(nullptr, open(vqLiveEditIntroduceScene::kCourse));
    auto* noViewer = dynamic_cast<CLCCheckButton*>(named("CheckBox_90", named("Panel_88_0")));
    ASSERT_NE(nullptr, noViewer);
    // Starting unchecked, one tap turns it on, and the saved item then carries nvi 1.
    EXPECT_FALSE(noViewer->checked);
    tap(noViewer);
    ASSERT_TRUE(noViewer->checked);
    tap("Button_complete");
    ASSERT_FALSE(shown());
    vqJson content;
    vqJson* item = firstItem(&content, record.detail);
    ASSERT_NE(nullptr, item) << record.detail;
    EXPECT_EQ(1, item->getInt("nvi", 0));
    EXPECT_EQ(0, CLCBase::GetSaveFlag());
}

TEST_F(LiveEditIntroduce, BackAndStoredTextThatIsNotJsonLeaveTheRecord) {
    record.detail = "not json";
    vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
    ASSERT_NE(nullptr, screen);
    // Unreadable text opens as an empty editor, yet leaving must not replace the stored string
    // with that emptiness.
    EXPECT_TRUE(screen->contentEditor()->IsEmpty());
    tap("return");
    EXPECT_FALSE(shown());
    EXPECT_EQ("not json", record.detail);

    // The back key leaves as "return" does.
    ASSERT_NE(nullptr, open(vqLiveEditIntroduceScene::kCourse));
    EXPECT_TRUE(harness.backKey());
    harness.step();
    EXPECT_FALSE(shown());
    EXPECT_EQ("not json", record.detail);
}

TEST_F(LiveEditIntroduce, AFailedUploadKeepsTheScreenAndTheNextCompletionUploadsAgain) {
    // The image's source is a local path, so completion has a file to upload before it can write.
    record.detail = R"({"list":[{"type":21,"imagelist":[{"rsc":"/home/li/board.png","w":4,"h":4}]}]})";
    vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
    ASSERT_NE(nullptr, screen);
    const std::string stored = record.detail;
    record.detail = "";
    tap("Button_complete");
    ASSERT_EQ(1u, batches.started.size());
    EXPECT_EQ(std::vector<std::string>{"/home/li/board.png"}, batches.started[0].batch->files);
    // Here a report of 2 brings up the failure box, while the report of 3 further down lets the
    // screen write and close.
    batches.Report(2);
    ASSERT_NE(nullptr, messageBox());
    EXPECT_EQ(std::string("Upload failed"), messageBox()->GetText());
    EXPECT_TRUE(shown());
    // Still the value set before the tap: a failed batch must not leave a partly saved text.
    EXPECT_EQ("", record.detail);
    tap(static_cast<cocos2d::CCNode*>(messageBox()->GetButton(CTouchClearMsg::kOk)));
    // The box may take several steps to go, so the test waits for it before tapping the screen
    // beneath.
    ASSERT_TRUE(harness.stepUntil([&] { return messageBox() == nullptr; }));

    clock.advance(1000);  // the button takes one click per moment
    tap("Button_complete");
    ASSERT_EQ(2u, batches.started.size()) << "a new batch";
    // The retry does not reuse the failed batch; that one is cancelled and a second entry is
    // recorded.
    EXPECT_TRUE(batches.started[0].batch->cancelled);
    batches.Report(3);
    harness.step();
    EXPECT_FALSE(shown());
    EXPECT_NE(std::string::npos, record.detail.find("board.png")) << record.detail;
}

}  // namespace
