/*
 * Edits a self remark in one of two ways, chosen by the mode. In mode 1 OnFinish() stores the text
 * and role in the manager and opens the summary, so nothing is sent from here. In mode 2 it sends
 * the corrected text, and OnRemarkSaved() takes it into the manager and closes the screen once the
 * service has accepted it.
 */
#include "features/evaluation/first/remark/vqSelfEvaluationScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "features/evaluation/first/remark/vqEvaluationRemarkRule.h"
#include "features/evaluation/first/remark/vqFinishEvaluationScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

vqSelfEvaluationScene::vqSelfEvaluationScene(vqEvalutionMgrData* data, int screenMode) : manager(data), mode(screenMode) {
    CC_SAFE_RETAIN(manager);
}

vqSelfEvaluationScene::~vqSelfEvaluationScene() {
    CC_SAFE_RELEASE(manager);
}

CCScene* vqSelfEvaluationScene::scene(vqEvalutionMgrData* manager, int mode) {
    auto* screen = new vqSelfEvaluationScene(manager, mode);
    if (!manager || !screen->init() || !screen->SetUp()) {
        screen->release();
        // The caller can push this without a null test, but it has no remark screen in it.
        return CCScene::create();
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

bool vqSelfEvaluationScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    editor = FindChildAs<CLCEdit>(root, "TextField_11");
    auto* finish = FindChildAs<CLCButton>(root, "Button_65");
    if (!editor || !finish)
        return false;
    BindPopSceneOnClick(root->FindByName("Button_3"));
    editor->SetMaxTextCount(vqEvaluationRemarkRule::kMaxCharacters);
    finish->event.SetHandler(this, event_selector(vqSelfEvaluationScene::OnFinish), nullptr);
    // The correction reuses the same layout with other captions and starts from selfRemark, while
    // the other mode starts from the manager's own remark.
    if (mode == 2) {
        finish->SetText(GetRscString("@eva_confirm_modify", ""));
        if (auto* title = FindChildAs<CLCText>(root, "Label_6"))
            title->SetText(GetRscString("@eva_modify_childevanote", ""));
        editor->SetText(manager->selfRemark.c_str());
    } else {
        editor->SetText(manager->remark.c_str());
    }
    return true;
}

bool vqSelfEvaluationScene::OnFinish(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string text = editor->GetText() ? editor->GetText() : "";
    // A refused text leaves the screen open with the text still in the editor; the click still
    // counts as handled.
    if (!vqEvaluationRemarkRule::Check(text, "@eva_remark_isempty"))
        return true;
    if (mode == 1) {
        manager->remark = text;
        manager->valuatorRole = 1;
        CCDirector::sharedDirector()->pushScene(vqFinishEvaluationScene::scene(manager));
        return true;
    }
    param = manager->param;
    // The text is kept as sent, since the editor may have changed by the time the reply comes. It
    // is set before the request so that the callback finds it.
    sentText = text;
    manager->UpdateSelfRemark(param, text, this, evaluation_selector(vqSelfEvaluationScene::OnRemarkSaved));
    return true;
}

void vqSelfEvaluationScene::OnRemarkSaved(int status, int) {
    if (status != vqEvalutionMgrData::kStatusOk) {
        GetDialogServices().ShowMessageBox(GetMsgString(GetRscString("@eva_update_explain_failed", "")),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    // Stored before the pop, because the parent's remark screen reads selfRemark again when it is
    // entered. After a failure the old value stands and the user can try again.
    manager->selfRemark = sentText;
    CCDirector::sharedDirector()->popScene();
}
