/*
 * Runs the class-manager requests against a fake HTTP server and checks what is posted, which
 * record fields the reply fills and what the asking screen hears. A test registers a reply, sends
 * a request with a caller built around the Asker, then steps the app until the expected number of
 * answers has come. Answers are counted over the whole test, so each wait names a running total.
 * The group cache tests work differently: they load by GET and wait for an event on the bus
 * instead of an answer. Time comes from a variable the tests move by hand.
 */
#include "base/vqJson.h"
#include "features/classmgr/records/CClassGroupInfo.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/records/CClassStudentLoginMgr.h"
#include "features/classmgr/records/CClassTeam.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/classmgr/ClassMgrTexts.h"
#include "ui/common/vqUiClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A screen that asked: the answers it heard.
class Asker : public cocos2d::CCObject {
public:
    using Answers = std::vector<std::pair<int, int>>;
    // The first number is the outcome, 200 or 400 in these tests; the second tells the screen
    // which of its requests is answered.
    void OnAnswer(int status, int value) { answers.emplace_back(status, value); }
    // Outlives the screen, so a test can look after the screen went.
    std::shared_ptr<Answers> log = std::make_shared<Answers>();
    // Refers to the vector that log owns, so log has to stay declared above it: members are
    // initialised in the order of their declaration.
    Answers& answers = *log;
};

// The class-group loads the bus announced: (teacher, class).
class GroupEvents : public cocos2d::CCObject {
public:
    GroupEvents() {
        CGlobalEvent::AddListener(vqEvents::kClassGroupsLoaded, 0, this,
                                  globalevent_selector(GroupEvents::OnEvent), nullptr);
    }
    // Takes the object off the bus before its memory goes, so that no later event is sent to it.
    ~GroupEvents() override { CGlobalEvent::RemoveListenersOf(this); }
    // The ids travel in the pointer arguments themselves: they are converted back to integers and
    // must not be dereferenced.
    void OnEvent(int, void* p1, void* p2, void*) {
        loads.emplace_back(static_cast<int>(reinterpret_cast<intptr_t>(p1)),
                           static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    }
    std::vector<std::pair<int, int>> loads;
};

// Stands still unless a test adds to it, which makes time limits exact to the millisecond. It is
// not set back between tests, so tests should rely on differences and not on its value.
int64_t g_steadyMs = 0;

std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

class ClassMgrRequests : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // The lambda captures nothing and reads the global, so the clock source holds no pointer
        // to the fixture.
        SetUiSteadyMsSource([] { return g_steadyMs; });
        startSignedIn(app, server, vqtest::SessionUser::teacher(kMe).inSchool(501), kClassMgrTestTexts);
    }
    // Puts the default clock source back for whatever runs next in the process, then drops the
    // fixture's reference to the asker.
    ~ClassMgrRequests() override {
        SetUiSteadyMsSource(nullptr);
        asker->release();
    }
    // Reads asker at the moment of the call, so a request made after asker is replaced reports to
    // the new one.
    vqClassMgrCaller caller(int value = 0) { return {asker, classmgr_selector(Asker::OnAnswer), value}; }
    void reply(const std::string& path, const std::string& body, int status = 200) {
        server.on("POST", path, vqtest::jsonReply(body, status));
    }
    // Steps the app until at least count answers have been heard since this asker was created. A
    // false result means they did not come, which is why callers wrap it in ASSERT_TRUE before
    // they read answers.back().
    bool answered(size_t count) {
        return harness.stepUntil([&] { return asker->answers.size() >= count; });
    }
    // Gives the fields of the latest request to the path as name=value, in the order the request
    // holds them. Without a request the list is empty, so a comparison fails instead of reading
    // past the end.
    std::vector<std::string> formOf(const std::string& path) {
        std::vector<vqtest::RecordedRequest> sent = server.requestsTo(path);
        std::vector<std::string> fields;
        if (!sent.empty())
            for (const auto& [name, value] : sent.back().form)
                fields.push_back(name + "=" + value);
        return fields;
    }

    static constexpr int kMe = 1001;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    Asker* asker = new Asker();
};

