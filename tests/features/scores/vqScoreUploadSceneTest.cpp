#include "features/scores/upload/vqScoreUploadScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "app/public/CGroupInfo.h"
#include "runtime/vqGlobalParams.h"
#include "features/scores/vqScoreQueryScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/ui/UiTestClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

using cocos2d::CCDirector;

namespace {

constexpr const char* kPath = "/score/score.ashx";
constexpr const char* kTexts =
    R"({"RscStrings":{"scorequery_stage_examlist":"Choose the exam","scorequery_delete_confirm":"delete?",)"
    R"("scorequery_exam_type_all":"all kinds","scorequery_upload_refused":"refused"}})";
constexpr int kTeacherId = 1001;

// 2024-03-20 12:00 in Asia/Shanghai.
int64_t SpringDay() {
    return 1710907200;
}

struct Call {
    std::string method;
    std::unique_ptr<vqJson> params;
};

class ScoreUpload : public vqtest::SignedInScreenFixture {
protected:
    void start(const vqtest::SessionUser& user, int schoolZoneId = 501) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        session.schoolZoneId = schoolZoneId;
        server.on("POST", kPath, [this](const vqtest::RecordedRequest& request) { return answer(request); });
    }
    vqtest::CannedReply answer(const vqtest::RecordedRequest& request) {
        vqJson call;
        call.parse(vq_url_decode(request.formValue("args")).c_str());
        const std::string method = call.getString("m", "");
        std::lock_guard<std::mutex> lock(mutex);
        if (method == "getallexamtype")
            return vqtest::jsonReply(R"({"c":200,"msg":"","v":{"record":[)"
                                     R"({"exam_type_id":4,"exam_type_name":"Retired","exam_state":1,"school_id":501},)"
                                     R"({"exam_type_id":2,"exam_type_name":"Mid-term","exam_state":0,"school_id":501}]}})");
        if (method == "deleteclassexam")
            return vqtest::jsonReply(deleteReply);
        const int page = call.getObject("v", true)->getInt("page_index", 1);
        std::string records;
        for (int i = 0; i < rowsPerPage; ++i)
            records += std::string(i ? "," : "") + R"({"exam_id":)" + std::to_string(page * 100 + i) +
                       R"(,"exam_name":"Exam )" + std::to_string(page * 100 + i) + R"(","grade_name":"Primary 3",)" +
                       R"("exam_date":"2024-3-5","creator":)" + std::to_string(i == 0 ? kTeacherId : 1003) +
                       R"(,"editor":1003})";
        return vqtest::jsonReply(R"({"c":200,"msg":"","v":{"record":[)" + records + R"(],"page_index":)" +
                                 std::to_string(page + answeredPageShift) + R"(,"page_count":)" +
                                 std::to_string(pageCount) + "}}");
    }
    std::vector<Call> calls(const std::string& method) {
        std::vector<Call> found;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kPath)) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            if (call.getString("m", "") != method)
                continue;
            vqJson* v = call.getObject("v", false);
            found.push_back({method, std::unique_ptr<vqJson>(v ? v->clone() : new vqJson())});
        }
        return found;
    }
    vqScoreUploadScene* open(int classId = 601) {
        vqScoreUploadScene* screen = vqScoreUploadScene::create(classId);
        if (!screen)
            return nullptr;
        CCDirector::sharedDirector()->pushScene(vqWrapScene(screen));
        harness.steps(2, 0);
        return screen;
    }
    static cocos2d::CCScene* vqWrapScene(cocos2d::CCNode* layer) {
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(layer);
        return scene;
    }
    // The exam rows of the list, after the page, header and filter rows.
    static std::vector<CLCBase*> examRows(vqScoreUploadScene* screen) {
        std::vector<CLCBase*> rows;
        CListView* list = screen->GetExamList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
            if (row && row->FindByName("Button_82"))
                rows.push_back(row);
        }
        return rows;
    }
    bool listed(vqScoreUploadScene* screen, size_t count) {
        return harness.stepUntil([&] { return examRows(screen).size() == count; });
    }
    // A tap well after the last one, so that the list takes no double tap.
    void tapLater(cocos2d::CCNode* node) {
        uiClock.advance(500);
        tap(node);
    }
    static std::string text(CLCBase* row, const char* name) {
        auto* label = dynamic_cast<CLCText*>(row->FindByName(name));
        return label ? label->GetDisplayText() : "(none)";
    }

    std::mutex mutex;
    int rowsPerPage = 3;
    int pageCount = 1;
    int answeredPageShift = 0;
    std::string deleteReply = R"({"c":200,"msg":"","v":{"result":0}})";
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::PinnedLocalTime pinned{SpringDay};
    UiTestClock uiClock;
};

}  // namespace

struct AccessCase {
    const char* name;
    vqtest::SessionUser user;
    int school;
    bool opens;
};

class ScoreUploadAccess : public ScoreUpload, public ::testing::WithParamInterface<AccessCase> {};

