/*
 * Drives the screen on which a lesson's subject or teacher is chosen, against a fake HTTP server,
 * and checks the chips it builds, the requests it sends and the values it writes into the lesson.
 * A test registers its replies first, then pushes the scene and steps the harness until chips
 * appear, because replies are taken in over later frames. The fixture holds the lesson that the
 * scene edits and a pointer to the screen pushed last. Whether a choice has closed the screen is
 * read from the director's running scene.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/timetable/edit/vqLessonRoleSelectScene.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/requests/vqScheduleMgrSubjectsInfo.h"
#include "runtime/vqTextTables.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherPicker.h"
#include "testing/FakeHttpServer.h"
#include "testing/PickerRows.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqUiClock.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The buttons' clock, moved on by every typed subject: a button takes no second click within 200 ms.
int64_t& SteadyMs() {
    // The value lives for the whole run of the test program and is not reset between tests, so
    // this clock only goes forward.
    static int64_t now = 1000000;
    return now;
}

// The refusal tests tell the messages apart by these short texts. A key left out of the table is
// shown with @ before it, which is what the school picker test expects.
constexpr const char* kTexts = R"({"RscStrings":{"schedule_save_fail":"Failed","schedule_subject_dup":"Twice",
  "schedule_customsubjectempy":"Empty"}})";

// Builds a subject list reply: Maths and Art give "data":["Maths","Art"], and no names give an
// empty array. Names are pasted in without escaping, so a name with a quote or a control character
// must be passed already escaped for JSON.
std::string Subjects(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "\"" : ",\"") + name + "\"";
    return R"({"result":0,"data":[)" + list + "]}";
}

// Owns one lesson of class 601 with the subject Art. The sign-in puts that class under school 501,
// so the screen can find the school without asking the server unless a test changes the class.
class SubjectChoice : public vqtest::SignedInScreenFixture {
protected:
    SubjectChoice() {
        // The buttons read this clock in place of the real one, so type() can get past the click
        // interval without waiting.
        SetUiSteadyMsSource([] { return SteadyMs(); });
        lesson = vqScheduleLessonInfo::create();
        // Keeps the lesson alive across frames, since an object from create() is otherwise dropped
        // with the autorelease pool. The destructor gives this reference back.
        lesson->retain();
        lesson->classId = 601;
        lesson->subject = "Art";
    }
    ~SubjectChoice() override {
        // The clock source is set through a free function and would outlive the fixture, so it is
        // taken back here.
        SetUiSteadyMsSource(nullptr);
        lesson->release();
    }
    // Registers the replies, signs in teacher 1001 and pushes the subject choice. A failed ASSERT
    // leaves only this function, not the test that called it.
    void open(const std::vector<std::string>& common, const std::vector<std::string>& custom) {
        // Used only when the lesson's class is not in the session. For class 601 the first request
        // is already the common subject list.
        server.on("GET", "/rest/zone/fullinfo.ashx",
                  vqtest::jsonReply(R"({"result":0,"data":{"parent_zone_id":777}})"));
        server.on("GET", "/newtimetable/subject/common", vqtest::jsonReply(Subjects(common)));
        server.on("GET", "/newtimetable/subject/custom", vqtest::jsonReply(Subjects(custom)));
        startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601, 501), kTexts);
        runScene();
        cocos2d::CCScene* scene = vqLessonRoleSelectScene::scene(lesson, vqLessonRoleSelectScene::kSubject);
        ASSERT_NE(scene, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // pushScene only names the next scene; the director switches to it on the following frame.
        harness.step();
        // The scene carries its screen as user object. The dynamic_cast gives null if that node is
        // of another class.
        screen =
            dynamic_cast<vqLessonRoleSelectScene*>(static_cast<cocos2d::CCNode*>(scene->getUserObject()));
        // The tests read the chips right after open(), so the add chip's appearance is taken as
        // the end of loading.
        ASSERT_TRUE(harness.stepUntil([&] { return screen->AddChip() != nullptr; }));
    }
    // Reads the labels in the order of Chips(), which does not include the add chip.
    std::vector<std::string> chipTexts() {
        std::vector<std::string> texts;
        for (CLCBase* chip : screen->Chips())
            texts.push_back(dynamic_cast<CLCText*>(named("Label_b", chip))->text);
        return texts;
    }
    CLCBase* chip(size_t index) { return screen->Chips().at(index); }
    bool selected(size_t index) {
        return dynamic_cast<CLCCheckButton*>(named("CheckBox_17", chip(index)))->checked;
    }
    // Tells whether the choice is still the running scene. It compares pointers without following
    // screen, so it can be asked after the screen has closed. The empty argument list sets it
    // apart from the open() that pushes the scene.
    bool open() const {
        return cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject() == screen;
    }
    // Enters a subject as a user would: the add chip opens the dialog, the field takes the text
    // and the confirm button ends it. The clock moves first, because two calls in a row would
    // otherwise tap the same buttons at the same clock time and the second taps would be ignored.
    void type(const char* text) {
        SteadyMs() += 1000;
        tap(named("Button_154", screen->AddChip()));
        screen->Field()->SetText(text);
        tap(named("Button_determine", screen->Dialog()));
    }
    // Counts by path alone; the query is a separate member of the request.
    size_t sent(const std::string& path) const {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : server.requests())
            count += request.path == path;
        return count;
    }

    // Declared before app and therefore destroyed after it, so the server outlasts the application
    // that talks to it.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqScheduleLessonInfo* lesson = nullptr;
    // Not retained: it belongs to the pushed scene. Tests that push a scene themselves must set it
    // before using the chip helpers.
    vqLessonRoleSelectScene* screen = nullptr;
};

TEST_F(SubjectChoice, CommonThenCustomSubjectsBecomeChipsWithTheLessonsSubjectSelected) {
    open({"Maths", "Art"}, {"Art"});
    const std::vector<vqtest::RecordedRequest> requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    // School 501 comes from the session. The common list is asked for before the custom one and
    // the chips keep that order, so index 2 below is the custom Art.
    EXPECT_EQ(requests[0].path + "?" + requests[0].query, "/newtimetable/subject/common?Schoolid=501");
    EXPECT_EQ(requests[1].path, "/newtimetable/subject/custom");
    EXPECT_EQ(chipTexts(), (std::vector<std::string>{"Maths", "Art", "Art"}));
    // Common chips cannot be removed; the same subject in both lists is selected in both.
    const bool removable[] = {false, false, true};
    const bool chosen[] = {false, true, true};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(named("Image_164", chip(i))->isVisible(), removable[i]) << i;
        EXPECT_EQ(selected(i), chosen[i]) << i;
    }
    // The add chip follows on the same row.
    EXPECT_EQ(screen->AddChip()->getParent(), chip(2)->getParent());
    // The add chip starts exactly where the last chip ends, with no gap.
    EXPECT_FLOAT_EQ(screen->AddChip()->getPositionX(),
                    chip(2)->getPositionX() + chip(2)->getContentSize().width);
}

TEST_F(SubjectChoice, ChoosingASubjectSetsEveryClassOfTheLessonAndCloses) {
    lesson->classes = {{601, "Class one", "Maths"}, {602, "Class two", "Maths"}};
    // Filled beforehand so that the check for an empty text proves the choice cleared it. After
    // the choice both classes have the same subject, and the joined text would still name the old
    // ones.
    lesson->subjectsText = "Maths,Maths";
    open({"Maths", "Art"}, {});
    click(dynamic_cast<CLCBase*>(named("CheckBox_17", chip(0))));
    // Gives the director the frame it needs to take the closed scene off.
    harness.step();
    EXPECT_EQ(lesson->subject, "Maths");
    EXPECT_EQ(lesson->classes[0].subject, "Maths");
    EXPECT_EQ(lesson->classes[1].subject, "Maths");
    EXPECT_TRUE(lesson->subjectsText.empty());
    EXPECT_FALSE(open());
}

TEST_F(SubjectChoice, LongSubjectsWidenTheirChipsAndWrapButNeverPassTheRow) {
    // 1 << 20 is 1,048,576 letters. The chip must still fit into a row, must not share the first
    // chip's row, and must show a text shorter than 64 bytes.
    const std::string huge(1 << 20, 'W');
    open({"Art"}, {"Long subject name here", huge});
    const float plain = chip(0)->getContentSize().width;
    const float wide = chip(1)->getContentSize().width;
    EXPECT_GT(wide, plain);
    // The delete icon moves with the right edge.
    const float iconGap = wide - named("Image_164", chip(1))->getPositionX();
    auto* plainChip = screen->Chips()[0];
    EXPECT_FLOAT_EQ(iconGap,
                    plainChip->getContentSize().width - named("Image_164", plainChip)->getPositionX());
    // The first row's width serves as the limit for every chip. The half unit allowed below
    // absorbs rounding in the float positions.
    const float rowWidth = chip(0)->getParent()->getContentSize().width;
    for (CLCBase* c : screen->Chips())
        EXPECT_LE(c->getPositionX() + c->getContentSize().width, rowWidth + 0.5f);
    EXPECT_NE(chip(2)->getParent(), chip(0)->getParent());
    EXPECT_LT(dynamic_cast<CLCText*>(named("Label_b", chip(2)))->text.size(), 64u);
}

TEST_F(SubjectChoice, ATypedSubjectIsTrimmedCheckedAndAddedOnlyWhenThePlatformTakesIt) {
    open({"Maths"}, {"Chess"});
    struct Case {
        const char* typed;
        const char* message;
    } refused[] = {{"", "Empty"}, {" \t ", "Empty"}, {"Maths", "Twice"}, {" Chess\t", "Twice"}};
    // These names are refused before any request is made. Trimming turns the blank one into an
    // empty text and " Chess\t" into Chess, which the custom list already has, while Maths is in
    // the common list. The dialog stays open each time so that the user can correct the text.
    for (const Case& c : refused) {
        dialogs.boxes.clear();
        type(c.typed);
        ASSERT_FALSE(dialogs.boxes.empty()) << c.typed;
        EXPECT_EQ(dialogs.boxes.back().text, c.message) << c.typed;
        EXPECT_TRUE(screen->Dialog()->isVisible()) << c.typed;
    }
    EXPECT_EQ(sent("/newtimetable/subject/create"), 0u);

    // A result other than 0 is a refusal. The user sees the application's own text, not the "no"
    // from the reply, and no chip is added.
    server.on("POST", "/newtimetable/subject/create", vqtest::jsonReply(R"({"result":5,"msg":"no"})"));
    dialogs.boxes.clear();
    type("  Robotics\t");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "Failed");
    EXPECT_TRUE(screen->Dialog()->isVisible());
    EXPECT_EQ(chipTexts(), (std::vector<std::string>{"Maths", "Chess"}));

    // Replaces the refusing reply for the same path. The same name is typed again on purpose: had
    // the refused attempt left Robotics among the subjects, this one would end as a duplicate.
    server.on("POST", "/newtimetable/subject/create", vqtest::jsonReply(R"({"result":0})"));
    type("  Robotics\t");
    ASSERT_TRUE(harness.stepUntil([&] { return screen->Chips().size() == 3; }));
    // The name is sent without the spaces and the tab that were typed.
    EXPECT_EQ(server.requests().back().formValue("subject"), "Robotics");
    EXPECT_EQ(chipTexts().back(), "Robotics");
    EXPECT_FALSE(screen->Dialog()->isVisible());
    EXPECT_EQ(screen->Field()->maxLength, vqLessonRoleSelectScene::kMaxSubjectChars);
}

TEST_F(SubjectChoice, RemovingACustomSubjectDropsItsChipOnlyWhenThePlatformTakesIt) {
    open({"Maths"}, {"Chess", "Go"});
    server.on("POST", "/newtimetable/subject/remove", vqtest::jsonReply(R"({"result":5,"msg":"no"})"));
    tap(named("Image_164", chip(1)));
    // The two subject lists and the removal make three requests.
    ASSERT_TRUE(server.waitForRequests(3));
    // Waits until the refusal has been handled. Without this the chips could be compared before
    // the reply came in, and the check would pass without proving anything.
    harness.stepUntil([&] { return screen->Subjects()->PendingCount() == 0; });
    EXPECT_EQ(chipTexts(), (std::vector<std::string>{"Maths", "Chess", "Go"}));

    server.on("POST", "/newtimetable/subject/remove", vqtest::jsonReply(R"({"result":0})"));
    // Go is still at index 2, because the refused removal left all three chips in place.
    tap(named("Image_164", chip(2)));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->Chips().size() == 2; }));
    EXPECT_EQ(server.requests().back().formValue("subject"), "Go");
    EXPECT_EQ(chipTexts(), (std::vector<std::string>{"Maths", "Chess"}));
}

TEST_F(SubjectChoice, AClassOutsideTheZonesFindsItsSchoolThroughTheZoneInfo) {
    // The session knows no class 9999, so the screen has to ask for the zone first. Its parent,
    // 777, then becomes the school in the subject requests.
    lesson->classId = 9999;
    open({"Maths"}, {});
    EXPECT_EQ(server.requests().front().query, "zone_id=9999");
    EXPECT_EQ(server.requests()[1].query, "Schoolid=777");
    // A reply naming no school asks for no subjects of school 0, and asks nothing again.
    for (const char* reply : {R"({"result":0,"data":{"parent_zone_id":0}})", R"({"result":0})",
                              R"({"result":0,"data":{"parent_zone_id":-3}})"}) {
        SCOPED_TRACE(reply);
        // Each pass may add one request to this count, the zone lookup, and no subject request
        // after it.
        const size_t before = server.requests().size();
        server.on("GET", "/rest/zone/fullinfo.ashx", vqtest::jsonReply(reply));
        // Takes the earlier choice off, so that each pass builds a new screen that has to look up
        // the school again.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
        // The scene is pushed by hand, because open() would put back the reply that names school
        // 777.
        cocos2d::CCScene* scene = vqLessonRoleSelectScene::scene(lesson, vqLessonRoleSelectScene::kSubject);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        screen =
            dynamic_cast<vqLessonRoleSelectScene*>(static_cast<cocos2d::CCNode*>(scene->getUserObject()));
        harness.step();
        ASSERT_TRUE(server.waitForRequests(before + 1));
        // The waiting indicator goes down once the reply has been handled. The five frames after
        // it give an unwanted follow-up request time to show up in the count.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        for (int frame = 0; frame < 5; ++frame)
            harness.step();
        EXPECT_EQ(server.requests().size(), before + 1);
        EXPECT_TRUE(open());
    }
}

}  // namespace

namespace {

TEST_F(SubjectChoice, TheTeacherIsChosenFromTheClasssTeachers) {
    lesson->teacherId = 1003;
    // The entry with id 0 gets no chip, so three entries make two chips.
    server.on("POST", "/platform/class/getteacherlist",
              vqtest::jsonReply(R"({"result":0,"data":{"teachers":[{"id":1001,"name":"Ms Wang"},)"
                                R"({"id":1003,"name":"Mr Zhao"},{"id":0,"name":"Nobody"}]}})"));
    // The steps of open() are repeated here because open() pushes the subject choice.
    startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601, 501), kTexts);
    runScene();
    cocos2d::CCScene* scene = vqLessonRoleSelectScene::scene(lesson, vqLessonRoleSelectScene::kTeacher);
    ASSERT_NE(scene, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.step();
    screen = dynamic_cast<vqLessonRoleSelectScene*>(static_cast<cocos2d::CCNode*>(scene->getUserObject()));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->Chips().empty(); }));
    // The class's teachers are asked for by the class's id, not by the school's.
    EXPECT_EQ(server.requests().back().formValue("zone_id"), "601");
    EXPECT_EQ(chipTexts(), (std::vector<std::string>{"Ms Wang", "Mr Zhao"}));
    // The chips follow the order of the reply: index 0 is teacher 1001 and index 1 is the lesson's
    // teacher 1003.
    EXPECT_FALSE(selected(0));
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(named("Image_164", chip(0))->isVisible());
    click(dynamic_cast<CLCBase*>(named("CheckBox_17", chip(0))));
    harness.step();
    EXPECT_EQ(lesson->teacherId, 1001);
    // Choosing a teacher leaves the subject as it was.
    EXPECT_EQ(lesson->subject, "Art");
    EXPECT_FALSE(open());
}

}  // namespace

namespace {

// The school's teachers without the class's own, sorted by name; the lesson's teacher is ticked when
// offered, and confirming gives the lesson the ticked one, or tells that none was ticked.
TEST_F(SubjectChoice, AllTheSchoolsTeachersAreOfferedWithoutTheClasssOwn) {
    // The two replies give teachers 1001 and 1003 different names, so the class's own teachers can
    // be left out only by id. That leaves 1005 and 1004, which sort by name to Bai and Chen.
    server.on("POST", "/platform/class/getteacherlist",
              vqtest::jsonReply(R"({"result":0,"data":{"teachers":[{"id":1001,"name":"Ms Wang"},)"
                                R"({"id":1003,"name":"Mr Zhao"}]}})"));
    server.on("POST", "/platform/school/getteacherlist",
              vqtest::jsonReply(R"({"result":0,"data":{"teachers":[{"id":1003,"name":"Zhao"},)"
                                R"({"id":1005,"name":"Chen","login_name":"t.chen"},{"id":1001,"name":"Wang"},)"
                                R"({"id":1004,"name":"Bai","login_name":"t.bai"}]}})"));
    startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601, 501), kTexts);
    runScene();
    struct Case {
        int lessonTeacher;
        // The teacher the lesson must have after confirming, or 0 when nobody is ticked and the
        // picker has to refuse.
        int chosen;
    } cases[] = {{1005, 1005}, {1003, 0}};
    // Teacher 1005 is offered and so comes ticked. Teacher 1003 is one of the class's own and is
    // not offered, so the second pass confirms with nothing ticked. That pass leaves its scenes on
    // the stack and therefore has to be the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lessonTeacher);
        lesson->teacherId = c.lessonTeacher;
        cocos2d::CCScene* scene = vqLessonRoleSelectScene::scene(lesson, vqLessonRoleSelectScene::kTeacher);
        ASSERT_NE(scene, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        screen = dynamic_cast<vqLessonRoleSelectScene*>(static_cast<cocos2d::CCNode*>(scene->getUserObject()));
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->Chips().empty(); }));
        click(dynamic_cast<CLCBase*>(named("Button_70")));
        // This scene is reached through its user data, a void pointer, so the cast to CCNode must
        // name the type that was stored before dynamic_cast can check the class.
        auto* picker = dynamic_cast<vqPickerScene*>(
            static_cast<cocos2d::CCNode*>(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData()));
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !vqtest::PickerRowNames(picker).empty(); }));
        std::vector<std::string> rows = vqtest::PickerRowNames(picker);
        // The picker also lists its letter headers as rows. They are one character long, and no
        // teacher here has so short a name.
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const std::string& row) { return row.size() == 1; }),
                   rows.end());
        EXPECT_EQ(rows, (std::vector<std::string>{"Bai", "Chen"})) << "letter headers aside";
        // The school's list is asked for with the school's id 501, although the lesson only names
        // class 601.
        EXPECT_EQ(server.requestsTo("/platform/school/getteacherlist").back().formValue("zone_id"), "501");
        // Teacher 1005 is offered in both passes, so the node must exist; only its tick depends on
        // the lesson.
        vqPickerNode* ticked = picker->GetRoot()->Find(1, 1005);
        ASSERT_NE(ticked, nullptr);
        EXPECT_EQ(ticked->selected, c.chosen == 1005);

        dialogs.boxes.clear();
        auto* upload = CLCBase::AsControl(picker->FindControl("upload"));
        ASSERT_NE(upload, nullptr);
        upload->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        harness.steps(2);
        if (c.chosen == 0) {
            ASSERT_FALSE(dialogs.boxes.empty());
            EXPECT_EQ(dialogs.boxes.back().text, "@class_mgr_error_teacher_no_select");
            // After the refusal the picker stays on top and the lesson keeps its teacher.
            EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData(), picker);
            EXPECT_EQ(lesson->teacherId, c.lessonTeacher);
            continue;
        }
        EXPECT_EQ(lesson->teacherId, c.chosen);
        EXPECT_FALSE(open()) << "the choice closes the teacher choice too";
        EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData(), picker);
    }
}

}  // namespace

namespace {

// A thousand subjects, names with commas, quotes and control characters, and names in both lists: every
// chip is made and stays inside its row.
TEST_F(SubjectChoice, OddAndManySubjectsAllBecomeChipsInsideTheirRows) {
    // 1003 common names and 2 custom ones make 1005 chips. The custom ones come last, at 1003 and
    // 1004, so the second S7 is at 1004.
    std::vector<std::string> many;
    for (int i = 0; i < 1000; ++i)
        many.push_back("S" + std::to_string(i));
    many.push_back("Art, crafts");
    // The backslashes are part of the JSON text. After parsing, the name is Say "hi" with plain
    // quotes.
    many.push_back(R"(Say \"hi\")");
    many.push_back("Tab\\tand\\u0001control");
    open(many, {"Art, crafts", "S7"});
    ASSERT_EQ(screen->Chips().size(), 1005u);
    EXPECT_EQ(chipTexts()[1001], "Say \"hi\"");
    EXPECT_EQ(chipTexts()[1004], "S7");
    for (CLCBase* c : screen->Chips()) {
        // Each chip is measured against its own row, since this many chips fill many rows.
        const float rowWidth = c->getParent()->getContentSize().width;
        ASSERT_LE(c->getPositionX() + c->getContentSize().width, rowWidth + 0.5f);
    }
}

}  // namespace