// A 200 needs all of it: HTTP success, JSON that parses, a result or code of 0, and data. A reply
// with neither result nor code fails even though it carries classes, and so does a good body under
// HTTP 500.
TEST_F(ClassMgrRequests, RepliesAnswer200OnlyWhenTheyArriveParseAndSucceed) {
    struct Case {
        int httpStatus;
        std::string body;
        int status;
    } cases[] = {
        {200, R"({"result":0,"data":{"classes":[{"zone_id":1,"grade":1}]}})", 200},
        {200, R"({"code":0,"data":{"classes":[]}})", 200},
        {200, R"({"result":3,"data":{"classes":[{"zone_id":1}]}})", 400},
        {200, R"({"data":{"classes":[{"zone_id":1}]}})", 400},
        {200, R"({"result":0})", 400},
        {200, "not json", 400},
        {500, R"({"result":0,"data":{"classes":[]}})", 400},
    };
    auto* me = new CClassMgrTeacherInfo();
    me->m_nId = kMe;
    // Serves two purposes: it is the value the answer must bring back and, as it grows by one per
    // case, the number of answers to wait for.
    int value = 0;
    for (const Case& c : cases) {
        reply("/platform/class/getteacherclasslist", c.body, c.httpStatus);
        me->RequestClassList(caller(++value));
        ASSERT_TRUE(answered(static_cast<size_t>(value))) << c.body;
        EXPECT_EQ(std::make_pair(c.status, value), asker->answers.back()) << c.body;
        // One class is expected only when the reply succeeded and names one; the failing replies
        // that carry a class must not put it into the list.
        EXPECT_EQ(c.status == 200 && c.body.find("zone_id") != std::string::npos ? 1u : 0u,
                  me->m_classes.size());
        // The waiting display has to be taken down after failures as well, or it would stay over
        // the screen.
        EXPECT_EQ(0, vqClassMgrHelper::GetWaitingCount());
        EXPECT_FALSE(dialogs.waitingShown);
    }
    EXPECT_EQ(std::vector<std::string>{"user_id=1001"}, formOf("/platform/class/getteacherclasslist"));
    me->release();
}

TEST_F(ClassMgrRequests, AReplyForAClosedScreenFillsTheRecordAndCallsNothing) {
    // Keeps the reply back until server.release(), which gives the test time to close the screen
    // while the request is under way.
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0,"data":{"students":[{"id":4},{"id":5}]}})");
    held.holdUntilReleased = true;
    server.on("POST", "/platform/class/getstudentlist", held);
    CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createRetained();
    classInfo->m_nZoneId = 601;
    classInfo->RequestStudentList(caller());
    // The request must have reached the server before the screen closes; otherwise the test would
    // not cover a reply still on its way.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(dialogs.waitingShown);
    // The screen closes: the request holds it alone now.
    const std::shared_ptr<Asker::Answers> heard = asker->log;
    asker->release();
    // The fixture's destructor releases asker, so a new one takes the place of the reference just
    // given up.
    asker = new Asker();
    server.release();
    // No answer will come, so the wait watches the record itself. That the list is filled shows
    // the reply was handled, and only then does an empty log mean anything.
    ASSERT_TRUE(harness.stepUntil([&] { return classInfo->m_bPupilsLoaded; }));
    EXPECT_EQ(2, classInfo->m_nStudentCount);
    EXPECT_TRUE(heard->empty());
    EXPECT_FALSE(dialogs.waitingShown);
    classInfo->release();
}

