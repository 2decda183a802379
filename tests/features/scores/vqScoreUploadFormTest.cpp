/*
 * Drives the new-exam form of the score upload screen by tapping its controls and checks the
 * "addexam" request that comes out. The fixture opens the screen with a recording owner, whose
 * cache the screen fills with grades and classes, and switches it to the form. Each test then
 * picks a kind, semester, date, options or range, taps the create button and looks at the recorded
 * calls, the dialog boxes and the state of the screen. Replies arrive while the harness steps, so
 * the tests step until a result is there before they read it.
 */
#include "tests/features/scores/ScoreUploadFixture.h"

#include "engine/core/CCArray.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/vqCalendarNode.h"

#include <gtest/gtest.h>

using namespace scoreupload;

namespace {

// What the score query screen lends the upload: the school's grades and classes, and the reload asked.
class RecordingOwner : public vqScoreQueryDelegate {
public:
    void requestReload() override { ++reloads; }
    // Hands out the owner's own object, so a test can watch the screen fill the cache and can
    // empty it to force a new request.
    vqJson* getGradeClassCache() override { return &cache; }
    vqJson cache;
    int reloads = 0;
};

// Adds the steps that the form tests share: opening the form, reading its texts and using its
// drop-downs.
class ScoreUploadForm : public ScoreUpload {
protected:
    // Returns the screen with the form open, or nullptr if opening, listing or switching to the
    // form failed, so callers must check the result before using it.
    vqScoreUploadScene* openForm(bool rankList = true) {
        // The session is started once per test. A test that needs other classes starts its own and
        // sets the flag before calling this.
        if (!started)
            start(vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601, 501));
        started = true;
        // Set on every call and before the screen opens, so that a second call in the same test
        // can change it for the next screen.
        session.rankListEnabled = rankList;
        vqScoreUploadScene* screen = open(601, &owner);
        if (!screen || !listed(screen, 3))
            return nullptr;
        tapLater(named("Button_27", screen));
        return screen->IsNewExamMode() ? screen : nullptr;
    }
    // The labels of the open drop-down's rows.
    static std::vector<std::string> optionLabels(vqScoreUploadScene* screen) {
        std::vector<std::string> labels;
        // With no list open the cast gives null and the loop does not run, so the result is empty.
        auto* list = dynamic_cast<CLCListView*>(screen->GetOptionPopup());
        for (int i = 0; list && i < list->listView->GetCellCount(); ++i)
            if (CLCBase* row = CLCBase::AsControl(list->listView->GetNodeAt(i)))
                labels.push_back(text(row, "Label_421"));
        return labels;
    }
    // The index counts rows from 0. A failed assertion here leaves only this helper, and the
    // calling test goes on.
    void chooseOption(vqScoreUploadScene* screen, size_t index) {
        auto* list = dynamic_cast<CLCListView*>(screen->GetOptionPopup());
        ASSERT_NE(list, nullptr);
        tapLater(list->listView->GetNodeAt(static_cast<int>(index)));
        // Gives the list frames to act on the tap and close before the caller looks at the form.
        harness.steps(2);
    }
    std::string formText(vqScoreUploadScene* screen, const char* name) {
        return text(screen->GetNewExamForm(), name);
    }
    static std::string dateText(vqScoreUploadScene* screen) {
        auto* field = dynamic_cast<CLCEdit*>(screen->GetNewExamForm()->FindByName("TextField_83"));
        // A missing field yields a text that matches no date, so the comparison fails without
        // following a null pointer.
        return field ? field->GetText() : "(none)";
    }
    void create(vqScoreUploadScene* screen) { tapLater(named("Button_124_0_0", screen->GetNewExamForm())); }

    RecordingOwner owner;
    bool started = false;
};

}  // namespace

