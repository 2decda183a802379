/*
 * Runs the homework home scene against a scripted session and checks what it shows and which
 * requests it sends. Tests call start() to log a user in, add zones and friends to the session,
 * and then call open(), because the scene's mode and children follow from what the session holds.
 * The fixture's screens record the teacher panels and what they are told, while the harness
 * advances frames so that replies, scene changes and timers take effect. The last tests swap the
 * resource folder to follow the loading of two cached layouts.
 */
#include "tests/features/homework/student/HomeworkHomeFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "engine/core/CCFileUtils.h"
#include "features/homework/student/vqHWLayoutCache.h"
#include "runtime/vqGlobalParams.h"

#include <filesystem>
#include <fstream>

using hwtest::HomeworkHomeFixture;
using vqtest::SessionUser;

namespace {

constexpr int kSchool = 501;

struct Child {
    int uid;
    int classId;
};

// One session and the home expected from it. A child is expected in shownUids only when its class
// is also in parentsGroups. countsRequests is an exact number, so a surplus request fails the case
// too.
struct ViewerCase {
    const char* name;
    SessionUser user;
    std::vector<int> classes;        // the user's class zones (of the school)
    std::vector<Child> children;     // friends of relation 201
    std::vector<int> parentsGroups;  // classes the user has a parents' group (form 302) of
    bool handsInChild;
    int mode;  // 0: no home
    std::vector<int> shownUids;
    bool teacherPanel;
    size_t countsRequests;
};

class HomeworkHomeViewer : public HomeworkHomeFixture, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(HomeworkHomeViewer, PicksModePanelAndChildren) {
    const ViewerCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.user));
    for (int classId : c.classes)
        session.addZone(classId, 201, kSchool)->m_nSchoolId = kSchool;
    // The group's own id is offset from the class id, so class 601 gets zone 900601 and cannot
    // collide with the class zone 601. The class is passed as the third argument, which ties the
    // group to it.
    for (int classId : c.parentsGroups)
        session.addZone(900000 + classId, 302, classId)->m_nSchoolId = kSchool;
    for (const Child& child : c.children)
        session.addFriend(child.uid, CFriendUserInfo::kRelModeClass)->m_nClassId = child.classId;
    // Uid 2030 is not among the friends of any case, so a shown list of {2030} can only come from
    // the student handed in, not from the session.
    vqStudentInfo* given = vqStudentInfo::create();
    given->uid = 2030;
    given->classId = 602;
    given->schoolId = kSchool;
    vqHomeworkScene* home = open(c.handsInChild ? given : nullptr);
    // With no home expected, the test must end here, since everything below dereferences it.
    if (c.mode == 0) {
        EXPECT_EQ(home, nullptr);
        return;
    }
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->GetMode(), c.mode);
    std::vector<int> shown;
    for (unsigned i = 0; i < home->GetChildren()->count(); ++i)
        shown.push_back(static_cast<vqStudentInfo*>(home->GetChildren()->objectAtIndex(i))->uid);
    // Compares whole vectors, so order and duplicates count as well as membership.
    EXPECT_EQ(shown, c.shownUids);
    for (unsigned i = 0; i < home->GetChildren()->count(); ++i)
        EXPECT_EQ(static_cast<vqStudentInfo*>(home->GetChildren()->objectAtIndex(i))->schoolId, kSchool);
    EXPECT_EQ(screens.teacherPanels.size(), c.teacherPanel ? 1u : 0u);
    EXPECT_EQ(studentView(home) != nullptr, !c.teacherPanel);
    if (c.countsRequests > 0) {
        EXPECT_TRUE(waitForRequests(hwtest::kCountsPath, c.countsRequests));
    }
    // The wait above can end as soon as the expected requests are in. These extra frames give a
    // surplus one time to appear, and for cases expecting zero they are the only chance for a
    // wrong request to show.
    harness.steps(3);
    EXPECT_EQ(requestsTo(hwtest::kCountsPath).size(), c.countsRequests);
}

