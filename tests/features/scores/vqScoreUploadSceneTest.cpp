#include "tests/features/scores/ScoreUploadFixture.h"

#include <gtest/gtest.h>

using cocos2d::CCDirector;
using namespace scoreupload;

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
    // The rows of the new page 1 replace the old ones: the next tap must find them, not the rows going.
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsPageRequestOut(); }));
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

    tapLater(examRows(screen)[1]->FindByName("Label_169_0_0_1"));
    EXPECT_EQ(screen->GetExamDocument()->getInt("eid", 0), 101);
    EXPECT_EQ(screen->GetStep(), 1);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("getclassexamscope").size() == 1; }));
    EXPECT_EQ(calls("getclassexamscope")[0].params->getInt("exam_id", 0), 101);
    EXPECT_EQ(calls("getclassexamscope")[0].params->getInt("class_id", 0), 601);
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

// The exam asked about is kept by its id: a list page that replaces the rows while the question is open
// still deletes that exam on OK.
TEST_F(ScoreUpload, TheDeleteAskedKeepsItsExamWhenTheListReloads) {
    start(vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601, 501));
    vqScoreUploadScene* screen = open();
    ASSERT_TRUE(listed(screen, 3));
    tap(examRows(screen)[0]->FindByName("Button_82"));
    ASSERT_FALSE(dialogs.boxes.empty());
    screen->onSelectorEvent(vqSelector::kFilterChanged, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("getclassallexamlist").size() == 2; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsPageRequestOut(); }));
    dialogs.boxes.back().press(1000);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("deleteclassexam").size() == 1; }));
    EXPECT_EQ(calls("deleteclassexam")[0].params->getInt("exam_id", 0), 100);
}
