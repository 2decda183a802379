/*
 * Drives the survey editor from opening to publishing against a fake server, a pinned clock and a
 * signed-in teacher, then checks the form, the draft file and the request sent. The fixture
 * registers the refresh flag that scene() needs; the tests open editors through it, call their
 * handlers directly and read the widgets back. State passes between editors through the draft file
 * and the user's settings. Whatever a test wants the form to start from has to be in place before
 * open(), because the form is expected to show it straight afterwards.
 */
#include "features/surveys/first/CResearchEdit.h"
#include "features/surveys/first/CRSHBase.h"

#include "app/public/vqOlderResourceServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "runtime/vqGlobalParams.h"
#include "testing/PinnedLocalTime.h"
#include "testing/ScopedService.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSelectRecvObject.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr int64_t kNow = vqtest::PinnedLocalTime::kTodayStart + 8 * 3600;
// Added to the times expected in the published request: a survey beginning at kNow is sent as kNow
// + 28800, while the form itself holds plain kNow.
constexpr int64_t kLocal = 8 * 3600;
constexpr const char* kPublish = "/rest/survey/publish.ashx";
constexpr const char* kEditTexts = R"({"RscStrings":{"rsh_problem_select":"Single","rsh_problem_fill":"Fill"},
 "MsgStrings":{"rsh_toomany_problem":"At most %s questions"}})";

int64_t PinnedNow() {
    return kNow;
}

// The middle entry has a kind the editor doesn't know, so loading gives two questions numbered 1
// and 2 with no gap. The answer_len of 3 shows that an option's own settings survive loading and
// saving.
const char* kTwoQuestions =
    R"({"list":[{"question_id":1,"question_type":1,"content":"Colour?","tag":1,
     "options_body":[{"option_id":1,"option_text":"red"},{"option_id":2,"option_text":"blue"}]},
     {"question_type":9},
     {"question_id":2,"question_type":3,"content":"Why?","options_body":[{"option_id":1,"answer_len":3}]}]})";

std::vector<std::string> Titles(CResearchEdit* editor) {
    std::vector<std::string> titles;
    for (CRSHBase* question : editor->GetQuestions()) {
        std::string title;
        question->GetTitle(&title);
        // A row not yet built holds its text as markup: the plain text is the markup's end.
        std::string text = question->contentEdit->GetText();
        // Takes what follows the last '>': with that sign at index 4 the text starts at 5, and
        // with none it starts at 0. The words must therefore stand last in the markup.
        if (text.empty()) {
            text = question->contentEdit->GetContent();
            text = text.substr(text.rfind('>') == std::string::npos ? 0 : text.rfind('>') + 1);
        }
        titles.push_back(title + "|" + text);
    }
    return titles;
}

class SurveyEditor : public SurveyFixture {
protected:
    // The empty scene stays at the bottom of the stack, so a test can pop its editor and still
    // have a scene running. The flag is registered by address, which lets an editor write to the
    // fixture's byte later.
    void SetUp() override {
        SurveyFixture::SetUp();
        server.on("POST", kPublish, vqtest::jsonReply(R"({"result":0})"));
        startSignedIn(app, server, vqtest::SessionUser::teacher(51).inClass(601, 501), kEditTexts);
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam("ForceUpdate", &forceUpdate);
    }
    // The global parameters hold addresses of fixture members, so they have to go before the
    // fixture does. RscInfo is removed here too, which keeps one test's template out of the next.
    void TearDown() override {
        RemoveGlobalParam("ForceUpdate");
        RemoveGlobalParam("RscInfo");
        SurveyFixture::TearDown();
    }
    CResearchEdit* open() { return push<CResearchEdit>(CResearchEdit::scene()); }
    // An editor whose form is filled enough to send: receivers, title, description and one question.
    CResearchEdit* openFilled() {
        CResearchEdit* editor = open();
        editor->GetReceivers()->range = CLCSelectRecvObject::kZones;
        editor->GetReceivers()->selectedIds = {601};
        editor->GetTitleEdit()->SetPlainText("Lunch");
        editor->GetDetailEdit()->SetPlainText("About lunch");
        editor->AddQuestionOfKind(CRSHBase::kFill);
        // Index 0 is the question just added only if the editor opened without any, so a test must
        // not leave a draft with questions before calling this.
        editor->GetQuestions()[0]->contentEdit->SetPlainText("Why?");
        return editor;
    }
    void send(CResearchEdit* editor) { editor->OnSendButton(nullptr, 2); }

