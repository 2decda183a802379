/*
 * Edits the pupil's own comment, either as a new one (mode 1) or as a correction opened from the
 * parent's screen (mode 2), and submits it straight from the finish button. The reply decides what
 * follows: success stores the text in the manager and closes the screen, failure keeps it open
 * with a message. The manager is the link to the screen below, which reads the changed comment
 * from it.
 */
#include "features/evaluation/second/remark/vqNewSelfEvaluationScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "features/evaluation/second/remark/vqNewCommentRule.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

vqNewSelfEvaluationScene::vqNewSelfEvaluationScene(vqNewEvalutionMgrData* data, int screenMode,
                                                   const stNewEvaluationParam& given)
    : manager(data), mode(screenMode), param(given) {
    // Both branches leave this screen with one reference to release: a retained one on a given
    // manager, or the one from new on a manager made here around the given param.
    if (manager) {
        manager->retain();
    } else {
        manager = new vqNewEvalutionMgrData();
        manager->param = given;
    }
}

vqNewSelfEvaluationScene::~vqNewSelfEvaluationScene() {
    CC_SAFE_RELEASE(manager);
}

CCScene* vqNewSelfEvaluationScene::scene(vqNewEvalutionMgrData* manager, int mode, const stNewEvaluationParam& param) {
    auto* screen = new vqNewSelfEvaluationScene(manager, mode, param);
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

bool vqNewSelfEvaluationScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    editor = FindChildAs<CLCEdit>(root, "TextField_11");
    auto* finish = FindChildAs<CLCButton>(root, "Button_65");
    if (!editor || !finish)
        return false;
    BindPopSceneOnClick(root->FindByName("Button_3"));
    editor->SetMaxTextCount(kMaxCharacters);
    finish->event.SetHandler(this, event_selector(vqNewSelfEvaluationScene::OnFinish), nullptr);
    auto* title = FindChildAs<CLCText>(root, "Label_6");
    // A correction starts from the pupil's existing comment, other modes from the comment held in
    // commentText.
    if (mode == 2) {
        finish->SetText(GetRscString("@eva_confirm_modify", ""));
        if (title)
            title->SetText(GetRscString("@eva_modify_childevanote", ""));
        editor->SetText(manager->userComment.c_str());
    } else {
        if (title)
            title->SetText(GetRscString("@eva2_own_comment_title", ""));
        editor->SetText(manager->commentText.c_str());
    }
    return true;
}

bool vqNewSelfEvaluationScene::OnFinish(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string text = vqNewCommentRule::Trimmed(editor->GetText());
    // The text is checked first, so a text that is too short is reported in any mode, but only
    // modes 1 and 2 go on to submit.
    if (!vqNewCommentRule::Check(text, "@eva_remark_isempty") || (mode != 1 && mode != 2))
        return true;
    // A fresh copy for each submission. The appraiser set below changes this copy only, so the
    // manager's param keeps the parent as appraiser for the later summary.
    param = manager->param;
    int isUpdate = 0;
    if (mode == 2) {
        // The corrected comment stays the pupil's own.
        param.appraiserId = param.studentId;
        // With no earlier comment in the manager the flag is 0 and the text goes out as new; with
        // one, it is 1 and replaces that comment.
        isUpdate = manager->userComment.empty() ? 0 : 1;
    }
    // Kept until the reply, because the editor's text may have changed by then and userComment
    // must match what was sent.
    sentText = text;
    manager->SubmitComment(param, text, this, evaluation_selector(vqNewSelfEvaluationScene::OnCommentSaved), isUpdate);
    return true;
}

void vqNewSelfEvaluationScene::OnCommentSaved(int status, int) {
    // On failure userComment keeps its old text and the editor its contents, so the user can try
    // again.
    if (status != vqNewEvalutionMgrData::kStatusOk) {
        GetDialogServices().ShowMessageBox(GetMsgString(GetRscString("@eva_update_explain_failed", "")),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    // Stored before the pop, so the parent's screen shows the new text when it is entered again.
    manager->userComment = sentText;
    CCDirector::sharedDirector()->popScene();
}
