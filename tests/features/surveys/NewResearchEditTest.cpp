/*
 * Checks the survey editor from opening to publishing: filling the form from a draft or template,
 * choosing the audience, arranging questions, saving drafts, previewing and picking a cover. The
 * fixture's open() parses a survey into a record, passes it on through global parameters and waits
 * until the cover list has arrived. The editor works on a copy of that record, so tests read
 * results from GetSurvey(), from the request sent or from the drafts file. Two flags in the
 * fixture receive the editor's word that something was published or saved. Tests that open several
 * editors pop each one and release its record first.
 */
#include "features/surveys/NewResearchEdit.h"

#include "app/uploads/vqUploadBatchProvider.h"

#include "app/public/SelectorRange.h"
#include "app/public/vqSurveyServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchDrafts.h"
#include "features/surveys/NewResearchFill.h"
#include "features/surveys/NewResearchShowMainInfo.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/vqResearchSelectCover.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kCovers = "/questionnaire/common/getcoverimagelist";
constexpr const char* kPublish = "/questionnaire/base/publishquestjson";

// Holds three questions, of types 1, 3 and 2, with a fixed old time window. joinfilter 3 checks
// participant boxes 0 and 1. There is no audience in it, so a test that publishes has to choose
// one.
constexpr const char* kTwoQuestions = R"({"questid":"d7","name":"Lunch","describe":"Bring water",
  "cover":"https://pics.test/c1.png","joinfilter":3,"option":{"starttime":100,"endtime":200,"visibletype":1},
  "questions":[{"type":1,"describe":"Soup?","minimum":1,"options":["Yes","No"]},
  {"type":3,"describe":"Why?","minimum":2},{"type":2,"describe":"Fruit?","minimum":0,"options":["A","B"]}]})";

// A label that is not found gives a marker instead of an empty string, so a wrong control name
// cannot pass for an empty text.
std::string TextOf(CLCBase* parent, const char* name) {
    auto* text = FindChildAs<CLCText>(parent, name);
    return text ? text->text : "<none>";
}

// Fixes the order of the selector's lists: 0 areas, 1 schools, 2 groups, 3 classes, 4 codes. The
// table of audiences below relies on it.
SelectorRange Range(std::vector<int> areas, std::vector<int> schools, std::vector<int> groups,
                    std::vector<int> classes, std::vector<int> codes) {
    SelectorRange range;
    range.lists[0] = areas;
    range.lists[1] = schools;
    range.lists[2] = groups;
    range.lists[3] = classes;
    range.lists[4] = codes;
    return range;
}

