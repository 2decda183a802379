#include "features/scores/stats/vqClassScoreTable.h"

#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/scores/stats/vqClassStatisticScene.h"
#include "features/scores/stats/vqStatisticDetail.h"
#include "features/scores/stats/vqStudentRecord.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollStrips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using cocos2d::CCDirector;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::extension::CCScrollView;

namespace {

constexpr const char* kPath = "/score/score.ashx";
constexpr const char* kTexts =
    R"j({"RscStrings":{"scorequery_lost_test":"absent","scorequery_name":"Name","scorequery_total":"Total",)j"
    R"j("scorequery_class_rank":"Class","scorequery_grade_rank":"Grade","scorequery_level":"Level",)j"
    R"j("scorequery_score_remark":"Comment"}})j";
constexpr int kTeacherRole = 0x10;

// Maths is scored and graded, English scored, Art graded.
constexpr const char* kSubjects =
    R"j({"c":200,"msg":"","v":{"subject":[{"subject_id":2,"subject_name":"Maths","score_type":3},)j"
    R"j({"subject_id":3,"subject_name":"English","score_type":1},)j"
    R"j({"subject_id":4,"subject_name":"Art","score_type":2}]}})j";

// Four pupils (totals of A and B within 0.01, C absent, B without English but an unreadable second subject,
// C with an unreadable one beside his English, D with a subject the exam lacks and a long comment) and two
// records that are not listed.
constexpr const char* kFour =
    R"j({"c":200,"msg":"","v":{"record":[)j"
    R"j({"info":{"student_id":11,"student_name":"A","exam_score":90.004,"class_ranking":2,"grade_ranking":5,)j"
    R"j("exam_comment":"x"},"score":[{"subject_id":2,"score_type":3,"exam_score":80,"exam_level":"B"},)j"
    R"j({"subject_id":3,"score_type":1,"exam_score":70},{"subject_id":4,"score_type":2,"exam_level":"good"}]},)j"
    R"j({"info":{"student_id":12,"student_name":"B","exam_score":90.0,"class_ranking":1,"grade_ranking":3},)j"
    R"j("score":[{"subject_id":2,"score_type":3,"exam_score":95,"exam_level":"A"},"broken"]},)j"
    R"j({"info":{"student_id":13,"student_name":"C","exam_score":-1000,"class_ranking":0,"grade_ranking":0},)j"
    R"j("score":[{"subject_id":2,"score_type":3,"exam_score":60,"exam_level":"C"},7,)j"
    R"j({"subject_id":3,"score_type":1,"exam_score":88}]},)j"
    R"j({"info":{"student_id":14,"student_name":"D","exam_score":75.5,"class_ranking":3,"grade_ranking":8,)j"
    R"j("exam_comment":"0123456789012345678901234567890123456789012345678901234567890"},)j"
    R"j("score":[{"subject_id":2,"score_type":3,"exam_score":70,"exam_level":"B"},)j"
    R"j({"subject_id":3,"score_type":1,"exam_score":90},{"subject_id":9,"exam_score":1}]},)j"
    R"j({"score":[{"subject_id":2,"exam_score":1}]},)j"
    R"j({"info":{"student_id":15,"student_name":"E"},"score":[]}]}})j";

// A class of n pupils with a score in every subject and no comments.
std::string Class(int n) {
    std::string reply = R"j({"c":200,"msg":"","v":{"record":[)j";
    for (int i = 0; i < n; ++i) {
        if (i)
            reply += ",";
        reply += R"j({"info":{"student_id":)j" + std::to_string(100 + i) + R"j(,"student_name":"P)j" +
                 std::to_string(i) + R"j(","exam_score":)j" + std::to_string(300 - i) +
                 R"j(,"class_ranking":)j" + std::to_string(i + 1) +
                 R"j(},"score":[{"subject_id":2,"score_type":3,"exam_score":90,"exam_level":"A"},)j"
                 R"j({"subject_id":3,"exam_score":80},{"subject_id":4,"score_type":2,"exam_level":"B"}]})j";
    }
    return reply + "]}}";
}

