/*
 * Drives the score query screen against a fake server, from opening it to paging, filtering,
 * switching pages, caching and returning to it. start signs a user in and routes requests to
 * answer, which builds its reply from the fixture's counters and flags; open pushes the screen and
 * runs two frames. Tests then send events or touches, step the harness until a reply has been
 * handled, and read the page's rows or the calls the server recorded. Server answers and test
 * bodies share those fields, so they are atomics or sit behind a mutex.
 */
#include "features/scores/vqScoreQueryScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/vqScoreCache.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "features/scores/vqSelector.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <fstream>
#include <string>
#include <vector>

using cocos2d::CCDirector;

namespace {

constexpr const char* kPath = "/score/score.ashx";
constexpr const char* kTexts =
    R"({"RscStrings":{"scorequery_lost_test":"absent","scorequery_no_statics":"n/a","scorequery_exam_other":"other",)"
    R"("scorequery_exam_final":"final","scorequery_class_bind":"no class","scorequery_child_bind":"no child",)"
    R"("scorequery_child_class":"child without class","scorequery_exam_data":"no exams",)"
    R"("scorequery_object_data":"Exam scores","scorequery_exam_type_all":"all kinds",)"
    R"("scorequery_exam_subject_all":"all subjects","scorequery_all":"all"}})";
// Teachers are marked in a zone's education role.
constexpr int kTeacherRole = 0x10;

// 2024-03-20 12:00 in Asia/Shanghai.
int64_t SpringDay() {
    return 1710907200;
}

// params is a copy the call owns, because the parsed request it comes from is gone after the loop
// step that read it. A request without v leaves it an empty object rather than null.
struct Call {
    std::string method;
    std::unique_ptr<vqJson> params;
};

class ScoreQuery : public vqtest::SignedInScreenFixture {
protected:
    // A fatal failure here leaves just start, not the test that called it. The handler answers
    // from the fixture's fields, so a test has to set a counter before it causes the request that
    // should see it.
    void start(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        server.on("POST", kPath, [this](const vqtest::RecordedRequest& request) { return answer(request); });
    }
    // The fixture's exams of a class or a pupil, paged as the service pages them.
    vqtest::CannedReply answer(const vqtest::RecordedRequest& request) {
        // The request carries a form field, args, holding URL-encoded JSON: m names the method and
        // v holds its parameters.
        vqJson call;
        call.parse(vq_url_decode(request.formValue("args")).c_str());
        const std::string method = call.getString("m", "");
        vqJson* v = call.getObject("v", true);
        if (method == "getclasssubject" || method == "getschoolsubject")
            return vqtest::jsonReply(R"({"c":200,"msg":"","v":{"record":[{"subject_id":2,"subject_name":"Maths",)"
                                     R"("subject_state":0,"school_id":501}],"record_count":1}})");
        if (method == "getclassexamtype" || method == "getschoolexamtype")
            return vqtest::jsonReply(R"({"c":200,"msg":"","v":{"record":[)" + kinds() + R"(],"record_count":7}})");
        {
            // An odd reply stands in for exam lists alone, because the subject and kind lists have
            // been answered above.
            std::lock_guard<std::mutex> lock(oddMutex);
            if (!oddReply.empty())
                return vqtest::jsonReply(oddReply);
        }
        const int page = v->getInt("page_index", 1);
        const int total = recordCount.load();
        std::string records;
        // Ten records a page: with 15 in total, page 2 gives indexes 10 to 14, which are exam ids
        // 110 to 114, named Exam 11 to Exam 15.
        for (int i = (page - 1) * 10; i < total && i < page * 10; ++i)
            records += std::string(records.empty() ? "" : ",") + R"({"exam_id":)" + std::to_string(100 + i) +
                       R"(,"exam_name":"Exam )" + std::to_string(i + 1) + R"(","exam_type_id":)" +
                       std::to_string(examKind.load()) + R"(,"exam_score":-1000,"class_avg_score":78,)"
                       R"("class_high_score":92.5,"subject_count":1,"class_count":1,"pass_percent":86.5,)"
                       R"("exam_date":"2024-03-05"})";
        vqtest::CannedReply reply = vqtest::jsonReply(
            R"({"c":200,"msg":"","v":{"record":[)" + records + R"(],"record_count":)" + std::to_string(total) +
            R"(,"page_index":)" + std::to_string(page) + R"(,"page_count":)" + std::to_string(pageCount.load()) +
            "}}");
        // exchange clears the flag, so one setting holds back one exam list and later ones go out
        // at once.
        reply.holdUntilReleased = holdNext.exchange(false);
        if (page > 1 && failLaterPages)
            reply = vqtest::jsonReply(R"({"c":500,"msg":"busy"})");
        return reply;
    }
    // Seven kinds, with ids 1 to 7; the record_count of 7 written in answer has to match.
    static std::string kinds() {
        std::string records;
        for (int id = 1; id <= 7; ++id)
            records += std::string(id > 1 ? "," : "") + R"({"exam_type_id":)" + std::to_string(id) +
                       R"(,"exam_type_name":"Kind )" + std::to_string(id) + R"(","exam_state":0,"school_id":501})";
        return records;
    }
    std::vector<Call> calls() {
        std::vector<Call> found;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kPath)) {
            auto params = std::make_unique<vqJson>();
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            if (vqJson* v = call.getObject("v", false))
                params.reset(v->clone());
            found.push_back({call.getString("m", ""), std::move(params)});
        }
        return found;
    }
    std::vector<Call> examCalls() {
        std::vector<Call> found;
        for (Call& call : calls())
            if (call.method == "getstudentexamlist" || call.method == "getclassexamlist")
                found.push_back(std::move(call));
        return found;
    }
    std::vector<std::string> methods() {
        std::vector<std::string> names;
        for (const Call& call : calls())
            names.push_back(call.method);
        return names;
    }
    // The pointer returned is not retained: it belongs to the scene on the director's stack and is
    // good until that scene is popped, unless the caller retains it. The screen is taken to be the
    // scene's first child.
    vqScoreQueryScene* open() {
        cocos2d::CCScene* scene = vqScoreQueryScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2, 0);
        return static_cast<vqScoreQueryScene*>(scene->getChildren()->objectAtIndex(0));
    }
    // A page with no request out may not have asked yet, so shown must be above 0 as well.
    bool loaded(vqScoreQueryTarget* target) {
        return harness.stepUntil([&] { return !target->pageRequestOut && target->extra.getInt("shown", 0) > 0; });
    }
    // The notice cell counts as a row too, so a size of 1 can mean one exam or a notice; notice
    // tells them apart.
    static std::vector<CLCBase*> rows(vqScoreQueryTarget* target) {
        std::vector<CLCBase*> found;
        CListView* list = target->pageList->listView;
        for (int i = 0; i < list->GetCellCount(); ++i)
            found.push_back(CLCBase::AsControl(list->GetNodeAt(i)));
        return found;
    }
    static std::string text(CLCBase* panel, const char* name) {
        auto* label = panel ? dynamic_cast<CLCText*>(panel->FindByName(name)) : nullptr;
        return label ? label->GetDisplayText() : "(none)";
    }
    // The notice a page shows instead of exams, or "" when it lists exams.
    static std::string notice(vqScoreQueryTarget* target) {
        std::vector<CLCBase*> shown = rows(target);
        return shown.size() == 1 && shown[0]->FindByName("Label_115") ? text(shown[0], "Label_115") : "";
    }
    CFriendUserInfo* child(int id, const char* name, int classId) {
        CFriendUserInfo* friendInfo = session.addFriend(id, 201);
        friendInfo->m_strUserName = name;
        friendInfo->m_nClassId = classId;
        return friendInfo;
    }

    // These fields are declared before the server and so are destroyed after it, which keeps them
    // alive for a handler that still answers while the server shuts down.
    std::atomic<int> recordCount{3};
    std::atomic<int> pageCount{1};
    std::atomic<int> examKind{1};
    std::atomic<bool> holdNext{false};
    std::atomic<bool> failLaterPages{false};
    std::mutex oddMutex;
    std::string oddReply;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::PinnedLocalTime pinned{SpringDay};
};

}  // namespace

