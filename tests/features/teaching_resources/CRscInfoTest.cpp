/*
 * Checks CRscInfo by itself: copying and refreshing, who may revise, and opening through
 * LoadAndOpen. Records are built from JSON with read() or filled in by hand, while a fake server
 * supplies the content and recording screens stand in for the viewers. LoadAndOpen works over
 * several steps, so the tests wait on the harness before they look at the record, the global
 * parameters or the top screen.
 */
#include "features/teaching_resources/older/CRscInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kMe = 7001;
constexpr int kMySchool = 501;

class OlderResourceRecord : public vqtest::SignedInScreenFixture {
protected:
    void start(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, "{}"));
    }
    void SetUp() override { start(vqtest::SessionUser::teacher(kMe).inSchool(kMySchool)); }
    // Gives null when ReadJson refuses the data. The record comes back without a reference of the
    // caller's own, so tests that run steps retain it.
    static CRscInfo* read(const std::string& json) {
        vqJson parsed;
        EXPECT_TRUE(parsed.parse(json.c_str())) << json;
        CRscInfo* record = CRscInfo::create();
        return record->ReadJson(parsed, false) ? record : nullptr;
    }
    bool settled() {
        return harness.stepUntil([&] { return !dialogs.waitingShown; });
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingOlderScreens screens;
};

// A copy takes the resource, not the viewer's marks; a refresh takes back what a viewer changes.
TEST_F(OlderResourceRecord, ACopyTakesTheResourceAndARefreshTakesBackWhatAViewerChanges) {
    // The summary is JSON inside a string; the revise_mode of 2 expected of the copy comes from in
    // there.
    CRscInfo* source = read(R"({"template_id":5,"template_type":256,"title":"Fractions","course":3,
        "cnt_view":9,"is_collect":1,"is_buy":1,"in_time":1700000000,"school_id":501,"author":8000,
        "summary":"{\"revise_mode\":2}","content":"{\"zuoye\":{}}"})");
    ASSERT_NE(source, nullptr);
    source->limit_second = 60;
    source->removed = true;
    source->content_loaded = true;
    source->show_auditor = true;
    CRscInfo* copy = CRscInfo::create();
    EXPECT_EQ(copy->CopyFrom(source), 1);
    EXPECT_EQ(copy->template_id, 5);
    EXPECT_EQ(copy->title, "Fractions");
    EXPECT_EQ(copy->in_time, source->in_time);
    EXPECT_EQ(copy->revise_mode, 2);
    EXPECT_EQ(copy->content, source->content);
    EXPECT_TRUE(copy->is_collect && copy->is_buy && copy->show_auditor);
    // The copy has the content text, yet content_loaded, removed and the time limit stay at their
    // defaults; is_collect, is_buy and show_auditor do come along.
    EXPECT_EQ(copy->limit_second, 0);
    EXPECT_FALSE(copy->removed || copy->content_loaded);

    // A second record of template 5 with older data, as a list would hold it while another screen
    // works on its own record.
    CRscInfo* listed = read(R"({"template_id":5,"title":"Old","node_id":1})");
    ASSERT_NE(listed, nullptr);
    source->changed = true;
    source->node_id = 77;
    listed->RefreshFrom(*source);
    EXPECT_EQ(listed->title, "Fractions");
    EXPECT_EQ(listed->cnt_view, 9);
    EXPECT_EQ(listed->node_id, 77);
    EXPECT_TRUE(listed->changed && listed->removed && listed->is_collect);
    // Not a viewer's to change: the creation time and the content stay the listed record's.
    EXPECT_EQ(listed->in_time, 0);
    EXPECT_TRUE(listed->content.empty());
}

// The author may revise even in mode 1, which refuses other teachers. Mode 0 admits another
// teacher, mode 2 only one whose school id equals the record's: 0 matches here and 999 does not. A
// mode outside these, such as 7, is refused.
TEST_F(OlderResourceRecord, RevisingFollowsTheAuthorTheModeAndTheSchool) {
    struct Case {
        int author;
        int mode;
        int school;
        bool may;
    } cases[] = {
        {kMe, 1, 0, true},
        {8000, 0, 0, true},
        {8000, 1, kMySchool, false},
        // The session here has no school record: its school counts as id 0.
        {8000, 2, 0, true},
        {8000, 2, 999, false},
        {8000, 7, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.author) + "/" + std::to_string(c.mode) + "/" +
                     std::to_string(c.school));
        CRscInfo* record = CRscInfo::create();
        record->author = c.author;
        record->revise_mode = c.mode;
        record->school_id = c.school;
        EXPECT_EQ(record->CanRevise(), c.may);
    }
}

class OlderResourceRecordOfAPupil : public OlderResourceRecord {
protected:
    // Replaces the base SetUp without calling it, so the app starts once, as a pupil, and not
    // first as a teacher.
    void SetUp() override { start(vqtest::SessionUser::pupil(kMe)); }
};