// The form opens with today's date and the kinds without a retired first one preselected; the kind and
// semester come from their drop-downs, the four option rows give the visibility bits, and "addexam"
// creates the exam for the class, which leads on to its upload.
TEST_F(ScoreUploadForm, CreatesTheExamFromTheChosenKindSemesterAndOptions) {
    vqScoreUploadScene* screen = openForm();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_6", screen))->GetDisplayText(), "New exam");
    EXPECT_FALSE(named("Button_27", screen)->isVisible());
    EXPECT_EQ(dateText(screen), "2024-03-20");
    // The kinds arrive after the form has opened; the drop-down has nothing to offer until they
    // are in the filter document.
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->GetFilterDocument()->getObject("examtypes", false); }));

    // The first kind is retired, so none is preset and the form is refused.
    create(screen);
    // The list of boxes must not be empty before back() is called on it.
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "kind first");
    EXPECT_TRUE(calls("addexam").empty());

    tapLater(named("Image_37_1", screen->GetNewExamForm()));
    // The retired kind is left out of the rows as well, so row 0 is "Mid-term", sent below as kind
    // 2.
    EXPECT_EQ(optionLabels(screen), std::vector<std::string>{"Mid-term"});
    // A tap beside the open list, on an option row, only closes the list.
    CLCBase* highRow = CLCBase::AsControl(named("Panel_57_0_high", screen->GetNewExamForm()));
    auto* highCheck = dynamic_cast<CLCCheckButton*>(highRow->FindByName("CheckBox_56"));
    // The box has to start checked, or the later check that the tap did not change it would prove
    // nothing.
    ASSERT_TRUE(highCheck && highCheck->checked);
    tapLater(highRow);
    harness.steps(2);
    EXPECT_EQ(screen->GetOptionPopup(), nullptr);
    EXPECT_TRUE(highCheck->checked);
    tapLater(named("Image_37_1", screen->GetNewExamForm()));
    chooseOption(screen, 0);
    EXPECT_EQ(screen->GetOptionPopup(), nullptr);
    EXPECT_EQ(formText(screen, "Label_169_2"), "Mid-term");

    tapLater(named("Image_37_2", screen->GetNewExamForm()));
    std::vector<std::string> semesters = optionLabels(screen);
    // An assertion and not an expectation, because semesters[0] is read below.
    ASSERT_EQ(semesters.size(), 10u);
    chooseOption(screen, 0);
    EXPECT_EQ(formText(screen, "Label_169_2_3"), semesters[0]);

    for (const char* row : {"Panel_57_0", "Panel_57_1", "Panel_57_0_high", "Panel_57_1_ava"})
        tapLater(named(row, screen->GetNewExamForm()));
    create(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("addexam").size() == 1; }));
    // The copy keeps the parameters alive: "sent" is a bare pointer into it and must not outlive
    // it.
    const std::vector<Call> added = calls("addexam");
    vqJson* sent = added[0].params.get();
    // The exam's name is the semester's label followed directly by the kind's, with nothing
    // between.
    EXPECT_EQ(sent->getString("exam_name", ""), semesters[0] + "Mid-term");
    EXPECT_EQ(sent->getInt("school_id", 0), 501);
    EXPECT_EQ(sent->getInt("exam_type_id", 0), 2);
    // The default of -1 keeps a missing field from passing as 0, the value for chosen classes.
    EXPECT_EQ(sent->getInt("scope_type", -1), 0);
    EXPECT_EQ(sent->getString("exam_date", ""), std::string("2024-03-20"));
    EXPECT_EQ(sent->getInt("course_step", 0), 202311);
    // 0xC03 is 0xC00 with 0x003 added. The next test gets 0xC00 when the two rank rows are hidden,
    // so the low two bits come from those rows.
    EXPECT_EQ(sent->getInt("publish_order", 0), 0xC03);
    std::vector<vqJsonNode*>* classes = sent->getArray("class_id");
    ASSERT_TRUE(classes && classes->size() == 1);
    EXPECT_EQ(classes->front()->getNumberAsInt64(), 601);
    // Once the exam exists, the screen asks for the scope of its id, 900, and moves from the form
    // to step 1.
    ASSERT_TRUE(harness.stepUntil([&] { return calls("getclassexamscope").size() == 1; }));
    EXPECT_EQ(calls("getclassexamscope")[0].params->getInt("exam_id", 0), 900);
    EXPECT_EQ(screen->GetStep(), 1);
    EXPECT_FALSE(screen->IsNewExamMode());
}