// One user and what his pages must be. A child with an empty name is created without a class, a
// linkedClass of 0 means no link, and an empty firstNotice means the first page loads exams.
struct RoleCase {
    const char* name;
    vqtest::SessionUser user;
    std::vector<std::pair<int, const char*>> children;
    int linkedClass;
    std::vector<std::string> keys;
    const char* firstNotice;
};

class ScoreQueryPages : public ScoreQuery, public ::testing::WithParamInterface<RoleCase> {};

// Who the pages are for, by the user's role and the link's class; flagged pages ask for nothing.
TEST_P(ScoreQueryPages, FollowTheUsersRole) {
    const RoleCase& c = GetParam();
    start(c.user);
    session.classZoneCount = static_cast<int>(session.zonesOfForm(201).size());
    for (const auto& [id, name] : c.children)
        child(id, name, *name ? 602 : 0);
    // The parameter slot is a pointer, so the class id travels as an integer cast to one. It is
    // removed straight after opening, or later screens would find the link as well.
    if (c.linkedClass)
        SetGlobalParam("special_class_id", reinterpret_cast<void*>(static_cast<intptr_t>(c.linkedClass)));
    vqScoreQueryScene* screen = open();
    RemoveGlobalParam("special_class_id");
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> keys;
    for (int i = 0; i < screen->GetTargetCount(); ++i)
        keys.push_back(screen->GetTarget(i)->Key());
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(notice(screen->GetTarget(0)), c.firstNotice);
    // A page with a notice must send nothing, even after ten more steps. Otherwise three requests
    // are due: the subjects, the exam kinds and the first exam list.
    if (*c.firstNotice) {
        harness.steps(10);
        EXPECT_TRUE(methods().empty());
    } else {
        EXPECT_TRUE(server.waitForRequests(3));
    }
}

