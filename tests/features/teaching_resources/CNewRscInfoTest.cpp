/*
 * Checks the resource record CNewRscInfo end to end: JSON text is read into a record, and the
 * fields that reading derived, normalised or refused are compared with the expected ones. Small
 * tables of cases drive most tests, with a signed-in teacher 7001 and the texts in kTexts behind
 * each. The last test goes further and stacks a record's rows in a list, then fires the click of
 * the selection link and waits for the record to appear as a global parameter. Replies come from a
 * fake server, so they must be registered before the step that asks for them.
 */
#include "app/public/CNewRscInfo.h"
#include "base/vqJson.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingNames.h"
#include "testing/TestAppBase.h"
#include "engine/core/CCLabelTTF.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Expected strings below are made from these texts. rsc_info joins its four parts with bars, so an
// info line can be recognised by its leading bar when its first part is empty.
constexpr const char* kTexts = R"({"RscStrings":{"rsc_type_zuoye":"Homework","labeltxt_common_all":"All",
  "common_reason_unknown":"No reason","rsc_rejected_codingfail":"Video failed","rsc_status_auditing":"Waiting",
  "rsc_status_rejected":"Rejected","rsc_problem":"%d questions","rsc_select_this":"Use it",
  "rsc_info":"%s|%s|%s|%s","btntxt_common_none":"None"}})";