// The record's author is the signed-in user, so only the role can be the reason for the refusal.
TEST_F(OlderResourceRecordOfAPupil, PupilsReviseNothingNotEvenTheirOwn) {
    CRscInfo* record = CRscInfo::create();
    record->author = kMe;
    EXPECT_FALSE(record->CanRevise());
}

// The content comes from the server once: its note, time limit and questions are read, then the viewer of
// the type opens with the record named; a picking screen gets the record back instead.
TEST_F(OlderResourceRecord, OpeningFetchesTheContentThenOpensTheViewerOfTheTypeOrHandsTheRecordBack) {
    // The msg field is itself JSON in a string and has to be parsed a second time. Its array holds
    // two questions and a bare 7; the 7 is skipped, which gives the count of 2 below.
    server.on("GET", "/rest/hwtemplate/problem.ashx",
              vqtest::JsonReply(
                  R"({"result":0,"msg":"{\"note\":\"Read first\",\"limit_second\":600,)"
                  R"(\"item_array\":[{\"item_type\":4,\"correct_answer\":\"1\"},{\"item_type\":1},7]}"})"));
    struct Case {
        int type;
        bool pick;
        const char* screen;  // null: nothing opens
    } cases[] = {{3, false, "test"},     {4, false, "weike"},  {5, false, "survey"},
                 {6, false, "campaign"}, {16, false, nullptr}, {3, true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CRscInfo* record = read(R"({"template_id":12,"template_type":)" + std::to_string(c.type) + "}");
        ASSERT_NE(record, nullptr);
        record->retain();
        record->select_requested = c.pick;
        // An empty scene to be left: a pick pops it, while in the other cases the test pops it at
        // the end of the round.
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        // Requests add up over the rounds, so each round compares with its own starting count.
        const size_t asked = server.requests().size();
        EXPECT_TRUE(record->LoadAndOpen());
        ASSERT_TRUE(settled());
        harness.step();
        EXPECT_EQ(server.requests().size(), asked + 1);
        EXPECT_EQ(record->note, "Read first");
        EXPECT_EQ(record->limit_second, 600);
        EXPECT_EQ(record->GetItems()->count(), 2u);
        EXPECT_TRUE(record->HasAnswerItems());
        vqtest::RecordingOlderScreen* shown = vqtest::RecordingOlderScreens::top();
        if (c.screen) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->name, c.screen);
            EXPECT_EQ(shown->param("RscInfo"), record);
            EXPECT_EQ(GetGlobalParam("RscInfo"), record);
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        } else {
            EXPECT_EQ(shown, nullptr);
            EXPECT_EQ(GetGlobalParam("RscInfo"), nullptr);
        }
        // The global holds an untyped pointer to the vqSelectedRsc part of the record, whose
        // address may differ from the record's own; hence the cast before comparing.
        if (c.pick) {
            // The picking screen (the scene pushed above) was left, the record handed back with a reference.
            EXPECT_EQ(GetGlobalParam("SelectedRsc"), static_cast<vqSelectedRsc*>(record));
            RemoveGlobalParam("SelectedRsc");
            // Gives back the reference that came with the hand-over; the test's own is released at
            // the end of the round.
            record->release();
        } else {
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        RemoveGlobalParam("RscInfo");
        // Loaded once: opening again asks the server nothing.
        record->select_requested = false;
        // With select_requested cleared, the round that picked now takes the viewer's way too. No
        // wait is needed before counting, since the content is already there. Type 16 still opens
        // nothing, so the pop below depends on a screen being on top.
        const size_t before = server.requests().size();
        record->LoadAndOpen();
        EXPECT_EQ(server.requests().size(), before);
        if (vqtest::RecordingOlderScreens::top()) {
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        RemoveGlobalParam("RscInfo");
        record->release();
    }
}

// A type whose viewer is not in this client tells the user once its content came, rather than doing nothing.
TEST_F(OlderResourceRecord, ATypeWhoseViewerIsMissingTellsTheUser) {
    server.on("GET", "/rest/hwtemplate/problem.ashx", vqtest::JsonReply(R"({"result":0,"msg":"{}"})"));
    installTextTables(R"({"RscStrings":{"rsc_viewer_not_ready":"Not here yet"}})");
    // Type 5 opens through this hook. It is cleared after SetUp, when the recording screens are
    // already in place, and only this one viewer goes missing.
    vqOlderRscScreens::Get().surveyTemplateShow = nullptr;
    CRscInfo* record = read(R"({"template_id":12,"template_type":5})");
    ASSERT_NE(record, nullptr);
    record->retain();
    EXPECT_TRUE(record->LoadAndOpen());
    // Waits for the content, because the message comes only after it has loaded.
    ASSERT_TRUE(harness.stepUntil([&] { return record->content_loaded; }));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "Not here yet");
    // With no viewer to receive it, the record must not stay behind as a global parameter.
    EXPECT_EQ(GetGlobalParam("RscInfo"), nullptr);
    record->release();
}

}  // namespace