// The teacher gets his classes first and then the child. The parent's children keep the order they
// were added in, 2017 before 2016. In the last case the link wins over the pupil's own page,
// though he is not in class 603. The lambda uses the case names as test names, so they must be
// unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Roles, ScoreQueryPages,
    ::testing::Values(
        RoleCase{"pupil", vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501), {}, 0, {"uid#2001"}, ""},
        RoleCase{"pupilWithoutClass", vqtest::SessionUser::pupil(2002, "Ben"), {}, 0, {"uid#2002"}, "no class"},
        RoleCase{"parent", vqtest::SessionUser::parent(3011, "Parent"), {{2017, ""}, {2016, "Pia"}}, 0,
                 {"uid#2017", "uid#2016"}, "child without class"},
        RoleCase{"teacher", vqtest::SessionUser::teacher(1001, "Wang").inClass(601, 501).inClass(602, 501),
                 {{2020, "Kim"}}, 0, {"cid#601", "cid#602", "uid#2020"}, ""},
        RoleCase{"linkedClass", vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501), {}, 603, {"cid#603"}, ""}),
    [](const ::testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.name); });

TEST_F(ScoreQuery, AParentWithoutChildrenIsToldSo) {
    start(vqtest::SessionUser::parent(3001, "Parent"));
    vqScoreQueryScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // With no page to show, the title falls back to the screen's general name, and the notice is
    // looked up in the screen instead of in a page's list.
    EXPECT_EQ(screen->GetTargetCount(), 0);
    auto* title = dynamic_cast<CLCText*>(named("Label_6", screen));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetDisplayText(), "Exam scores");
    auto* notice = dynamic_cast<CLCText*>(named("Label_115", screen));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetDisplayText(), "no child");
    EXPECT_TRUE(methods().empty());
}

// Ten exams at a time; a first page with fewer than ten records ends the list whatever the page count says.
TEST_F(ScoreQuery, ExamsComeTenAtATime) {
    start(vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501));
    recordCount = 15;
    pageCount = 2;
    vqScoreQueryScene* screen = open();
    vqScoreQueryTarget* pupil = screen->GetTarget(0);
    ASSERT_TRUE(loaded(pupil));
    EXPECT_EQ(rows(pupil).size(), 10u);
    EXPECT_EQ(text(rows(pupil)[0], "Label_48"), "Exam 1");
    // The list asks again and again while its page is on the way: it is asked for once.
    holdNext = true;
    screen->onExamListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    // The fourth request is page 2; the three before it were the subjects, the kinds and page 1.
    // The reply is held, so the next two events arrive while the page is still out.
    ASSERT_TRUE(server.waitForRequests(4));
    screen->onExamListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    screen->onExamListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !pupil->pageRequestOut; }));
    harness.steps(3);
    EXPECT_EQ(rows(pupil).size(), 15u);
    EXPECT_EQ(text(rows(pupil)[14], "Label_48"), "Exam 15");
    std::vector<Call> sent = examCalls();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].params->getInt("page_index", 0), 2);
    EXPECT_EQ(sent[1].params->getInt("page_size", 0), 10);
    EXPECT_EQ(sent[1].params->getInt("student_id", 0), 2001);
    // The test chose no dates: these are the bounds of the semester around the pinned day, 20
    // March 2024.
    EXPECT_STREQ(sent[1].params->getString("date_begin", ""), "2024-02-10");
    EXPECT_STREQ(sent[1].params->getString("date_end", ""), "2024-08-31");

    // The server now claims three pages but gives 7 records on the first. As 7 is fewer than 10,
    // the next event must not send a request: the 3 calls counted below are the two above plus the
    // one for the new filter.
    recordCount = 7;
    pageCount = 3;
    // Paging is set back by hand, so that the filter change reads page 1 and not the page after
    // the last one shown.
    pupil->nextPageIndex = 1;
    screen->onSelectorEvent(vqSelector::kFilterChanged, nullptr, nullptr, nullptr);
    ASSERT_TRUE(loaded(pupil));
    harness.steps(2);
    EXPECT_EQ(rows(pupil).size(), 7u);
    screen->onExamListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    harness.steps(2);
    EXPECT_EQ(examCalls().size(), 3u) << "a short first page ends the list";
}