// Only teachers of a school may upload; the screen then asks for the class's first page of ten.
TEST_P(ScoreUploadAccess, OnlyTeachersOfASchoolOpenIt) {
    const AccessCase& c = GetParam();
    start(c.user, c.school);
    vqScoreUploadScene* screen = vqScoreUploadScene::create(601);
    EXPECT_EQ(screen != nullptr, c.opens);
    if (!c.opens) {
        harness.steps(5);
        EXPECT_TRUE(server.requestsTo(kPath).empty());
        return;
    }
    ASSERT_TRUE(server.waitForRequests(1));
    std::vector<Call> pages = calls("getclassallexamlist");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].params->getInt("class_id", 0), 601);
    EXPECT_EQ(pages[0].params->getInt("page_size", 0), 10);
    EXPECT_EQ(pages[0].params->getInt("page_index", 0), 1);
    EXPECT_STRNE(pages[0].params->getString("date_begin", ""), "");
    EXPECT_EQ(pages[0].params->findNode("exam_type_id", false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Users, ScoreUploadAccess,
    ::testing::Values(AccessCase{"pupil", vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501), 501, false},
                      AccessCase{"parent", vqtest::SessionUser::parent(3001, "Pa"), 501, false},
                      AccessCase{"teacherWithoutSchool", vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601),
                                 0, false},
                      AccessCase{"teacher", vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601, 501), 501,
                                 true}),
    [](const ::testing::TestParamInfo<AccessCase>& info) { return std::string(info.param.name); });

// Rows name the exam, its date and its scope; only the teacher's own exams offer the delete. Retired kinds
// never reach the filter.
TEST_F(ScoreUpload, RowsShowTheExamsAndDeleteOnlyOwnOnes) {
    start(vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601, 501));
    vqScoreUploadScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(listed(screen, 3));
    std::vector<CLCBase*> rows = examRows(screen);
    EXPECT_EQ(text(rows[0], "Label_169_0_0_1"), "Exam 100");
    EXPECT_EQ(text(rows[0], "Label_169_0_0_1_0"), "2024-03-05");
    EXPECT_EQ(text(rows[0], "Label_169_0_0_1_0_0"), "Primary 3");
    EXPECT_TRUE(rows[0]->FindByName("Button_82")->isVisible());
    EXPECT_FALSE(rows[1]->FindByName("Button_82")->isVisible());
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_6", screen))->GetDisplayText(), "Choose the exam");
    // The new-exam button shares the title bar's place and is drawn over it.
    cocos2d::CCNode* newExam = named("Button_27", screen);
    ASSERT_NE(newExam, nullptr);
    EXPECT_TRUE(newExam->isVisible());
    EXPECT_GT(newExam->getZOrder(), named("Image_2", screen)->getZOrder());
    ASSERT_TRUE(harness.stepUntil([&] { return calls("getallexamtype").size() == 1; }));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetFilterDocument()->getObject("examtypes", false); }));
    std::vector<vqJsonNode*>* kinds = screen->GetFilterDocument()->getObject("examtypes", false)->getArray("records");
    ASSERT_EQ(kinds->size(), 1u);
    EXPECT_STREQ(kinds->front()->getObject()->getString("label", ""), "Mid-term");
    EXPECT_EQ(screen->GetFilterDocument()->getObject("examtypes", false)->getInt("sid", 0), 501);
}

// Ten rows with more pages keep paging on; ten rows on the last page or a short page stop it; a reply for
// another page than the one asked is dropped and the list stays empty.
TEST_F(ScoreUpload, PagingStopsAtTheLastOrAShortPage) {
    struct Case {
        int rows;
        int pageCount;
        int shift;
        size_t firstRows;
        bool asksPageTwo;
    } cases[] = {
        {10, 2, 0, 10, true},
        {10, 1, 0, 10, false},
        {7, 5, 0, 7, false},
        {10, 2, 1, 0, false},
    };
    start(vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601, 501));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows of " + std::to_string(c.pageCount));
        {
            std::lock_guard<std::mutex> lock(mutex);
            rowsPerPage = c.rows;
            pageCount = c.pageCount;
            answeredPageShift = c.shift;
        }
        const size_t before = calls("getclassallexamlist").size();
        vqScoreUploadScene* screen = open();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return calls("getclassallexamlist").size() == before + 1; }));
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsPageRequestOut(); }));
        EXPECT_EQ(examRows(screen).size(), c.firstRows);
        screen->onExamListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsPageRequestOut(); }));
        std::vector<Call> pages = calls("getclassallexamlist");
        EXPECT_EQ(pages.size(), before + (c.asksPageTwo ? 2 : 1));
        if (c.asksPageTwo) {
            EXPECT_EQ(pages.back().params->getInt("page_index", 0), 2);
            EXPECT_TRUE(listed(screen, c.firstRows + c.rows));
        }
        EXPECT_EQ(screen->GetEmptyView()->getParent() != nullptr, c.firstRows == 0 && c.shift == 0);
        CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// A tap on the delete button asks first; OK deletes with the delete flag and lists page 1 again, a refusal