// Compares the complete field list of each request, so an extra, missing or reordered field fails.
// The 1001 in tchid is the signed-in teacher, and 501 in school_id is that teacher's school, since
// stats itself is given only a class id.
TEST_F(ClassMgrRequests, EachRequestPostsItsPathAndFields) {
    CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createRetained();
    classInfo->m_nZoneId = 601;
    CClassMgrSchoolInfo* school = CClassMgrSchoolInfo::createRetained();
    school->m_nZoneId = 501;
    CClassStudentLoginMgr* stats = new CClassStudentLoginMgr();
    stats->m_nClassId = 601;
    // Cases run from top to bottom on the same three records, so a change made in one send is
    // still there in the next. The name "Red & blue" checks that an ampersand does not cut a value
    // short.
    struct Case {
        const char* path;
        std::function<void()> send;
        std::vector<std::string> fields;
    } cases[] = {
        {"/platform/school/getschoolinfo", [&] { school->RequestSchoolInfo(caller()); }, {"zone_id=501"}},
        {"/platform/school/getclasslist", [&] { school->RequestClassList(caller(), 0); }, {"zone_id=501"}},
        {"/platform/school/getteacherlist", [&] { school->RequestTeacherList(caller()); }, {"zone_id=501"}},
        {"/platform/class/getteacherlist", [&] { classInfo->RequestTeacherList(caller()); }, {"zone_id=601"}},
        {"/platform/class/getparentlist", [&] { classInfo->RequestParentList(caller()); }, {"zone_id=601"}},
        {"/platform/class/getclassinfo", [&] { classInfo->RequestClassInfo(caller()); }, {"zone_id=601"}},
        {"/platform/class/applyjoinclass", [&] { classInfo->RequestApplyJoin(caller()); }, {"zone_id=601"}},
        {"/platform/import/importstudentexceltoclass",
         [&] { classInfo->RequestImportStudents("pupils.xlsx", caller()); },
         {"class_id=601", "filename=pupils.xlsx"}},
        {"/platform/classsquad/addsquadmembers",
         [&] {
             classInfo->RequestAddSquadMembers(7, {3, 5, 8}, caller());
         },
         {"sqdid=7", "stuseq=[3,5,8]"}},
        {"/platform/classsquad/delsquadmembers",
         [&] { classInfo->RequestRemoveSquadMembers(7, {}, caller()); },
         {"sqdid=7", "stuseq=[]"}},
        {"/platform/classsquad/getclssquadinfos",
         [&] { classInfo->RequestSquadList(caller()); },
         {"clsid=601", "tchid=1001"}},
        {"/platform/classsquad/setsquadname",
         [&] { classInfo->RequestRenameSquad(7, "Red & blue", caller()); },
         {"sqdid=7", "name=Red & blue"}},
        {"/platform/classsquad/delsquad",
         [&] {
             classInfo->RequestDeleteSquads({7, 9}, caller());
         },
         {"sqdids=[7,9]"}},
        {"/platform/class/todaylogindaily",
         [&] { stats->RequestDayList(2, "2026-12-30", caller()); },
         {"sql_type=2", "class_id=601", "sql_date=2026-12-30"}},
        {"/platform/school/schtchunlogin",
         [&] {
             // Stays off for the summary case that follows, which therefore asks for the school
             // and not for class 601. Moving either case changes what is posted. In this mode the
             // day list sends neither type nor date.
             stats->m_bClassMode = false;
             stats->RequestDayList(2, "2026-12-30", caller());
         },
         {"school_id=501"}},
        {"/platform/school/schtchlogindaystat",
         [&] { stats->RequestPeriodSummary("2026-12-01", "2026-12-30", caller()); },
         {"school_id=501", "start_date=2026-12-01", "end_date=2026-12-30"}},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        // One success body with empty data serves all cases, because only the posted fields are
        // checked here, not the status of the answer.
        reply(c.path, R"({"result":0,"data":{}})");
        c.send();
        ASSERT_TRUE(answered(++sent)) << c.path;
        EXPECT_EQ(c.fields, formOf(c.path)) << c.path;
    }
    stats->release();
    school->release();
    classInfo->release();
}