// A reply to a filter that changed meanwhile is dropped, never appended.
TEST_F(ScoreQuery, RepliesOfAnEarlierFilterAreDropped) {
    start(vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501));
    // Set before opening, so the hold falls on the first exam list; the subject and kind replies
    // return earlier in answer and leave the flag alone.
    holdNext = true;
    recordCount = 10;
    vqScoreQueryScene* screen = open();
    vqScoreQueryTarget* pupil = screen->GetTarget(0);
    // The first list request has to be at the server before the count drops from 10 to 2, or both
    // replies could hold 2 exams and the test would show nothing.
    ASSERT_TRUE(server.waitForRequests(3));
    recordCount = 2;
    screen->onSelectorEvent(vqSelector::kFilterChanged, nullptr, nullptr, nullptr);
    ASSERT_TRUE(server.waitForRequests(4));
    ASSERT_TRUE(harness.stepUntil([&] { return rows(pupil).size() == 2; }));
    // The late reply with ten exams comes in now. If it were taken, the page would show 10 or 12
    // rows.
    server.release();
    harness.steps(20);
    EXPECT_EQ(rows(pupil).size(), 2u);
}

// The cell of each kind shows the kind's colour and name, and a pupil's absence as such.
TEST_F(ScoreQuery, CellsShowTheKindAndTheScores) {
    start(vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501));
    // Kind 9 is not among the seven the server lists, so the cell shows the text for other kinds.
    examKind = 9;
    vqScoreQueryScene* screen = open();
    vqScoreQueryTarget* pupil = screen->GetTarget(0);
    ASSERT_TRUE(loaded(pupil));
    CLCBase* cell = rows(pupil).at(0);
    EXPECT_EQ(text(cell, "Label_48_0"), "other");
    // A score of -1000 stands for an absence and is not shown as a number. The next label shows
    // the class average and the highest score with one decimal each.
    EXPECT_EQ(text(cell, "Label_48_1_2"), "absent");
    EXPECT_EQ(text(cell, "Label_48_1"), "78.0/92.5");
    EXPECT_EQ(text(cell, "Label_50_1"), "2024-03-05");
    auto* badge = dynamic_cast<CLCImage*>(cell->FindByName("Image_62"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->imageColor == (cocos2d::ccColor3B{179, 202, 210}));
    auto* name = dynamic_cast<CLCText*>(cell->FindByName("Label_48"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->textColor == (cocos2d::ccColor3B{179, 202, 210}));
}

// The upload is offered on a class page only to a teacher of that class, also when a link names the class.
TEST_F(ScoreQuery, UploadIsForTheClassesTeachers) {
    start(vqtest::SessionUser::teacher(1001, "Wang").inClass(601, 501));
    // The teacher role is entered on the zone of class 601, since it is kept for each class and
    // not just on the user.
    session.findZone(601)->m_nEduRole = kTeacherRole;
    SetGlobalParam("special_class_id", reinterpret_cast<void*>(static_cast<intptr_t>(601)));
    vqScoreQueryScene* screen = open();
    RemoveGlobalParam("special_class_id");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(named("Button_55_0", screen)->isVisible());
    EXPECT_FALSE(named("Button_55", screen)->isVisible());
}

TEST_F(ScoreQuery, UploadIsNotOfferedToAPupilOnALinksClass) {
    start(vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501));
    SetGlobalParam("special_class_id", reinterpret_cast<void*>(static_cast<intptr_t>(601)));
    vqScoreQueryScene* screen = open();
    RemoveGlobalParam("special_class_id");
    ASSERT_NE(screen, nullptr);
    // The page is the class and not the pupil himself, so the hidden button below is due to his
    // role and not to the kind of page.
    EXPECT_EQ(screen->GetTarget(0)->Key(), "cid#601");
    EXPECT_FALSE(named("Button_55_0", screen)->isVisible());
}

