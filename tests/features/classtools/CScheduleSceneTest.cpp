/*
 * Opens the timetable scene as different users and checks which timetables it offers, which one it
 * starts on and what happens when there are none. Each test calls start(), adds zones and friends
 * to the session, and only then calls open(), because the scene draws its list from the session.
 * The fake server answers with an empty timetable, so the lists under test don't depend on
 * replies. The chosen index lives in the cache file, which carries it from one opened scene to the
 * next.
 */
#include "features/classtools/schedule/CScheduleScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "engine/core/CCScene.h"
#include "features/classtools/schedule/CScheduleInfo.h"
#include "features/classtools/public/CScheduleView.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedSourceResources.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchClearMsg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text "none" is what the last test expects to read in the message box.
constexpr const char* kTexts = R"({"RscStrings":{},"MsgStrings":{"error_noclassschedule":"none"}})";

class ScheduleScreen : public vqtest::SignedInScreenFixture {
protected:
    // Only the reply is set up here; signing in is left to start(), since the user differs from
    // test to test.
    void SetUp() override {
        server.on("POST", "/rest/school/client.ashx",
                  [](const vqtest::RecordedRequest&) { return vqtest::jsonReply(R"({"c":200,"msg":"","v":[]})"); });
    }
    ~ScheduleScreen() override { server.stop(); }
    void start(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
    }
    // Pushes the scene and steps twice so that it is running before the test looks at it. The
    // screen is taken from the scene's user data and belongs to that scene, so tests stop using
    // the pointer once the scene is popped.
    CScheduleScene* open() {
        cocos2d::CCScene* scene = CScheduleScene::scene();
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.steps(2);
        return static_cast<CScheduleScene*>(scene->getUserData());
    }
    // "class:teacher(users)*" for each timetable, * when editable.
    static std::vector<std::string> list(CScheduleScene* screen) {
        // A parent's timetable of class 601 for two children reads "601:0(2001,2002)", and a
        // teacher's editable one reads "601:0*". The brackets are left out when there are no
        // users.
        std::vector<std::string> out;
        for (const CScheduleInfo* info : screen->Schedules()) {
            std::string users;
            for (int id : info->userIds)
                users += (users.empty() ? "" : ",") + std::to_string(id);
            out.push_back(std::to_string(info->classId) + ":" + std::to_string(info->teacherId) +
                          (users.empty() ? "" : "(" + users + ")") + (info->editable ? "*" : ""));
        }
        return out;
    }

    // Declared before the server and the app, so the resources are still in place while those two
    // are destroyed.
    vqtest::ScopedSourceResources resources;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// Roles are 3 for a teacher, 1 for a pupil and 2 for a parent. Teachers and pupils get their
// classes through zones, parents through their children.
struct ListCase {
    const char* name;
    int role;
    std::vector<std::pair<int, int>> classes;  // class zone and edu role
    std::vector<std::pair<int, int>> children;  // child and class
    std::vector<std::string> shown;
};

class ScheduleLists : public ScheduleScreen, public ::testing::WithParamInterface<ListCase> {};

// The timetables a user gets: every class, editable by the 0x20 role; a parent's children of one class share
// one timetable, children of two classes get one each.
TEST_P(ScheduleLists, EachUserGetsTheTimetablesOfTheirClassesAndChildren) {
    const ListCase& c = GetParam();
    start(vqtest::SessionUser{c.role == 3 ? 1001 : c.role == 1 ? 2001 : 3001, c.role, ""});
    for (const auto& [zone, role] : c.classes)
        session.addZone(zone, 201)->m_nEduRole = role;
    // Two children of class 601 share the parent zone 10601, so it is added for the first child
    // and found for the second.
    for (const auto& [child, classId] : c.children) {
        session.addFriend(child, CFriendUserInfo::kRelModeClass)->m_nClassId = classId;
        // The parent's own zone of the class is below it.
        if (!session.FindZone(classId + 10000))
            session.addZone(classId + 10000, 202, classId);
    }
    CScheduleScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(list(screen), c.shown);
    EXPECT_EQ(screen->HasSetupButton(), c.shown.size() > 1) << "one timetable, nothing to switch to";
}

// The role 0x30 contains the 0x20 bit and gives "601:0*", while 0x10 does not and gives "602:0".
// The case name becomes part of the test name, so it must consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Users, ScheduleLists,
    ::testing::Values(ListCase{"teacher", 3, {{601, 0x30}, {602, 0x10}}, {}, {"601:0*", "602:0"}},
                      ListCase{"pupil", 1, {{601, 1}}, {}, {"601:0"}},
                      ListCase{"parentOfTwoInOneClass", 2, {}, {{2001, 601}, {2002, 601}}, {"601:0(2001,2002)"}},
                      ListCase{"parentOfTwoClasses", 2, {}, {{2001, 601}, {2004, 602}}, {"601:0(2001)", "602:0(2004)"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// The last timetable chosen comes back after a restart; a choice beyond the list falls back to the first.
TEST_F(ScheduleScreen, TheLastChoiceIsRestoredAndAChoiceBeyondTheListFallsBack) {
    start(vqtest::SessionUser{1001, 3, ""});
    // The zones are added in this order, so index 0 is class 601 and index 1 is class 602.
    session.addZone(601, 201);
    session.addZone(602, 201);
    CScheduleScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Selecting both switches the view and writes the index to the cache file, without waiting for
    // the scene to close.
    screen->SelectSchedule(1);
    EXPECT_EQ(vqScheduleCacheFile().ReadCurrentIndex(), 1);
    EXPECT_EQ(screen->GetView()->classId, 602);
    harness.director().popScene();
    harness.steps(2);
    // This is a new scene, so it can only know the earlier choice from the file.
    CScheduleScene* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetCurrentSchedule()->classId, 602) << "restored";
    harness.director().popScene();
    harness.steps(2);
    // Written straight to the file, since the list has just two entries; index 7 then falls back
    // to index 0, class 601.
    ASSERT_TRUE(vqScheduleCacheFile().WriteCurrentIndex(7));
    CScheduleScene* third = open();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetCurrentSchedule()->classId, 601) << "beyond the list";
}

TEST_F(ScheduleScreen, NoTimetableSaysSoAndCloses) {
    start(vqtest::SessionUser{2001, 1, ""});
    // Taken before open() pushes the new scene, so the end of the test can tell that the same
    // scene is running again.
    cocos2d::CCScene* below = harness.director().getRunningScene();
    CScheduleScene* screen = open();
    ASSERT_NE(screen, nullptr);
    CTouchClearMsg* message = nullptr;
    cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
    // The message is looked for among the running scene's direct children, and the loop ends at
    // the first match. A node without children may return a null array, hence the check.
    for (unsigned i = 0; children && i < children->count() && !message; ++i)
        message = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i));
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message->GetText(), "none");
    // One tap on the message has to dismiss it and also pop the timetable scene.
    tap(message);
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

}  // namespace