// The parent case has children in classes 601, 602 and 699 but groups only for 601 and 602, so
// 2099 is left out, and one request serves both remaining children. A teacher alone gives mode 4,
// and one with a child gives 6 and keeps the teacher panel. A handed-in child turns the parent's
// mode 2 into 1, with no counts request.
INSTANTIATE_TEST_SUITE_P(
    WhoIsLooking, HomeworkHomeViewer,
    ::testing::Values(
        ViewerCase{"PupilWithClass", SessionUser::pupil(2001), {601}, {}, {}, false, 1, {2001}, false, 0},
        ViewerCase{"PupilWithoutClass", SessionUser::pupil(2001), {}, {}, {}, false, 1, {}, false, 0},
        ViewerCase{"ParentSeesChildrenWithParentsGroup",
                   SessionUser::parent(3001),
                   {},
                   {{2001, 601}, {2016, 602}, {2099, 699}},
                   {601, 602},
                   false,
                   2,
                   {2001, 2016},
                   false,
                   1},
        ViewerCase{"Teacher", SessionUser::teacher(1001), {601}, {}, {}, false, 4, {}, true, 0},
        ViewerCase{"TeacherWithChild",
                   SessionUser::teacher(1001),
                   {601},
                   {{2001, 601}},
                   {601},
                   false,
                   6,
                   {2001},
                   true,
                   1},
        ViewerCase{
            "ChildHandedIn", SessionUser::parent(3001), {}, {{2001, 601}}, {601}, true, 1, {2030}, false, 0},
        ViewerCase{"Nobody", SessionUser{}, {}, {}, {}, false, 0, {}, false, 0}),
    [](const ::testing::TestParamInfo<ViewerCase>& info) { return std::string(info.param.name); });

class HomeworkHome : public HomeworkHomeFixture {
protected:
    // A teacher with two children of one school: the recording panel hears of the counts.
    void startTeacherWithTwoChildren() {
        start(SessionUser::teacher(1001));
        // Both groups are needed: a child whose class has no parents' group is not listed by the
        // scene.
        for (int classId : {601, 602})
            session.addZone(900000 + classId, 302, classId)->m_nSchoolId = kSchool;
        session.addFriend(2001, CFriendUserInfo::kRelModeClass)->m_nClassId = 601;
        session.addFriend(2016, CFriendUserInfo::kRelModeClass)->m_nClassId = 602;
    }
    vqHomeworkScene* openTeacherWithTwoChildren() {
        startTeacherWithTwoChildren();
        return open();
    }
};

TEST_F(HomeworkHome, SpecialSchoolAndUserReplaceTheGivenOnes) {
    ASSERT_NO_FATAL_FAILURE(start(SessionUser::teacher(1001)));
    // The parameters have to be in place before open(), which is given 5 and 6; the panel must
    // receive 777 and 888 instead.
    SetGlobalParam("special_school_id", GlobalParamInt(777));
    SetGlobalParam("special_user_id", GlobalParamInt(888));
    vqHomeworkScene* home = open(nullptr, 5, 6);
    // Removed before the first assertion, because a failing ASSERT leaves the test at once and the
    // global values would leak into later tests.
    RemoveGlobalParam("special_school_id");
    RemoveGlobalParam("special_user_id");
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(screens.teacherPanels.size(), 1u);
    EXPECT_EQ(screens.teacherPanels[0], (std::vector<int>{0, 777, 888}));
}

TEST_F(HomeworkHome, CountsReachThePanelOncePerKnownChild) {
    // Two entries are noise: 7 is not an object, and 9999 is not one of the children. The count of
    // 0 for 2016 is a real answer, so the panel must still be told of that child.
    countsReply = R"({"result":0,"data":[{"uid":2001,"hw_count":3},7,{"uid":9999,"hw_count":5},)"
                  R"({"uid":2016,"hw_count":0}]})";
    vqHomeworkScene* home = openTeacherWithTwoChildren();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screens.lastPanel->told.size() >= 2; }));
    // Leaves room for a third notice, which would break the exact comparison of told below.
    harness.steps(3);
    EXPECT_EQ(requestsTo(hwtest::kCountsPath).size(), 1u);
    EXPECT_EQ(screens.lastPanel->told, (std::vector<int>{2001, 2016}));
    EXPECT_EQ(static_cast<vqStudentInfo*>(home->GetChildren()->objectAtIndex(0))->hwCount, 3);
}