// The page shown last and its filter come back from the user's own file, which only his screens write.
TEST_F(ScoreQuery, TheLastPageComesBackFromTheUsersFile) {
    start(vqtest::SessionUser::parent(3011, "Parent"));
    child(2016, "Pia", 602);
    child(2017, "Qiu", 602);
    vqScoreQueryScene* screen = open();
    ASSERT_TRUE(loaded(screen->GetTarget(0)));
    screen->switchToTarget(1);
    ASSERT_TRUE(loaded(screen->GetTarget(1)));
    // The filter is changed in place, without the selector's event, so the value has to reach the
    // file when the screen closes.
    screen->GetTarget(1)->filter->setInt("date", 3);
    const std::string file = vqScoreQueryHelper::sharedCache()->path();
    // Leaving the screen is what saves the filter set just above; the frames after it let that
    // happen before the file is read.
    CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    std::ifstream saved(file);
    const std::string text((std::istreambuf_iterator<char>(saved)), {});
    EXPECT_NE(text.find(R"("active":"uid#2017")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("pid":"uid#2017","date":3)"), std::string::npos) << text;
    EXPECT_NE(file.find("3011"), std::string::npos) << file;
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    vqScoreQueryScene* again = open();
    EXPECT_EQ(again->GetCurrentIndex(), 1);
    EXPECT_EQ(again->GetTarget(1)->filter->getInt("date", 0), 3);
}

// With two children the title opens a menu of both, the current one marked; a row switches the page.
TEST_F(ScoreQuery, TheTitleMenuSwitchesThePage) {
    start(vqtest::SessionUser::parent(3011, "Parent"));
    child(2016, "Pia", 602);
    child(2017, "Qiu", 602);
    vqScoreQueryScene* screen = open();
    ASSERT_TRUE(loaded(screen->GetTarget(0)));
    ASSERT_TRUE(named("CheckBox_46", screen)->isVisible());
    tap("Panel_47", screen);
    ASSERT_NE(screen->GetMenu(), nullptr);
    CListView* menu = screen->GetMenu()->listView;
    ASSERT_EQ(menu->GetCellCount(), 2);
    auto* current = dynamic_cast<CLCText*>(CLCBase::AsControl(menu->GetNodeAt(0))->FindByName("Label_33"));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetDisplayText(), "Pia");
    EXPECT_TRUE(current->textColor == (cocos2d::ccColor3B{0, 167, 144}));
    // A touch beside the menu closes it; the title opens it again.
    harness.tap(cocos2d::CCPoint(20, 200));
    harness.step();
    EXPECT_EQ(screen->GetMenu(), nullptr);
    tap("Panel_47", screen);
    ASSERT_NE(screen->GetMenu(), nullptr);
    // The list pointer taken above went with the closed menu, so it is read again from the new
    // one.
    menu = screen->GetMenu()->listView;
    tap(menu->GetNodeAt(1));
    EXPECT_EQ(screen->GetMenu(), nullptr);
    EXPECT_EQ(screen->GetCurrentIndex(), 1);
    ASSERT_TRUE(loaded(screen->GetTarget(1)));
    auto* title = dynamic_cast<CLCText*>(named("Label_6", screen));
    EXPECT_EQ(title->GetDisplayText(), "Qiu");
}

// A swipe past the last page springs back without turning or loading anything.
TEST_F(ScoreQuery, SwipingPastTheLastPageSpringsBack) {
    start(vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501));
    vqScoreQueryScene* screen = open();
    ASSERT_TRUE(loaded(screen->GetTarget(0)));
    const size_t sent = server.requests().size();
    const cocos2d::CCPoint start(900, 900);
    harness.touchBegin(start);
    harness.step(0);
    // Six moves of 100 take the finger 600 to the left; an undamped page would stand at -600, the
    // bound checked below.
    for (float x = 800; x >= 300; x -= 100) {
        harness.touchMove(cocos2d::CCPoint(x, 900));
        harness.step(0);
    }
    EXPECT_LT(screen->GetPagerOffset(), 0) << "the page follows the finger, damped";
    EXPECT_GT(screen->GetPagerOffset(), -600);
    harness.touchEnd(cocos2d::CCPoint(300, 900));
    harness.step(0);
    // The moves were stepped with 0, so time passes here for the first time since the touch began:
    // the spring back needs its full duration before the offset is 0.
    harness.advance(vqScoreQueryScene::kSpringBackSeconds);
    harness.steps(2, 0);
    EXPECT_FLOAT_EQ(screen->GetPagerOffset(), 0);
    EXPECT_EQ(screen->GetCurrentIndex(), 0);
    EXPECT_EQ(server.requests().size(), sent);
}

