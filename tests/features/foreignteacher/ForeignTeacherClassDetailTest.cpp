/*
 * Checks the detail screen of a single class: which actions it offers, its countdown and way into
 * the classroom, cancelling, and the notes of a held class. Each test puts classes into the
 * student's list with times relative to a pinned clock, opens the screen on one of them, and reads
 * its named widgets or the requests that reached the fake server. The list matters as well as the
 * class, because whether a class is the next one depends on the others in it. Time passes when
 * tick() moves the clock and the engine together.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherClassDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherNoteDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherStartButton.h"

#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The key without a number is the text for the next coming class; in the others the number is the
// attendance value. The countdown pattern takes days, hours, minutes and seconds in that order.
constexpr const char* kTexts = R"({"RscStrings":{"foreign_teacher_class_status":"Next",
  "foreign_teacher_class_status_1":"Booked","foreign_teacher_class_status_2":"Held",
  "foreign_teacher_class_status_4":"Missed","foreign_teacher_class_status_5":"Cancelled",
  "foreign_teacher_class_cutdown_time":"%d %d %d %d","foreign_teacher_class_start":"Go",
  "foreign_teacher_class_cancel_ok":"Gone"}})";

// Starts over in SetUp for each test, since tick() changes it and a global keeps its value from
// one test to the next.
int64_t gNow = 0;
int64_t FakeNow() { return gNow; }

// The returned holder ends up as the one owner: release() gives back the reference that new
// created, after the holder has taken its own.
template <class Record>
cocos2d::CCRetained<Record> Made() {
    auto* record = new Record();
    cocos2d::CCRetained<Record> held(record);
    record->release();
    return held;
}

// "(none)" stands for a null parent, a missing control or one that is neither text nor button, so
// it can't be confused with an empty title.
std::string Text(CLCBase* parent, const char* name) {
    CLCBase* control = parent ? parent->FindByName(name) : nullptr;
    if (auto* text = dynamic_cast<CLCText*>(control))
        return text->text;
    if (auto* button = dynamic_cast<CLCButton*>(control))
        return button->title;
    return "(none)";
}

class ForeignTeacherClassDetail : public vqtest::SignedInScreenFixture {
protected:
    // The note reply set here is empty and serves the tests that don't care about notes; the notes
    // test registers its own replies for the same path.
    void SetUp() override {
        gNow = vq_parse_date_time("2024-03-05 08:00:00");
        server.on("GET", "/ftoto/class_class_notes", vqtest::jsonReply(R"({"code":1000,"data":{"entries":[]}})"));
        server.on("POST", "/ftoto/del_classes", vqtest::jsonReply(R"({"code":1000})"));
        server.on("GET", "/ftoto/enter_vc", vqtest::jsonReply(R"({"code":1000,"data":"https://example.org/room"})"));
        server.on("POST", "/ftoto/startclass", vqtest::jsonReply(R"({"code":1000})"));
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001), kTexts));
        student->id = 42;
        course->name = "Speaking";
        course->id = 71;
        runScene();
    }
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }

    // A class of the course starting `in` seconds from now, lasting 25 minutes, in the student's list.
    CForeignTeacherClassInfo* addClass(int64_t id, int64_t in, int attendance) {
        // The holder ends with this method, so the returned pointer is kept alive by the student's
        // list and not by the caller. Clearing the list or taking the class out of it can leave
        // such a pointer dangling.
        auto klass = Made<CForeignTeacherClassInfo>();
        klass->id = id;
        klass->start_time = gNow + in;
        klass->end_time = gNow + in + 1500;
        klass->attendance = attendance;
        klass->SetCourse(course.get());
        student->classes.append(klass.get());
        return klass.get();
    }
    // The step lets the pushed scene become the running one. The result is null if that is not the
    // detail screen, which is why tests assert on it first.
    vqForeignTeacherClassDetailScene* open(CForeignTeacherClassInfo* klass) {
        auto* opener = Opener::make(student.get());
        OpenClassDetail(opener, klass);
        harness.step();
        return dynamic_cast<vqForeignTeacherClassDetailScene*>(
            vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    }
    CLCBase* widget(const char* name) { return CLCBase::AsControl(named(name)); }
    bool shown(const char* name) {
        CLCBase* control = widget(name);
        return control && control->isVisible();
    }
    // A second on the clock and on the engine.
    void tick() {
        // Both have to move. The engine's second makes the scheduled tick run, and the clock's
        // second is what changes the time left; stepping alone would redraw the same countdown.
        gNow += 1;
        harness.step(1.0f);
    }

    // A screen that hands over its student.
    class Opener : public vqForeignTeacherBaseScene {
    public:
        static Opener* make(CForeignTeacherStudentInfo* student) {
            auto* opener = new Opener();
            opener->autorelease();
            opener->student.reset(student);
            return opener;
        }
    };

    // Declared ahead of the server and the app, so it is destroyed after them and the clock stays
    // pinned while they shut down.
    vqtest::PinnedLocalTime pinned{FakeNow};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CForeignTeacherStudentInfo> student = Made<CForeignTeacherStudentInfo>();
    cocos2d::CCRetained<CForeignTeacherCourseInfo> course = Made<CForeignTeacherCourseInfo>();
};

// What a class offers by its state: the next coming class counts down and can be cancelled, another
// coming one only cancelled, a held one opens its classroom again, and a missed, cancelled or ended one
// offers nothing.
TEST_F(ForeignTeacherClassDetail, AClassOffersTheActionsOfItsState) {
    // Attendance outweighs time: the missed and cancelled classes start in an hour and still offer
    // nothing. The ended one began 7200 s ago and lasted 1500 s, so it was over 5700 s ago; it
    // keeps the text "Booked" but loses its actions.
    const struct {
        const char* what;
        int64_t in;
        int attendance;
        bool laterClassShown;
        const char* status;
        bool more;
        bool countdown;
        bool afterClass;
    } cases[] = {
        {"next", 3600, 1, false, "Next", true, true, false},
        {"coming, not next", 7200, 1, true, "Booked", true, false, false},
        {"held", -7200, 2, false, "Held", false, false, true},
        {"missed", 3600, 4, false, "Missed", false, false, false},
        {"booked but ended", -7200, 1, false, "Booked", false, false, false},
        {"cancelled", 3600, 5, false, "Cancelled", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        student->classes.clear();
        CForeignTeacherClassInfo* klass = addClass(9102, c.in, c.attendance);
        // The class isn't the next one if another starts sooner, here 9101 in 3600 s against 7200
        // s. Clearing the list drops the first 9102, so klass must be set again to the new record.
        if (c.laterClassShown) {
            student->classes.clear();
            addClass(9101, 3600, 1);
            klass = addClass(9102, c.in, c.attendance);
        }
        vqForeignTeacherClassDetailScene* detail = open(klass);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(Text(widget("Panel_68"), "Label_23"), "Speaking");
        EXPECT_EQ(Text(widget("Panel_68"), "Label_23_0_2_4_0"), c.status);
        EXPECT_EQ(shown("Button_69"), c.more);
        EXPECT_EQ(shown("Panel_18"), c.countdown);
        EXPECT_EQ(shown("Panel_18_0"), c.afterClass);
        EXPECT_FALSE(shown("Button_164")) << "cancel waits for the more button";
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// The next class counts down in days, hours, minutes and seconds; 299 s before the start its button
// enters the classroom, which is asked once and reported as started.
TEST_F(ForeignTeacherClassDetail, TheNextClassCountsDownThenEntersItsClassroom) {
    // With 301 s left, the countdown reads 5 minutes and 1 second. One tick later exactly 300 s
    // are left and it still counts; the classroom opens at 299 s.
    vqForeignTeacherClassDetailScene* detail = open(addClass(9102, 301, 1));
    ASSERT_NE(detail, nullptr);
    CLCBase* countdown = widget("Panel_18");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(Text(countdown, "Button_20_0"), "0 0 5 1");
    tick();
    EXPECT_EQ(Text(countdown, "Button_20_0"), "0 0 5 0");
    click(FindChildAs<CLCButton>(countdown, "Button_20_0"));
    // Runs a few frames without moving the clock, which gives a wrongly sent request time to show
    // up while 300 s are still left.
    harness.steps(5);
    EXPECT_TRUE(server.requestsTo("/ftoto/enter_vc").empty()) << "the count-down button does nothing";
    tick();
    EXPECT_EQ(Text(countdown, "Button_20_0"), "Go");
    click(FindChildAs<CLCButton>(countdown, "Button_20_0"));
    // Waits for the last request of the chain: the classroom address is asked for first, and the
    // start is reported after it. Once this one has arrived, the enter_vc request can be read.
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/ftoto/startclass").empty(); }));
    EXPECT_EQ(server.requestsTo("/ftoto/enter_vc")[0].query, "class_id=9102&role=2");
}

// The course that opens its classroom only at the start counts down to it.
TEST_F(ForeignTeacherClassDetail, ACourseOpeningAtTheStartCountsDownToIt) {
    // Set before the screen opens. With 2 s left, any other course in these tests would already
    // show "Go", while this one counts down until nothing is left.
    course->id = kForeignTeacherCourseOpeningAtStart;
    ASSERT_NE(open(addClass(9102, 2, 1)), nullptr);
    CLCBase* countdown = widget("Panel_18");
    EXPECT_EQ(Text(countdown, "Button_20_0"), "0 0 0 2");
    tick();
    tick();
    EXPECT_EQ(Text(countdown, "Button_20_0"), "Go");
}

// A class under way keeps its start button until it ends; then the panel goes and the tick stops.
TEST_F(ForeignTeacherClassDetail, TheTickStopsOnceTheClassIsOver) {
    // A class of 1500 s that started 1498 s ago has 2 s to go. After two ticks the clock equals
    // the end time, which still counts as under way; the third tick goes past it and hides the
    // panel.
    ASSERT_NE(open(addClass(9102, -1498, 1)), nullptr);
    CLCBase* countdown = widget("Panel_18");
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->isVisible());
    EXPECT_EQ(Text(countdown, "Button_20_0"), "Go");
    tick();
    tick();
    EXPECT_TRUE(countdown->isVisible()) << "the class ends now";
    tick();
    EXPECT_FALSE(countdown->isVisible());
    // Shows the panel by hand to reveal a tick that still runs: it would hide the panel again
    // within the next second.
    countdown->setVisible(true);
    tick();
    EXPECT_TRUE(countdown->isVisible()) << "no tick runs any more";
}

// Cancelling: more shows the cancel button, which asks; yes cancels on the service, takes the class out of
// the student's list and OK leaves the screen.
TEST_F(ForeignTeacherClassDetail, ACancelledClassLeavesTheListAndTheScreen) {
    CForeignTeacherClassInfo* klass = addClass(9102, 7200, 1);
    // Taken before the detail screen opens, so it is the depth to return to once the class is
    // cancelled.
    const int depth = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
    ASSERT_NE(open(klass), nullptr);
    click(FindChildAs<CLCButton>(widget("Image_1"), "Button_69"));
    EXPECT_TRUE(shown("Button_164"));
    click(FindChildAs<CLCButton>(widget("Panel_68"), "Button_164"));
    EXPECT_TRUE(shown("Panel_112"));
    EXPECT_FALSE(shown("Button_164"));
    // Declines the question first. That must send nothing, and the cancel button was hidden when
    // the question opened, so the second attempt starts again from the more button.
    click(FindChildAs<CLCButton>(widget("Panel_112"), "Button_105"));
    EXPECT_FALSE(shown("Panel_112")) << "keeping the class closes the question";
    EXPECT_TRUE(server.requestsTo("/ftoto/del_classes").empty());

    click(FindChildAs<CLCButton>(widget("Image_1"), "Button_69"));
    click(FindChildAs<CLCButton>(widget("Panel_68"), "Button_164"));
    click(FindChildAs<CLCButton>(widget("Panel_112"), "Button_105_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_EQ(server.requestsTo("/ftoto/del_classes")[0].query, "class_ids=9102");
    EXPECT_EQ(dialogs.boxTexts().back(), "Gone");
    // The record and the screen change as soon as the service agrees, while the box is still open;
    // leaving the screen waits for OK. The class is read here and no longer after OK, when the
    // screen that shows it goes away.
    EXPECT_EQ(klass->attendance, 5);
    EXPECT_TRUE(student->classes.empty());
    EXPECT_EQ(Text(widget("Panel_68"), "Label_23_0_2_4_0"), "Cancelled");
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), depth);
}

// A held class's notes button shows once the service lists a note, and opens the first note; without a
// note it stays hidden and the classroom link sits alone in the middle.
TEST_F(ForeignTeacherClassDetail, AHeldClassOpensTheFirstOfItsNotes) {
    const struct {
        const char* what;
        const char* reply;
        bool button;
    } cases[] = {
        {"two notes", R"({"code":1000,"data":[{"id":1,"writer":{"nickname":"Amy"}},{"id":2}]})", true},
        {"no note", R"({"code":1000,"data":[]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the reply for this path before the screen opens, as the notes are asked for
        // when a held class is shown.
        server.on("GET", "/ftoto/class_class_notes", vqtest::jsonReply(c.reply));
        student->classes.clear();
        CForeignTeacherClassInfo* klass = addClass(9102, -7200, 2);
        // The server keeps the requests of the earlier case, so the check is for one more than
        // before and not for a total of one.
        const size_t asked = server.requestsTo("/ftoto/class_class_notes").size();
        vqForeignTeacherClassDetailScene* detail = open(klass);
        ASSERT_NE(detail, nullptr);
        // The notes arrive after the screen is up. The flag on the class tells that the reply is
        // in, and the step after it lets the panel settle before its buttons are measured.
        ASSERT_TRUE(harness.stepUntil([&] { return klass->notes_loaded; }));
        EXPECT_EQ(server.requestsTo("/ftoto/class_class_notes").size(), asked + 1);
        harness.step();
        CLCBase* panel = widget("Panel_18_0");
        EXPECT_EQ(panel->FindByName("Button_20_0")->isVisible(), c.button);
        CLCBase* link = panel->FindByName("Button_20_0_0");
        // A node's position is that of its anchor point, so the centre is found by adding the
        // distance from there: 100 wide at x 50 with anchor 0 gives 100, and with anchor 0.5 it
        // stays 50.
        const float linkCentre = link->getPositionX() + link->getContentSize().width * (0.5f - link->getAnchorPoint().x);
        // The extra 1 absorbs rounding. With the notes button shown, the link has to sit right of
        // the middle; without it, the link must not.
        EXPECT_EQ(linkCentre > panel->getContentSize().width / 2 + 1, c.button) << linkCentre;
        if (c.button) {
            click(FindChildAs<CLCButton>(panel, "Button_20_0"));
            harness.step();
            auto* note = vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene());
            ASSERT_NE(dynamic_cast<vqForeignTeacherNoteDetailScene*>(note), nullptr);
            // Compares pointers, so the note screen must hold the class's own first record and not
            // another with the same content.
            EXPECT_EQ(static_cast<vqForeignTeacherNoteDetailScene*>(note)->note.get(), klass->notes[0]);
            EXPECT_EQ(note->student.get(), student.get()) << "the note shares the class's context";
            // Two screens are open in this case, so the note goes first and the pop after the
            // block removes the detail screen.
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

}  // namespace