class ClassScoreTable : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::teacher(1001, "Wang").inClass(601, 501), kTexts));
        session.findZone(601)->m_nEduRole = kTeacherRole;
        server.on("POST", kPath, [this](const vqtest::RecordedRequest& request) { return answer(request); });
    }
    vqtest::CannedReply answer(const vqtest::RecordedRequest& request) {
        vqJson call;
        call.parse(vq_url_decode(request.formValue("args")).c_str());
        const std::string method = call.getString("m", "");
        std::lock_guard<std::mutex> lock(mutex);
        auto found = replies.find(method);
        vqtest::CannedReply reply = vqtest::jsonReply(
            found != replies.end() ? found->second : R"j({"c":200,"msg":"","v":{"record":""}})j");
        if (method == holdMethod) {
            reply.holdUntilReleased = true;
            holdMethod.clear();
        }
        return reply;
    }
    size_t sent(const std::string& method) {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kPath)) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            count += method == call.getString("m", "") ? 1 : 0;
        }
        return count;
    }
    // The class statistics screen with its pupil table shown.
    vqStatisticDetail* open(const std::string& scores) {
        replies["getclassexamscore"] = scores;
        screen = vqClassStatisticScene::create(601, 6);
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        EXPECT_TRUE(harness.stepUntil(
            [&] { return screen->detailPanel() && !screen->detailPanel()->studentRows().empty(); }));
        return screen->detailPanel();
    }
    std::vector<std::string> names(vqStatisticDetail* detail) {
        std::vector<std::string> shown;
        for (CLCBase* row : detail->studentRows())
            shown.push_back(static_cast<vqStudentRecord*>(row->getUserData())->data()->getString("name", ""));
        return shown;
    }
    // The text the row shows in the column of that key; "(none)" for no cell there.
    static std::string cell(vqStatisticDetail* detail, CLCBase* row, int key) {
        CLCBase* header = detail->table()->HeaderCell(key);
        auto* strip = dynamic_cast<CCScrollView*>(row->getChildByTag(vqClassScoreTable::kStripTag));
        if (!header || !strip)
            return "(no column)";
        cocos2d::CCArray* cells = strip->getContainer()->getChildren();
        for (unsigned i = 0; cells && i < cells->count(); ++i) {
            auto* label = dynamic_cast<CLCText*>(static_cast<CCNode*>(cells->objectAtIndex(i)));
            if (label && label->getPositionX() == header->getPositionX())
                return label->GetDisplayText();
        }
        return "(none)";
    }
    static CCScrollView* strip(CLCBase* row) {
        return dynamic_cast<CCScrollView*>(row->getChildByTag(vqClassScoreTable::kStripTag));
    }
    // A tap on the column's header cell, brought into the header's view first.
    void tapHeader(vqStatisticDetail* detail, int key) {
        CLCBase* cell = detail->table()->HeaderCell(key);
        CCScrollView* head = detail->table()->strips()->header();
        const float left = cell->getPositionX() + head->getContentOffset().x;
        if (left < 0 || left + cell->getContentSize().width > head->getViewSize().width)
            detail->table()->strips()->ScrollColumnsBy(-left);
        tap(cell);
        harness.steps(2);
    }

    std::mutex mutex;
    std::map<std::string, std::string> replies = {{"getclassexaminfo", kSubjects}};
    std::string holdMethod;
    vqClassStatisticScene* screen = nullptr;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

}  // namespace