    vqtest::PinnedLocalTime pinned{&PinnedNow};
    RecordingTemplates templates;
    // Declared after templates, which it refers to: members are destroyed in reverse order, so the
    // slot goes while templates still exists.
    vqtest::ScopedService<vqOlderResourceServices> templatesSlot{templates};
    unsigned char forceUpdate = 0;
};

TEST_F(SurveyEditor, OnlyWithTheRefreshFlag) {
    RemoveGlobalParam("ForceUpdate");
    EXPECT_EQ(CResearchEdit::scene(), nullptr);
}

TEST_F(SurveyEditor, TheFormStartsFromTheRememberedChoices) {
    // Roles are in the order teacher, student, parent: in the second case 1, 0, 1 becomes true,
    // false, true. With nothing stored, students and parents are on and the first result choice is
    // taken. The third case stores a result choice of 7, which falls back to 0, and no roles,
    // which take their defaults. The option flags are the same with the permission at 0 and at 1.
    struct Case {
        std::string remembered;
        int permission;
        std::vector<bool> roles;
        int visibility;
        int flags;
    } cases[] = {
        {"", 0, {false, true, true}, 0, 34},
        {R"({"teacher":1,"student":0,"parent":1,"viewresult":2})", 1, {true, false, true}, 2, 34},
        {R"({"viewresult":7})", 0, {false, true, true}, 0, 34},
    };
    for (const Case& c : cases) {
        vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
        ASSERT_NE(settings, nullptr);
        // Clears what the case before stored; the first case depends on finding no "research"
        // object at all.
        settings->remove("research", true);
        if (!c.remembered.empty()) {
            auto* research = new vqJson();
            research->parse(c.remembered.c_str());
            settings->setObject("research", research, true);
        }
        session.permissions["investigate_mgr/send_investigate"] = c.permission;
        CResearchEdit* editor = open();
        ASSERT_NE(editor, nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(editor->GetRoles()->GetItem(i)->selected, c.roles[i]) << c.remembered << " " << i;
        EXPECT_EQ(editor->GetViewResult()->GetSelectedIndex(), c.visibility);
        EXPECT_EQ(editor->GetReceivers()->optionFlags, c.flags);
        EXPECT_EQ(editor->GetPeriod()->begin, kNow);
        EXPECT_EQ(editor->GetPeriod()->end, kNow + 7 * 86400);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(SurveyEditor, QuestionsComeFromATemplateElseFromTheDraft) {
    writeUserFile(CResearchEdit::kDraftFile, kTwoQuestions);
    CResearchEdit* fromDraft = open();
    EXPECT_EQ(Titles(fromDraft), (std::vector<std::string>{"1. Single|Colour?", "2. Fill|Why?"}))
        << "the unknown kind is skipped";
    vqJson saved;
    ASSERT_TRUE(fromDraft->GetQuestions()[1]->SaveToJson(&saved));
    EXPECT_EQ((*saved.getArray("options_body"))[0]->getObject()->getInt("answer_len", 0), 3);
    harness.director().popScene();
    harness.step();

    // The draft with its two questions is still on disk, so a list of one proves that the template
    // replaces it and isn't merged with it. The template's question has neither id nor options,
    // yet it loads and gets number 1.
    templates.shared = {"Sports day", "Plan it", R"({"list":[{"question_type":3,"content":"Which?"}]})"};
    SetGlobalParam("RscInfo", &templates.record);
    CResearchEdit* fromTemplate = open();
    EXPECT_STREQ(fromTemplate->GetTitleEdit()->GetText(), "Sports day");
    EXPECT_STREQ(fromTemplate->GetDetailEdit()->GetText(), "Plan it");
    EXPECT_EQ(Titles(fromTemplate), (std::vector<std::string>{"1. Fill|Which?"})) << "the draft is ignored";
}

TEST_F(SurveyEditor, QuestionCommandsKeepNumbersInPlace) {
    writeUserFile(CResearchEdit::kDraftFile, kTwoQuestions);
    CResearchEdit* editor = open();
    editor->AddQuestionOfKind(CRSHBase::kSelect);
    editor->GetQuestions()[2]->contentEdit->SetPlainText("Third");
    // A copy of the vector, which keeps the original order to compare with and the pointers to
    // fire commands on. before[1] must not be used after its deletion below.
    std::vector<CRSHBase*> before = editor->GetQuestions();

    before[0]->Fire(CRSHBase::kMoveUp, before[0], nullptr);
    before[2]->Fire(CRSHBase::kMoveDown, before[2], nullptr);
    EXPECT_EQ(editor->GetQuestions(), before) << "the first up and the last down change nothing";

    before[1]->Fire(CRSHBase::kDelete, before[1], nullptr);
    EXPECT_EQ(Titles(editor), (std::vector<std::string>{"1. Single|Colour?", "2. Single|Third"}));

    before[0]->Fire(CRSHBase::kCopy, before[0], nullptr);
    ASSERT_EQ(editor->GetQuestions().size(), 3u);
    CRSHBase* copy = editor->GetQuestions()[2];
    EXPECT_EQ(Titles(editor).back(), "3. Single|Colour?");
    vqJson original, copied;
    before[0]->SaveToJson(&original);
    copy->SaveToJson(&copied);
    // The id is the one difference expected: the copy went to the end and saves its position, 3,
    // where the source has 1. With that evened out, the two texts must match in full.
    original.setInt("question_id", 3);
    std::string a, b;
    original.toString(&a);
    copied.toString(&b);
    EXPECT_EQ(a, b) << "same texts, options and switches";

    before[0]->Fire(CRSHBase::kMoveDown, before[0], nullptr);
    EXPECT_EQ(Titles(editor),
              (std::vector<std::string>{"1. Single|Third", "2. Single|Colour?", "3. Single|Colour?"}));
    // The rows follow the questions' order.
    int thirdRow = -1, colourRow = -1;
    for (int i = 0; i < editor->GetList()->GetCellCount(); ++i) {
        // Rows of other types give null here, which matches neither question's edit.
        auto* control = dynamic_cast<CLCEdit*>(editor->GetList()->GetNodeAt(i));
        if (control == editor->GetQuestions()[0]->contentEdit)
            thirdRow = i;
        if (control == editor->GetQuestions()[1]->contentEdit)
            colourRow = i;
    }
    EXPECT_LT(thirdRow, colourRow);

    // Goes from three questions to the limit of 50, so 47 additions must succeed before the next
    // is refused.
    while (editor->GetQuestions().size() < CResearchEdit::kMaxQuestions)
        ASSERT_TRUE(editor->AddQuestionOfKind(CRSHBase::kFill));
    EXPECT_FALSE(editor->AddQuestionOfKind(CRSHBase::kFill));
    editor->OnAddQuestionClicked(2001, nullptr, nullptr, nullptr);
    EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"At most 50 questions"}));
}