// With merge 1 the grades 1 and 2 known from the school info stay and grade 3 joins them; with
// merge 0 only grade 3, which the reply names, is left. The stray 7 in the list is skipped, so
// grade 3 holds two classes.
TEST_F(ClassMgrRequests, AClassListWithoutMergeDropsGradesTheReplyLacks) {
    CClassMgrSchoolInfo* school = CClassMgrSchoolInfo::createRetained();
    school->m_nZoneId = 501;
    reply(
        "/platform/school/getclasslist",
        R"({"result":0,"data":{"classes":[{"zone_id":1,"grade":3,"class_no":1},7,{"zone_id":2,"grade":3}]}})");
    for (int merge : {1, 0}) {
        school->Clear();
        ASSERT_TRUE(school->ParseJson(Json(R"({"grades":{"2":2}})").get()));
        school->RequestClassList(caller(), merge);
        // Turns the flag into the running total: merge 1 is the first round and waits for 1
        // answer, merge 0 the second and waits for 2.
        ASSERT_TRUE(answered(static_cast<size_t>(2 - merge)));
        std::vector<int> codes;
        for (CClassMgrGradeInfo* grade : school->m_grades)
            codes.push_back(grade->m_nCode);
        const std::vector<int> expected = merge ? std::vector<int>{1, 2, 3} : std::vector<int>{3};
        EXPECT_EQ(expected, codes);
        EXPECT_EQ(2u, school->FindGrade(3)->m_classes.size());
        // caller() leaves its value at 0, so the 1 heard in the first round is the merge argument,
        // which this request passes on in place of the caller's value.
        EXPECT_EQ(merge, asker->answers.back().second);
    }
    school->release();
}

TEST_F(ClassMgrRequests, HugeAndBrokenClassListsKeepWhatIsValid) {
    std::string classes;
    // Even numbers go to grade 1 and odd ones to grade 2, 5000 each. A bare string follows each
    // class, so skipping bad elements is tested throughout the list.
    for (int i = 1; i <= 10000; ++i)
        classes += R"({"zone_id":)" + std::to_string(i) + R"(,"grade":)" + std::to_string(i % 2 + 1) +
                   R"(,"class_no":)" + std::to_string(i) + "},\"x\",";
    // The last class has a number too large for 32 bits and a name of one mebibyte. It is kept all
    // the same, which makes 5001 in grade 1, and it ends the array without a trailing comma.
    classes += R"({"zone_id":20001,"grade":1,"class_no":99999999999,"custom_name":")" +
               std::string(1 << 20, 'n') + "\"}";
    reply("/platform/school/getclasslist", R"({"result":0,"data":{"classes":[)" + classes + "]}}");
    CClassMgrSchoolInfo* school = CClassMgrSchoolInfo::createRetained();
    school->RequestClassList(caller(), 0);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(200, asker->answers.back().first);
    ASSERT_EQ(2u, school->m_grades.size());
    EXPECT_EQ(5001u, school->FindGrade(1)->m_classes.size());
    EXPECT_EQ(5000u, school->FindGrade(2)->m_classes.size());
    school->release();
}

