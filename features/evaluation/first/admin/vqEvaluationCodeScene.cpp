/*
 * Requests an SMS code on its first entry, takes the typed code and hands it to the caller through
 * a string pointer and a member callback. The countdown starts only once the server has accepted
 * the request. The screen closes on a confirmed code, on the close button or when the countdown
 * ends; only the first of these writes the string and calls back.
 */
#include "features/evaluation/first/admin/vqEvaluationCodeScene.h"

#include "base/vqHttpResponse.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/common/vqEvaluationRequest.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqValidators.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {
constexpr int kCodeInputOption = 1;
}

vqEvaluationCodeScene* vqEvaluationCodeScene::create() {
    auto* screen = new vqEvaluationCodeScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqEvaluationCodeScene::scene(CCObject* target, SEL_EvaluationCodeReply reply, std::string* codeOut) {
    vqEvaluationCodeScene* screen = create();
    if (!screen)
        return nullptr;
    screen->SetParam(target, reply, codeOut);
    return CEasyScene::SceneHolding(screen);
}

vqEvaluationCodeScene::~vqEvaluationCodeScene() {
    CC_SAFE_RELEASE(target);
}

void vqEvaluationCodeScene::SetParam(CCObject* newTarget, SEL_EvaluationCodeReply newReply, std::string* out) {
    // Retaining comes before releasing, so passing the current target again cannot drop its last
    // reference in between.
    CC_SAFE_RETAIN(newTarget);
    CC_SAFE_RELEASE(target);
    target = newTarget;
    reply = newReply;
    codeOut = out;
}

bool vqEvaluationCodeScene::init() {
    if (!CEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    field = FindChildAs<CLCEdit>(root, "TextField_6");
    countdown = FindChildAs<CLCText>(root, "Label_12");
    if (!field || !countdown)
        return false;
    field->SetInputOption(kCodeInputOption);
    field->SetMaxTextCount(kMaxCodeCharacters);
    BindPopSceneOnClick(root->FindByName("Button_close"));
    if (auto* confirm = FindChildAs<CLCButton>(root, "Button_determine"))
        confirm->event.SetHandler(this, event_selector(vqEvaluationCodeScene::OnConfirm), nullptr);
    return true;
}

void vqEvaluationCodeScene::onEnter() {
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    if (!first)
        return;
    countdown->SetText("");
    RequestCode();
}

void vqEvaluationCodeScene::RequestCode() {
    EvaluationGet(this, "/evaluation/school/sendsms", httpresponse_selector(vqEvaluationCodeScene::OnCodeSent));
}

void vqEvaluationCodeScene::OnCodeSent(int status, vqHttpResponse* response, void*) {
    // After a failed request no countdown is scheduled, so the screen stays open until the user
    // leaves it.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    remaining = kCountdownSeconds;
    // Sixty one-second ticks take remaining from 60 to 0. The first shows "59s" and the sixtieth
    // closes the screen, so the repeat count must not run out before then.
    schedule(schedule_selector(vqEvaluationCodeScene::OnCountdown), 1.0f, kCountdownSeconds, 0);
}

void vqEvaluationCodeScene::OnCountdown(float) {
    --remaining;
    if (remaining > 0) {
        countdown->SetText((std::to_string(remaining) + "s").c_str());
        return;
    }
    unschedule(schedule_selector(vqEvaluationCodeScene::OnCountdown));
    CCDirector::sharedDirector()->popScene();
}

bool vqEvaluationCodeScene::OnConfirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const char* typed = field->GetText();
    // The field accepts up to 8 characters, so its limit does not replace this check. A rejected
    // entry leaves the countdown running.
    if (!IsFourDigitCode(typed)) {
        GetDialogServices().ShowMessageBox("@msg_invalidconfirmcode", {{"@btntxt_ok", vqAnswers::kOk}});
        return true;
    }
    // Stopped first, so that no later tick pops another scene.
    unschedule(schedule_selector(vqEvaluationCodeScene::OnCountdown));
    // The string must be filled before the callback, which may read it at once, as the frequency
    // screen's SendMode() does.
    if (codeOut)
        *codeOut = typed;
    if (target && reply)
        (target->*reply)(0, 0, 0, 0);
    CCDirector::sharedDirector()->popScene();
    return true;
}