TEST_F(SurveyEditor, SchoolReceiversAddStaffRolesAndCourses) {
    session.policyCourses = {3};
    CResearchEdit* editor = open();
    CLCSelectRecvObject* receivers = editor->GetReceivers();
    // The expected result flips from case to case, so one editor is checked for both adding and
    // removing. For a school the number of ids counts: 501 alone keeps the three basic roles, 501
    // with 502 brings six.
    struct Case {
        int range;
        std::vector<int> zones;
        bool staff;
    } cases[] = {
        {CLCSelectRecvObject::kAreas, {11}, true},
        {CLCSelectRecvObject::kZones, {601}, false},
        {100, {11}, true},
        {CLCSelectRecvObject::kSchool, {501}, false},
        {CLCSelectRecvObject::kSchool, {501, 502}, true},
    };
    for (const Case& c : cases) {
        receivers->range = c.range;
        receivers->selectedIds = c.zones;
        editor->OnReceiversChanged(CLCSelectRecvObject::kEventCommitted, receivers, nullptr, nullptr);
        EXPECT_EQ(editor->GetRoles()->GetItemCount(), c.staff ? 6 : 3) << c.range;
        EXPECT_EQ(editor->InList(editor->GetCourseSwitch()), c.staff) << c.range;
    }
    // Relies on the last case above, which left the course switch in the list.
    editor->GetCourseSwitch()->SetItemSelected(0, true);
    editor->OnCourseSwitch(2001, nullptr, nullptr, nullptr);
    EXPECT_TRUE(editor->InList(editor->GetCourseList()));
    receivers->range = CLCSelectRecvObject::kZones;
    receivers->selectedIds = {601};
    editor->OnReceiversChanged(CLCSelectRecvObject::kEventCommitted, receivers, nullptr, nullptr);
    EXPECT_FALSE(editor->InList(editor->GetCourseList()));

    editor->GetFamilySwitch()->SetItemSelected(0, true);
    editor->OnFamilySwitch(2001, nullptr, nullptr, nullptr);
    // The family switch settles the roles by itself: parents alone stay on, and the role row stops
    // taking input.
    EXPECT_FALSE(editor->GetRoles()->GetItem(0)->selected);
    EXPECT_FALSE(editor->GetRoles()->GetItem(1)->selected);
    EXPECT_TRUE(editor->GetRoles()->GetItem(2)->selected);
    EXPECT_FALSE(editor->GetRoles()->interactive);
}