// My own entry in the list decides both flags: role 8 sets teach and manage, role 1 only teach,
// and a list without my id clears both.
TEST_F(ClassMgrRequests, TheTeacherListSetsMyFlagsAndTakesAwayARightThatWent) {
    struct Case {
        std::string teachers;
        bool teach;
        bool manage;
    } cases[] = {
        {R"([{"id":1001,"role":8},{"id":5}])", true, true},
        {R"([{"id":1001,"role":1}])", true, false},
        {R"([{"id":5,"role":8}])", false, false},
    };
    CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createRetained();
    size_t answers = 0;
    for (const Case& c : cases) {
        // Set before each reply, so a false afterwards can only come from the list just received.
        classInfo->m_bIManage = true;
        reply("/platform/class/getteacherlist", R"({"result":0,"data":{"teachers":)" + c.teachers + "}}");
        classInfo->RequestTeacherList(caller());
        ASSERT_TRUE(answered(++answers));
        EXPECT_EQ(c.teach, classInfo->m_bITeach) << c.teachers;
        EXPECT_EQ(c.manage, classInfo->m_bIManage) << c.teachers;
        EXPECT_TRUE(classInfo->m_bTeachersLoaded);
    }
    // A failed reply leaves the right as it was.
    reply("/platform/class/getteacherlist", R"({"result":9})");
    // The last case above took the right away, so it is given back here; otherwise there would be
    // nothing for the failed reply to leave alone.
    classInfo->m_bIManage = true;
    classInfo->RequestTeacherList(caller());
    ASSERT_TRUE(answered(++answers));
    EXPECT_TRUE(classInfo->m_bIManage);
    classInfo->release();
}

// The request is sent and the server reports success, but without data there are no results to
// show, so the screen hears 400.
TEST_F(ClassMgrRequests, AnImportWithoutDataFailsWithAnEmptyResultList) {
    CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createRetained();
    reply("/platform/import/importstudentexceltoclass", R"({"result":0})");
    ASSERT_TRUE(classInfo->RequestImportStudents("a.xlsx", caller()));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(400, asker->answers.back().first);
    EXPECT_TRUE(classInfo->m_importResults.empty());
    classInfo->release();
}

// Status 0 is kept and status 1 dropped, so groups 1 and 3 remain and 3 moves up to index 1. The
// count follows the kept groups, not the three in the reply.
TEST_F(ClassMgrRequests, AGroupListKeepsAndCountsOnlyGroupsInUse) {
    CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createRetained();
    reply("/platform/classsquad/getclssquadinfos",
          R"({"result":0,"data":{"squad_infos":[{"squad_id":1,"status":0},{"squad_id":2,"status":1},)"
          R"({"squad_id":3,"status":0,"name":"C"}]}})");
    classInfo->RequestSquadList(caller());
    ASSERT_TRUE(answered(1));
    ASSERT_EQ(2u, classInfo->m_groups.size());
    EXPECT_EQ(3, classInfo->m_groups[1]->m_nGroupId);
    EXPECT_EQ(2, classInfo->m_nGroupCount);
    classInfo->release();
}

// An empty array counts as data here, unlike a missing one, so a period without entries is a
// success.
TEST_F(ClassMgrRequests, StatisticsListsOfEmptyDataAnswer200AndBadCountsShowAsZero) {
    CClassStudentLoginMgr* stats = new CClassStudentLoginMgr();
    reply("/platform/class/clslogindailydays", R"({"result":0,"data":[]})");
    stats->RequestPeriodList(1, "2026-12-01", "2026-12-30", caller());
    ASSERT_TRUE(answered(1));
    // The caller's value is 0, so the 1 heard is not from there; it equals the list type given as
    // the first argument.
    EXPECT_EQ(std::make_pair(200, 1), asker->answers.back());
    EXPECT_TRUE(stats->m_list1.empty());
    reply("/platform/class/todayloginstat",
          R"({"result":0,"data":{"family_cnt":-3,"family_today_login_cnt":2000000000}})");
    stats->RequestDaySummary("2026-12-30", caller());
    ASSERT_TRUE(answered(2));
    // Each count is checked by itself: -3 becomes 0, while the large login count stays even though
    // it exceeds the total.
    EXPECT_EQ(0, stats->m_nTotal);
    EXPECT_EQ(2000000000, stats->m_nLoggedIn);
    // A failed summary keeps the counts.
    reply("/platform/class/todayloginstat", R"({"result":4})");
    stats->RequestDaySummary("2026-12-30", caller());
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(2000000000, stats->m_nLoggedIn);
    stats->release();
}

