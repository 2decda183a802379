/*
 * Runs the screens for a pupil's bought courses against a fake HTTP server and checks what they
 * show, what they ask and where they lead. The fixture signs a pupil in and answers the service's
 * paths; a test first sets courses or serviceId, because the handlers build their replies from
 * these fields at each request. It then calls open(), which pushes the screen and steps frames
 * until the expected request is answered, and reads labels, bars and visibility by node name. The
 * server's request log serves both for waiting and for showing that nothing more was asked.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTimeTableScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include "tests/features/foreignteacher/NewsContentParsers.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace {

using Screen = vqForeignTeacherMyCourseScene;

constexpr const char* kTexts = R"({"RscStrings":{"foreign_teacher_lesson_times":"%d lessons",
  "foreign_teacher_time_per":"%d min","foreign_teacher_expires_date":"until %s",
  "foreign_teacher_not_book":"%d left","foreign_teacher_book_duration_total":"%d in all",
  "foreign_teacher_lesson_title":"Lesson %d"}})";

// Gives "(none)" for a null parent or a control that is not a text, so a wrong name cannot pass
// for a label that is empty.
std::string Text(cocos2d::CCNode* parent, const char* name) {
    auto* text = parent ? dynamic_cast<CLCText*>(CLCBase::AsControl(vqtest::FindNamed(parent, name))) : nullptr;
    return text ? text->text : "(none)";
}

// A missing node counts as hidden, so only a true result shows that the name was found.
bool Shown(cocos2d::CCNode* parent, const char* name) {
    cocos2d::CCNode* node = parent ? vqtest::FindNamed(parent, name) : nullptr;
    return node != nullptr && node->isVisible();
}

int Percent(cocos2d::CCNode* parent, const char* name) {
    auto* bar = parent ? dynamic_cast<CLCProgress*>(CLCBase::AsControl(vqtest::FindNamed(parent, name))) : nullptr;
    return bar ? bar->GetPercent() : -1;
}

// A bought course; the service counts the used lessons among the reserved ones.
std::string Course(int orderId, int total, int used, int reserved, const char* expires) {
    // The reserved argument counts only lessons booked but not yet used; the used ones are added
    // for the reply. Course(100, 3, 1, 1, "") thus sends used_lesson 1 and reserved_lesson 2. The
    // id is 71 for every course, so fb_order_id tells them apart.
    return "{\"id\":71,\"fb_order_id\":" + std::to_string(orderId) + ",\"zo_name\":\"Course " +
           std::to_string(orderId) + "\",\"total_lesson\":" + std::to_string(total) +
           ",\"duration\":25,\"used_lesson\":" + std::to_string(used) +
           ",\"reserved_lesson\":" + std::to_string(used + reserved) + ",\"expires_end\":\"" + expires + "\"}";
}

class ForeignTeacherMyCourses : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", "/ftoto/login", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(R"({"code":1000,"data":{"fb_user_id":)" + std::to_string(serviceId) + "}}");
        });
        // The text of courses goes between the brackets as it stands: empty makes an empty list,
        // and a test with several courses puts the commas in itself.
        server.on("GET", "/ftoto/mycourses", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":1,"entries":[)" + courses + "]}}");
        });
        server.on("GET", "/ftoto/courses", vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":0,"entries":[]}})"));
        server.on("GET", "/ftoto/lessons",
                  vqtest::jsonReply(R"({"code":1000,"data":{"entries":[{"id":1,"name":"A"},{"id":2,"name":"B"},)"
                                    R"({"id":3,"name":"C"},{"id":4,"name":"D"},{"id":5,"name":"E"}]}})"));
        server.on("GET", "/ftoto/classes", vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":1,"entries":[]}})"));
        // A fatal failure inside the helper would leave only the helper; the macro makes SetUp
        // return too, before runScene().
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001), kTexts));
        runScene();
    }
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }

    // My courses pushed over the running scene once it has asked the service what it asks.
    Screen* open() {
        // Counted before the push, since the screen may send its request in its first frame; a
        // later count could include it, and the wait would be for one request too many.
        const size_t logins = server.requestsTo("/ftoto/login").size();
        const size_t lists = server.requestsTo("/ftoto/mycourses").size();
        cocos2d::CCDirector::sharedDirector()->pushScene(Screen::scene());
        harness.step();
        Screen* mine = running<Screen>();
        // With the student signed in, the list request comes next. Otherwise the login is awaited,
        // as its reply decides whether a list is asked at all. A null screen takes the second
        // branch and is left to the caller to assert on.
        if (mine && mine->student && mine->student->IsSignedIn())
            waitFor("/ftoto/mycourses", lists + 1);
        else
            waitFor("/ftoto/login", logins + 1);
        return mine;
    }
    // The request answered and its reply read.
    void waitFor(const char* path, size_t count) {
        // The count tells only that the request reached the server, so settle() then waits for the
        // waiting dialog to go and some more frames let the screen take in the reply.
        harness.stepUntil([&] { return server.requestsTo(path).size() >= count; });
        settle();
        harness.steps(3);
    }
    void settle() {
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
    }
    template <class T>
    T* running() {
        return dynamic_cast<T*>(
            vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    }
    // Looked up at each call and not kept, because after a change of screen the same name must
    // find the list of the one now running.
    CLCListView* list() { return dynamic_cast<CLCListView*>(CLCBase::AsControl(named("ListView_11"))); }

    std::mutex mutex;
    int64_t serviceId = 42;
    std::string courses;
    // Declared after the fields its handlers read through this: members are destroyed in reverse
    // order, so the server goes before them.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// Each row shows its lessons, length and expiry, the lessons still to book (none: hidden), bars of the
// used and booked shares truncated to whole percent, and the booking button while lessons are left.
TEST_F(ForeignTeacherMyCourses, ARowShowsWhatIsUsedBookedAndLeft) {
    // In the second case 1 used and 1 booked of 3 leave 3 - 2 = 1 to book; the bars are 100 * 1 /
    // 3 = 33 and 100 * 2 / 3 = 66, cut and not rounded. In the third, 1 + 3 take all 4 lessons, so
    // the booked bar is full and neither the count nor the button shows.
    const struct {
        int total;
        int used;
        int reserved;
        const char* expires;
        const char* expiryText;
        const char* left;
        int usedBar;
        int bookedBar;
        bool bookable;
    } cases[] = {
        {3, 1, 0, "2027-07-01 00:00:00", "until 2027-07-01", "2 left", 33, 33, true},
        {3, 1, 1, "", "until ", "1 left", 33, 66, true},
        {4, 1, 3, "", "until ", nullptr, 25, 100, false},
        {10, 10, 0, "", "until ", nullptr, 100, 100, false},
        {7, 0, 0, "", "until ", "7 left", 0, 0, true},
    };
    std::string entries;
    for (size_t i = 0; i < std::size(cases); ++i)
        entries += (i ? "," : "") + Course(static_cast<int>(100 + i), cases[i].total, cases[i].used,
                                           cases[i].reserved, cases[i].expires);
    courses = entries;
    ASSERT_NE(open(), nullptr);
    CLCListView* rows = list();
    ASSERT_EQ(rows->GetCellCount(), static_cast<int>(std::size(cases)));
    EXPECT_FALSE(Shown(named("root"), "Panel_5"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        rows->listView->EnsureIndexVisible(static_cast<int>(i));
        harness.step();
        cocos2d::CCNode* row = rows->GetItemAt(static_cast<int>(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row, "Label_23_0"), std::to_string(c.total) + " lessons");
        EXPECT_EQ(Text(row, "Label_23_0_1"), "25 min");
        // Only the date part of the expiry appears; an empty expiry leaves the bare "until " here,
        // whereas the detail screen shows no text.
        EXPECT_EQ(Text(row, "Label_23_0_2"), c.expiryText);
        EXPECT_EQ(Shown(row, "Label_23_1"), c.left != nullptr);
        if (c.left) {
            EXPECT_EQ(Text(row, "Label_23_1"), c.left);
        }
        EXPECT_EQ(Percent(row, "ProgressBar_46"), c.usedBar);
        EXPECT_EQ(Percent(row, "ProgressBar_47"), c.bookedBar);
        EXPECT_EQ(Shown(row, "Button_51"), c.bookable);
    }

    rows->listView->EnsureIndexVisible(0);
    harness.step();
    click(CLCBase::AsControl(vqtest::FindNamed(rows->GetItemAt(0), "Button_51")));
    harness.step();
    auto* booking = running<vqForeignTeacherBookScene>();
    ASSERT_NE(booking, nullptr);
    EXPECT_EQ(booking->course->fb_order_id, 100);
}

// Every entry signs in when needed and lists from page 1 again; without a sign-in nothing is asked and
// the empty panel stays.
TEST_F(ForeignTeacherMyCourses, EveryEntryListsFromTheFirstPage) {
    courses = Course(100, 3, 0, 0, "");
    Screen* mine = open();
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(list()->GetCellCount(), 1);
    // An empty scene covers my courses, so popping it makes the same screen enter a second time
    // without being built anew.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    courses = Course(100, 3, 0, 0, "") + "," + Course(101, 3, 0, 0, "");
    cocos2d::CCDirector::sharedDirector()->popScene();
    waitFor("/ftoto/mycourses", 2);
    EXPECT_EQ(list()->GetCellCount(), 2) << "listed again, not appended";
    EXPECT_EQ(server.requestsTo("/ftoto/login").size(), 1u) << "signed in once";
    const auto asked = server.requestsTo("/ftoto/mycourses");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].queryValue("page"), "1");

    // Drops this screen, so the next open() builds a new one that has to sign in again, now with 0
    // as the id in the reply.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    serviceId = 0;
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(server.requestsTo("/ftoto/mycourses").size(), 2u) << "not signed in: nothing asked";
    EXPECT_TRUE(Shown(named("root"), "Panel_5"));
    EXPECT_FALSE(list()->isVisible());
}

// The empty panel's button shows the catalogue in the place of my courses and of the app's screen that
// opened it; a screen that is not the app's (the client's home) stays below.
TEST_F(ForeignTeacherMyCourses, TheEmptyPanelLeadsToTheCatalogueWithoutLeavingTheClientsHome) {
    const int home = harness.director().getSceneStackCount();
    // Before the press the stack stands at home + 2 with the timetable and at home + 1 without it;
    // both passes end at home + 1 with the catalogue on top. The closing pop returns to home,
    // which the next pass counts from.
    for (bool fromTimetable : {true, false}) {
        SCOPED_TRACE(fromTimetable);
        if (fromTimetable) {
            cocos2d::CCDirector::sharedDirector()->pushScene(vqForeignTeacherTimeTableScene::scene());
            settle();
        }
        ASSERT_NE(open(), nullptr);
        EXPECT_TRUE(Shown(named("root"), "Panel_5"));
        click(CLCBase::AsControl(named("Button_8")));
        harness.step();
        ASSERT_NE(running<vqForeignTeacherCourseListScene>(), nullptr);
        EXPECT_EQ(harness.director().getSceneStackCount(), home + 1);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// A course's detail: the used share with one decimal and its rings whole, booked and used; no article to
// ask without its id; the lessons on the second tab, every other row striped from the first; the tab
// already chosen changes nothing.
TEST_F(ForeignTeacherMyCourses, TheDetailShowsTheRingsTheShareAndTheLessons) {
    ftest::NewsContentParsers parsers;
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
    courses = Course(100, 3, 1, 1, "");
    ASSERT_NE(open(), nullptr);
    harness.stepUntil([&] { return list()->GetCellCount() == 1; });
    tap(list()->GetItemAt(0));
    harness.step();
    auto* detail = running<vqForeignTeacherMyCourseDetailScene>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Text(named("root"), "Label_13_0"), "33.3%");
    EXPECT_EQ(Text(named("root"), "Label_23_0"), "3 in all");
    EXPECT_EQ(Text(named("root"), "Label_23_0_2"), "") << "no expiry";
    // The order is full, booked, used: 2 of 3 lessons, the used one included, make 66.67 and 1 of
    // 3 makes 33.33. The rings keep the fraction that the bars in the list cut off.
    ASSERT_EQ(detail->ringPercents.size(), 3u);
    EXPECT_FLOAT_EQ(detail->ringPercents[0], 100.0f);
    EXPECT_NEAR(detail->ringPercents[1], 66.67f, 0.01f);
    EXPECT_NEAR(detail->ringPercents[2], 33.33f, 0.01f);
    EXPECT_TRUE(parsers.made.empty()) << "no article without its id";

    const size_t lessonsAsked = server.requestsTo("/ftoto/lessons").size();
    tap("CheckBox_21");
    EXPECT_EQ(server.requestsTo("/ftoto/lessons").size(), lessonsAsked) << "the chosen tab changes nothing";
    tap("CheckBox_21_0");
    harness.stepUntil([&] { return list()->GetCellCount() == 5 && !dialogs.waitingShown; });
    harness.steps(2);
    CLCListView* lessons = list();
    ASSERT_EQ(lessons->GetCellCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        lessons->listView->EnsureIndexVisible(i);
        harness.step();
        cocos2d::CCNode* row = lessons->GetItemAt(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row, "Label_19_0"), "Lesson " + std::to_string(i + 1));
        EXPECT_EQ(Shown(row, "Panel_167"), i % 2 == 0);
    }
}

}  // namespace