// record is the source handed to the editor and stays null for a new survey. forceUpdate and
// draftUpdate are members and not locals of open(), because the editor writes to them long after
// open() has returned.
class SurveyEdit : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        // One usable address, a number and a local path: the editor is expected to keep the first
        // and drop the other two.
        server.on("GET", kCovers,
                  vqtest::jsonReply(
                      R"({"result":0,"data":{"image":["https://pics.test/c1.png",7,"/etc/passwd"]}})"));
        server.on("POST", kPublish, vqtest::jsonReply(R"({"result":0})"));
        startAsTeacher();
    }
    void TearDown() override {
        // Null when the test opened a new survey or already released the record itself.
        if (record)
            record->release();
        SurveyFixture::TearDown();
    }
    // The editor on the survey (none: a new one); view 3 opens it as the user's own draft.
    NewResearchEdit* open(const char* survey = nullptr, int view = 3, int quote = 0) {
        if (survey) {
            // Replaces the pointer without releasing an earlier record, so a test that opens a
            // second survey must release the first and set record to null.
            record = new NewResearchInfo();
            vqJson json;
            EXPECT_TRUE(json.parse(survey));
            record->FromJson(&json, NewResearchInfo::kWhole);
            SetGlobalParam("NewResearchInfo", record);
        }
        SetGlobalParam("ForceUpdate", &forceUpdate);
        SetGlobalParam("NewResearchUpdateDraft", &draftUpdate);
        // view and quote live only as long as this call, unlike the two flags above, so scene()
        // has to read their values.
        SetGlobalParam("NewResearchViewType", &view);
        SetGlobalParam("NewResearchQuote", &quote);
        cocos2d::CCScene* scene = NewResearchEdit::scene();
        for (const char* name : {"NewResearchInfo", "ForceUpdate", "NewResearchUpdateDraft",
                                 "NewResearchViewType", "NewResearchQuote"})
            RemoveGlobalParam(name);
        NewResearchEdit* edit = push<NewResearchEdit>(scene);
        // Requests are counted over the whole test, so for a second editor this wait is already
        // met. The next one, on the editor's own cover list, makes sure that this editor has
        // received its covers.
        EXPECT_TRUE(waitForRequests(kCovers, 1));
        EXPECT_TRUE(harness.stepUntil([&] { return edit && !edit->GetServerCovers().empty(); }));
        return edit;
    }
    // Sends the list's event directly instead of a touch, so a row need not be on screen to be
    // tapped.
    void tapRow(NewResearchEdit* edit, CLCBase* row) {
        edit->GetList()->listView->Fire(CListView::kRowTapped, row, nullptr);
        harness.step();
    }
    CLCEdit* title(NewResearchEdit* edit) {
        return FindChildAs<CLCEdit>(edit->GetPanel("Panel_50"), "TextField_22");
    }
    void describe(NewResearchEdit* edit, const char* text) {
        // The text is pasted into the JSON without escaping, so it must not contain quotes or
        // backslashes. A failed ASSERT_TRUE here leaves this helper but not the calling test.
        vqJson item;
        ASSERT_TRUE(item.parse(
            (std::string(R"({"type":10,"text":")") + text + R"(","content":")" + text + "\"}").c_str()));
        edit->GetDescription()->AddItemFromJson(nullptr, &item, true);
    }
    // Everything a survey needs to go out: classes 301 answered by teachers.
    void completeForm(NewResearchEdit* edit) {
        title(edit)->SetPlainText("Lunch");
        // kTwoQuestions already brings a description, and a second item would break the test that
        // expects exactly one to be sent.
        if (edit->GetDescription()->IsEmpty())
            describe(edit, "Tell us");
        // The audience comes before the boxes, because choosing one can hide their panel or
        // uncheck them.
        edit->OnAudienceChosen(Range({}, {}, {}, {301}, {}));
        // Unchecking the four boxes first makes the click leave box 1 alone checked, whatever the
        // draft had set.
        for (int i = 0; i < 4; ++i)
            edit->GetParticipantBox(i)->SetChecked(false);
        click(edit->GetParticipantBox(1));
        edit->ShowCover("https://pics.test/c1.png");
    }
    // Joins the shown number and text of each row, so one comparison covers both the order and the
    // renumbering.
    std::vector<std::string> visibleQuestionTexts(NewResearchEdit* edit) {
        std::vector<std::string> texts;
        for (CLCBase* row : edit->GetQuestionRows())
            texts.push_back(TextOf(row, "Label_24") + " " + TextOf(row, "Label_26"));
        return texts;
    }

    NewResearchInfo* record = nullptr;
    unsigned char forceUpdate = 0;
    unsigned char draftUpdate = 0;
    vqUploadBatchProvider uploads;
    // Declared after uploads, so it is destroyed before the provider it refers to.
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(SurveyEdit, ADraftOpensWithItsFormAndANewTimeWindow) {
    // Taken before the editor opens, so a start time set to the present cannot be smaller.
    const int64_t before = std::time(nullptr);
    NewResearchEdit* edit = open(kTwoQuestions);
    ASSERT_NE(edit, nullptr);
    NewResearchInfo* survey = edit->GetSurvey();
    EXPECT_NE(survey, record) << "the editor works on a copy";
    EXPECT_EQ(record->startTime, 100) << "the source is never changed";
    EXPECT_GE(survey->startTime, before);
    // The stored window from 100 to 200 is long past; the editor replaces it with one that starts
    // now and lasts a week.
    EXPECT_EQ(survey->endTime - survey->startTime, NewResearchEdit::kWeekSeconds);
    EXPECT_EQ(TextOf(edit->GetPanel("Panel_start_time"), "Label_64"), edit->GetTimeText(true));
    EXPECT_EQ(std::string(title(edit)->GetText()), "Lunch");
    // joinfilter 3 is 1 | 2, so boxes 0 and 1 are checked and box 2 is not.
    EXPECT_TRUE(edit->GetParticipantBox(0)->checked);
    EXPECT_TRUE(edit->GetParticipantBox(1)->checked);
    EXPECT_FALSE(edit->GetParticipantBox(2)->checked);
    EXPECT_FALSE(edit->GetParticipantBox(3)->isVisible()) << "staff only for those who may address them";
    EXPECT_FALSE(edit->GetVisibilityBox(0)->checked);
    // visibletype 1 in the draft checks box 1, and a new survey starts with box 0 instead.
    EXPECT_TRUE(edit->GetVisibilityBox(1)->checked);
    EXPECT_TRUE(edit->InList(edit->GetPanel("Panel_picture")));
    EXPECT_EQ(edit->GetCoverPicture()->path, "https://pics.test/c1.png");
    EXPECT_EQ(edit->GetServerCovers(), (std::vector<std::string>{"https://pics.test/c1.png"}))
        << "only addresses of pictures are kept";
    vqJson content;
    ASSERT_TRUE(edit->GetDescription()->SaveToJson(&content, false));
    ASSERT_NE(content.getArray("list"), nullptr);
    ASSERT_EQ(content.getArray("list")->size(), 1u) << "the plain text became one text item";
    EXPECT_NE(content.getArray("list")->front()->toString().find("Bring water"), std::string::npos);
    EXPECT_EQ(visibleQuestionTexts(edit), (std::vector<std::string>{"1 Soup?", "2 Why?", "3 Fruit?"}));
    EXPECT_EQ(TextOf(edit->GetQuestionRows()[1], "Label_25"),
              GetRscString("@research_problem_type_blank", ""));
}

TEST_F(SurveyEdit, ANewSurveyHasNoCoverAndOnlyTheCreatorSeesResults) {
    // This entry under the editor's app id brings participant box 3 into view; the draft test sets
    // none and finds the box hidden.
    session.powers[NewResearchEdit::kAppId] = {{0}, {}};
    NewResearchEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->InList(edit->GetPanel("Panel_picture")));
    EXPECT_TRUE(edit->GetVisibilityBox(0)->checked);
    EXPECT_FALSE(edit->GetVisibilityBox(1)->checked);
    EXPECT_TRUE(edit->GetParticipantBox(3)->isVisible());
    EXPECT_TRUE(edit->GetQuestionRows().empty());
}