// Without the school's rank list the rank rows are not offered: the grade-figure rows take their place and
// only they change "publish_order".
TEST_F(ScoreUploadForm, TheRankRowsShowOnlyWithTheRankList) {
    struct Case {
        bool rankList;
        int order;
    } cases[] = {{true, 0xC03}, {false, 0xC00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rankList ? "rank list" : "no rank list");
        // Calls pile up over both cases, so each case waits for one more than it found.
        const size_t before = calls("addexam").size();
        vqScoreUploadScene* screen = openForm(c.rankList);
        ASSERT_NE(screen, nullptr);
        CLCBase* form = screen->GetNewExamForm();
        EXPECT_EQ(named("Panel_57_0", form)->isVisible(), c.rankList);
        EXPECT_EQ(named("Panel_57_1", form)->isVisible(), c.rankList);
        // Without the rank list the high row moves up to the height of the hidden rank row; with
        // it the two heights differ.
        EXPECT_EQ(named("Panel_57_0_high", form)->getPositionY() == named("Panel_57_0", form)->getPositionY(),
                  !c.rankList);
        ASSERT_TRUE(
            harness.stepUntil([&] { return screen->GetFilterDocument()->getObject("examtypes", false); }));
        tapLater(named("Image_37_1", form));
        chooseOption(screen, 0);
        // Hidden rows are skipped: four rows are tapped with the rank list, two without it.
        for (const char* row : {"Panel_57_0", "Panel_57_1", "Panel_57_0_high", "Panel_57_1_ava"})
            if (named(row, form)->isVisible())
                tapLater(named(row, form));
        create(screen);
        ASSERT_TRUE(harness.stepUntil([&] { return calls("addexam").size() == before + 1; }));
        EXPECT_EQ(calls("addexam").back().params->getInt("publish_order", -1), c.order);
        // Takes the upload screen off the stack so the next case opens a new one; the director
        // changes scenes on a later frame, hence the steps.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// A date outside the chosen semester is refused before sending; an exam that exists already or a reply
// without its payload keeps the form open with the reason.
TEST_F(ScoreUploadForm, RefusalsKeepTheFormOpen) {
    vqScoreUploadScene* screen = openForm();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->GetFilterDocument()->getObject("examtypes", false); }));
    tapLater(named("Image_37_1", screen->GetNewExamForm()));
    chooseOption(screen, 0);
    // Last semester with today's date; this semester with a September date picked in the calendar.
    tapLater(named("Image_37_2", screen->GetNewExamForm()));
    // Row 1 is the previous semester, which does not contain the form's date, 2024-03-20.
    chooseOption(screen, 1);
    create(screen);
    EXPECT_EQ(dialogs.boxes.back().text, "out of range");
    tapLater(named("Image_37_2", screen->GetNewExamForm()));
    chooseOption(screen, 0);
    tapLater(named("Image_37_3", screen->GetNewExamForm()));
    vqCalendarNode* calendar = screen->GetDatePicker();
    ASSERT_NE(calendar, nullptr);
    // The calendar opens on the month of the date in the field, March.
    EXPECT_EQ(calendar->shownMonth(), 3);
    vqCalendarDate september = vqCalendarDate::create(2024, 9, 10, 0);
    // The event carries the address of a local date, which lives until the end of the test.
    calendar->event.Fire(vqCalendarNode::kEventPicked, &september, nullptr);
    harness.steps(2);
    EXPECT_EQ(screen->GetDatePicker(), nullptr);
    EXPECT_EQ(dateText(screen), "2024-09-10");
    create(screen);
    EXPECT_EQ(dialogs.boxes.back().text, "out of range");
    // Covers both refusals above: neither sent anything.
    EXPECT_TRUE(calls("addexam").empty());

    // Back to a date inside the semester, so that the refusals below can come only from the
    // replies.
    tapLater(named("Image_37_3", screen->GetNewExamForm()));
    vqCalendarDate march = vqCalendarDate::create(2024, 3, 11, 0);
    screen->GetDatePicker()->event.Fire(vqCalendarNode::kEventPicked, &march, nullptr);
    harness.steps(2);
    // All five replies report code 200, so the payload alone decides. is_new 0 means the exam
    // exists even with a valid id; a missing payload, an id of 0, an id that is text and an array
    // in place of the object all count as not created.
    struct Case {
        const char* reply;
        const char* shown;
    } cases[] = {
        {R"({"c":200,"msg":"","v":{"exam_id":900,"is_new":0}})", "exists"},
        {R"({"c":200,"msg":""})", "not created"},
        {R"({"c":200,"msg":"","v":{"exam_id":0,"is_new":1}})", "not created"},
        {R"({"c":200,"msg":"","v":{"exam_id":"x","is_new":1}})", "not created"},
        {R"({"c":200,"msg":"","v":[1,2]})", "not created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        {
            // The replies are guarded by this mutex, and the inner block releases it before the
            // harness steps again.
            std::lock_guard<std::mutex> lock(mutex);
            replies["addexam"] = c.reply;
        }
        const size_t before = calls("addexam").size();
        // "not created" comes four times in a row, so the box count must grow before the last box
        // can be taken as this reply's.
        const size_t boxes = dialogs.boxes.size();
        create(screen);
        ASSERT_TRUE(harness.stepUntil([&] { return calls("addexam").size() == before + 1; }));
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; }));
        EXPECT_EQ(dialogs.boxes.back().text, c.shown);
        EXPECT_TRUE(screen->IsNewExamMode());
        EXPECT_EQ(screen->GetStep(), 0);
    }
    // Back leaves the form for the list.
    screen->OnBackClicked(nullptr, 0);
    EXPECT_FALSE(screen->IsNewExamMode());
    // This button opened the form and was hidden while it showed; its return means the list is
    // back.
    EXPECT_TRUE(named("Button_27", screen)->isVisible());
}