// shows the service's reason, and a tap elsewhere on the row takes its exam on.
TEST_F(ScoreUpload, DeleteAsksFirstAndATapElsewhereTakesTheExam) {
    start(vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601, 501));
    vqScoreUploadScene* screen = open();
    ASSERT_TRUE(listed(screen, 3));
    CLCBase* own = examRows(screen)[0];
    tap(own->FindByName("Button_82"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "delete?");
    dialogs.boxes.back().press(1001);
    harness.steps(3);
    EXPECT_TRUE(calls("deleteclassexam").empty());

    tapLater(examRows(screen)[0]->FindByName("Button_82"));
    dialogs.boxes.back().press(1000);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("getclassallexamlist").size() == 2; }));
    std::vector<Call> sent = calls("deleteclassexam");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params->getInt("class_id", 0), 601);
    EXPECT_EQ(sent[0].params->getInt("exam_id", 0), 100);
    EXPECT_EQ(sent[0].params->getInt("delete_flag", 0), 1);
    EXPECT_EQ(calls("getclassallexamlist").back().params->getInt("page_index", 0), 1);
    ASSERT_TRUE(listed(screen, 3));

    {
        std::lock_guard<std::mutex> lock(mutex);
        deleteReply = R"({"c":200,"msg":"","v":{"result":1,"reason":"Scores were published"}})";
    }
    tapLater(examRows(screen)[0]->FindByName("Button_82"));
    dialogs.boxes.back().press(1000);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "Scores were published"; }));
    EXPECT_EQ(calls("getclassallexamlist").size(), 2u);

    // A failed delete leaves the list as it was.
    {
        std::lock_guard<std::mutex> lock(mutex);
        deleteReply = R"({"c":500,"msg":"busy"})";
    }
    tapLater(examRows(screen)[0]->FindByName("Button_82"));
    dialogs.boxes.back().press(1000);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("deleteclassexam").size() == 3; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    harness.steps(3);
    EXPECT_EQ(calls("getclassallexamlist").size(), 2u);
    EXPECT_EQ(examRows(screen).size(), 3u);

    const size_t boxes = dialogs.boxes.size();
    tapLater(examRows(screen)[1]->FindByName("Label_169_0_0_1"));
    EXPECT_EQ(screen->GetExamDocument()->getInt("eid", 0), 101);
    EXPECT_EQ(screen->GetStep(), 1);
    EXPECT_GT(dialogs.boxes.size(), boxes);
    EXPECT_EQ(calls("deleteclassexam").size(), 3u);
}

// The tap beside an open filter pop-up closes it and ends on a row: it does not take that row's exam.
TEST_F(ScoreUpload, TheTapThatClosesAFilterPopupTakesNoExam) {
    start(vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601, 501));
    vqScoreUploadScene* screen = open();
    ASSERT_TRUE(listed(screen, 3));
    screen->onSelectorEvent(vqSelector::kPopupToggled, reinterpret_cast<void*>(1), nullptr, nullptr);
    tapLater(examRows(screen)[1]->FindByName("Label_169_0_0_1"));
    screen->onSelectorEvent(vqSelector::kPopupToggled, nullptr, nullptr, nullptr);
    tapLater(examRows(screen)[1]->FindByName("Label_169_0_0_1"));
    EXPECT_EQ(screen->GetStep(), 0);
    EXPECT_EQ(screen->GetExamDocument()->getInt("eid", 0), 0);
    harness.steps(40, 1.0f / 60);
    tapLater(examRows(screen)[1]->FindByName("Label_169_0_0_1"));
    EXPECT_EQ(screen->GetExamDocument()->getInt("eid", 0), 101);
}

// The query screen's upload opens the class's upload screen, and back at its list closes it again.
TEST_F(ScoreUpload, TheQueryScreensUploadOpensItAndBackCloses) {
    start(vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601, 501));
    session.findZone(601)->m_nEduRole = 0x10;
    SetGlobalParam("special_class_id", reinterpret_cast<void*>(static_cast<intptr_t>(601)));
    cocos2d::CCScene* query = vqScoreQueryScene::scene();
    ASSERT_NE(query, nullptr);
    RemoveGlobalParam("special_class_id");
    CCDirector::sharedDirector()->pushScene(query);
    harness.steps(3);
    auto* upload = CLCBase::AsControl(named("Button_55_0", query));
    ASSERT_NE(upload, nullptr);
    ASSERT_TRUE(upload->isVisible());
    tap(upload);
    harness.steps(2);
    cocos2d::CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(running, query);
    auto* screen = dynamic_cast<vqScoreUploadScene*>(running->getChildren()->objectAtIndex(0));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(listed(screen, 3));
    screen->OnBackClicked(nullptr, 0);
    harness.steps(3);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), query);
}