// Each case starts from a fresh draft with boxes 0 and 1 checked, so it shows what one choice does
// to the panel, the boxes and the survey's lists. Areas, schools or classes keep the boxes, while
// a group clears them and also hides the panel unless classes come with it. Schools mixed with
// codes fill none of the lists and leave panel and boxes as they were, whereas an empty choice
// clears the boxes.
TEST_F(SurveyEdit, TheAudienceChosenDecidesListsAndParticipantBoxes) {
    struct Case {
        const char* name;
        SelectorRange range;
        bool panelShown;
        bool boxesKept;
        // Lists left out of a case are expected to be empty. zones gathers schools, groups and
        // classes in one list, so group 70 with class 301 gives 70, 301 there besides the separate
        // lists. Codes are sorted by their range: 1000001 is a province, 2000012 a city, 3000005 a
        // county, and 999 goes nowhere.
        std::vector<int> areas, zones, schools, groups, classes, provinces, cities, counties;
    } cases[] = {
        {"areas", Range({5}, {}, {}, {}, {}), true, true, {5}, {}, {}, {}, {}, {}, {}, {}},
        {"classes", Range({}, {}, {}, {301, 302}, {}), true, true, {}, {301, 302}, {}, {}, {301, 302}},
        {"schools", Range({}, {90}, {}, {}, {}), true, true, {}, {90}, {90}},
        {"a group", Range({}, {}, {70}, {}, {}), false, false, {}, {70}, {}, {70}},
        {"a group with classes", Range({}, {}, {70}, {301}, {}), true, false, {}, {70, 301}, {}, {70}, {301}},
        {"codes",
         Range({}, {}, {}, {}, {3000005, 2000012, 1000001, 999}),
         false,
         false,
         {},
         {},
         {},
         {},
         {},
         {1000001},
         {2000012},
         {3000005}},
        {"schools with codes", Range({}, {90}, {}, {}, {2000012}), true, true},
        {"nothing", Range({}, {}, {}, {}, {}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchEdit* edit = open(kTwoQuestions);
        edit->OnAudienceChosen(c.range);
        const NewResearchInfo* survey = edit->GetSurvey();
        EXPECT_EQ(edit->InList(edit->GetPanel("Panel_53")), c.panelShown);
        EXPECT_EQ(edit->GetParticipantBox(0)->checked, c.boxesKept);
        // The bits follow the boxes: 3 is the draft's value, and 0 means that nobody is chosen to
        // take part yet.
        EXPECT_EQ(survey->joinFilter, c.boxesKept ? 3 : 0);
        EXPECT_EQ(survey->areaIds, c.areas);
        EXPECT_EQ(survey->zoneIds, c.zones);
        EXPECT_EQ(survey->schoolIds, c.schools);
        EXPECT_EQ(survey->schoolCount, static_cast<int>(c.schools.size()));
        EXPECT_EQ(survey->groupIds, c.groups);
        EXPECT_EQ(survey->classIds, c.classes);
        EXPECT_EQ(survey->eduProvinceCodes, c.provinces);
        EXPECT_EQ(survey->eduCityCodes, c.cities);
        EXPECT_EQ(survey->eduCountyCodes, c.counties);
        harness.director().popScene();
        harness.step();
        // Gives up this record before open() makes the next one; the null keeps TearDown from
        // releasing it twice.
        record->release();
        record = nullptr;
    }
}

// The audience selector, as the editor opens it again with what was chosen.
class RecordingAudience : public vqSurveyServices {
public:
    // Keeps the range and the arguments and returns true without calling back, so opening the
    // selector changes nothing in the editor.
    bool OpenAudienceSelector(const SelectorRange& current, cocos2d::CCObject*,
                              std::function<void(const SelectorRange&)>, int appId, int mask, bool split) override {
        opened.push_back(current);
        asked.push_back({appId, mask, split});
        return true;
    }
    std::vector<SelectorRange> opened;
    std::vector<std::tuple<int, int, bool>> asked;
};

TEST_F(SurveyEdit, TheSelectorReopensWithSchoolsGroupsAndClassesInTheirLists) {
    RecordingAudience audience;
    vqtest::ScopedService<vqSurveyServices> audienceRegistered{audience};
    NewResearchEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    // The survey keeps these ids mixed in one list as well as apart. The selector has to get them
    // back in the lists they came from, or a class could be offered as a school.
    edit->OnAudienceChosen(Range({}, {600}, {70}, {301, 302}, {}));
    // The row of Panel_51 opens the selector, which receives the range chosen just before.
    tapRow(edit, edit->GetPanel("Panel_51"));
    ASSERT_EQ(audience.opened.size(), 1u);
    EXPECT_EQ(audience.asked[0], std::make_tuple(1026, 0, true)) << "the app's categories, classes split off";
    const SelectorRange& current = audience.opened[0];
    EXPECT_EQ(current.lists[1], std::vector<int>{600});
    EXPECT_EQ(current.lists[2], std::vector<int>{70});
    EXPECT_EQ(current.lists[3], (std::vector<int>{301, 302}));
}

// A group takes the panel away and clears the boxes. Choosing classes afterwards brings the panel
// back but not the checks, so the user has to choose the participants again.
TEST_F(SurveyEdit, ClassesAfterAGroupBringThePanelBackUnchecked) {
    NewResearchEdit* edit = open(kTwoQuestions);
    edit->OnAudienceChosen(Range({}, {}, {70}, {}, {}));
    ASSERT_FALSE(edit->InList(edit->GetPanel("Panel_53")));
    edit->OnAudienceChosen(Range({}, {}, {}, {301}, {}));
    EXPECT_TRUE(edit->InList(edit->GetPanel("Panel_53")));
    EXPECT_FALSE(edit->GetParticipantBox(0)->checked);
    EXPECT_EQ(edit->GetSurvey()->joinFilter, 0);
}

TEST_F(SurveyEdit, BoxesFlipTheirBitsAndExactlyOneVisibilityStaysChecked) {
    NewResearchEdit* edit = open(kTwoQuestions);
    // Box i stands for bit 1 << i. From the draft's 3, box 2 adds 4 and makes 7; box 0 then takes
    // 1 away and leaves 6.
    click(edit->GetParticipantBox(2));
    EXPECT_EQ(edit->GetSurvey()->joinFilter, 1 | 2 | 4);
    EXPECT_TRUE(edit->GetParticipantBox(2)->checked);
    click(edit->GetParticipantBox(0));
    EXPECT_EQ(edit->GetSurvey()->joinFilter, 2 | 4);
    // The repeats matter: a click on the box that is already checked must not leave both
    // unchecked. The two values being unequal means exactly one is set.
    for (int box : {0, 0, 1, 1, 0}) {
        click(edit->GetVisibilityBox(box));
        EXPECT_NE(edit->GetVisibilityBox(0)->checked, edit->GetVisibilityBox(1)->checked);
    }
    EXPECT_TRUE(edit->GetVisibilityBox(0)->checked);
}

TEST_F(SurveyEdit, QuestionRowsSelectMoveAndDelete) {
    NewResearchEdit* edit = open(kTwoQuestions);
    CLCBase* bar = edit->GetPanel("Panel_13");
    tapRow(edit, edit->GetQuestionRows()[0]);
    // The selection counts from 1, which leaves 0 to mean that no row is selected.
    EXPECT_EQ(edit->GetSelected(), 1);
    EXPECT_TRUE(edit->InList(bar));
    EXPECT_TRUE(edit->GetQuestionRows()[0]->FindByName("Image_18")->isVisible());
    tapRow(edit, edit->GetQuestionRows()[0]);
    EXPECT_EQ(edit->GetSelected(), 0) << "a second tap clears the selection";
    EXPECT_FALSE(edit->InList(bar));

    // The first row cannot go further up, so the action shows a message instead of moving it.
    tapRow(edit, edit->GetQuestionRows()[0]);
    edit->RunQuestionAction(NewResearchEdit::kMoveUp);
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_research_no_up");
    // A refused move keeps the selection, so this tap clears it and the next one selects the last
    // row.
    tapRow(edit, edit->GetQuestionRows()[0]);
    tapRow(edit, edit->GetQuestionRows()[2]);
    edit->RunQuestionAction(NewResearchEdit::kMoveDown);
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_research_no_down");
    // Works without another tap, because the refused move down left the last row selected. Fruit?
    // passes Why? and both rows are numbered again.
    edit->RunQuestionAction(NewResearchEdit::kMoveUp);
    EXPECT_EQ(visibleQuestionTexts(edit), (std::vector<std::string>{"1 Soup?", "2 Fruit?", "3 Why?"}));

    // Row 1 is now Fruit?. If the move had left it selected, this tap would clear the selection
    // and there would be nothing to delete.
    tapRow(edit, edit->GetQuestionRows()[1]);
    edit->RunQuestionAction(NewResearchEdit::kDelete);
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_research_delete_problem");
    // The question goes only after the confirmation; 1000 is the accepting button.
    dialogs.press(1000);
    harness.step();
    EXPECT_EQ(visibleQuestionTexts(edit), (std::vector<std::string>{"1 Soup?", "2 Why?"}));
    EXPECT_EQ(edit->GetSurvey()->questions.size(), 2u);
    EXPECT_FALSE(edit->InList(bar));
}

// Each case completes the form and then spoils one thing, so the last message names the check that
// stopped the publishing. A choice of nothing also clears the participant boxes, yet the message
// is the one about the audience.
TEST_F(SurveyEdit, PublishingChecksTheFormInOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing. The
        // title's field is passed along because one case needs it.
        void (*spoil)(NewResearchEdit*, CLCEdit*);
        const char* message;
    } cases[] = {
        {"no title", [](NewResearchEdit*, CLCEdit* title) { title->SetPlainText(""); },
         "@error_rsh_emptydetail"},
        {"classes without a role",
         [](NewResearchEdit* edit, CLCEdit*) { edit->GetParticipantBox(1)->SetChecked(false); },
         "@error_rsh_emptyjoin"},
        {"no audience", [](NewResearchEdit* edit, CLCEdit*) { edit->OnAudienceChosen(SelectorRange()); },
         "@error_emptyrange"},
        {"no question", [](NewResearchEdit* edit, CLCEdit*) { edit->GetSurvey()->questions.clear(); },
         "@error_rsh_noproblem"},
        {"start not before end",
         [](NewResearchEdit* edit, CLCEdit*) { edit->OnTimePicked(false, edit->GetSurvey()->startTime); },
         "@msg_research_noenoughtime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchEdit* edit = open(kTwoQuestions);
        completeForm(edit);
        c.spoil(edit, title(edit));
        edit->Publish();
        ASSERT_FALSE(dialogs.boxTexts().empty());
        EXPECT_EQ(dialogs.boxTexts().back(), c.message);
        harness.director().popScene();
        harness.step();
        record->release();
        record = nullptr;
    }
    // Checked once after the loop, so it covers all the cases: none of them sent a request.
    EXPECT_TRUE(server.requestsTo(kPublish).empty());
}

// The first editor gets a cover from completeForm and is closed. The second fills in the rest by
// hand, so the cover is the one thing it lacks.
TEST_F(SurveyEdit, ASurveyWithoutCoverIsRefused) {
    NewResearchEdit* edit = open();
    completeForm(edit);
    edit->GetSurvey()->questions.push_back(std::make_unique<NewResearchProblemInfo>());
    // A new editor without the cover's panel.
    harness.director().popScene();
    harness.step();
    edit = open();
    title(edit)->SetPlainText("Lunch");
    describe(edit, "Tell us");
    // A group hides the participants' panel, so this form needs no box checked.
    edit->OnAudienceChosen(Range({}, {}, {70}, {}, {}));
    // A default question is enough to pass the check for questions and let the one for the cover
    // be reached.
    edit->GetSurvey()->questions.push_back(std::make_unique<NewResearchProblemInfo>());
    edit->Publish();
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_research_no_cover");
}

TEST_F(SurveyEdit, PublishSendsTheSurveyAndClosesTheEditor) {
    NewResearchEdit* edit = open(kTwoQuestions);
    completeForm(edit);
    edit->Publish();
    ASSERT_TRUE(waitForRequests(kPublish, 1));
    vqJson sent;
    ASSERT_TRUE(sent.parse(server.requestsTo(kPublish).front().formValue("json").c_str()));
    std::string keys;
    // Walks the members in the order sent until getNodeAt gives null, which pins both the set of
    // keys and their order.
    for (int i = 0; vqJsonNode* member = sent.getNodeAt(i); ++i)
        keys += std::string(member->key) + " ";
    EXPECT_EQ(keys,
              "name describe cover creatorname starttime endtime visibletype submittype prizecoin prizetotal "
              "templateid scopes scoperoles questions ");
    EXPECT_STREQ(sent.getString("name", ""), "Lunch");
    EXPECT_STREQ(sent.getString("cover", ""), "https://pics.test/c1.png");
    EXPECT_STREQ(sent.getString("templateid", "x"), "") << "no template was used";
    EXPECT_EQ(sent.getInt("visibletype", -1), 1);
    std::string scopes;
    for (vqJsonNode* scope : *sent.getArray("scopes"))
        scopes += scope->toString();
    // Classes alone make a single scope entry, holding the id 301 that completeForm chose.
    EXPECT_EQ(scopes, R"({"scopetype":32,"scopeids":[301]})");
    std::vector<int> roles;
    sent.getIntVector("scoperoles", &roles);
    EXPECT_EQ(roles, (std::vector<int>{3, 11, 12, 13, 14})) << "classes alone reach their staff too";
    ASSERT_EQ(sent.getArray("questions")->size(), 3u);
    // maximum and attachment are sent with default values although the draft has neither.
    EXPECT_EQ(sent.getArray("questions")->at(1)->toString(),
              R"({"describe":"Why?","type":3,"maximum":0,"attachment":"","minimum":2})");
    vqJson describe;
    // The description travels as JSON text inside a string, so it has to be parsed a second time.
    ASSERT_TRUE(describe.parse(sent.getString("describe", "")));
    EXPECT_EQ(describe.getArray("list")->size(), 1u);

    // The message appears after the reply, which takes several steps. The boxes are checked for
    // emptiness first because back() needs an element.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxTexts().back() == "@msg_research_sendsuccessed";
    }));
    dialogs.press(1000);
    harness.step();
    EXPECT_EQ(forceUpdate, 1);
    // The scene below the editor has no user object, so null shows that the editor has left the
    // stack.
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), nullptr) << "the editor closed";
}

