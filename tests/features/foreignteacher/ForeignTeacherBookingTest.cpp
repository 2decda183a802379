/*
 * Drives the foreign-teacher booking screens, from the first choice to the success page, against a
 * fake HTTP server and a pinned local clock that SetUp puts at 08:10 on 5 March 2024. A test fills
 * the strings that the server's handlers splice into their replies, opens a screen through a small
 * opener screen, clicks widgets found by name, and then checks widget texts, the scene stack and
 * the recorded requests. Replies must be set before the screen that asks for them opens. Requests
 * and scene changes take effect over frames, so the tests step the engine or call settle() before
 * they look at a result.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookByTeacherScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookByTimeScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookSelectTimeScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookSuccessScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTimeTableScene.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace {

using Grid = vqForeignTeacherBookSelectTimeScene;

// The three tags differ so that a button's title tells which one was picked. The %d patterns make
// filled-in values visible: a duration of 25 reads "25 min" and March reads "M3".
constexpr const char* kTexts = R"({"RscStrings":{"foreign_teacher_book_tag_0":"Tag0",
  "foreign_teacher_book_tag_1":"Tag1","foreign_teacher_book_tag_2":"Tag2",
  "foreign_teacher_book_duration":"%d min","foreign_teacher_month":"M%d","foreign_teacher_book_confirm":"Sure?",
  "foreign_teacher_book_by_time":"By time","foreign_teacher_book_by_teacher":"By teacher"}})";

// The clock is a global because FakeNow is a plain function with no fixture to read from. Its
// value outlasts a test, so SetUp assigns it again each time.
int64_t gNow = 0;
int64_t FakeNow() { return gNow; }

int64_t At(const char* text) { return vq_parse_date_time(text); }

// Builds a record whose one owner is the returned holder. A new cocos2d object starts with a
// reference count of 1 and the holder adds its own, so the release() drops the first reference;
// without it the record would leak.
template <class Record>
cocos2d::CCRetained<Record> Made() {
    auto* record = new Record();
    cocos2d::CCRetained<Record> held(record);
    record->release();
    return held;
}

// Reads a text control or a button title through one call. A null parent, a missing control or a
// control of another type gives "(none)", which differs from the empty title of an untagged
// button, so a misspelt name can't pass for an empty text.
std::string Text(cocos2d::CCNode* parent, const char* name) {
    CLCBase* control = parent ? CLCBase::AsControl(vqtest::FindNamed(parent, name)) : nullptr;
    if (auto* text = dynamic_cast<CLCText*>(control))
        return text->text;
    if (auto* button = dynamic_cast<CLCButton*>(control))
        return button->title;
    return "(none)";
}

// A node that can't be found counts as not shown, the same as a hidden one. A test that expects
// false therefore doesn't prove that the node exists.
bool Shown(cocos2d::CCNode* parent, const char* name) {
    cocos2d::CCNode* node = parent ? vqtest::FindNamed(parent, name) : nullptr;
    return node != nullptr && node->isVisible();
}

// Builds one page of the teacher list, with nicknames derived from the ids: Teachers(2, {11, 12})
// gives pageCount 2 and entries T11 and T12. The separator depends on whether an entry was already
// written, so a single id gets no comma.
std::string Teachers(int pageCount, std::initializer_list<int> ids) {
    std::string entries;
    for (int id : ids)
        entries += std::string(entries.empty() ? "" : ",") + "{\"id\":" + std::to_string(id) +
                   ",\"nickname\":\"T" + std::to_string(id) + "\"}";
    return R"({"code":1000,"data":{"pageCount":)" + std::to_string(pageCount) + R"(,"entries":[)" + entries + "]}}";
}

class ForeignTeacherBooking : public vqtest::SignedInScreenFixture {
protected:
    // The clock is set first, before the app starts and a screen can ask for the time. The
    // handlers are registered before startSignedIn, and the scene runs last, once the student and
    // the course are filled in.
    void SetUp() override {
        gNow = At("2024-03-05 08:10:00");
        // The handler captures the fixture and reads the string when a request arrives, not when
        // it is registered. That is why a test can still change classes, slotList or slotMap after
        // SetUp has run.
        server.on("GET", "/ftoto/classes", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":1,"entries":[)" + classes + "]}}");
        });
        server.on("GET", "/ftoto/teacher_schedule_order", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(R"({"code":1000,"result":0,"data":[)" + slotList + "]}");
        });
        server.on("GET", "/ftoto/available_slot", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(R"({"code":1000,"result":0,"data":)" + slotMap + "}");
        });
        server.on("GET", "/ftoto/teacher_schedule",
                  vqtest::jsonReply(R"({"code":1000,"result":0,"data":[{"teacher":{"id":31,"nickname":"Ann"}},)"
                                    R"({"teacher":{"id":32,"nickname":"Bob"}}]})"));
        // A non-empty search gets a single page with teacher 12, whatever was searched for.
        // Without a search, page 1 holds teachers 11 and 12, any other page holds 13, and both
        // report two pages, which tells the list that more is to come after the first.
        server.on("GET", "/ftoto/order_teachers", [this](const vqtest::RecordedRequest& request) {
            const std::string page = request.queryValue("page");
            if (!request.queryValue("search").empty())
                return vqtest::jsonReply(Teachers(1, {12}));
            return vqtest::jsonReply(page == "1" ? Teachers(2, {11, 12}) : Teachers(2, {13}));
        });
        server.on("POST", "/ftoto/classes", vqtest::jsonReply(R"({"code":1000})"));
        // A fatal failure inside startSignedIn returns only from that function. The macro turns it
        // into a return from SetUp, so runScene() isn't reached without a session.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001), kTexts));
        student->id = 42;
        // The order id doesn't fit in 32 bits: cut down to them, it would become 705032705. The
        // tests that compare it in requests therefore also catch a narrowing on the way.
        course->fb_order_id = 5000000001LL;
        course->duration = 25;
        course->name = "Speaking";
        runScene();
    }
    // The error texts sit in a shared object that outlives the fixture, so they are cleared here
    // to keep one test from seeing what another loaded.
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }

    // A class of the student at the time.
    static std::string ClassAt(int id, const char* start, int attendance) {
        // The start doubles as the end, which gives the class no length. The row states under test
        // are expected to follow from the start and the attendance.
        return "{\"id\":" + std::to_string(id) + ",\"start_time\":\"" + start + "\",\"end_time\":\"" + start +
               "\",\"attendance\":" + std::to_string(attendance) + ",\"course\":{\"id\":71}}";
    }
    // The default teacher 9 is deliberately not the 7 that openGrid puts in the context, so a
    // booking shows which of the two ids it took.
    static std::string SlotAt(const char* time, int schedule, int teacherId = 9) {
        return "{\"teacher_id\":" + std::to_string(teacherId) + ",\"date_time_slot\":\"" + time +
               "\",\"schedule\":" + std::to_string(schedule) + "}";
    }

    // The booking choice for the course, as a course row or the timetable opens it.
    vqForeignTeacherBookScene* openChoice() {
        // The opener is never shown itself; it just carries the student that the booking screen
        // takes its context from. The step lets the director switch to the pushed scene, and the
        // result is null if another screen is running by then.
        auto* opener = Opener::make(student.get());
        OpenForeignTeacherBooking(opener, course.get());
        harness.step();
        return running<vqForeignTeacherBookScene>();
    }
    // The grid by teacher (with teacher 7) or by time, its replies in.
    Grid* openGrid(int mode) {
        auto* opener = Opener::make(student.get());
        opener->setCourse(course.get());
        // The holder for the teacher ends with this method, while tests go on using the grid's
        // teacher afterwards. The grid therefore has to keep a reference of its own.
        auto chosen = Made<CForeignTeacherTeacherInfo>();
        chosen->id = 7;
        chosen->nickname = "Kim";
        // The by-time mode gets a null teacher, since there the teacher is chosen after the slot.
        Grid::Open(opener, mode == Grid::kByTeacher ? chosen.get() : nullptr, mode);
        harness.step();
        Grid* grid = running<Grid>();
        settle();
        return grid;
    }
    // Steps until the waiting dialog is gone, then two frames more, so that the replies have
    // reached the widgets. The result of stepUntil is not looked at: if the dialog stays up, it is
    // the caller's next expectation that fails.
    void settle() {
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
    }
    // The cast gives null when a different screen is on top, so tests use this both to fetch a
    // screen and to check which one is running.
    template <class Screen>
    Screen* running() {
        return dynamic_cast<Screen*>(
            vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    }
    CLCListView* list(const char* name) { return dynamic_cast<CLCListView*>(CLCBase::AsControl(named(name))); }
    // The time row of "hh:mm".
    int rowIndex(const char* clock) {
        // Needs two digits for both hour and minute, as the positions are fixed. "09:30" becomes
        // 34200 seconds of the day, from which the grid's first row is subtracted before dividing
        // by the row length. The division is whole, so a time between two rows gives the earlier
        // one.
        const int hour = std::stoi(std::string(clock).substr(0, 2));
        const int minute = std::stoi(std::string(clock).substr(3, 2));
        return (hour * 3600 + minute * 60 - Grid::kFirstRowSeconds) / Grid::kRowSeconds;
    }
    // The list holds cells just for the rows in view, and GetItemAt gives null for the rest. The
    // row is scrolled into view and a frame run before its button is looked up. As this moves the
    // list, a test about the scroll position can't use it.
    CLCButton* slotButton(const char* clock) {
        CLCListView* times = list("ListView_11");
        const int index = rowIndex(clock);
        times->listView->EnsureIndexVisible(index);
        harness.step();
        return dynamic_cast<CLCButton*>(CLCBase::AsControl(vqtest::FindNamed(times->GetItemAt(index), "Button_37")));
    }
    // Looks the button up anew on each tap, because scrolling to another row can replace the cells
    // that held an earlier pointer.
    void clickSlot(const char* clock) {
        click(slotButton(clock));
        settle();
    }
    // Counts by path alone, so GET and POST requests to "/ftoto/classes" add up in one number.
    // Tests compare it with a count taken earlier instead of expecting a fixed total.
    size_t requests(const char* path) const { return server.requestsTo(path).size(); }

    // A minimal screen that supplies the student, and through setCourse the course, to the code
    // that opens the next screen. It is autoreleased, so it lives on only if something else
    // retains it.
    class Opener : public vqForeignTeacherBaseScene {
    public:
        static Opener* make(CForeignTeacherStudentInfo* student) {
            auto* opener = new Opener();
            opener->autorelease();
            opener->student.reset(student);
            return opener;
        }
    };

    // Members are destroyed in reverse order, and this order relies on it. The app goes first,
    // then the server, then the pinned clock, and last the strings and the mutex that the server's
    // handlers use through the captured fixture.
    std::mutex mutex;
    std::string classes;
    std::string slotList;
    // This string is the whole value of "data", so it must be an object even when there are no
    // slots. The other two are placed between brackets, where an empty string already makes a
    // valid empty array.
    std::string slotMap = "{}";
    vqtest::PinnedLocalTime pinned{FakeNow};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CForeignTeacherStudentInfo> student = Made<CForeignTeacherStudentInfo>();
    cocos2d::CCRetained<CForeignTeacherCourseInfo> course = Made<CForeignTeacherCourseInfo>();
};

// On the pinned day a passed row is state 0 even when offered, a class of the student (attendance 1 or 6)
// within 300 s makes a row state 1 also in the past, and only a record with "schedule" 0 at exactly the
// row's time makes it free.
TEST_F(ForeignTeacherBooking, ARowsStateComesFromTheStudentsClassesTheClockAndTheFreeRecords) {
    // The class at 08:02 is 120 s from the 08:00 row and marks it although the row has passed. The
    // one at 10:04:59 is 299 s from 10:00 and still counts, while 10:35 is exactly 300 s from
    // 10:30 and doesn't. Attendance 2 at 12:00 leaves that row free.
    classes = ClassAt(1, "2024-03-05 08:02:00", 1) + "," + ClassAt(2, "2024-03-05 10:04:59", 6) + "," +
              ClassAt(3, "2024-03-05 10:35:00", 1) + "," + ClassAt(4, "2024-03-05 12:00:00", 2);
    // The records cover the ways a row can miss being free: already passed (07:30), "schedule" 1,
    // 2 or -1 (09:00, 09:30, 13:00), between two rows (11:15) and on the next day (13:00 on the
    // 6th). 12:00 comes twice, and the duplicate must do no harm.
    slotList = SlotAt("2024-03-05 07:30:00", 0) + "," + SlotAt("2024-03-05 08:00:00", 0) + "," +
               SlotAt("2024-03-05 08:30:00", 0) + "," + SlotAt("2024-03-05 09:00:00", 1) + "," +
               SlotAt("2024-03-05 09:30:00", 2) + "," + SlotAt("2024-03-05 10:30:00", 0) + "," +
               SlotAt("2024-03-05 11:15:00", 0) + "," + SlotAt("2024-03-05 12:00:00", 0) + "," +
               SlotAt("2024-03-05 12:00:00", 0) + "," + SlotAt("2024-03-06 13:00:00", 0) + "," +
               SlotAt("2024-03-05 13:00:00", -1);
    Grid* grid = openGrid(Grid::kByTeacher);
    ASSERT_NE(grid, nullptr);
    // State 0 shows neither panel, 1 shows Panel_34 and 2 shows Panel_34_0. The loop checks both
    // panels for each row, so a row that showed both would fail.
    const struct {
        const char* clock;
        int state;
    } rows[] = {
        {"07:00", 0}, {"07:30", 0}, {"08:00", 1}, {"08:30", 2}, {"09:00", 0}, {"09:30", 0}, {"10:00", 1},
        {"10:30", 2}, {"11:00", 0}, {"11:30", 0}, {"12:00", 2}, {"13:00", 0}, {"22:30", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.clock);
        CLCButton* button = slotButton(row.clock);
        ASSERT_NE(button, nullptr);
        cocos2d::CCNode* cell = button->getParent();
        EXPECT_EQ(Text(cell, "Label_381"), row.clock);
        EXPECT_EQ(Shown(cell, "Panel_34"), row.state == 1);
        EXPECT_EQ(Shown(cell, "Panel_34_0"), row.state == 2);
        EXPECT_EQ(button->title, "") << "no tag before a tap";
    }
    // The grid has its full number of rows whatever the service sent; the records change the look
    // of rows, not their number.
    EXPECT_EQ(list("ListView_11")->GetCellCount(), Grid::kRows);
}

// A row starting at this very moment has not passed: it is still free.
TEST_F(ForeignTeacherBooking, ARowStartingNowIsStillFree) {
    // Moves the clock on from SetUp's 08:10 before the grid opens. Both rows are offered, so the
    // difference between them comes from the time alone: 08:00 is past and 08:30 starts now.
    gNow = At("2024-03-05 08:30:00");
    slotList = SlotAt("2024-03-05 08:00:00", 0) + "," + SlotAt("2024-03-05 08:30:00", 0);
    ASSERT_NE(openGrid(Grid::kByTeacher), nullptr);
    EXPECT_TRUE(vqtest::FindNamed(slotButton("08:30")->getParent(), "Panel_34_0")->isVisible());
    EXPECT_FALSE(vqtest::FindNamed(slotButton("08:00")->getParent(), "Panel_34_0")->isVisible());
}

// The grid opens at the first bookable row; without one it stays at its top.
TEST_F(ForeignTeacherBooking, TheGridScrollsToTheFirstBookableRow) {
    const struct {
        const char* slots;
        bool scrolled;
    } cases[] = {
        {"", false},
        {"late", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slots);
        // The case's text is just a switch: empty means no slots, anything else means one free
        // slot at 21:30, far enough down to be out of view while the grid is at its top.
        slotList = std::string(c.slots).empty() ? "" : SlotAt("2024-03-05 21:30:00", 0);
        Grid* grid = openGrid(Grid::kByTeacher);
        ASSERT_NE(grid, nullptr);
        const float offset = list("ListView_11")->GetContentOffset().y;
        CLCListView* times = list("ListView_11");
        // The container of a scroll view hangs from its lower edge, so the smallest y offset is
        // the one that shows the first row. An offset equal to it means the list hasn't moved.
        const float top = times->listView->minContainerOffset().y;
        EXPECT_EQ(offset != top, c.scrolled) << offset << " " << top;
        // Asks for the cell directly and not through slotButton, which would scroll to the row
        // itself and make the check true in both cases.
        EXPECT_EQ(times->GetItemAt(rowIndex("21:30")) != nullptr, c.scrolled);
        // Takes the grid off the stack so that the next case opens a fresh one with its own slots.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// The first tap selects and tags, another row moves the selection, a second tap on a selected row that is
// not free only tags it again, and a second tap on the selected free row books it with the context's
// teacher even where the service's record named another.
TEST_F(ForeignTeacherBooking, ASelectedFreeRowIsBookedByTheSecondTapWithTheChosenTeacher) {
    // Both records name teacher 9 while the grid was opened with teacher 7, which is what makes
    // the posted teacher_id below meaningful.
    slotList = SlotAt("2024-03-05 09:00:00", 0, 9) + "," + SlotAt("2024-03-05 09:30:00", 0, 9);
    Grid* grid = openGrid(Grid::kByTeacher);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Text(named("Image_1"), "Label_6"), "By teacher");
    const struct {
        const char* clock;
        const char* tag;
        const char* untagged;
    } steps[] = {
        {"09:00", "Tag2", nullptr}, {"10:00", "Tag0", "09:00"}, {"10:00", "Tag0", nullptr}, {"09:30", "Tag2", "10:00"},
    };
    // 10:00 has no record and so gets Tag0, and the free rows get Tag2. The third step taps 10:00
    // again: its tag stays and no confirmation box opens, because the row isn't free. The fourth
    // selects 09:30 and clears 10:00.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.clock);
        clickSlot(step.clock);
        EXPECT_EQ(slotButton(step.clock)->title, step.tag);
        if (step.untagged) {
            EXPECT_EQ(slotButton(step.untagged)->title, "");
        }
        EXPECT_TRUE(dialogs.boxTexts().empty()) << "nothing booked yet";
    }
    // This is the second tap on 09:30, which the last step left selected, so now the confirmation
    // has to appear.
    clickSlot("09:30");
    ASSERT_EQ(dialogs.boxTexts().size(), 1u);
    EXPECT_EQ(dialogs.boxTexts().back(), "Sure?");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(server.waitForRequests(1));
    harness.stepUntil([&] { return running<vqForeignTeacherBookSuccessScene>() != nullptr; });
    // The grid loads the student's classes with a GET on this same path, so the list mixes both
    // methods. The booking is taken from its end, where the last request stands.
    const auto posted = server.requestsTo("/ftoto/classes");
    ASSERT_FALSE(posted.empty());
    vqJson body;
    ASSERT_TRUE(body.parse(posted.back().body.c_str()));
    EXPECT_EQ(body.getInt64("teacher_id", 0), 7);
    EXPECT_EQ(body.getInt64("order_id", 0), 5000000001LL);
    // The posted time has no leading zeros in month and day but keeps them in the hour. The
    // success page shows the same form.
    EXPECT_STREQ(body.getString("date_time_slot", ""), "2024-3-5 09:30");
    auto* success = running<vqForeignTeacherBookSuccessScene>();
    ASSERT_NE(success, nullptr);
    harness.step();
    EXPECT_EQ(Text(named("Panel_27"), "Label_23_0_2_4"), "2024-3-5 09:30");
    EXPECT_EQ(Text(named("Panel_27"), "Label_23_0_2_4_5"), "25 min");
    EXPECT_EQ(Text(named("Panel_17"), "_UserNickName"), "Kim");
}

// Tapping the chosen day asks nothing; another day moves the day and the marker and loads that day's
// classes and slots; the arrows move the whole strip by a day without moving the marker. The slots are
// the context teacher's also in the by-time mode.
TEST_F(ForeignTeacherBooking, DaysMoveTheDayStartAndReloadTheClassesThenTheSlots) {
    Grid* grid = openGrid(Grid::kByTeacher);
    ASSERT_NE(grid, nullptr);
    CLCListView* days = list("ListView_19");
    ASSERT_GE(days->GetCellCount(), 3);
    EXPECT_EQ(Text(days->GetItemAt(0), "Button_28"), "5");
    EXPECT_EQ(Text(named("Panel_18"), "Label_38"), "M3");
    const size_t classesBefore = requests("/ftoto/classes");
    // Taps the day that is already selected; the count of class requests must stay as it was.
    click(CLCBase::AsControl(vqtest::FindNamed(days->GetItemAt(grid->selectedDay), "Button_28")));
    settle();
    EXPECT_EQ(requests("/ftoto/classes"), classesBefore) << "the chosen day stays";

    click(CLCBase::AsControl(vqtest::FindNamed(days->GetItemAt(2), "Button_28")));
    settle();
    EXPECT_EQ(grid->dayStart, At("2024-03-07 00:00:00"));
    EXPECT_EQ(grid->selectedDay, 2);
    // Checks that the marker is present in the cell, not that it is visible: it belongs to the
    // chosen day's cell and is absent from the others looked at.
    EXPECT_NE(vqtest::FindNamed(days->GetItemAt(2), "Image_134_0"), nullptr) << "the marker moved";
    EXPECT_EQ(vqtest::FindNamed(days->GetItemAt(0), "Image_134_0"), nullptr);
    ASSERT_GT(requests("/ftoto/classes"), classesBefore);
    EXPECT_EQ(server.requestsTo("/ftoto/classes").back().queryValue("start_time"), "2024-03-07 00:00:00");
    EXPECT_EQ(server.requestsTo("/ftoto/classes").back().queryValue("page"), "1");
    const auto slots = server.requestsTo("/ftoto/teacher_schedule_order");
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(slots.back().queryValue("teacher_id"), "7");
    EXPECT_EQ(slots.back().queryValue("start_time"), "2024-03-07 00:00:00");
    // The asked range is one day, from the chosen midnight to the next.
    EXPECT_EQ(slots.back().queryValue("end_time"), "2024-03-08 00:00:00");

    // The strip moves under the marker: with index 2 still selected, its first day goes from 5 to
    // 6 and the selected one from 7 to 8. Button_16 then takes the same step back.
    click(CLCBase::AsControl(named("Button_15")));
    settle();
    EXPECT_EQ(grid->dayStart, At("2024-03-08 00:00:00"));
    EXPECT_EQ(grid->selectedDay, 2) << "the marker stays";
    EXPECT_EQ(Text(days->GetItemAt(0), "Button_28"), "6");
    EXPECT_EQ(Text(days->GetItemAt(2), "Button_28"), "8");
    click(CLCBase::AsControl(named("Button_16")));
    settle();
    EXPECT_EQ(grid->dayStart, At("2024-03-07 00:00:00"));

    // The mode stays kByTeacher, so the missing teacher alone decides that the slots come from
    // "/ftoto/available_slot". The arrow moves the day from the 7th to the 6th, which the request
    // must carry.
    grid->teacher.reset(nullptr);
    const size_t anyBefore = requests("/ftoto/available_slot");
    click(CLCBase::AsControl(named("Button_16")));
    settle();
    ASSERT_EQ(requests("/ftoto/available_slot"), anyBefore + 1) << "without a teacher: the slots of any";
    EXPECT_EQ(server.requestsTo("/ftoto/available_slot").back().queryValue("start_date"), "2024-03-06 00:00:00");
}

// By time: a free slot of the date map, the teachers free then, the confirm inert until one is chosen,
// the booking with that teacher, the success page, and book again back at the choice.
TEST_F(ForeignTeacherBooking, ABookingByTimeGoesFromAFreeSlotThroughItsTeachersToTheSuccessPage) {
    // The map goes from date to time to a flag, where 1 makes the slot free and 0 doesn't. Its
    // keys have leading zeros, unlike the start_date the teacher request sends later.
    slotMap = R"({"2024-03-05":{"08:30":1,"09:00":0}})";
    ASSERT_NE(openChoice(), nullptr);
    click(CLCBase::AsControl(named("Button_29")));
    settle();
    Grid* grid = running<Grid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->mode, Grid::kByTime);
    EXPECT_EQ(Text(named("Image_1"), "Label_6"), "By time");
    // Two taps would open the teachers if the row were free, so the grid still running shows that
    // the flag 0 was respected.
    clickSlot("09:00");
    clickSlot("09:00");
    EXPECT_EQ(running<Grid>(), grid) << "09:00 is not free";
    clickSlot("08:30");
    clickSlot("08:30");
    auto* atSlot = running<vqForeignTeacherBookByTimeScene>();
    ASSERT_NE(atSlot, nullptr);
    const auto asked = server.requestsTo("/ftoto/teacher_schedule");
    ASSERT_EQ(asked.size(), 1u);
    // rfind with position 0 can match just at the start, so this tests that the query begins with
    // "counts=1&".
    EXPECT_EQ(asked[0].query.rfind("counts=1&", 0), 0u) << asked[0].query;
    EXPECT_EQ(asked[0].queryValue("order_id"), "5000000001");
    EXPECT_EQ(asked[0].queryValue("weeks"), "1") << "a Tuesday";
    EXPECT_EQ(asked[0].queryValue("start_date"), "2024-3-5");
    EXPECT_EQ(asked[0].queryValue("time"), "08:30");
    EXPECT_EQ(Text(named("Panel_27"), "Label_23_0_2_4"), "2024-3-5 08:30");
    EXPECT_EQ(Text(named("Panel_27"), "Label_23_0_2_4_5"), "25 min");
    CLCListView* teachers = list("ListView_11");
    ASSERT_EQ(teachers->GetCellCount(), 2);

    click(CLCBase::AsControl(named("Button_20_0")));
    settle();
    EXPECT_TRUE(dialogs.boxTexts().empty()) << "no teacher chosen yet";
    // Picks the second teacher, so that a booking that simply took the first in the list would
    // post 31 and fail.
    click(CLCBase::AsControl(vqtest::FindNamed(teachers->GetItemAt(1), "CheckBox_58")));
    click(CLCBase::AsControl(named("Button_20_0")));
    ASSERT_EQ(dialogs.boxTexts().size(), 1u);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqForeignTeacherBookSuccessScene>() != nullptr; }));
    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/ftoto/classes").back().body.c_str()));
    EXPECT_EQ(body.getInt64("teacher_id", 0), 32);
    EXPECT_STREQ(body.getString("date_time_slot", ""), "2024-3-5 08:30");
    harness.step();
    EXPECT_EQ(Text(named("Panel_17"), "_UserNickName"), "Bob");
    EXPECT_FALSE(course->classes_loaded) << "the course's classes are asked again";

    click(CLCBase::AsControl(named("Button_20_0_0")));
    harness.step();
    EXPECT_NE(running<vqForeignTeacherBookScene>(), nullptr) << "book again";
}

// Done goes back to the nearest top screen of the app on the stack.
TEST_F(ForeignTeacherBooking, DoneReturnsToTheNearestTimetable) {
    auto* timetable = vqForeignTeacherTimeTableScene::create();
    ASSERT_NE(timetable, nullptr);
    timetable->student.reset(student.get());
    cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(timetable));
    settle();
    // Taken with the timetable already on the stack. Two more screens go on top of it, and done
    // has to remove both for the count to match again.
    const int depth = harness.director().getSceneStackCount();
    OpenForeignTeacherBooking(timetable, course.get());
    harness.step();
    auto* booking = running<vqForeignTeacherBookScene>();
    ASSERT_NE(booking, nullptr);
    // The success page is opened directly with a slot made here, which leaves the booking request
    // out of this test.
    auto slot = Made<CForeignTeacherTimeInfo>();
    slot->date_time_slot = At("2024-03-05 09:00:00");
    vqForeignTeacherBookSuccessScene::Open(booking, slot.get());
    harness.step();
    ASSERT_NE(running<vqForeignTeacherBookSuccessScene>(), nullptr);
    click(CLCBase::AsControl(named("Button_20_0")));
    harness.step();
    EXPECT_EQ(running<vqForeignTeacherTimeTableScene>(), timetable);
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
}

// The teacher list: the same search twice asks once, an empty search lists all again and clears the
// choice, next is inert until a teacher is chosen, the chosen box stays checked across pages and the
// spinner goes after the last page.
TEST_F(ForeignTeacherBooking, TheTeacherListSearchesPagesAndKeepsTheChoice) {
    ASSERT_NE(openChoice(), nullptr);
    click(CLCBase::AsControl(named("Button_29_0")));
    settle();
    auto* byTeacher = running<vqForeignTeacherBookByTeacherScene>();
    ASSERT_NE(byTeacher, nullptr);
    CLCListView* teachers = list("ListView_11");
    ASSERT_EQ(teachers->GetCellCount(), 2);
    EXPECT_TRUE((teachers->listView->GetBottomSpinner() != nullptr));
    const int depth = harness.director().getSceneStackCount();
    click(CLCBase::AsControl(named("Button_20_0")));
    EXPECT_EQ(harness.director().getSceneStackCount(), depth) << "next is inert before a choice";

    // Taps the row itself, not its check box; both choose a teacher, as the end of this test uses
    // the box.
    tap(teachers->GetItemAt(0));
    settle();
    EXPECT_EQ(byTeacher->chosenTeacher()->id, 11);
    // Fires the list's event for more entries by hand instead of scrolling to the end. Page 2 adds
    // teacher 13 to the two already there, and as pageCount is 2 the spinner has to go.
    teachers->event.Fire(CListView::kShowNext, nullptr, nullptr);
    settle();
    ASSERT_EQ(teachers->GetCellCount(), 3);
    EXPECT_FALSE((teachers->listView->GetBottomSpinner() != nullptr)) << "the last page is in";
    auto* box = dynamic_cast<CLCCheckButton*>(CLCBase::AsControl(vqtest::FindNamed(teachers->GetItemAt(0), "CheckBox_58")));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->checked);

    auto* field = dynamic_cast<CLCEdit*>(CLCBase::AsControl(named("TextField_30")));
    ASSERT_NE(field, nullptr);
    field->SetText("T12");
    // Counted before both clicks, so the difference of one covers the pair: the first click asks
    // and the repeat doesn't.
    const size_t before = requests("/ftoto/order_teachers");
    click(CLCBase::AsControl(named("Button_29")));
    settle();
    click(CLCBase::AsControl(named("Button_29")));
    settle();
    EXPECT_EQ(requests("/ftoto/order_teachers"), before + 1) << "the same search asks once";
    EXPECT_EQ(server.requestsTo("/ftoto/order_teachers").back().queryValue("search"), "T12");
    ASSERT_EQ(teachers->GetCellCount(), 1);
    EXPECT_EQ(byTeacher->chosenTeacher(), nullptr);

    field->SetText("");
    click(CLCBase::AsControl(named("Button_29")));
    settle();
    // Two entries and not three: the list starts over at page 1 and drops the page loaded earlier.
    EXPECT_EQ(teachers->GetCellCount(), 2) << "all teachers again";
    EXPECT_EQ(server.requestsTo("/ftoto/order_teachers").back().queryValue("search"), "");
    click(CLCBase::AsControl(vqtest::FindNamed(teachers->GetItemAt(1), "CheckBox_58")));
    click(CLCBase::AsControl(named("Button_20_0")));
    settle();
    Grid* grid = running<Grid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->mode, Grid::kByTeacher);
    ASSERT_TRUE(grid->teacher);
    EXPECT_EQ(grid->teacher->id, 12);
}

}  // namespace