TEST_F(HomeworkHome, AFailedCountsReplyKeepsTheCounts) {
    countsReply = R"({"result":5,"msg":"Not now"})";
    vqHomeworkScene* home = openTeacherWithTwoChildren();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitForRequests(hwtest::kCountsPath, 1));
    // The dialog box shows that the failed reply has been handled. Without this wait, told could
    // be empty merely because nothing had arrived yet.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_TRUE(screens.lastPanel->told.empty());
}

TEST_F(HomeworkHome, PanelEventsCountAgainAndClose) {
    ASSERT_NO_FATAL_FAILURE(startTeacherWithTwoChildren());
    // Taken before open(), while the earlier scene is still running, so that closing can be
    // checked to return to this very scene.
    cocos2d::CCScene* below = harness.director().getRunningScene();
    vqHomeworkScene* home = open();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitForRequests(hwtest::kCountsPath, 1));
    // Opening made the first request; the fired event and the panel's Recount() each add one,
    // which gives the 3 awaited below.
    EXPECT_TRUE(home->GetPanel()->event.Fire(vqHWHomePanel::kEventRecount, nullptr, nullptr));
    screens.lastPanel->Recount();
    EXPECT_TRUE(waitForRequests(hwtest::kCountsPath, 3));
    // An event id the scene does not know must be reported as not handled.
    EXPECT_FALSE(home->OnPanelEvent(1234, nullptr, nullptr, nullptr));
    EXPECT_TRUE(home->OnPanelEvent(vqHWHomePanel::kEventClose, nullptr, nullptr, nullptr));
    // The director changes scenes between frames, so the running scene is compared only after a
    // step.
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// The two layouts the teacher panels clone from, as files of a resource folder made by the test.
class LayoutPreload : public HomeworkHomeFixture {
protected:
    // The layouts are not there yet: the resources are an empty folder.
    void emptyResources() {
        folder = harness.home().dataRoot().parent_path() / "res";
        std::filesystem::create_directories(folder / "ui/NewHomeWork");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(folder.string() + "/");
    }
    // Sets up the folder itself, so it works alone or after emptyResources(); creating directories
    // that already exist does no harm.
    void writeLayouts() {
        emptyResources();
        for (const char* name : {"zy_zuoye.json", "zy_xiangqing.json"}) {
            // The stream is a temporary, so each file is flushed and closed at the end of its
            // statement, before the scene can try to read it.
            std::ofstream(folder / "ui/NewHomeWork" / name)
                << R"({"version":1,"designSize":[1080,1920],"root":{"kind":"Layout","name":"root","size":[1080,1920]}})";
        }
    }
    std::filesystem::path folder;
};

TEST_F(LayoutPreload, TeachersLoadTheEditorThenTheDetailEveryFifthOfASecond) {
    ASSERT_NO_FATAL_FAILURE(start(SessionUser::teacher(1001)));
    ASSERT_NE(open(), nullptr);
    emptyResources();
    // Not there yet: the editor's layout is tried again and again, the detail's not before it.
    harness.advance(1.0f);
    EXPECT_FALSE(HasCachedLayoutWidget(kHWEditorLayout));
    EXPECT_FALSE(HasCachedLayoutWidget(kHWDetailLayout));
    writeLayouts();
    // Slightly more than one period of 0.2 seconds, enough for one load: the editor arrives now
    // and the detail only with the next advance.
    harness.advance(0.21f);
    ASSERT_TRUE(HasCachedLayoutWidget(kHWEditorLayout));
    EXPECT_FALSE(HasCachedLayoutWidget(kHWDetailLayout));
    cocos2d::ui::Widget* editor = GetCachedLayoutWidget(kHWEditorLayout);
    harness.advance(0.21f);
    EXPECT_TRUE(HasCachedLayoutWidget(kHWDetailLayout));
    // Another second covers about five periods. The same pointer afterwards shows that the cached
    // editor was not loaded again and replaced.
    harness.advance(1.0f);
    EXPECT_EQ(GetCachedLayoutWidget(kHWEditorLayout), editor);
}

TEST_F(LayoutPreload, PupilsLoadNothingAhead) {
    ASSERT_NO_FATAL_FAILURE(start(SessionUser::pupil(2001)));
    ASSERT_NE(open(), nullptr);
    // The files do exist here, so an empty cache comes from the pupil's role and not from missing
    // layouts.
    writeLayouts();
    harness.advance(1.0f);
    EXPECT_FALSE(HasCachedLayoutWidget(kHWEditorLayout));
}

}  // namespace