// The range picker offers the class's grade and, from the school's class list, the grade's classes; the
// grade chosen sends the whole grade without classes.
TEST_F(ScoreUploadForm, TheRangeIsTheClassesOrTheWholeGrade) {
    // The two classes of grade 3 stand apart in the reply, with grade 4 between them, so grouping
    // must work by grade and not by neighbouring entries.
    server.on(
        "GET", "/rest/classes/classlist.ashx",
        vqtest::jsonReply(R"({"result":0,"data":[)"
                          R"({"grade":3,"grade_name":"Primary 3","zone_id":601,"zone_name":"Class 3-1"},)"
                          R"({"grade":4,"grade_name":"Primary 4","zone_id":701,"zone_name":"Class 4-1"},)"
                          R"({"grade":3,"grade_name":"Primary 3","zone_id":602,"zone_name":"Class 3-2"}]})"));
    // Started here because the test needs three classes; the flag then makes openForm keep this
    // session.
    start(vqtest::SessionUser::teacher(kTeacherId, "Wang")
              .inClass(601, 501)
              .inClass(602, 501)
              .inClass(701, 501));
    started = true;
    // Puts 601 and 602 in grade 3 and 701 in grade 4, so that one of the user's classes falls
    // outside the form's grade.
    for (const auto& [zone, grade] : {std::pair{601, 3}, std::pair{602, 3}, std::pair{701, 4}}) {
        session.findZone(zone)->m_nYearNum = grade;
        session.findZone(zone)->m_strZoneName = "Class " + std::to_string(zone);
    }
    session.findZone(601)->m_strGradeName = "Primary 3";
    vqScoreUploadScene* screen = openForm();
    ASSERT_NE(screen, nullptr);
    // The screen stores the grouped list in the owner's cache, two grades with two classes in the
    // first.
    ASSERT_TRUE(harness.stepUntil([&] { return owner.cache.getArray("grades") != nullptr; }));
    std::vector<vqJsonNode*>* grades = owner.cache.getArray("grades");
    ASSERT_EQ(grades->size(), 2u);
    EXPECT_EQ(grades->front()->getObject()->getArray("classes")->size(), 2u);

    // The class's grade and the user's classes of that grade.
    vqJson* grade = screen->GetFilterDocument()->getObject("grade", false);
    ASSERT_NE(grade, nullptr);
    const int gradeId = grade->getInt("id", 0);
    EXPECT_EQ(gradeId, 3);
    EXPECT_STREQ(grade->getString("name", ""), "Primary 3");
    std::vector<vqJsonNode*>* sameGrade = screen->GetFilterDocument()->getArray("classes");
    // 601 and 602 remain; 701 belongs to grade 4.
    ASSERT_TRUE(sameGrade && sameGrade->size() == 2);
    EXPECT_EQ(sameGrade->back()->getObject()->getInt("id", 0), 602);
    cocos2d::CCArray* items = cocos2d::CCArray::create();
    // Level 0 lists grades and level 1 the classes under the grade given. Only the form's own
    // grade is offered, although the cache holds two.
    screen->loadItems(nullptr, 0, 0, items);
    ASSERT_EQ(items->count(), 1u);
    EXPECT_EQ(static_cast<vqPickerObject*>(items->objectAtIndex(0))->id, gradeId);
    // The array is used again, so it is emptied to keep the grade out of the class count.
    items->removeAllObjects();
    screen->loadItems(nullptr, 1, 3, items);
    ASSERT_EQ(items->count(), 2u);
    auto* own = static_cast<vqPickerObject*>(items->objectAtIndex(0));
    EXPECT_EQ(own->id, 601);
    // The class the form was opened for is selected beforehand, the other one is not.
    EXPECT_TRUE(own->flags & vqPickerObject::kSelected);
    EXPECT_FALSE(static_cast<vqPickerObject*>(items->objectAtIndex(1))->flags & vqPickerObject::kSelected);

    // Without the grades at hand the classes are asked for again and offered once they came.
    owner.cache.clear(true);
    items->removeAllObjects();
    const size_t asked = server.requestsTo("/rest/classes/classlist.ashx").size();
    screen->loadItems(nullptr, 1, 3, items);
    // The call does not wait for the reply: it leaves the array empty and the classes are there
    // for a later call.
    EXPECT_EQ(items->count(), 0u);
    ASSERT_TRUE(harness.stepUntil([&] { return owner.cache.getArray("grades") != nullptr; }));
    EXPECT_EQ(server.requestsTo("/rest/classes/classlist.ashx").size(), asked + 1);
    // A new array, since "items" is autoreleased and may be gone after the frames just run.
    cocos2d::CCArray* later = cocos2d::CCArray::create();
    screen->loadItems(nullptr, 1, 3, later);
    EXPECT_EQ(later->count(), 2u);

    // Passing the grade's id, and no class ids, chooses the whole grade.
    screen->onSelected(nullptr, {gradeId});
    EXPECT_EQ(formText(screen, "Label_169_0_0"), "Primary 3");
    // The range row opens the picker over the screen, with the screen as its source.
    cocos2d::CCScene* before = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    tapLater(named("Panel_82", screen->GetNewExamForm()));
    harness.steps(2);
    cocos2d::CCScene* picker = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(picker, before);
    // User data is a void pointer, so it is first cast back to CCObject, from which the dynamic
    // cast can check the real type.
    EXPECT_NE(dynamic_cast<vqPickerScene*>(static_cast<cocos2d::CCObject*>(picker->getUserData())), nullptr);
    // The form must be the running scene again before its controls are tapped.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    tapLater(named("Image_37_1", screen->GetNewExamForm()));
    chooseOption(screen, 0);
    create(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("addexam").size() == 1; }));
    const std::vector<Call> added = calls("addexam");
    vqJson* sent = added[0].params.get();
    // Scope 1 stands for the whole grade, where the first test sent 0 with its class list; here
    // "class_id" must be missing altogether, not sent empty.
    EXPECT_EQ(sent->getInt("scope_type", 0), 1);
    EXPECT_EQ(sent->findNode("class_id", false), nullptr);
}