TEST_F(SurveyEditor, LeavingKeepsTheQuestionsAsTheDraft) {
    CResearchEdit* untouched = open();
    untouched->OnBackButton(nullptr, 2);
    harness.step();
    EXPECT_NE(harness.director().getRunningScene()->getUserObject(), untouched) << "left at once";

    // Has no questions, so the editor opens empty, yet gives the file known contents to compare
    // with after leaving.
    writeUserFile(CResearchEdit::kDraftFile, R"({"list":[]})");
    CResearchEdit* titled = open();
    titled->GetTitleEdit()->SetPlainText("Lunch");
    titled->OnBackButton(nullptr, 2);
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), titled) << "asked first";
    titled->OnAbortConfirmed(1000, nullptr, nullptr, nullptr);
    harness.step();
    EXPECT_EQ(readUserFile(CResearchEdit::kDraftFile), R"({"list":[]})")
        << "no question: the old draft stays";

    CResearchEdit* editor = openFilled();
    editor->OnBackButton(nullptr, 2);
    editor->OnAbortConfirmed(1000, nullptr, nullptr, nullptr);
    harness.step();
    auto draft = std::make_unique<vqJson>();
    ASSERT_TRUE(draft->parse(readUserFile(CResearchEdit::kDraftFile).c_str()));
    ASSERT_EQ(draft->getArray("list")->size(), 1u);
    EXPECT_NE(std::string((*draft->getArray("list"))[0]->getObject()->getString("content", "")).find("Why?"),
              std::string::npos);
    EXPECT_EQ(CResearchEdit::DraftPath(), userFile(CResearchEdit::kDraftFile)) << "in the user's own folder";
}

TEST_F(SurveyEditor, SendingChecksTheFormInOrder) {
    // Each spoil but the first breaks one thing in a form that openFilled left complete. Title and
    // description share a message; the incomplete case adds a choice question and leaves it as
    // created.
    struct Case {
        const char* name;
        std::function<void(CResearchEdit*)> spoil;
        const char* problem;
    } cases[] = {
        {"sound", [](CResearchEdit*) {}, nullptr},
        {"no receiver", [](CResearchEdit* e) { e->GetReceivers()->selectedIds.clear(); },
         "@error_noreceiver"},
        {"no role",
         [](CResearchEdit* e) {
             for (int i = 0; i < 3; ++i)
                 e->GetRoles()->SetItemSelected(i, false);
         },
         "@error_emptyrange"},
        {"no title", [](CResearchEdit* e) { e->GetTitleEdit()->SetPlainText(""); }, "@error_rsh_emptydetail"},
        {"no description", [](CResearchEdit* e) { e->GetDetailEdit()->SetPlainText(""); },
         "@error_rsh_emptydetail"},
        {"no question", [](CResearchEdit* e) { e->DeleteQuestion(e->GetQuestions()[0]); },
         "@error_rsh_noproblem"},
        {"incomplete", [](CResearchEdit* e) { e->AddQuestionOfKind(CRSHBase::kSelect); },
         "@msg_research_noquestion"},
    };
    for (const Case& c : cases) {
        CResearchEdit* editor = openFilled();
        c.spoil(editor);
        const char* problem = editor->CheckForm();
        EXPECT_STREQ(problem ? problem : "", c.problem ? c.problem : "") << c.name;
        harness.director().popScene();
        harness.step();
    }
    // Kept out of the table because the course policy must be set before the editor opens, and the
    // course switch is offered for an area, not for the class that openFilled picks.
    session.policyCourses = {3};
    CResearchEdit* editor = openFilled();
    editor->GetReceivers()->range = CLCSelectRecvObject::kAreas;
    editor->OnReceiversChanged(CLCSelectRecvObject::kEventCommitted, editor->GetReceivers(), nullptr,
                               nullptr);
    editor->GetCourseSwitch()->SetItemSelected(0, true);
    editor->OnCourseSwitch(2001, nullptr, nullptr, nullptr);
    EXPECT_STREQ(editor->CheckForm(), "@error_emptycourse");
}