class ResourceRecord : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside the helper returns only from the helper; the wrapper ends SetUp
        // as well, so that it does not carry on half signed in.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001), kTexts));
    }
    // A record read from the template JSON; null when it does not read.
    CNewRscInfo* read(const std::string& json) {
        vqJson parsed;
        // A template that does not parse is reported here with its text but does not stop the
        // helper, so a typing slip in a test shows up as more than a null record.
        EXPECT_TRUE(parsed.parse(json.c_str())) << json;
        CNewRscInfo* record = CNewRscInfo::create();
        return record->ReadJson(parsed, false) ? record : nullptr;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// A kind can come as a small code or as a bit: 3 and 256 both give "zuoye", 4 and 512 both give
// "weike". The labels of kinds that have a word but no text in kTexts are expected to be empty,
// while codes without a word fall back to the label for all.
TEST_F(ResourceRecord, KindCodesGiveTheirWordsLabelsAndCounts) {
    struct Case {
        int type;
        const char* word;
        const char* label;
    } cases[] = {
        {3, "zuoye", "Homework"}, {256, "zuoye", "Homework"}, {4, "weike", ""},      {512, "weike", ""},
        {6, "campaign", ""},      {16, "jiaoan", ""},         {0x8000, "fansi", ""}, {0x20000, "beike", ""},
        {0x2000, nullptr, "All"}, {0x10000, nullptr, "All"},  {0, nullptr, "All"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const char* word = RscTypeName(c.type);
        // Null is swapped for a visible word on both sides, so a missing name matches only an
        // expected missing name and reads clearly in a failure.
        EXPECT_STREQ(word ? word : "(null)", c.word ? c.word : "(null)");
        EXPECT_EQ(RscTypeLabel(c.type), c.label);
    }
    EXPECT_EQ(CountRscKinds(0x7FFFFFFF), 11);
    EXPECT_EQ(CountRscKinds(CNewRscInfo::kAllCreatableKinds), 9);
    // The small codes are not counted as kinds, nor is 0x20000, although RscTypeName has a word
    // for it. 3 | 4 | 6 is 7, so only the three lowest bits are set beside it.
    EXPECT_EQ(CountRscKinds(3 | 4 | 6 | 0x20000), 0);
}

TEST_F(ResourceRecord, ReadingAppliesTheStateRulesOfRejectionsAndVideos) {
    // A rejection without a reason gets the default text. For a record with a video, res_state 101
    // turns state 0 or 1 into 4 with the coding failure as its reason, and the video state is
    // stored as 2. With res_state 5 state 0 becomes 3 and the video state 1, while 200 leaves both
    // numbers as they came.
    struct Case {
        const char* fields;
        int state;
        const char* reason;
        int videoState;
    } cases[] = {
        {R"("template_state":2)", 2, "No reason", 0},
        {R"("template_state":2,"reject":"Blurred")", 2, "Blurred", 0},
        {R"("template_state":0,"video_id":"v/1.mp4","res_state":101)", 4, "Video failed", 2},
        {R"("template_state":1,"video_id":"v/1.mp4","res_state":101)", 4, "Video failed", 2},
        {R"("template_state":0,"video_id":"v/1.mp4","res_state":5)", 3, "", 1},
        {R"("template_state":1,"video_id":"v/1.mp4","res_state":200)", 1, "", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        CNewRscInfo* record = read(std::string(R"({"template_id":9,)") + c.fields + "}");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->template_state, c.state);
        EXPECT_EQ(record->reject, c.reason);
        EXPECT_EQ(record->res_state, c.videoState);
    }
}

TEST_F(ResourceRecord, ReadingKeepsTheNodeTheVideoAndTheTimes) {
    // A record needs a template id other than zero; an absent id is refused just like a zero one.
    EXPECT_EQ(read(R"({"template_id":0,"title":"x"})"), nullptr);
    EXPECT_EQ(read(R"({"title":"x"})"), nullptr);
    // The summary is JSON inside a JSON string, hence the escaped quotes. A course of 0 is read as
    // -1, while the book version keeps its value.
    CNewRscInfo* record =
        read(R"({"template_id":9,"course":0,"book_version":4,"in_time":0,"video_id":"v/1.mp4",
        "res_state":200,"qn_url":"https://cdn/v1.mp4","summary":"{\"note\":\"n\",\"video\":{\"rsc\":\"v/1.mp4\"},\"tiku_tu\":{\"i\":\"p.png\",\"w\":300,\"h\":200}}"})");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->course, -1);
    EXPECT_EQ(record->book_version, 4);
    EXPECT_EQ(record->note, "n");
    EXPECT_EQ(record->tiku_tu_i, "p.png");
    EXPECT_EQ(record->tiku_tu_w, 300);
    // Reading also writes back into the summary: res_state and qn_url of the template end up as
    // state and url of its video object, which held only rsc before.
    vqJson summary;
    ASSERT_TRUE(summary.parse(record->summary.c_str()));
    EXPECT_EQ(summary.getChildInt("video", "state", 0), 200);
    EXPECT_STREQ(summary.getChildString("video", "url", ""), "https://cdn/v1.mp4");
    vqJson written;
    ASSERT_TRUE(record->WriteJson(written));
    // The default of -1 tells a written zero from a missing member: a time of 0 must still be
    // written out.
    EXPECT_EQ(written.getInt64("in_time", -1), 0);
    EXPECT_EQ(written.getInt("template_id", 0), 9);
    // A video named only by the summary becomes the record's video.
    CNewRscInfo* bySummary = read(R"({"template_id":5,"summary":"{\"video\":{\"rsc\":\"v/2.mp4\"}}"})");
    ASSERT_NE(bySummary, nullptr);
    EXPECT_EQ(bySummary->video_id, "v/2.mp4");
}

TEST_F(ResourceRecord, PublicResourcesHideTheItemsTaggedForTheAuthorOnly) {
    // The three items are one tagged 1, one without a tag and a plain number. Scope 3 drops only
    // the tagged one, leaving 2, and keeps the untouched text in content_full. Scopes 1 and 4
    // leave all 3 and content_full stays empty. The plain number checks that an entry that is no
    // object survives the filtering.
    const std::string content = R"({"zuoye":{"item_array":[{"tag":1,"t":"a"},{"t":"b"},7]},"note":"n"})";
    struct Case {
        int scope;
        size_t itemsLeft;
        bool fullKept;
    } cases[] = {{3, 2, true}, {1, 3, false}, {4, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope);
        vqJson template_;
        template_.setInt("template_id", 3);
        template_.setInt("tag_open", c.scope);
        template_.setStdString("content", content);
        CNewRscInfo* record = CNewRscInfo::create();
        ASSERT_TRUE(record->ReadJson(template_, false));
        vqJson parsed;
        ASSERT_TRUE(parsed.parse(record->content.c_str()));
        EXPECT_EQ(parsed.getObject("zuoye", false)->getArray("item_array")->size(), c.itemsLeft);
        EXPECT_EQ(record->content_full, c.fullKept ? content : "");
    }
}

TEST_F(ResourceRecord, AnOlderHomeworkContentMovesUnderItsKindBesideTheVideo) {
    CNewRscInfo* record = read(R"({"template_id":4,"template_type":256,
        "summary":"{\"video\":{\"rsc\":\"v/3.mp4\"}}"})");
    ASSERT_NE(record, nullptr);
    // The content is set after reading so that NormalizeContent alone is tested. The item array
    // moves from the top level into "zuoye", the word of type 256, and the video known from the
    // summary is put beside it. The note and the time limit are lifted into the record's own
    // fields.
    record->content = R"({"item_array":[{"t":"q1"}],"note":"Read first","limit_second":60})";
    record->NormalizeContent();
    vqJson parsed;
    ASSERT_TRUE(parsed.parse(record->content.c_str()));
    EXPECT_EQ(parsed.getArray("item_array"), nullptr);
    vqJson* kind = parsed.getObject("zuoye", false);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->getArray("item_array")->size(), 1u);
    EXPECT_STREQ(kind->getChildString("video", "rsc", ""), "v/3.mp4");
    EXPECT_EQ(record->note, "Read first");
    EXPECT_EQ(record->limit_second, 60);
    // A content that does not parse stays as it was.
    record->content = "not json";
    record->NormalizeContent();
    EXPECT_EQ(record->content, "not json");
}