TEST_F(SurveyEdit, ATemplateIsPublishedUnderTheUsersNameWithItsId) {
    // Opened with view type 4 and the quote flag at 1. The survey's id moves to the template id
    // and its own id becomes empty, so publishing or saving cannot pass for the template itself.
    NewResearchEdit* edit = open(R"({"questid":"t5","name":"Lunch","creatorname":"Other school",
      "questions":[{"type":3,"describe":"Why?","minimum":1}]})",
                                 4, 1);
    // The creator's name in the template is replaced by the current user's, and the same name is
    // sent on publishing.
    EXPECT_EQ(edit->GetSurvey()->creatorName, "Mr Li");
    EXPECT_EQ(edit->GetTemplateId(), "t5");
    EXPECT_TRUE(edit->GetSurvey()->questid.empty()) << "a draft of it gets an id of its own";
    completeForm(edit);
    edit->Publish();
    ASSERT_TRUE(waitForRequests(kPublish, 1));
    vqJson sent;
    ASSERT_TRUE(sent.parse(server.requestsTo(kPublish).front().formValue("json").c_str()));
    EXPECT_STREQ(sent.getString("templateid", ""), "t5");
    EXPECT_STREQ(sent.getString("creatorname", ""), "Mr Li");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
}

TEST_F(SurveyEdit, DraftsAreKeptOncePerSurveyAndAnUntouchedOneIsRefused) {
    NewResearchEdit* edit = open();
    // A new form without any input is refused, and the flag stays 0 as nothing was written.
    edit->SaveDraft();
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_saveresearch_fail");
    EXPECT_EQ(draftUpdate, 0);
    title(edit)->SetPlainText("Lunch");
    edit->SaveDraft();
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_save_home_success");
    EXPECT_EQ(draftUpdate, 1);
    // The first successful save gives the survey its id. The second save finds the draft by this
    // id and replaces it, so the list still has one entry, with the later title.
    const std::string id = edit->GetSurvey()->questid;
    EXPECT_FALSE(id.empty());
    title(edit)->SetPlainText("Lunch again");
    edit->SaveDraft();
    vqJson file;
    ASSERT_TRUE(file.parse(readUserFile(NewResearchDrafts::kFile).c_str()));
    ASSERT_EQ(file.getArray("list")->size(), 1u);
    vqJson* draft = file.getArray("list")->front()->getObject();
    EXPECT_EQ(draft->getString("questid", ""), id);
    EXPECT_STREQ(draft->getString("name", ""), "Lunch again");
    struct stat info {};
    ASSERT_EQ(stat(userFile(NewResearchDrafts::kFile).c_str(), &info), 0);
    // Masks off the file type and compares the permission bits: the owner may read and write,
    // others have no access.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // A second new survey saved within the same second keeps a draft of its own.
    harness.director().popScene();
    harness.step();
    edit = open();
    title(edit)->SetPlainText("Trips");
    edit->SaveDraft();
    vqJson both;
    ASSERT_TRUE(both.parse(readUserFile(NewResearchDrafts::kFile).c_str()));
    ASSERT_EQ(both.getArray("list")->size(), 2u);
    // A draft id made from the time in seconds alone could repeat here, and the second save would
    // then replace the first survey's draft.
    EXPECT_NE(edit->GetSurvey()->questid, id);
}