TEST_F(SurveyEditor, PublishingSendsTheFormAndTellsTheList) {
    // Class 601 has the parents' group 6011 and class 602 has 6021; the roles decide which of the
    // two is sent.
    session.addZone(6011, 302, 601);
    session.addZone(602, 201, 501);
    session.addZone(6021, 302, 602);
    // tag_filter adds up the roles: students give 2 and parents 4, so both give 6, and teachers
    // add 120 to make 126. In the second case 601 becomes 6011, which was picked as well and goes
    // once, and 602 becomes 6021. In the third, 6021 becomes 602 and the id 0 is sent as -1.
    // Single users go in touser and leave recv_range and to empty.
    struct Case {
        int range;
        std::vector<int> picked;
        std::vector<bool> roles;
        std::string tagFilter;
        std::string recvRange;
        std::string to;
        std::string touser;
    } cases[] = {
        {CLCSelectRecvObject::kZones, {601, 6011}, {true, true, true}, "126", "2", "[601,6011]", ""},
        // Parents only: a class goes as its parents' group, left out when the group was picked too.
        {CLCSelectRecvObject::kZones, {601, 6011, 602}, {false, false, true}, "4", "2", "[6011,6021]", ""},
        // Pupils only: a parents' group goes as its class.
        {CLCSelectRecvObject::kZones, {6021, 0}, {false, true, false}, "2", "2", "[602,-1]", ""},
        {CLCSelectRecvObject::kAreas, {11}, {false, true, true}, "6", "100", "[11]", ""},
        {CLCSelectRecvObject::kUsers, {2001, 2002}, {false, true, false}, "2", "", "", "[2001,2002]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to + c.touser);
        CResearchEdit* editor = openFilled();
        editor->GetReceivers()->range = c.range;
        editor->GetReceivers()->selectedIds = c.picked;
        // Sets each role on or off, because a new editor starts from those stored when the
        // previous case was published.
        for (int i = 0; i < 3; ++i)
            editor->GetRoles()->SetItemSelected(i, c.roles[i]);
        editor->GetViewResult()->SetItemSelected(1, true);
        // Requests of earlier cases stay recorded, so the new one shows as a count one higher and
        // is then the last.
        const size_t asked = server.requestsTo(kPublish).size();
        send(editor);
        ASSERT_TRUE(waitForRequests(kPublish, asked + 1)) << "no attachment: no upload box";
        const vqtest::RecordedRequest request = server.requestsTo(kPublish).back();
        EXPECT_EQ(request.formValue("tag_filter"), c.tagFilter);
        EXPECT_EQ(request.formValue("recv_range"), c.recvRange);
        EXPECT_EQ(request.formValue("to"), c.to);
        EXPECT_EQ(request.formValue("touser"), c.touser);
        EXPECT_EQ(request.formValue("tag_open"), "2");
        EXPECT_EQ(request.formValue("title"), "Lunch");
        EXPECT_EQ(request.formValue("start"), std::to_string(kNow + kLocal));
        EXPECT_EQ(request.formValue("expire"), std::to_string(kNow + 7 * 86400 + kLocal));
        auto detail = std::make_unique<vqJson>();
        // The form value is a bare array; wrapping it in an object under "d" lets getArray reach
        // it.
        ASSERT_TRUE(detail->parse(("{\"d\":" + request.formValue("detail") + "}").c_str()));
        ASSERT_EQ(detail->getArray("d")->size(), 1u);
        EXPECT_NE(
            std::string((*detail->getArray("d"))[0]->getObject()->getString("content", "")).find("Why?"),
            std::string::npos);
        // Waits for the publish to be reported, then clears the flag so the next case can't pass
        // on this one's 1.
        ASSERT_TRUE(harness.stepUntil([&] { return forceUpdate == 1; }));
        forceUpdate = 0;
        harness.director().popScene();
        harness.step();
    }
    // The last case went to users, so the stored range is still that of the case before it.
    vqJson* research = GetSettingsDocumentServices().GetUserSettingsDocument()->getObject("research", false);
    ASSERT_NE(research, nullptr);
    EXPECT_EQ(research->getInt("recv_range", 0), CLCSelectRecvObject::kAreas)
        << "users leave the zones as they were";
    EXPECT_EQ(research->getInt("student", 0), 1);
}

}  // namespace
