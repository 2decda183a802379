/*
 * Runs the timetable screen under a fake clock and scripted replies: its month grid, its agenda of
 * classes, paging in both directions and the panel of the next class. Class replies are looked up
 * by direction, day and page; a test fills them in with page() before it opens the screen or
 * chooses a day, and whatever it left out is answered as an empty page. Opening the screen, or
 * choosing a day, sends two class requests, one for the later classes and one for the earlier
 * ones. Their replies come in any order, so the agenda is turned into one line of text and waited
 * for until it reads as expected.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherClassDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTimeTableScene.h"

#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace {

using Screen = vqForeignTeacherTimeTableScene;

// The countdown pattern takes four numbers, of which the last two are minutes and seconds: 301
// seconds left read "0 0 5 1".
constexpr const char* kTexts = R"({"RscStrings":{"foreign_teacher_class_month":"Month %d",
  "foreign_teacher_class_month_with_year":"%d-%02d","foreign_teacher_class_month_title":"%d %s",
  "foreign_teacher_class_status_1":"Booked","foreign_teacher_class_status_2":"Held",
  "foreign_teacher_class_cutdown_time":"%d %d %d %d","foreign_teacher_class_start":"Go",
  "foreign_teacher_no_course_buy":"Buy one","foreign_teacher_no_course_book":"Book one"}})";

// The layout's palette of the grid: normal, booked, outside the month.
constexpr cocos2d::ccColor3B kNormal{40, 40, 40};
constexpr cocos2d::ccColor3B kBooked{230, 90, 40};
constexpr cocos2d::ccColor3B kOutside{190, 190, 190};

// The clock is a plain function, so its value has to live outside the fixture. Tests move time by
// assigning it, and SetUp sets it again so that no test starts at another one's time.
int64_t gNow = 0;
int64_t FakeNow() { return gNow; }

// A class of course 71 with teacher Ann, 25 minutes from "yyyy-mm-dd hh:mm".
std::string ClassJson(int id, const std::string& start, int attendance = 1) {
    // Minutes past 59 carry into the hour: 09:45 gives 70, so the end is 10:10. The date does not
    // carry, so a start has to lie before 23:35. The end hour has no leading zero: a class at
    // 09:00 is sent with the end 9:25:00, which its row shows as 09:25.
    const int minute = std::stoi(start.substr(14, 2)) + 25;
    const std::string end = start.substr(0, 11) + std::to_string(std::stoi(start.substr(11, 2)) + minute / 60) +
                            ":" + (minute % 60 < 10 ? "0" : "") + std::to_string(minute % 60);
    return "{\"id\":" + std::to_string(id) + ",\"start_time\":\"" + start + ":00\",\"end_time\":\"" + end +
           ":00\",\"attendance\":" + std::to_string(attendance) +
           ",\"course\":{\"id\":71,\"zo_name\":\"Speaking\"},\"teacher\":{\"id\":5,\"nickname\":\"Ann\"}}";
}

// Page(2) alone describes a page without classes that still reports two pages, while Page(0) says
// there are none at all.
std::string Page(int pageCount, const std::string& entries = "") {
    return R"({"code":1000,"data":{"pageCount":)" + std::to_string(pageCount) + R"(,"entries":[)" + entries + "]}}";
}

bool SameColor(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string Text(cocos2d::CCNode* parent, const char* name) {
    // Reads a text control or a button's title, whichever the name belongs to; a missing parent or
    // node, or any other control, gives "(none)".
    CLCBase* control = parent ? CLCBase::AsControl(vqtest::FindNamed(parent, name)) : nullptr;
    if (auto* text = dynamic_cast<CLCText*>(control))
        return text->text;
    if (auto* button = dynamic_cast<CLCButton*>(control))
        return button->title;
    return "(none)";
}

bool Shown(cocos2d::CCNode* parent, const char* name) {
    // A missing parent or node counts as not shown.
    cocos2d::CCNode* node = parent ? vqtest::FindNamed(parent, name) : nullptr;
    return node != nullptr && node->isVisible();
}

class ForeignTeacherTimeTable : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        gNow = vq_parse_date_time("2024-03-05 08:00:00");
        // The id is read when the request comes, not when the reply is scripted, so a test can
        // change it between two openings. An id of 0 stands for a student without one.
        server.on("GET", "/ftoto/login", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(pagesMutex);
            return vqtest::jsonReply(R"({"code":1000,"data":{"fb_user_id":)" + std::to_string(serviceId) + "}}");
        });
        server.on("GET", "/ftoto/mycourses", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(pagesMutex);
            return vqtest::jsonReply(Page(1, courses));
        });
        server.on("GET", "/ftoto/classes", [this](const vqtest::RecordedRequest& request) {
            // A request with a start_time asks for later classes; otherwise its end_time bounds
            // the earlier ones. The key then reads like "later 2024-03-05 00:00:00 1", the last
            // number being the page.
            const bool later = !request.queryValue("start_time").empty();
            const std::string key = (later ? "later " + request.queryValue("start_time")
                                           : "earlier " + request.queryValue("end_time")) +
                                    " " + request.queryValue("page");
            std::lock_guard<std::mutex> lock(pagesMutex);
            auto found = pages.find(key);
            // A page no test has filled in is answered with no classes and a page count of 0, so a
            // test scripts just the pages it cares about.
            vqtest::CannedReply reply = vqtest::jsonReply(found != pages.end() ? found->second : Page(0));
            // A held reply stays back until server.release(), which lets a test act while the
            // request is still out.
            reply.holdUntilReleased = held.count(key) != 0;
            return reply;
        });
        server.on("GET", "/ftoto/lessons",
                  vqtest::jsonReply(R"({"result":0,"data":{"entries":[{"id":301,"name":"Greetings"},)"
                                    R"({"id":302,"name":"Numbers"},{"id":303,"name":"Colours"}]}})"));
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001), kTexts));
        runScene();
    }
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }

    // The reply to the classes page: "later"/"earlier", the day's time text, the page.
    void page(const std::string& side, const std::string& day, int number, const std::string& body,
              bool hold = false) {
        // Has to spell the key exactly as the classes handler does, midnight included, or the
        // reply would not be found. A second call for the same page replaces its body, but a page
        // once held stays held.
        const std::string key = side + " " + day + " 00:00:00 " + std::to_string(number);
        std::lock_guard<std::mutex> lock(pagesMutex);
        pages[key] = body;
        if (hold)
            held.insert(key);
    }
    size_t classRequests() const { return server.requestsTo("/ftoto/classes").size(); }
    // The timetable as the tab bar opens it, once its replies are in.
    Screen* open(size_t requests = 2) {
        // Two requests are the usual number, one for each direction.
        cocos2d::CCScene* scene = Screen::scene();
        auto* screen = dynamic_cast<Screen*>(vqForeignTeacherBaseScene::ScreenOf(scene));
        if (screen == nullptr)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        settle(requests);
        return screen;
    }
    void settle(size_t requests) {
        // The count runs from the start of the test, so callers pass a running total: the number
        // asked before plus the new ones.
        EXPECT_TRUE(harness.stepUntil([&] { return classRequests() >= requests && !dialogs.waitingShown; }));
        harness.step();
    }
    // The agenda once it reads as expected (replies of a load come in any order), printed when it never does.
    void expectAgenda(const std::string& expected) {
        harness.stepUntil([&] { return agenda() == expected && !dialogs.waitingShown; });
        EXPECT_EQ(agenda(), expected);
    }
    // The query value of the last classes request that has it.
    std::string lastQueryValue(const char* name) const {
        // A request carries either start_time or end_time, and the newest may belong to the other
        // direction, so the search goes backwards to the first one that has the value.
        const auto sent = server.requestsTo("/ftoto/classes");
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (!it->queryValue(name).empty())
                return it->queryValue(name);
        }
        return "";
    }
    CLCListView* list(const char* name) { return dynamic_cast<CLCListView*>(CLCBase::AsControl(named(name))); }
    // The agenda as "M<month>" headers and "<date>:<class id>" rows (date 0 on a day's later classes).
    std::string agenda() {
        // A header's value holds the date as yyyymmdd: 20240305 / 100 is 202403, and % 100 leaves
        // 3, written "M3". Without the list the text is empty, and a cell of an unexpected type
        // shows as "?".
        CLCListView* view = list("ListView_11");
        std::string out;
        for (int i = 0; view != nullptr && i < view->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<Screen::Cell*>(view->GetCellAt(i));
            if (!out.empty())
                out += " ";
            if (cell == nullptr)
                out += "?";
            else if (cell->kind == Screen::kMonthHeader)
                out += "M" + std::to_string(cell->value / 100 % 100);
            else if (cell->kind == Screen::kClassRow)
                out += std::to_string(cell->value) + ":" + std::to_string(cell->classInfo()->id);
            else if (cell->kind == Screen::kNoClass)
                out += "none";
        }
        return out;
    }
    // The agenda row of the class.
    cocos2d::CCNode* rowOf(int64_t classId) {
        CLCListView* view = list("ListView_11");
        for (int i = 0; view != nullptr && i < view->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<Screen::Cell*>(view->GetCellAt(i));
            if (cell && cell->kind == Screen::kClassRow && cell->classInfo()->id == classId)
                return view->GetItemAt(i);
        }
        return nullptr;
    }
    // The week row of the open grid.
    cocos2d::CCNode* week(int index) { return list("ListView_34")->GetItemAt(2 + index); }
    CLCButton* day(int weekIndex, int column) {
        // The buttons are numbered through the week: Button_38 is Sunday, column 0, and Button_44
        // is Saturday, column 6.
        const std::string name = "Button_" + std::to_string(38 + column);
        return dynamic_cast<CLCButton*>(CLCBase::AsControl(vqtest::FindNamed(week(weekIndex), name.c_str())));
    }
    // The button toggles the grid, so calling this on an open grid closes it.
    void openGrid() {
        click(CLCBase::AsControl(named("Button_27")));
        harness.step();
    }
    // A tap on the node and time for it to land.
    void tapAndWait(cocos2d::CCNode* node) {
        // Waits a fixed two seconds and not for a condition, because one caller checks that the
        // tap changes nothing.
        tap(node);
        for (int i = 0; i < 4; ++i)
            harness.step(0.5f);
    }

    int64_t serviceId = 42;
    std::string courses = R"({"id":71,"zo_name":"Speaking"})";
    // Guards serviceId, courses, pages and held, which the server's handlers read and the tests
    // change. All of them are declared before server, so they are destroyed after it.
    std::mutex pagesMutex;
    std::map<std::string, std::string> pages;
    std::set<std::string> held;
    vqtest::PinnedLocalTime pinned{FakeNow};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// Six week rows from the Sunday of the week holding the month's first day, so a month starting on a
// Sunday starts with the 1st, and 42 days in all.
TEST_F(ForeignTeacherTimeTable, TheGridCoversSixWeeksFromTheSundayOfTheMonthsFirstWeek) {
    // 1 March 2024 is a Friday, so its week starts on Sunday 25 February, and 41 days later is 6
    // April. 1 September 2024 is itself a Sunday, so the grid starts with it and ends on 12
    // October. The third case stands half an hour before the end of June, which still has to give
    // June's grid, from 26 May to 6 July.
    const struct {
        const char* now;
        const char* firstDay;
        const char* lastDay;
        const char* title;
    } cases[] = {
        {"2024-03-05 08:00:00", "25", "6", "2024 03"},
        {"2024-09-10 08:00:00", "1", "12", "2024 09"},
        {"2024-06-30 23:30:00", "26", "6", "2024 06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        gNow = vq_parse_date_time(c.now);
        ASSERT_NE(open(), nullptr);
        openGrid();
        ASSERT_NE(week(5), nullptr);
        EXPECT_EQ(day(0, 0)->title, c.firstDay);
        EXPECT_EQ(day(5, 6)->title, c.lastDay);
        EXPECT_EQ(Text(list("ListView_34")->GetItemAt(0), "Label_84"), c.title);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// A day with a booked class (attendance 1 or 6) is coloured as booked, also outside the month; today keeps
// its marker when another day is chosen, which gets the selected-day marker and reloads the agenda from
// that day. The month arrows move the grid and the title without touching the agenda.
TEST_F(ForeignTeacherTimeTable, TheGridColoursBookedDaysAndMarksTodayAndTheChosenDay) {
    // The three classes have attendance 6, 1 and 2, so 26 February and 12 March are to be coloured
    // as booked while 13 March stays normal although it has a class.
    page("later", "2024-03-05", 1,
         Page(1, ClassJson(1, "2024-02-26 09:00", 6) + "," + ClassJson(2, "2024-03-12 09:00") + "," +
                     ClassJson(3, "2024-03-13 09:00", 2)));
    ASSERT_NE(open(), nullptr);
    expectAgenda("M2 20240226:1 M3 20240312:2 20240313:3");
    openGrid();
    ASSERT_NE(week(2), nullptr);
    // Row 0 starts on 25 February, so row 1 starts on 3 March and its column 2 is the 5th. The
    // 26th lies outside March but is booked, and the booked colour wins.
    const struct {
        int week;
        int column;
        const char* title;
        cocos2d::ccColor3B color;
    } days[] = {
        {0, 0, "25", kOutside}, {0, 1, "26", kBooked}, {1, 2, "5", kNormal},
        {2, 2, "12", kBooked},  {2, 3, "13", kNormal}, {5, 6, "6", kOutside},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.title);
        EXPECT_EQ(day(d.week, d.column)->title, d.title);
        EXPECT_TRUE(SameColor(day(d.week, d.column)->textColor, d.color));
    }
    for (int row = 0; row < 6; ++row) {
        // Today, 5 March, is in row 1, so the today marker shows there alone; the marker of the
        // chosen day shows in no row before a day is clicked.
        EXPECT_EQ(Shown(week(row), "Image_22"), row == 1) << row;
        EXPECT_FALSE(Shown(week(row), "Image_22_0")) << row;
    }

    // Scripted before the click, because the click sends the requests at once.
    page("later", "2024-03-14", 1, Page(1, ClassJson(4, "2024-03-14 10:00")));
    const size_t before = classRequests();
    click(day(2, 4));
    settle(before + 2);
    expectAgenda("M3 20240314:4");
    // Both directions meet at midnight of the chosen day: later classes start there and earlier
    // ones end there.
    EXPECT_EQ(lastQueryValue("start_time"), "2024-03-14 00:00:00");
    EXPECT_EQ(lastQueryValue("end_time"), "2024-03-14 00:00:00");
    EXPECT_TRUE(Shown(week(1), "Image_22")) << "today keeps its marker";
    EXPECT_TRUE(Shown(week(2), "Image_22_0"));
    // Positions are left edges here, so the centres are compared, which allows the marker and the
    // day button to differ in width.
    CLCBase* selected = CLCBase::AsControl(vqtest::FindNamed(week(2), "Image_22_0"));
    EXPECT_FLOAT_EQ(selected->getPositionX() + selected->getContentSize().width / 2,
                    day(2, 4)->getPositionX() + day(2, 4)->getContentSize().width / 2);

    // Open, the grid sits between the month header and the agenda; closed, its days take no taps.
    CLCListView* agendaList = list("ListView_11");
    // Y grows upwards, so the agenda's top edge, its position plus its height, may not pass the
    // grid's lower edge; one unit is left for rounding.
    EXPECT_LE(agendaList->getPositionY() + agendaList->GetViewSize().height, list("ListView_34")->getPositionY() + 1);
    EXPECT_GT(agendaList->GetViewSize().height, 0);
    openGrid();
    EXPECT_FALSE(list("ListView_34")->isVisible());
    // The reply for the 12th is in place before the tap on the closed grid. Had the hidden day
    // answered, the agenda would have changed to class 2, so the unchanged text means something.
    page("later", "2024-03-12", 1, Page(1, ClassJson(2, "2024-03-12 09:00")));
    tapAndWait(day(2, 2));
    EXPECT_EQ(agenda(), "M3 20240314:4") << "a hidden day is no button";
    openGrid();
    ASSERT_TRUE(list("ListView_34")->isVisible());
    tapAndWait(day(2, 2));
    expectAgenda("M3 20240312:2");

    const size_t asked = classRequests();
    // Button_31_0 in the grid's first item moves one month on. April 2024 begins on a Monday, so
    // its grid opens with Sunday 31 March.
    click(dynamic_cast<CLCButton*>(CLCBase::AsControl(vqtest::FindNamed(list("ListView_34")->GetItemAt(0), "Button_31_0"))));
    harness.step();
    EXPECT_EQ(Text(list("ListView_34")->GetItemAt(0), "Label_84"), "2024 04");
    EXPECT_EQ(Text(named("Panel_82"), "Label_84"), "Month 4");
    EXPECT_EQ(day(0, 0)->title, "31");
    EXPECT_EQ(agenda(), "M3 20240312:2") << "the agenda stays";
    EXPECT_EQ(classRequests(), asked);
}

// Classes are grouped under month headers with the day on a day's first class, each class once; an earlier
// page is read from the last page backwards and joins the first header of its month.
TEST_F(ForeignTeacherTimeTable, TheAgendaGroupsClassesByMonthAndPagesBothWays) {
    page("later", "2024-03-05", 1,
         Page(2, ClassJson(1, "2024-03-05 09:00") + "," + ClassJson(2, "2024-03-05 10:00") + "," +
                     ClassJson(3, "2024-03-20 09:00") + "," + ClassJson(4, "2024-04-02 09:00")));
    // Class 4 is on both pages and may appear once. As it already carries the date of 2 April,
    // class 5 on the same day gets date 0.
    page("later", "2024-03-05", 2,
         Page(2, ClassJson(4, "2024-04-02 09:00") + "," + ClassJson(5, "2024-04-02 11:00") + "," +
                     ClassJson(6, "2024-05-01 09:00")));
    // The first earlier page reports two pages and holds no classes; the classes come with page 2,
    // one in February and one in March before the first class shown.
    page("earlier", "2024-03-05", 1, Page(2));
    page("earlier", "2024-03-05", 2, Page(2, ClassJson(7, "2024-02-20 09:00", 2) + "," + ClassJson(8, "2024-03-01 09:00", 2)));
    Screen* screen = open();
    ASSERT_NE(screen, nullptr);
    expectAgenda("M3 20240305:1 0:2 20240320:3 M4 20240402:4");

    cocos2d::CCNode* first = rowOf(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first, "Label_24"), "5");
    // 5 March 2024 is a Tuesday, number 2 when Sunday is 0.
    EXPECT_EQ(Text(first, "Label_24_0"), vq_weekday_name(2));
    EXPECT_EQ(Text(first, "Label_23"), "Speaking");
    EXPECT_EQ(Text(first, "Label_23_0_2_4"), "09:00-09:25");
    EXPECT_EQ(Text(first, "_UserNickName"), "Ann");
    // At 08:00 the class at 09:00 is the first one still to come. Its row shows the next-class
    // mark in place of the status text, while class 2 shows "Booked".
    EXPECT_TRUE(Shown(first, "Label_23_0_2_4_5_6")) << "the next class is marked";
    EXPECT_FALSE(Shown(first, "Label_23_0_2_4_5"));
    ASSERT_NE(rowOf(2), nullptr);
    EXPECT_FALSE(Shown(rowOf(2), "Label_24"));
    EXPECT_TRUE(Shown(rowOf(2), "Label_23_0_2_4_5"));
    EXPECT_EQ(Text(rowOf(2), "Label_23_0_2_4_5"), "Booked");
    EXPECT_EQ(Text(list("ListView_11")->GetItemAt(0), "Label_84"), "3 March");
    EXPECT_TRUE(harness.stepUntil([&] { return Text(rowOf(1), "Label_23_2") == "Greetings"; }))
        << "a row names its lesson once the course's lessons arrive";
    // Lessons go to the course's classes in order: the first class takes the first lesson and the
    // second class the second.
    EXPECT_EQ(Text(rowOf(2), "Label_23_2"), "Numbers");

    // One event asks for one page, so the running total goes up by one: 3 here, then 4 and 5 for
    // the earlier pages.
    screen->onClassListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    settle(3);
    expectAgenda("M3 20240305:1 0:2 20240320:3 M4 20240402:4 0:5 M5 20240501:6");

    // The first earlier reply only counts the earlier pages.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->student->earlier_page_count == 2; }));
    screen->onClassListEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
    settle(4);
    EXPECT_EQ(server.requestsTo("/ftoto/classes").back().queryValue("page"), "2") << "the last earlier page first";
    // Class 8 belongs to March, so it goes in under the existing M3 header, before class 1, and no
    // second header appears; class 7 brings a header for February.
    expectAgenda("M2 20240220:7 M3 20240301:8 20240305:1 0:2 20240320:3 M4 20240402:4 0:5 M5 20240501:6");
    screen->onClassListEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
    settle(5);
    EXPECT_EQ(server.requestsTo("/ftoto/classes").back().queryValue("page"), "1") << "then counting down";
}

// A day chosen while the replies for the previous one are still out: those replies, arriving late, change
// neither the agenda nor the student's paging.
TEST_F(ForeignTeacherTimeTable, AReplyForADayChosenEarlierIsDropped) {
    // The held replies claim 7 and 9 pages and the new day's claim 3 and 1, so the counts checked
    // at the end tell whose reply set the paging.
    page("later", "2024-03-05", 1, Page(7, ClassJson(1, "2024-03-05 09:00")), true);
    page("earlier", "2024-03-05", 1, Page(9, ClassJson(11, "2024-03-01 09:00", 2)), true);
    page("later", "2024-03-14", 1, Page(3, ClassJson(9, "2024-03-14 10:00")));
    page("earlier", "2024-03-14", 1, Page(1));
    cocos2d::CCScene* scene = Screen::scene();
    auto* screen = dynamic_cast<Screen*>(vqForeignTeacherBaseScene::ScreenOf(scene));
    ASSERT_NE(screen, nullptr);
    // open() would not do here: it waits for the dialog to go, while both replies are still held
    // back. The test waits just for the two requests to be out.
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    ASSERT_TRUE(harness.stepUntil([&] { return classRequests() >= 2; }));
    openGrid();
    click(day(2, 4));
    ASSERT_TRUE(harness.stepUntil([&] { return agenda() == "M3 20240314:9"; }));

    server.release();
    // The student then has classes 1, 11 and 9. Late replies do reach the shared records, though
    // the agenda keeps to the chosen day.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.waitingShown && screen->student->classes.size() == 3 && screen->student->earlier_page_count != -1;
    })) << "the late replies still add to the student's classes";
    harness.step();
    EXPECT_EQ(agenda(), "M3 20240314:9");
    EXPECT_EQ(screen->student->later_page_count, 3);
    EXPECT_EQ(screen->student->later_next_page, 2);
    EXPECT_EQ(screen->student->earlier_page_count, 1);
}

// A tap on a class opens its detail over the timetable, with the same student.
TEST_F(ForeignTeacherTimeTable, ATappedClassOpensItsDetail) {
    page("later", "2024-03-05", 1, Page(1, ClassJson(1, "2024-03-05 09:00") + "," + ClassJson(2, "2024-03-06 09:00")));
    Screen* screen = open();
    ASSERT_NE(screen, nullptr);
    expectAgenda("M3 20240305:1 20240306:2");
    ASSERT_NE(rowOf(2), nullptr);
    // Taken before the tap: a depth one higher afterwards shows that the detail was put on top and
    // did not replace the timetable.
    const int depth = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
    tap(rowOf(2));
    harness.step();
    auto* detail = dynamic_cast<vqForeignTeacherClassDetailScene*>(
        vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->classInfo->id, 2);
    EXPECT_EQ(detail->student.get(), screen->student.get());
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), depth + 1);
}

// Without classes the agenda offers to buy a course (its button puts the course list in the timetable's
// place) or, with a course, to book one; a student the service gives no id asks for no classes.
TEST_F(ForeignTeacherTimeTable, WithoutClassesTheAgendaOffersTheNextStep) {
    // A student with id 0 is offered to buy although the service lists a course, and no class
    // request goes out for him. The other two cases differ in the course alone.
    const struct {
        int64_t serviceId;
        const char* courses;
        size_t classRequests;
        const char* text;
    } cases[] = {
        {42, "", 2, "Buy one"},
        {42, R"({"id":71,"zo_name":"Speaking"})", 2, "Book one"},
        {0, R"({"id":71,"zo_name":"Speaking"})", 0, "Buy one"},
    };
    size_t asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        {
            // The inner block frees the mutex before the screen opens, because the handlers need
            // it to answer.
            std::lock_guard<std::mutex> lock(pagesMutex);
            serviceId = c.serviceId;
            courses = c.courses;
        }
        cocos2d::CCScene* scene = Screen::scene();
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        ASSERT_TRUE(harness.stepUntil([&] { return agenda() == "none" && !dialogs.waitingShown; }));
        // Requests add up over the cases, so each one is checked against the total so far: 2, then
        // 4, and still 4 after the student without an id.
        EXPECT_EQ(classRequests(), asked + c.classRequests);
        asked = classRequests();
        EXPECT_EQ(Text(named("Panel_5"), "Label_7"), c.text);
        if (c.serviceId == 42 && std::string(c.courses).empty()) {
            tap("Button_8");
            harness.step();
            auto* running = vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene());
            EXPECT_NE(dynamic_cast<vqForeignTeacherCourseListScene*>(running), nullptr);
        }
        // One pop is enough after the first case too, as the course list took the timetable's
        // place instead of going on top of it.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// The next class's panel counts down to five minutes before the start, then enters its classroom.
TEST_F(ForeignTeacherTimeTable, TheNextClassPanelCountsDownThenOffersTheStart) {
    page("later", "2024-03-05", 1, Page(1, ClassJson(1, "2024-03-05 08:05") + "," + ClassJson(2, "2024-03-05 09:00")));
    // 301 seconds before 08:05 is 07:59:59. It is set before opening, so the panel's first text is
    // already the 5 minutes and 1 second checked below.
    gNow = vq_parse_date_time("2024-03-05 08:05:00") - 301;
    ASSERT_NE(open(), nullptr);
    expectAgenda("M3 20240305:1 0:2");
    ASSERT_NE(named("Panel_18"), nullptr);
    EXPECT_TRUE(named("Panel_18")->isVisible());
    EXPECT_EQ(Text(named("Panel_18"), "Button_20_0"), "0 0 5 1");
    // The fake clock and the harness move separately: gNow gives the time that is read, and the
    // step lets the screen refresh its text. With exactly 300 seconds left the panel still counts.
    gNow += 1;
    harness.step(1.0f);
    EXPECT_EQ(Text(named("Panel_18"), "Button_20_0"), "0 0 5 0");
    // At 299 seconds the five minutes are reached and passed, and the button turns from the
    // countdown to "Go".
    gNow += 1;
    harness.step(1.0f);
    EXPECT_EQ(Text(named("Panel_18"), "Button_20_0"), "Go");
}

}  // namespace
