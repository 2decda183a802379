/*
 * Builds the summary list from the manager's scores and sends the evaluation once the user
 * confirms. SetUp takes the row templates out of the layout and clones them into rows; onEnter
 * fills the comment row. After confirmation the answers go out first and the comment follows from
 * their reply, except in flow mode 1, where the answers are the last step. The manager is shared
 * with the screen that opened this one and carries the scores, the comment and the flow mode
 * between them.
 */
#include "features/evaluation/second/remark/vqNewFinishEvaluationScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <string>

using namespace cocos2d;

namespace {

// Indices into templates, in the order of the names listed in SetUp.
enum Row { kTotal, kTitle, kEvaluator, kComment };

CLCText* LabelOf(CLCBase* row, const char* name) {
    return row ? FindChildAs<CLCText>(row, name) : nullptr;
}

void SetLabel(CLCBase* row, const char* name, const std::string& text) {
    if (CLCText* label = LabelOf(row, name))
        label->SetText(text.c_str());
}

}  // namespace

vqNewFinishEvaluationScene::vqNewFinishEvaluationScene(vqNewEvalutionMgrData* data) : manager(data) {
    CC_SAFE_RETAIN(manager);
}

vqNewFinishEvaluationScene::~vqNewFinishEvaluationScene() {
    // Entries that a failed SetUp never reached are still null, and the macro skips them.
    for (CLCBase* templ : templates)
        CC_SAFE_RELEASE(templ);
    CC_SAFE_RELEASE(manager);
}

CCScene* vqNewFinishEvaluationScene::scene(vqNewEvalutionMgrData* manager) {
    if (!manager)
        return nullptr;
    auto* screen = new vqNewFinishEvaluationScene(manager);
    // On failure the reference from new is the one to drop, and the destructor then frees whatever
    // SetUp had taken so far.
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

CLCBase* vqNewFinishEvaluationScene::AddRow(CLCBase* templ) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    list->AddItem(row, -1);
    return row;
}

bool vqNewFinishEvaluationScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_12");
    auto* submit = FindChildAs<CLCButton>(root, "Button_65");
    if (!list || !submit)
        return false;
    const char* names[] = {"Panel_13", "Panel_13_0", "Panel_13_0_1_2_3_4_5_6", "Panel_13_0_1_2_3_4_5_6_7"};
    for (int i = 0; i < 4; ++i) {
        CLCBase* found = list->FindRow(names[i]);
        templates[i] = found ? CLCBase::TakeOut(found) : nullptr;
        if (!templates[i])
            return false;
    }
    BindPopSceneOnClick(root->FindByName("Button_3"));
    submit->event.SetHandler(this, event_selector(vqNewFinishEvaluationScene::OnSubmitTapped), nullptr);
    // Added before the titles to stand above them, but its number is filled in only after the loop
    // has the sum.
    CLCBase* total = AddRow(templates[kTotal]);
    // Summed in 64 bits so that adding int scores cannot overflow. Two scores of 2,000,000,000
    // give 4,000,000,000 here, and the clamp below shows 2,147,483,647.
    int64_t sum = 0;
    for (int titleId : manager->TitleIds()) {
        const int score = manager->TitleScore(titleId, 1);
        sum += score;
        CLCBase* row = AddRow(templates[kTitle]);
        SetLabel(row, "Label_15_0", manager->titleNames[titleId]);
        SetLabel(row, "Label_15_0_1", std::to_string(score));
    }
    const int flowMode = manager->flowMode;
    // Flow mode 1 gets neither an evaluator nor a comment row, so commentRow stays null and
    // onEnter has nothing to fill.
    if (flowMode != 1) {
        CLCBase* evaluator = AddRow(templates[kEvaluator]);
        SetLabel(evaluator, "Label_15_0", GetRscString(flowMode == 2 ? "@eva_parent_eva" : "@eva_teachers_eva", ""));
        commentRow = AddRow(templates[kComment]);
    }
    SetLabel(total, "Label_15_0_1", std::to_string(std::clamp<int64_t>(sum, INT_MIN, INT_MAX)));
    if (CLCText* heading = LabelOf(total, "Label_15")) {
        if (flowMode == 1) {
            std::string text;
            FormatRscString(&text, "@evaluation_month_self_finish", manager->param.year, manager->param.month);
            heading->SetText(text.c_str());
        } else {
            // The label gets the pupil's id and a title format, which falls back to a bare "%s"
            // when the table has no entry.
            heading->SetNickName(manager->param.studentId, false, GetRscString("@eva_student_eva_title", "%s"));
        }
    }
    list->listView->Reload();
    return true;
}

void vqNewFinishEvaluationScene::onEnter() {
    // Asked before the base class runs its own onEnter, so the answer cannot depend on what that
    // changes.
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    if (!first || !commentRow)
        return;
    GrowRowForText(commentRow, "Label_15_0", manager->commentText);
    list->listView->Reload();
}

bool vqNewFinishEvaluationScene::OnSubmitTapped(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    GetDialogServices().ShowMessageBoxFor(GetMsgString(GetRscString("@eva_confirm_submit", "")),
                                          {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
                                          msgbox_selector(vqNewFinishEvaluationScene::OnSubmitConfirmed));
    return true;
}

void vqNewFinishEvaluationScene::OnSubmitConfirmed(int, int buttonId, void*, void*) {
    // Any answer but OK leaves the evaluation unsent and the screen as it was.
    if (buttonId != vqAnswers::kOk)
        return;
    // Answers the server accepted already are not sent again: only the comment is still missing.
    if (manager->answersAccepted && manager->flowMode != 1)
        SubmitComment();
    else
        manager->SubmitAnswers(this, evaluation_selector(vqNewFinishEvaluationScene::OnAnswersSubmitted));
}

void vqNewFinishEvaluationScene::OnAnswersSubmitted(int status, int) {
    // A failed submission ends the chain here: the comment is not sent and the summary stays open
    // for another try.
    if (status != vqNewEvalutionMgrData::kStatusOk)
        return;
    // Without a comment screen in between, two pops are enough: the summary and the screen below
    // it.
    if (manager->flowMode == 1)
        PopScreens(2);
    else
        SubmitComment();
}

// Sends the manager's comment with an update flag of 0. It runs after the answers are accepted,
// either from their reply or straight from the confirmation on a later try.
void vqNewFinishEvaluationScene::SubmitComment() {
    manager->SubmitComment(manager->param, manager->commentText, this,
                           evaluation_selector(vqNewFinishEvaluationScene::OnCommentSubmitted), 0);
}

void vqNewFinishEvaluationScene::OnCommentSubmitted(int status, int) {
    if (status == vqNewEvalutionMgrData::kStatusOk) {
        // One more than in flow mode 1, because the comment screen lies directly under the
        // summary: summary, comment screen and the screen below that.
        PopScreens(3);
        return;
    }
    GetDialogServices().ShowMessageBox(GetMsgString(GetRscString("@eva_update_remark_failed", "")),
                                       {{"@btntxt_ok", vqAnswers::kOk}});
}

// The scene stack must hold more than count scenes, since in cocos2d-x popping the last one ends
// the director.
void vqNewFinishEvaluationScene::PopScreens(int count) {
    CCDirector* director = CCDirector::sharedDirector();
    for (int i = 0; i < count; ++i)
        director->popScene();
}
