/*
 * Reads a class number from the field and passes it to JoinClass, or calls ShowBadClass when the
 * text gives no usable one. ParseClassNumber reports what it cannot use as 0, so the submit
 * handler needs a single test.
 */
#include "features/login/registration/vqRegisterJoinClassByNoScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/TextField.h"
#include "features/login/signin/vqPasswordForm.h"
#include "features/login/vqSideScene.h"
#include "ui/widgets/vqTextEntry.h"

#include <cctype>
#include <climits>

using namespace cocos2d;

namespace {

// INT_MAX, 2147483647, has ten digits as well, so this limit alone does not keep a typed number
// within an int.
constexpr int kMaxNumberLength = 10;

}  // namespace

CCScene* vqRegisterJoinClassByNoScene::scene(int pupilId, int mode) {
    auto* screen = new vqRegisterJoinClassByNoScene(pupilId, mode);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqSideScene::Wrap(screen);
}

vqRegisterJoinClassByNoScene::~vqRegisterJoinClassByNoScene() {
    if (m_pNumber)
        m_pNumber->release();
}

bool vqRegisterJoinClassByNoScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    ui::TextField* field = vqPasswordForm::LimitedField(layoutRoot, "TextField_35", kMaxNumberLength);
    if (!field || !GetWidget("top", "Button_back") || !GetWidget(nullptr, "Button_25")) {
        CCLog("joining a class: %s lacks its widgets", kLayout);
        return false;
    }
    m_pNumber = vqPasswordForm::KeptEntry(field);
    SetTouchHandler("top", "Button_back", toucheventselector(vqRegisterJoinClassByNoScene::OnReturnClicked));
    SetTouchHandler(nullptr, "Button_25", toucheventselector(vqRegisterJoinClassByNoScene::OnSubmitClicked));
    return true;
}

void vqRegisterJoinClassByNoScene::onExit() {
    m_pNumber->Blur();
    CEasyScene::onExit();
}

// Never wraps or clamps to another class.
int vqRegisterJoinClassByNoScene::ParseClassNumber(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        // Reading stops at the first character that is no digit and keeps what came before: 12a4
        // gives 12, while a12 and an empty text give 0. The cast is needed because isdigit is
        // undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value is at most INT_MAX before the next step and ten times
        // that still fits a long long. 2147483648 gives 0.
        if (value > INT_MAX)
            return 0;
    }
    return static_cast<int>(value);
}

void vqRegisterJoinClassByNoScene::OnSubmitClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    const int classId = ParseClassNumber(m_pNumber->GetText());
    // Empty text, text without a leading digit, a typed zero and a number above INT_MAX all end
    // here.
    if (classId <= 0) {
        ShowBadClass();
        return;
    }
    JoinClass(classId);
}

void vqRegisterJoinClassByNoScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void vqRegisterJoinClassByNoScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