TEST_F(SurveyEdit, ADraftThatCannotBeWrittenIsReported) {
    NewResearchEdit* edit = open();
    title(edit)->SetPlainText("Lunch");
    // A folder where the file should be.
    ASSERT_EQ(mkdir(userFile(NewResearchDrafts::kFile).c_str(), 0700), 0);
    edit->SaveDraft();
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_saveresearch_fail");
    EXPECT_EQ(draftUpdate, 0);
    rmdir(userFile(NewResearchDrafts::kFile).c_str());
}

TEST_F(SurveyEdit, PreviewShowsTheSurveyAsARespondentSeesIt) {
    NewResearchEdit* edit = open(kTwoQuestions);
    // The draft comes without an audience, so the preview stops at that check and opens no screen.
    edit->Preview();
    EXPECT_EQ(dialogs.boxTexts().back(), "@error_emptyrange") << "the preview checks as publishing does";
    completeForm(edit);
    edit->Preview();
    harness.step();
    // dynamic_cast gives null if another screen is on top, so the check below also proves which
    // page was opened.
    auto* cover = dynamic_cast<NewResearchShowMainInfo*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserObject()));
    ASSERT_NE(cover, nullptr) << "the cover page comes first";
    // The page's ok button leads on to the questions, which open in preview mode.
    click(CLCBase::AsControl(cover->FindControl("ok")));
    harness.step();
    auto* preview = dynamic_cast<NewResearchFill*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserObject()));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMode(), NewResearchFill::kPreview);
}

