/*
 * Opens the CRscRshShow survey template viewer on a prepared record and checks its menu, its drawn
 * questions, and the actions it sends. The record reaches the viewer through the RscInfo global
 * parameter, so it must be set before create(). Opening counts a view by itself, which is why the
 * expected action lists begin with "3//". Starting a survey from the template goes through a
 * recording editor service that pushes a plain scene; popping that scene returns to the viewer,
 * where a use may be counted. The content reader is also tested alone on malformed text.
 */
#include "features/teaching_resources/older/survey/CRscRshShow.h"

#include "app/public/vqSurveyQuestionServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Widget.h"
#include "features/surveys/first/vqSurveyQuestionLibrary.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/survey/vqRshTemplateContent.h"
#include "features/teaching_resources/older/vqRscInteractions.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The user signed in by default. Records belong to kOther unless a test says otherwise, so the
// author's own rights have to be switched on explicitly.
constexpr int kMe = 7001;
constexpr int kOther = 7002;
constexpr const char* kRemove = "/rest/hwtemplate/removetemplate.ashx";
constexpr const char* kTexts =
    R"({"RscStrings":{"rsh_problem_select":"Single","rsh_problem_fill":"Fill in",)"
    R"("rsh_delete_successed":"rsh_delete_successed","rsc_viewer_not_ready":"Not here"},)"
    R"("MsgStrings":{"weike_delete_confirm":"weike_delete_confirm"}})";

// The survey editors opened from a template: which design was asked for, over a plain scene.
class RecordingSurveyEditors : public vqSurveyQuestionLibrary {
public:
    bool OpenEditorFromTemplate(bool currentDesign, unsigned char*) override {
        designs.push_back(currentDesign);
        // Read at the moment of the call, to prove that the template was handed over through
        // RscInfo when the editor opened.
        templates.push_back(GetGlobalParam("RscInfo"));
        // Stands in for the editor's scene: popping it later makes the viewer enter again, which
        // is the moment the use counting depends on.
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        return true;
    }
    std::vector<bool> designs;
    std::vector<void*> templates;
};

class SurveyTemplateViewer : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override { start(vqtest::SessionUser::teacher(kMe)); }
    void start(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        // The view action (3) answers 11 and the others 4, so a test can wait for one particular
        // reply by its number. The data value 16 is what sum_score takes after a score.
        server.on("GET", "/rest/hwtemplate/hwaction.ashx", [](const vqtest::RecordedRequest& request) {
            const std::string total = request.queryValue("action") == "3" ? "11" : "4";
            return vqtest::JsonReply(R"({"result":0,"total":)" + total + R"(,"data":16})");
        });
        server.on("GET", kRemove, vqtest::JsonReply(R"({"result":0})"));
        record = CRscInfo::create();
        // create() follows the cocos2d convention and returns an autoreleased object; the retain
        // keeps it alive across the harness steps until TearDown releases it.
        record->retain();
        record->template_id = 41;
        record->template_type = CRscRshShow::kType;
        record->author = kOther;
        record->title = "Lunch";
        // Four questions covering the reader's branches: options under options_body, no options,
        // the unknown type 9, and options under the other key, options. Three of them are expected
        // on screen.
        record->content =
            R"({"note":"Ask at noon","list":[{"content":"Which?","question_type":1,"options_body":)"
            R"([{"option_text":"Rice"},{"option_text":"Noodles"},{"option_text":"Bread"}]},)"
            R"({"content":"Why?","question_type":3},{"content":"Odd","question_type":9},)"
            R"({"content":"Both?","question_type":2,"options":[{"option_text":"Yes"}]}]})";
    }
    void TearDown() override {
        // Global parameters outlive a test. RscInfo must go before the record it points to is
        // released, and a leftover usetest or ResearchType would change what the next viewer does.
        for (const char* name : {"RscInfo", "usetest", "ResearchType"})
            RemoveGlobalParam(name);
        record->release();
    }
    // The viewer pushed over a base scene, its view counted.
    CRscRshShow* open() {
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam("RscInfo", record);
        CRscRshShow* viewer = vqtest::PushInScene(CRscRshShow::create(), harness);
        // The view reply sets cnt_view to 11. Waiting for it here means that later actions are not
        // mixed up with the one sent on opening.
        if (viewer) {
            EXPECT_TRUE(harness.stepUntil([&] { return record->cnt_view == 11; }));
        }
        return viewer;
    }
    // One entry per request as action/cancel/score, with nothing between the slashes for a
    // parameter that was not sent. Taking back a favourite gives "2/1/" and a score of 6 gives
    // "4//6".
    std::vector<std::string> actionsSent() const {
        std::vector<std::string> sent;
        for (const vqtest::RecordedRequest& request : server.requestsTo("/rest/hwtemplate/hwaction.ashx"))
            sent.push_back(request.queryValue("action") + "/" + request.queryValue("cancel") + "/" +
                           request.queryValue("score"));
        return sent;
    }
    static std::vector<std::string> keys(const std::vector<std::pair<int, std::string>>& items) {
        std::vector<std::string> texts;
        for (const auto& item : items)
            texts.push_back(item.second);
        return texts;
    }
    // The menu button exists only if kMore is in the viewer's button order; MenuItems() alone does
    // not tell whether the user can reach the menu.
    static bool hasMore(CRscRshShow* viewer) {
        return std::find(viewer->buttonOrder.begin(), viewer->buttonOrder.end(), CCommonScene::kMore) !=
               viewer->buttonOrder.end();
    }

    RecordingSurveyEditors editors;
    // Takes the address of editors, so it has to be declared after it: it is then destroyed first.
    vqtest::ScopedService<vqSurveyQuestionServices> editorsRegistered{&editors};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CRscInfo* record = nullptr;
};