// A later page that fails keeps what is shown and asks for no more; a failed first page shows the notice.
TEST_F(ScoreQuery, AFailedLaterPageKeepsTheExamsShown) {
    start(vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501));
    recordCount = 15;
    pageCount = 2;
    failLaterPages = true;
    vqScoreQueryScene* screen = open();
    vqScoreQueryTarget* pupil = screen->GetTarget(0);
    ASSERT_TRUE(loaded(pupil));
    screen->onExamListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(server.waitForRequests(4));
    ASSERT_TRUE(harness.stepUntil([&] { return !pupil->pageRequestOut; }));
    EXPECT_EQ(rows(pupil).size(), 10u);
    EXPECT_EQ(notice(pupil), "");
    // The failure of a later page must not set kLoadFailed, since the page still shows the exams
    // of its first one.
    EXPECT_EQ(pupil->targetFlags, 0);
    // The next reply has code 200 but no records; an empty first page ends with the notice and
    // kLoadFailed as well.
    recordCount = 0;
    pupil->nextPageIndex = 1;
    screen->onSelectorEvent(vqSelector::kFilterChanged, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !pupil->pageRequestOut && !notice(pupil).empty(); }));
    EXPECT_EQ(notice(pupil), "no exams");
    EXPECT_EQ(pupil->targetFlags, vqScoreQueryTarget::kLoadFailed);
}

// After an account switch the next user reads and writes his own file; the first user's stays his.
TEST_F(ScoreQuery, EachUserKeepsHisOwnCache) {
    start(vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501));
    vqScoreQueryScene* screen = open();
    ASSERT_TRUE(loaded(screen->GetTarget(0)));
    const std::string first = vqScoreQueryHelper::sharedCache()->path();
    // The first user's screen stays open while the account changes.
    screen->retain();
    CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    app.EndLoginSession();
    signIn(app, vqtest::SessionUser::pupil(2016, "Pia").inClass(602, 501));
    std::shared_ptr<vqScoreCache> next = vqScoreQueryHelper::sharedCache();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->path(), first);
    EXPECT_NE(next->path().find("2016"), std::string::npos) << next->path();
    EXPECT_STREQ(next->document()->getString("active", ""), "");
    vqScoreQueryScene* again = open();
    ASSERT_TRUE(loaded(again->GetTarget(0)));
    CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    // The first screen is released last, while the second user is signed in. Whatever it writes
    // then must go to the first user's file, so the text is read after this.
    screen->release();
    std::ifstream firstFile(first);
    const std::string text((std::istreambuf_iterator<char>(firstFile)), {});
    EXPECT_NE(text.find(R"("active":"uid#2001")"), std::string::npos) << text;
    EXPECT_EQ(text.find("2016"), std::string::npos) << text;
}

// Odd exam list replies end in a notice or in what they hold, never in a crash or an endless list.
TEST_F(ScoreQuery, OddExamListsAreSurvived) {
    // A single object in place of the record array counts as one exam. Negative and huge counts, a
    // score given as text and a date that is none still leave the exam in the list. The last two
    // replies hold no list, so their one row is the notice.
    struct Case {
        const char* reply;
        size_t rows;
        bool more;
    } cases[] = {
        {R"({"c":200,"v":{"record":{"exam_id":1},"record_count":1,"page_index":1,"page_count":1}})", 1, false},
        {R"({"c":200,"v":{"record":[{"exam_id":1}],"record_count":-5,"page_index":1,"page_count":-1}})", 1, false},
        {R"({"c":200,"v":{"record":[{"exam_id":1,"exam_score":"88","exam_date":"soon"}],"record_count":2147483647,)"
         R"("page_index":1,"page_count":2147483647}})",
         1, true},
        {R"({"c":200,"v":"nothing"})", 1, false},
        {R"({"c":500,"msg":"down"})", 1, false},
    };
    start(vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501));
    vqScoreQueryScene* screen = open();
    vqScoreQueryTarget* pupil = screen->GetTarget(0);
    ASSERT_TRUE(loaded(pupil));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        {
            // The inner block gives the lock back before the request goes out; answer takes the
            // same mutex and would have to wait for it otherwise.
            std::lock_guard<std::mutex> lock(oddMutex);
            oddReply = c.reply;
        }
        const size_t before = server.requests().size();
        pupil->nextPageIndex = 1;
        screen->onSelectorEvent(vqSelector::kFilterChanged, nullptr, nullptr, nullptr);
        ASSERT_TRUE(server.waitForRequests(before + 1));
        ASSERT_TRUE(harness.stepUntil([&] { return !pupil->pageRequestOut; }));
        harness.steps(2);
        EXPECT_EQ(rows(pupil).size(), c.rows);
        EXPECT_EQ(pupil->pageList->listView->GetCellCount() > 0, true);
    }
}