// Runs the same steps twice with a different setting at the start: 0 must be back at 0 after
// closing and 1 must still be 1. An editor that simply wrote 0 on closing would fail the second
// half.
TEST_F(SurveyEdit, ClippingTurnedOnForACoverPickIsOffAgainWhenTheEditorCloses) {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    ASSERT_NE(settings, nullptr);
    settings->setInt("ClipImage", 0);
    NewResearchEdit* edit = open();
    click(CLCBase::AsControl(edit->GetPanel("Panel_cover")->FindByName("Button_62_0")));
    harness.director().popScene();
    // Two steps are taken so that the popped editor is really gone before the setting is read.
    harness.steps(2);
    EXPECT_EQ(settings->getInt("ClipImage", -1), 0);
    settings->setInt("ClipImage", 1);
    edit = open();
    click(CLCBase::AsControl(edit->GetPanel("Panel_cover")->FindByName("Button_62_0")));
    harness.director().popScene();
    harness.steps(2);
    EXPECT_EQ(settings->getInt("ClipImage", -1), 1) << "a setting the user chose stays";
}

TEST_F(SurveyEdit, TheCoverPickerOpensOnTheServerCoverAndHandsTheChosenOneBack) {
    // Replaces the list from SetUp before the editor asks for it. Five covers make one full row of
    // three and a second row of two.
    server.on("GET", kCovers, vqtest::jsonReply(R"({"result":0,"data":{"image":["https://p.test/1.png",
      "https://p.test/2.png","https://p.test/3.png","https://p.test/4.png","https://p.test/5.png"]}})"));
    NewResearchEdit* edit = open(R"({"questid":"d2","cover":"https://p.test/2.png"})");
    click(CLCBase::AsControl(edit->GetPanel("Panel_cover")->FindByName("Button_62")));
    auto* picker = dynamic_cast<vqResearchSelectCover*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserObject()));
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->GetPerRow(), 3);
    // The head row, two rows of pictures (three and two) and the closing row.
    EXPECT_EQ(picker->GetList()->listView->GetCellCount(), 4);
    EXPECT_EQ(picker->GetSelected(), 1) << "the editor's cover opens checked";
    // TapPicture counts from 1 and GetSelected from 0, so picture 2 is index 1. It is already
    // checked, and tapping it again keeps it.
    picker->TapPicture(2);
    EXPECT_EQ(picker->GetSelected(), 1);
    picker->TapPicture(5);
    EXPECT_EQ(picker->GetSelected(), 4);
    // Hands over the address at index 4, the fifth cover, which the editor then shows.
    picker->Confirm();
    harness.step();
    EXPECT_EQ(edit->GetCoverPicture()->path, "https://p.test/5.png");

    // A cover the user picked checks nothing: confirming needs a tap first.
    edit->ShowCover("imfile/0123456789abcdef.jpg");
    click(CLCBase::AsControl(edit->GetPanel("Panel_cover")->FindByName("Button_62")));
    picker = dynamic_cast<vqResearchSelectCover*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserObject()));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetSelected(), -1);
    picker->Confirm();
    EXPECT_EQ(dialogs.toastTexts().back(), "@cam_n_m_no_sel_cover");
    EXPECT_EQ(dialogs.toasts.back().seconds, 4);
}

}  // namespace
