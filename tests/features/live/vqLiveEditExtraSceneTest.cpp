/*
 * Drives the screen that edits a lesson's other hosts and aides: a test fills a record, opens the
 * scene over it, types into two rows, taps, then reads the record back. The scene is given the
 * address of the fixture's record, so a write by the screen shows there directly. Completion
 * checks both lists before it writes either, while leaving by "return" or the back key writes
 * nothing. The helpers look at the running scene, so one opened editor has to be gone before the
 * next is pushed.
 */
#include "features/live/vqLiveEditExtraScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "tests/features/live/LiveFixture.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveEditExtraScene;
using vqLiveVideoV2::vqLiveItemInfo;
using Accounts = std::vector<std::string>;

namespace {

class LiveEditExtra : public live_test::LiveFixture {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp ends just that function, so the macro is needed to
        // stop this one too.
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        runScene();
        record.liveType = 1;
        record.isDraft = true;
        // Non-empty old lists let a test tell a record left alone from one overwritten with empty
        // lists.
        record.liverBak = {"oldhost1"};
        record.aides = {"oldaide1"};
    }
    // Returns null when no scene was made, so callers assert on the result. The step after the
    // push lets the new scene become the running one before its controls are looked up.
    vqLiveEditExtraScene* open() {
        cocos2d::CCScene* scene = vqLiveEditExtraScene::scene(&record);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqLiveEditExtraScene*>(scene->getUserObject());
    }
    // Both rows name their field alike, so the search starts from the row; a control of another
    // type gives null.
    CLCEdit* edit(const char* row) { return dynamic_cast<CLCEdit*>(named("TextField_13", named(row))); }
    bool editorShown() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running && dynamic_cast<vqLiveEditExtraScene*>(running->getUserObject()) != nullptr;
    }

    vqLiveItemInfo record;
};

TEST_F(LiveEditExtra, BothListsAreWrittenOnlyWhenEveryCheckPasses) {
    // Hosts are checked before aides, and the first failure ends the checks. "teacher01;x!" is two
    // hosts, which the count allows, so the toast is about x! and the two aides go unreported.
    const struct {
        const char* what;
        const char* hosts;
        const char* aides;
        std::vector<std::string> toasts;
        Accounts writtenHosts;  // the record keeps its lists when a check fails
        Accounts writtenAides;
    } cases[] = {
        {"both empty", "", "", {}, {}, {}},
        {"two hosts and an aide",
         "teacher01;teacher02",
         "13800138000",
         {},
         {"teacher01", "teacher02"},
         {"13800138000"}},
        {"any separator", "teacher01,teacher02", "", {}, {"teacher01", "teacher02"}, {}},
        {"three hosts", "teacher01;teacher02;teacher03", "", {"too many hosts"}, {"oldhost1"}, {"oldaide1"}},
        {"two aides", "teacher01", "teacher02;teacher03", {"too many aides"}, {"oldhost1"}, {"oldaide1"}},
        {"a bad host with too many aides",
         "teacher01;x!",
         "teacher02;teacher03",
         {"bad host"},
         {"oldhost1"},
         {"oldaide1"}},
        {"a bad aide", "", "ab", {"bad aide"}, {"oldhost1"}, {"oldaide1"}},
    };
    for (const auto& c : cases) {
        // A passing case overwrites the record: after "both empty" it holds two empty lists, and a
        // later refused case would then miss its oldhost1.
        record.liverBak = {"oldhost1"};
        record.aides = {"oldaide1"};
        dialogs.toasts.clear();
        ASSERT_NE(nullptr, open()) << c.what;
        ASSERT_NE(nullptr, edit("Panel_other_host")) << c.what;
        ASSERT_NE(nullptr, edit("Panel_host_assistant")) << c.what;
        edit("Panel_other_host")->SetPlainText(c.hosts);
        edit("Panel_host_assistant")->SetPlainText(c.aides);
        tap("Button_complete");
        EXPECT_EQ(c.toasts, dialogs.toastTexts()) << c.what;
        EXPECT_EQ(c.writtenHosts, record.liverBak) << c.what;
        EXPECT_EQ(c.writtenAides, record.aides) << c.what;
        // Completion closes the editor when no toast is expected; a refusal leaves it open, and
        // the test pops it itself.
        EXPECT_EQ(!c.toasts.empty(), editorShown()) << c.what;
        if (editorShown())
            cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(LiveEditExtra, StoredListsAreShownJoinedAndBackKeepsThem) {
    record.liverBak = {"teacher01", "teacher02"};
    record.aides = {};
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(std::string("teacher01;teacher02"), edit("Panel_other_host")->GetText());
    EXPECT_EQ(std::string(), edit("Panel_host_assistant")->GetText());
    // Only the two rows of the shared layout are shown.
    EXPECT_EQ(nullptr, named("Panel_course"));
    // The field must differ from the record here, or a wrong write on leaving would go unnoticed.
    edit("Panel_other_host")->SetPlainText("");
    tap("return");
    EXPECT_FALSE(editorShown());
    EXPECT_EQ((Accounts{"teacher01", "teacher02"}), record.liverBak);

    // The back key leaves as "return" does.
    ASSERT_NE(nullptr, open());
    edit("Panel_other_host")->SetPlainText("");
    EXPECT_TRUE(harness.backKey());
    harness.step();
    EXPECT_FALSE(editorShown());
    EXPECT_EQ((Accounts{"teacher01", "teacher02"}), record.liverBak);
}

TEST_F(LiveEditExtra, AStartedLessonShowsItsListsWithoutTakingInput) {
    // Input is open for a draft or for state 1. The two rows with state 3 differ in the draft flag
    // alone, which shows that a draft stays editable whatever its state.
    const struct {
        int state;
        bool draft;
        bool editable;
    } cases[] = {{1, false, true}, {2, false, false}, {3, false, false}, {3, true, true}};
    for (const auto& c : cases) {
        record.liveState = c.state;
        record.isDraft = c.draft;
        ASSERT_NE(nullptr, open());
        EXPECT_EQ(c.editable, edit("Panel_other_host")->inputEnabled) << c.state;
        EXPECT_EQ(c.editable, edit("Panel_host_assistant")->inputEnabled) << c.state;
        EXPECT_EQ(std::string("oldhost1"), edit("Panel_other_host")->GetText());
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

}  // namespace