// The pupil tab comes first: the header's columns, and each row's cells by the score rule, the lost-test
// text, a graded subject's level, "-" for an unreadable subject and the comment cut at 50 characters.
TEST_F(ClassScoreTable, ThePupilTabShowsTheColumnsAndCellsOfTheReply) {
    vqStatisticDetail* detail = open(kFour);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->currentTab(), vqStatisticDetail::kPupils);
    const int comment = 0;
    EXPECT_EQ(detail->table()->columnKeys(),
              (std::vector<int>{100000, 100001, 100002, 100003, 2, 200002, 3, 4, comment}));
    EXPECT_EQ(names(detail), (std::vector<std::string>{"A", "B", "C", "D"}));
    const std::vector<CLCBase*>& rows = detail->studentRows();
    const struct {
        size_t row;
        int key;
        const char* shown;
    } cells[] = {
        {0, 100001, "90"},     {0, 100002, "2"},      {0, 100003, "5"},  {0, 2, "80"},
        {0, 200002, "B"},      {0, 3, "70"},          {0, 4, "good"},    {1, 3, "-"},
        {1, 2, "95"},          {2, 100001, "absent"}, {2, 200002, "C"},  {2, 3, "88"},
        {2, 200002, "C"},      {3, 100001, "75.5"},   {3, 4, "(none)"},
        {2, 2, "60"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(cell(detail, rows[c.row], c.key), c.shown) << c.row << " " << c.key;
    EXPECT_EQ(cell(detail, rows[3], comment), "01234567890123456789012345678901234567890123456789..");
    EXPECT_EQ(cell(detail, rows[0], comment), "x");
    // Only the total's arrow is active; the level column has none.
    for (int key : {100001, 100002, 100003, 2, 3, 4})
        EXPECT_EQ(!detail->table()->Arrow(key)->disabled, key == 100001) << key;
    EXPECT_FALSE(detail->table()->Arrow(200002)->isVisible());
    EXPECT_EQ(sent("getclassexamscore"), 1u);
}

// Header taps sort the rows: the total from the highest with its arrow unchecked, ranks from rank 1, a second
// tap flips the direction, another column takes the arrow over, a level column does nothing; values within
// 0.01 (A's 90.004 and B's 90) keep their order, and a pupil without the subject counts 0.
TEST_F(ClassScoreTable, HeaderTapsSortTheRowsStably) {
    vqStatisticDetail* detail = open(kFour);
    ASSERT_NE(detail, nullptr);
    const struct {
        int key;
        std::vector<std::string> order;
        int activeKey;
    } taps[] = {
        {100001, {"C", "D", "A", "B"}, 100001},
        {100001, {"A", "B", "D", "C"}, 100001},
        {100002, {"C", "B", "A", "D"}, 100002},
        {100002, {"D", "A", "B", "C"}, 100002},
        {3, {"D", "C", "A", "B"}, 3},
        {200002, {"D", "C", "A", "B"}, 3},
        {100003, {"C", "B", "A", "D"}, 100003},
    };
    for (const auto& tap : taps) {
        tapHeader(detail, tap.key);
        EXPECT_EQ(names(detail), tap.order) << tap.key;
        EXPECT_EQ(detail->table()->sortKey(), tap.activeKey) << tap.key;
        for (int key : {100001, 100002, 100003, 2, 3, 4})
            EXPECT_EQ(!detail->table()->Arrow(key)->disabled, key == tap.activeKey) << tap.key << " " << key;
    }
    // The sorted rows are made anew and keep their cells.
    EXPECT_EQ(cell(detail, detail->studentRows()[0], 100001), "absent");
}

// Rows come ten at a time as the screen's list nears its end (a tenth of a second later), a sort shows a
// screenful from the first record, and the table header is pinned to the screen once while the tab bar is
// out of view and taken back once when it returns.
TEST_F(ClassScoreTable, RowsComeInBatchesAndTheHeaderIsPinnedWhileTheTabsAreAway) {
    vqStatisticDetail* detail = open(Class(45));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->studentRows().size(), 10u);
    CListView* list = screen->scoreList()->listView;
    CLCBase* header = detail->table()->tableHeader();
    CCNode* holder = header->getParent();
    list->ScrollToEnd(false);
    harness.step();
    EXPECT_EQ(detail->studentRows().size(), 10u);
    harness.advance(0.2f);
    EXPECT_EQ(detail->studentRows().size(), 20u);
    list->ScrollToEnd(false);
    harness.advance(0.2f);
    EXPECT_EQ(detail->studentRows().size(), 30u);
    ASSERT_TRUE(detail->headerDetached());
    EXPECT_NE(header->getParent(), holder);
    CCNode* pinnedIn = header->getParent();
    ASSERT_NE(pinnedIn, nullptr);
    list->setContentOffset(list->getContentOffset() - CCPoint(0, 50), false);
    harness.step();
    EXPECT_EQ(header->getParent(), pinnedIn);
    list->ScrollToBeginning(false);
    harness.step();
    EXPECT_FALSE(detail->headerDetached());
    EXPECT_EQ(header->getParent(), holder);
    EXPECT_TRUE(header->getPosition().equals(CCPoint(0, 0)));
    tapHeader(detail, 100002);
    const int screenful = static_cast<int>(screen->scoreList()->GetViewSize().height / 100 + 2);
    EXPECT_EQ(detail->studentRows().size(), static_cast<size_t>(screenful));
    EXPECT_EQ(names(detail).front(), "P0");
}