TEST_F(ResourceRecord, RevisingFollowsTheAuthorTheModeAndTheUserKind) {
    // The signed-in user is 7001, so the first case passes as the author even in mode 5. For
    // another author's record mode 0 allows the change, while modes 5 and 2 refuse it to this
    // teacher.
    struct Case {
        int author;
        int mode;
        int school;
        bool may;
    } cases[] = {
        {7001, 5, 0, true},
        {8000, 0, 0, true},
        {8000, 5, 0, false},
        {8000, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.author) + "/" + std::to_string(c.mode));
        CNewRscInfo* record = CNewRscInfo::create();
        record->author = c.author;
        record->revise_mode = c.mode;
        record->school_id = c.school;
        EXPECT_EQ(record->CanRevise(), c.may);
    }
}

// The stacked rows of a record: what each state adds, the author's name kept literal in the path format,
// and taps that open or hand back the record.
TEST_F(ResourceRecord, TheDetailViewStacksTheRowsOfTheRecordsStateAndOpensOrHandsItBack) {
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    // Both names are known before any row is built, so the texts can be compared at once. The
    // percent sign in the first one is there to test the escaping in the path format.
    names.NameArrived(7002, false, "100% Li");
    names.NameArrived(7009, false, "Mr Audit");
    vqtest::CannedReply passed;
    passed.contentType = "application/json";
    passed.body = R"({"result":0})";
    server.on("GET", "/rest/hwtemplate/hwaction.ashx", passed);
    vqtest::CannedReply content = passed;
    content.body = R"({"result":0,"msg":"{\"jiaoan\":{}}"})";
    server.on("GET", "/rest/hwtemplate/problem.ashx", content);
    // State 1 adds the waiting row, state 2 the status row and one that joins the reason with the
    // auditor's name. In the first case cnt_view 12 fills the second part of the info format,
    // which gives "|12|0|0". Only the second case has a course, and so a path line, and ratings,
    // and so stars.
    struct Case {
        const char* fields;
        bool selectable;
        std::vector<std::string> texts;  // the text rows, top-down
        bool pathLine;
        bool stars;
    } cases[] = {
        {R"("template_state":0,"cnt_view":12)", false, {"Lesson", "|12|0|0"}, false, false},
        {R"("template_state":1,"course":3,"problem_cnt":3,"cnt_score":2,"sum_score":8)",
         true,
         {"Lesson", "Waiting", "|0|0|0", "Use it"},
         true,
         true},
        {R"("template_state":2,"reject":"Blurred","audit_user_id":7009)",
         false,
         {"Lesson", "Rejected", "Blurred Mr Audit", "|0|0|0"},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        vqJson parsed;
        ASSERT_TRUE(parsed.parse(
            (std::string(R"({"template_id":9,"title":"Lesson","author":7002,)") + c.fields + "}").c_str()));
        CNewRscInfo* record = CNewRscInfo::create();
        ASSERT_TRUE(record->ReadJson(parsed, true));
        // The screen that stacks the rows holds its list.
        CLCListView* container = CLCListView::create();
        ASSERT_TRUE(container->InitList(1, 0, "details", cocos2d::CCPointZero, cocos2d::CCSize(1000, 1600)));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(container);
        ASSERT_TRUE(record->BuildDetailView(container, nullptr, 77, c.selectable));
        std::vector<std::string> texts;
        CLCSelectKPBase* path = nullptr;
        CLCText* info = nullptr;
        CLCText* select = nullptr;
        for (int i = 0; i < container->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(container->listView->GetNodeAt(i));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->getTag(), 77);
            EXPECT_EQ(row->getUserObject(), record);
            // The path line is sorted out first, so its text never enters the compared list. Rows
            // without text are left out too, but the info line and the link are text rows and
            // count among the texts.
            if (auto* line = dynamic_cast<CLCSelectKPBase*>(row))
                path = line;
            else if (auto* text = dynamic_cast<CLCText*>(row); text && !text->text.empty())
                texts.push_back(text->text);
            if (auto* text = dynamic_cast<CLCText*>(row); text && text->text.rfind("|", 0) == 0)
                info = text;
            if (dynamic_cast<CLCClickText*>(row))
                select = static_cast<CLCText*>(row);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(path != nullptr, c.pathLine);
        if (path) {
            // The name's percent sign is doubled and %s stays open for the path, because the
            // string is used as a format again later. The question count is already filled in.
            EXPECT_EQ(path->pathFormat, "100%% Li, %s 3 questions");
        }
        ASSERT_NE(info, nullptr);
        // Asking for the info line again must return the row already in the list, not add a second
        // one.
        EXPECT_EQ(info, record->UpdateInfoLine()) << "made once";
        bool none = false;
        for (unsigned i = 0; i < info->getChildrenCount(); ++i) {
            auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(info->getChildren()->objectAtIndex(i));
            none = none || (label && std::string(label->getString()) == "None");
        }
        EXPECT_EQ(none, !c.stars) << "no average without ratings";
        EXPECT_EQ(select != nullptr, c.selectable);
        if (select) {
            // The link hands the record back to the screen below the one that lists it.
            cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
            // The director changes scenes between frames, so one step is needed before the new
            // scene is the running one.
            harness.step();
            select->event.Fire(vqEvents::kClicked, select, nullptr);
            ASSERT_TRUE(harness.stepUntil([] { return GetGlobalParam("SelectedRsc") != nullptr; }));
            EXPECT_EQ(server.requests().back().path, "/rest/hwtemplate/hwaction.ashx");
            // The parameter carries a reference that its receiver has to release; removing the
            // name alone would leak the record. Left set, it would also satisfy a later wait at
            // once.
            static_cast<vqSelectedRsc*>(GetGlobalParam("SelectedRsc"))->release();
            RemoveGlobalParam("SelectedRsc");
            RemoveGlobalParam("RscTypeName");
        }
    }
}

}  // namespace