// The rank trend is offered on a pupil's page to teachers and, where the school allows rank lists, to
// pupils and parents as well.
TEST_F(ScoreQuery, TheTrendFollowsTheRankListSwitch) {
    struct Case {
        vqtest::SessionUser user;
        bool rankList;
        bool shown;
    } cases[] = {
        {vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501), false, false},
        {vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501), true, true},
        {vqtest::SessionUser::parent(3011, "Parent"), false, false},
        {vqtest::SessionUser::parent(3011, "Parent"), true, true},
        {vqtest::SessionUser::teacher(1001, "Wang"), false, true},
    };
    // The first sign-in sets up the server and the app; the loop then signs in the user of each
    // case. The child is added once and gives the parent, and the teacher who has no class, a
    // pupil's page to open.
    start(cases[0].user);
    child(2016, "Pia", 602);
    for (const Case& c : cases) {
        signIn(app, c.user);
        session.rankListEnabled = c.rankList;
        vqScoreQueryScene* screen = open();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->GetTarget(0)->targetKind, kScoreTargetStudent);
        EXPECT_EQ(named("Button_55", screen)->isVisible(), c.shown) << c.user.role << " " << c.rankList;
        CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// A screen above that asks for a reload gets the current page read again from its first page on return.
TEST_F(ScoreQuery, AReloadAskedFromAboveComesOnReturn) {
    start(vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501));
    recordCount = 15;
    pageCount = 2;
    vqScoreQueryScene* screen = open();
    vqScoreQueryTarget* pupil = screen->GetTarget(0);
    ASSERT_TRUE(loaded(pupil));
    screen->onExamListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    // Both pages are on show, so the reload has to go back to page 1 by itself: unlike the filter
    // tests, this one does not reset nextPageIndex.
    ASSERT_TRUE(harness.stepUntil([&] { return !pupil->pageRequestOut && rows(pupil).size() == 15; }));
    CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.steps(2);
    // The reload is asked for through the delegate type the screen implements, so a caller needs
    // to know nothing else about the screen.
    vqScoreQueryDelegate* delegate = screen;
    delegate->requestReload();
    // The list shrinks from 15 to 4 meanwhile, so 4 rows at the end show that the old ones were
    // cleared and not added to.
    recordCount = 4;
    pageCount = 1;
    CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    ASSERT_TRUE(harness.stepUntil([&] { return examCalls().size() == 3 && !pupil->pageRequestOut; }));
    harness.steps(2);
    EXPECT_EQ(examCalls().back().params->getInt("page_index", 0), 1);
    EXPECT_EQ(rows(pupil).size(), 4u);
    // Returning again reads nothing more.
    CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.steps(2);
    CCDirector::sharedDirector()->popScene();
    harness.steps(5);
    EXPECT_EQ(examCalls().size(), 3u);
    EXPECT_NE(delegate->getGradeClassCache(), nullptr);
    // A second call must return the same cache and not build a new one.
    EXPECT_EQ(delegate->getGradeClassCache(), delegate->getGradeClassCache());
}