// A sideways drag over the rows moves the header and every shown row by the same amount, stops at the last
// column and coasts on after the release, ending at the end without bouncing.
TEST_F(ClassScoreTable, ASidewaysDragMovesTheHeaderAndAllRowsTogether) {
    vqStatisticDetail* detail = open(kFour);
    ASSERT_NE(detail, nullptr);
    screen->scoreList()->listView->ScrollToEnd(false);
    harness.step();
    CCScrollView* head = detail->table()->strips()->header();
    CLCBase* row = detail->studentRows()[1];
    const CCPoint start = row->convertToWorldSpace(CCPoint(700, 50));
    const auto together = [&] {
        for (CLCBase* shown : detail->studentRows())
            if (strip(shown)->getContentOffset().x != head->getContentOffset().x)
                return false;
        return true;
    };
    harness.touchBegin(start);
    for (int i = 1; i <= 4; ++i)
        harness.touchMove(start - CCPoint(40.0f * i, 2));
    EXPECT_FLOAT_EQ(head->getContentOffset().x, -160);
    EXPECT_TRUE(together());
    harness.touchEnd(start - CCPoint(200, 2));
    harness.step();
    EXPECT_LT(head->getContentOffset().x, -160);
    EXPECT_TRUE(together());
    harness.steps(120);
    EXPECT_FALSE(detail->table()->strips()->coasting());
    const float rested = head->getContentOffset().x;
    // Drags far to the left stop at the last column.
    for (int drag = 0; drag < 4; ++drag) {
        harness.touchBegin(start);
        for (int i = 1; i <= 6; ++i)
            harness.touchMove(start - CCPoint(100.0f * i, 0));
        harness.touchEnd(start - CCPoint(600, 0));
        harness.steps(3);
    }
    const float end = std::min(head->minContainerOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(head->getContentOffset().x, end);
    EXPECT_LT(end, rested);
    EXPECT_FALSE(detail->table()->strips()->coasting());
    EXPECT_TRUE(together());
    // Rows made again after a sort start where the header is.
    tapHeader(detail, 100002);
    EXPECT_TRUE(together());
}

// A tab switch while the pupils are on their way sends no second request; the checked tab tapped again sends
// nothing, and the pupils' rows come back as they were.
TEST_F(ClassScoreTable, OneRequestAtATimeAndTabsSwitchTheRows) {
    holdMethod = "getclassexamscore";
    replies["getclassexamscore"] = kFour;
    screen = vqClassStatisticScene::create(601, 6);
    ASSERT_NE(screen, nullptr);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
    ASSERT_TRUE(harness.stepUntil([&] { return sent("getclassexamscore") == 1; }));
    vqStatisticDetail* detail = screen->detailPanel();
    ASSERT_NE(detail, nullptr);
    screen->scoreList()->listView->ScrollToEnd(false);
    harness.steps(2);
    CCNode* subjectsTab = detail->tabBar()->FindByName("CheckBox_65");
    CCNode* pupilsTab = detail->tabBar()->FindByName("CheckBox_65_0");
    tap(subjectsTab);
    harness.steps(2);
    EXPECT_EQ(detail->currentTab(), vqStatisticDetail::kSubjects);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->subjectRows().size() == 3; }));
    tap(pupilsTab);
    harness.steps(2);
    tap(pupilsTab);
    harness.steps(2);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return detail->studentRows().size() == 4; }));
    harness.steps(5);
    EXPECT_EQ(sent("getclassexamscore"), 1u);
    EXPECT_EQ(sent("getclassexaminfo"), 1u);
    EXPECT_TRUE(detail->subjectRows().empty());
    tap(detail->tabBar()->FindByName("CheckBox_65"));
    harness.steps(2);
    EXPECT_EQ(detail->subjectRows().size(), 3u);
    EXPECT_EQ(detail->studentRows().front()->getParent(), nullptr);
    tap(detail->tabBar()->FindByName("CheckBox_65_0"));
    harness.steps(2);
    EXPECT_EQ(detail->studentRows().size(), 4u);
    EXPECT_EQ(detail->studentRows().front()->getParent(), detail);
    EXPECT_EQ(sent("getclassexamscore"), 1u);
}