// Adds a listener on the bus and GET replies. The path is the one the squad list posts to, so a
// reply registered with reply() would not serve these loads.
class ClassGroupCache : public ClassMgrRequests {
protected:
    void serveGroups(const std::string& body, int status = 200) {
        server.on("GET", "/platform/classsquad/getclssquadinfos", vqtest::jsonReply(body, status));
    }
    bool loaded(size_t count) {
        return harness.stepUntil([&] { return events.loads.size() >= count; });
    }
    // Counts requests that reached the server, whereas events.loads counts announcements;
    // comparing both shows whether askers shared one load.
    size_t loads() { return server.requestsTo("/platform/classsquad/getclssquadinfos").size(); }
    // Built before SetUp runs and destroyed before the base fixture's destructor, so it listens
    // for the whole test.
    GroupEvents events;
};

// The first call finds nothing, starts a load and returns null. The second finds that load under
// way and returns null as well, without another request. Once the event has come, the same call
// returns the entry, holding group 4 only, since group 5 has no name.
TEST_F(ClassGroupCache, OneLoadAnswersEveryAskerAndAGroupChangeLoadsAgain) {
    serveGroups(
        R"({"result":0,"data":{"squad_infos":[{"squad_id":4,"name":"A","squad_members":[{"user_id":2}]},)"
        R"({"squad_id":5,"name":"","squad_members":[{"user_id":3}]}]}})");
    EXPECT_EQ(nullptr, CClassTeam::GetOrLoad(601));
    EXPECT_EQ(nullptr, CClassTeam::GetOrLoad(601));
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{kMe, 601}}), events.loads);
    EXPECT_EQ(1u, loads());
    EXPECT_EQ("clsid=601&tchid=1001&detail=1",
              server.requestsTo("/platform/classsquad/getclssquadinfos")[0].query);
    CClassTeam* entry = CClassTeam::GetOrLoad(601);
    ASSERT_NE(nullptr, entry);
    ASSERT_EQ(1u, entry->m_groups.size());
    EXPECT_EQ(4, entry->m_groups[0]->m_nGroupId);

    CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createRetained();
    classInfo->m_nZoneId = 601;
    reply("/platform/classsquad/setsquadname", R"({"result":0})");
    classInfo->RequestRenameSquad(4, "B", caller());
    // Nothing waits for the rename's answer before this line: the cached entry is already out of
    // use when the request call returns, and asking again starts the second load.
    EXPECT_EQ(nullptr, CClassTeam::GetOrLoad(601));
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(2u, loads());
    classInfo->release();
}

// A failure is announced like a success, so a screen waiting for the event is not left hanging,
// and the server's message is shown in a box.
TEST_F(ClassGroupCache, AFailedLoadAnswersWithoutGroupsAndLoadsAgainHalfAMinuteLater) {
    serveGroups(R"({"result":7,"msg":"Groups are resting"})");
    EXPECT_EQ(nullptr, CClassTeam::GetOrLoad(602));
    ASSERT_TRUE(loaded(1));
    // The failure leaves an entry marked as loaded but without groups. Askers get that entry for a
    // while instead of sending a new request each time.
    CClassTeam* entry = CClassTeam::GetOrLoad(602);
    ASSERT_NE(nullptr, entry);
    EXPECT_TRUE(entry->m_bLoaded);
    EXPECT_TRUE(entry->m_groups.empty());
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("Groups are resting", dialogs.boxes[0].title);
    // The clock has not moved since the failure, so this is the last millisecond of the pause and
    // the same entry comes back. One more millisecond reaches the limit: the call returns null and
    // loads again.
    g_steadyMs += CClassTeam::kRetryAfterFailureMs - 1;
    EXPECT_EQ(entry, CClassTeam::GetOrLoad(602));
    g_steadyMs += 1;
    EXPECT_EQ(nullptr, CClassTeam::GetOrLoad(602));
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(2u, loads());
}

}  // namespace