// Two refusals: no RscInfo parameter at all, and a record whose template type is not kType.
TEST_F(SurveyTemplateViewer, IsMadeOnlyForASurveyTemplate) {
    EXPECT_EQ(CRscRshShow::create(), nullptr);
    record->template_type = 3;
    SetGlobalParam("RscInfo", record);
    EXPECT_EQ(CRscRshShow::create(), nullptr);
}

TEST_F(SurveyTemplateViewer, TheMenuOffersWhatTheUserMayDo) {
    struct Case {
        const char* name;
        int author;
        int state;
        bool auditing;
        std::vector<std::string> items;
    };
    const std::vector<std::string> all = {"@rsh_show_reference", "@rsh_show_edit", "@rsh_show_delete"};
    // Editing and deleting are open to the author until the template is passed (state 200). A
    // passed one leaves the author with the reference alone, while auditing brings both back for a
    // reviewer and adds the audit item.
    const Case cases[] = {
        {"another teacher's", kOther, 0, false, {"@rsh_show_reference"}},
        {"own, not passed", kMe, 0, false, all},
        {"own, passed", kMe, 200, false, {"@rsh_show_reference"}},
        {"a reviewer auditing a passed one",
         kOther,
         200,
         true,
         {"@rsh_show_reference", "@rsh_show_edit", "@rsh_show_delete", "@rsh_show_audit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->author = c.author;
        record->template_state = c.state;
        record->show_auditor = c.auditing;
        CRscRshShow* viewer = open();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(hasMore(viewer));
        EXPECT_EQ(keys(viewer->MenuItems()), c.items);
        // Two pops, one for the viewer and one for the base scene that open() pushed beneath it.
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(SurveyTemplateViewer, PupilsAndParentsGetNoMenu) {
    for (const vqtest::SessionUser& user :
         {vqtest::SessionUser::pupil(kMe), vqtest::SessionUser::parent(kMe)}) {
        SCOPED_TRACE(user.role);
        // Replaces the teacher signed in by SetUp. The viewer is created without being pushed,
        // since the button order is already decided when create() returns.
        signIn(app, user);
        SetGlobalParam("RscInfo", record);
        CRscRshShow* viewer = CRscRshShow::create();
        ASSERT_NE(viewer, nullptr);
        EXPECT_FALSE(hasMore(viewer));
    }
}

TEST_F(SurveyTemplateViewer, ChoiceQuestionsShowLetteredOptionsThatCannotBeChangedAndUnknownKindsAreLeftOut) {
    CRscRshShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    std::vector<std::string> kinds;
    std::vector<std::vector<std::string>> options;
    // Walks the list until GetNodeAt returns null. Question headings are told from other titles by
    // the red part of their colour, 215, so a change of that colour in the viewer has to be
    // repeated here.
    for (int i = 0; cocos2d::CCNode* node = viewer->GetList()->GetNodeAt(i); ++i) {
        if (auto* title = dynamic_cast<CLCTitle*>(node); title && title->layerColor.r == 215)
            kinds.push_back(title->text);
        if (auto* choices = dynamic_cast<CLCSwitchs*>(node)) {
            // The options use the same switch widget as a form, so it must be made non-interactive
            // or a reader could tick answers in a viewer.
            EXPECT_FALSE(choices->interactive);
            std::vector<std::string> texts;
            for (int k = 0; k < choices->GetItemCount(); ++k)
                texts.push_back(choices->GetItem(k)->text);
            options.push_back(texts);
        }
    }
    // Three headings for four questions: type 9 is left out. Just two of those three have options,
    // and lettering starts again at A for each question.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(options,
              (std::vector<std::vector<std::string>>{{"A.Rice", "B.Noodles", "C.Bread"}, {"A.Yes"}}));
}

TEST(RshTemplateContent, ReadsWhatItCanOfOutsideText) {
    struct Case {
        const char* text;
        bool read;
        size_t questions;
    };
    // Text that is not JSON is the one case where Read fails. A root that is not an object, or a
    // list that is not an array, still reads and gives no questions; wrong entries inside a list
    // are skipped one by one, here leaving one of four.
    const Case cases[] = {
        {"not json", false, 0},
        {"[1,2]", true, 0},
        {R"({"list":{"content":"x"}})", true, 0},
        {R"({"list":[1,"x",{"question_type":"1"},{"question_type":1,"options_body":[2,{"option_text":7}]}]})",
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vqRshTemplateContent content;
        EXPECT_EQ(vqRshTemplateContent::Read(c.text, &content), c.read);
        EXPECT_EQ(content.questions.size(), c.questions);
    }
    // Letters run past Z like spreadsheet columns: index 25 is Z, 26 starts two letters with AA,
    // and 27 is AB.
    EXPECT_EQ(vqRshTemplateContent::OptionLetter(0), "A");
    EXPECT_EQ(vqRshTemplateContent::OptionLetter(25), "Z");
    EXPECT_EQ(vqRshTemplateContent::OptionLetter(26), "AA");
    EXPECT_EQ(vqRshTemplateContent::OptionLetter(27), "AB");
}

TEST_F(SurveyTemplateViewer, ActionsSendTheirCodesAndMarkTheRecordForItsList) {
    CRscRshShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    // Cleared so that the check below sees the mark made by the action, not one left from opening.
    record->changed = false;
    // An existing favourite turns the action into its removal: the request carries cancel=1 and
    // the reply clears is_collect.
    record->is_collect = true;
    viewer->SendAction(vqRscInteractions::kFavourite, 0, true);
    ASSERT_TRUE(harness.stepUntil([&] { return !record->is_collect; }));
    EXPECT_TRUE(record->changed);
    viewer->SendAction(vqRscInteractions::kScore, 6, true);
    ASSERT_TRUE(harness.stepUntil([&] { return record->sum_score == 16; }));
    EXPECT_EQ(actionsSent(), (std::vector<std::string>{"3//", "2/1/", "4//6"}));
}

// A use is counted once, and only for a survey started from this template.
TEST_F(SurveyTemplateViewer, AUseIsCountedOnlyOnReturningFromItsOwnReference) {
    CRscRshShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    // Left by a survey published elsewhere: opening the reference drops it.
    SetGlobalParam("usetest", GlobalParamInt(1));
    viewer->RunMenuItem(CRscRshShow::kMenuReference);
    harness.step();
    EXPECT_EQ(GetGlobalParam("usetest"), nullptr);
    // Without a ResearchType parameter the older design is asked for, recorded as false. The
    // template seen by the editor must be this very record.
    EXPECT_EQ(editors.designs, std::vector<bool>{false});
    EXPECT_EQ(editors.templates, std::vector<void*>{record});
    // Set while the editor's scene is on top, as if the survey had been published there. Popping
    // back to the viewer then counts the use and clears the parameter.
    SetGlobalParam("usetest", GlobalParamInt(1));
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return record->cnt_buy == 4; }));
    EXPECT_EQ(GetGlobalParam("usetest"), nullptr);
    // Back from anything else, a use left set counts nothing.
    SetGlobalParam("usetest", GlobalParamInt(1));
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    // One use (5) in spite of two returns with usetest set: the second return came from a scene
    // the reference did not open.
    EXPECT_EQ(actionsSent(), (std::vector<std::string>{"3//", "5//"}));
}

TEST_F(SurveyTemplateViewer, TheReferenceOpensTheCurrentDesignsEditorForResearchType1) {
    CRscRshShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    int type = 1;
    // The parameter stores the address of type, so the variable has to live until the menu item
    // has read it.
    SetGlobalParam("ResearchType", &type);
    viewer->RunMenuItem(CRscRshShow::kMenuReference);
    EXPECT_EQ(editors.designs, std::vector<bool>{true});
}

// Choosing delete only asks; the request leaves after Ok. The record is marked removed and not
// destroyed, so its list can still look at it afterwards.
TEST_F(SurveyTemplateViewer, ADeleteAsksThenMarksTheRecordAndCloses) {
    record->author = kMe;
    CRscRshShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->RunMenuItem(CRscRshShow::kMenuDelete);
    harness.step();
    EXPECT_EQ(vqtest::ShownMessage(), "weike_delete_confirm");
    EXPECT_TRUE(server.requestsTo(kRemove).empty());
    CTouchClearMsg* box = vqtest::ShownMessageBox();
    ASSERT_NE(box, nullptr);
    box->OnButton(box->GetButton(CTouchClearMsg::kOk), cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::ShownMessage() == "rsh_delete_successed"; }));
    EXPECT_EQ(server.requestsTo(kRemove).size(), 1u);
    EXPECT_EQ(server.requestsTo(kRemove)[0].queryValue("template_id"), "41");
    EXPECT_TRUE(record->removed);
    harness.tap(cocos2d::CCPoint(10, 10));
    // The viewer may already be gone here, so its address is compared and nothing is read through
    // it. A running scene without children is the bare base scene and counts as closed.
    EXPECT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running &&
               (running->getChildrenCount() == 0 || running->getChildren()->objectAtIndex(0) != viewer);
    }));
}

}  // namespace