// A drag that begins on a row scrolls and opens nothing; a tap on a pupil row opens his exam, one on a
// subject row the class subject screen, one screen each.
TEST_F(ClassScoreTable, OnlyATapOnARowOpensItsScreen) {
    vqStatisticDetail* detail = open(kFour);
    ASSERT_NE(detail, nullptr);
    screen->scoreList()->listView->ScrollToEnd(false);
    harness.steps(2);
    const auto screens = [] { return CCDirector::sharedDirector()->getSceneStackCount(); };
    const auto before = screens();
    const auto drag = [&](CLCBase* row) {
        const CCPoint start = row->convertToWorldSpace(CCPoint(100, 50));
        harness.touchBegin(start);
        for (int i = 1; i <= 6; ++i)
            harness.touchMove(start + CCPoint(0, 40.0f * i));
        harness.touchEnd(start + CCPoint(0, 240));
        harness.steps(3);
    };
    drag(detail->studentRows()[1]);
    EXPECT_EQ(screens(), before);
    tap(detail->tabBar()->FindByName("CheckBox_65"));
    harness.steps(2);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->subjectRows().size() == 3; }));
    screen->scoreList()->listView->ScrollToEnd(false);
    harness.steps(2);
    drag(detail->subjectRows()[0]);
    EXPECT_EQ(screens(), before);
    screen->scoreList()->listView->ScrollToEnd(false);
    harness.steps(2);
    tap(detail->subjectRows()[0]);
    harness.steps(3);
    EXPECT_EQ(screens(), before + 1);
}

// A reply of 1,200 pupils keeps 1,000; a name and a comment of 1 MB are cut, the name column stays within
// its template's width and the comment cell shows 50 characters.
TEST_F(ClassScoreTable, HugeRepliesStayBounded) {
    std::string reply = Class(1200);
    const std::string huge(1 << 20, 'x');
    const std::string first = R"j("student_name":"P0")j";
    reply.replace(reply.find(first), first.size(),
                  R"j("student_name":")j" + huge + R"j(","exam_comment":")j" + huge + "\"");
    vqStatisticDetail* detail = open(reply);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->records().size(), static_cast<size_t>(vqStatisticDetail::kMaxPupils));
    // The layout's name label is 300 wide and the sort arrow 36.
    EXPECT_LE(detail->table()->columnWidths()[0], 300 + 36);
    EXPECT_EQ(cell(detail, detail->studentRows()[0], 0), std::string(50, 'x') + "..");
}

// The waiting box shows while the pupils are asked and goes with every reply; failed replies and replies
// without pupils to list leave the tab without rows.
TEST_F(ClassScoreTable, FailedScoreRepliesLeaveTheTableAndTakeTheWaitingBoxDown) {
    const char* answers[] = {R"j({"c":500,"msg":"down"})j", R"j({"c":200,"msg":""})j",
                             R"j({"c":200,"msg":"","v":{"record":"none"}})j",
                             R"j({"c":200,"msg":"","v":{"record":[{"info":{"student_id":1},"score":[]}]}})j"};
    for (const char* reply : answers) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            replies["getclassexamscore"] = reply;
        }
        screen = vqClassStatisticScene::create(601, 6);
        ASSERT_NE(screen, nullptr);
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        const size_t asked = sent("getclassexamscore");
        ASSERT_TRUE(harness.stepUntil([&] { return sent("getclassexamscore") > asked && !dialogs.waitingShown; }))
            << reply;
        harness.steps(3);
        ASSERT_NE(screen->detailPanel(), nullptr);
        EXPECT_TRUE(screen->detailPanel()->studentRows().empty()) << reply;
        EXPECT_GE(dialogs.waitingShows, 1) << reply;
        EXPECT_FALSE(dialogs.waitingShown) << reply;
        CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}
