/*
 * Gives the second-design screens common calculations and a full-screen notice. The app id and the
 * current overlay are held as file-wide state, so every caller shares them. ShowNoEvaluation puts
 * up the overlay and OnNoEvaluationClosed takes it down and leaves the screen; the single instance
 * exists mainly as the object the button's handler is bound to.
 */
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"

#include "engine/core/CCDirector.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int g_appId = 0;
// Holds its own reference while set, so the pointer stays valid even if the scene under the
// overlay goes first.
CLCBase* g_overlay = nullptr;

CLCBase* FindIn(CLCBase* layout, const char* name) {
    return layout && name ? layout->FindByName(name) : nullptr;
}

}  // namespace

vqNewEvaluationHelper* vqNewEvaluationHelper::GetInstance() {
    // Never released, so the button's handler always has a living target.
    static vqNewEvaluationHelper* instance = new vqNewEvaluationHelper();
    return instance;
}

void vqNewEvaluationHelper::SetAppId(int appId) {
    g_appId = appId;
}

int vqNewEvaluationHelper::GetAppId() {
    return g_appId;
}

const char* vqNewEvaluationHelper::GetTitleText() {
    return GetRscString(g_appId == 1231 ? "@eva_total_title_cap" : "@eva_total_title_suzhicap", "");
}

// Works on the decimal digits: 202309 gives year 2023 and, from "09", month 9, while 2023 alone
// gives month 0. Either output may be null when it is not wanted.
void vqNewEvaluationHelper::SplitVersion(int version, int* year, int* month) {
    const std::string text = std::to_string(version);
    if (year)
        *year = std::atoi(text.substr(0, 4).c_str());
    if (month)
        *month = text.size() > 4 ? std::atoi(text.substr(4, 3).c_str()) : 0;
}

// The total comes first. Equal values are settled without dividing, so 5 of 5 is exactly 100 and 0
// of 0 is 0. Otherwise the fraction is dropped: 2 of 3 gives 66.
int vqNewEvaluationHelper::Percent(int total, int part) {
    if (total == part)
        return total != 0 ? 100 : 0;
    if (total == 0)
        return 0;
    return static_cast<int>(static_cast<float>(part) / static_cast<float>(total) * 100.0f);
}

void vqNewEvaluationHelper::ShowProgress(CLCBase* layout, const vqNewEvaluationProgressNames& names, int done,
                                         int total) {
    const int percent = Percent(total, done);
    char text[64];
    if (auto* label = dynamic_cast<CLCText*>(FindIn(layout, "baif"))) {
        std::snprintf(text, sizeof text, "%d%%", percent);
        label->SetText(text);
    }
    if (auto* label = dynamic_cast<CLCText*>(FindIn(layout, "cis"))) {
        std::snprintf(text, sizeof text, "%d/%d", done, total);
        label->SetText(text);
    }
    // One bar is visible at a time: 2 of 3 is 66 %, which selects index 1, the second bar. The
    // others are hidden because a reused row may still show an earlier one.
    const int shown = percent <= 60 ? 0 : percent < 90 ? 1 : 2;
    const char* bars[] = {names.first, names.second, names.third};
    for (int i = 0; i < 3; ++i) {
        auto* bar = dynamic_cast<CLCProgress*>(FindIn(layout, bars[i]));
        if (!bar)
            continue;
        bar->setVisible(i == shown);
        if (i == shown)
            bar->SetPercent(percent);
    }
}

bool vqNewEvaluationHelper::ShowInvalidSchool() {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(GetMsgString(GetRscString("@eva_schoolid_is_invalid", "")),
                                       {{"@btntxt_ok", vqAnswers::kOk}});
    // The fixed result lets a caller report the problem and fail in one return statement.
    return false;
}

bool vqNewEvaluationHelper::ShowNoEvaluation(cocos2d::CCNode* scene) {
    cocos2d::ui::Widget* widget = scene ? LoadLayoutWidget(kNoEvaluationLayout) : nullptr;
    CLCBase* overlay = widget ? CLCBase::CreateFromWidget(cocos2d::CCPointZero, widget) : nullptr;
    if (!overlay)
        return false;
    // A new overlay replaces an earlier one, whose place in its scene and whose reference are both
    // given up first.
    if (g_overlay) {
        g_overlay->removeFromParent();
        g_overlay->release();
    }
    g_overlay = overlay;
    g_overlay->retain();
    if (CLCBase* button = overlay->FindByName("Button_5")) {
        // In cocos2d-x a lower number receives touches earlier, so the button at -201 comes before
        // the panel at -10.
        button->EnsureTouchPriority(-201);
        button->event.SetHandler(GetInstance(), event_selector(vqNewEvaluationHelper::OnNoEvaluationClosed), nullptr);
    }
    if (CLCBase* panel = overlay->FindByName("Panel_1"))
        panel->EnsureTouchPriority(-10);
    scene->addChild(overlay, kOverlayZOrder);
    overlay->Build();
    return true;
}

bool vqNewEvaluationHelper::OnNoEvaluationClosed(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // The pointer is cleared before the overlay is removed, and the scene is popped only if there
    // was one. A second click therefore finds null and cannot pop the screen beneath as well.
    if (g_overlay) {
        CLCBase* overlay = g_overlay;
        g_overlay = nullptr;
        overlay->removeFromParent();
        overlay->release();
        cocos2d::CCDirector::sharedDirector()->popScene();
    }
    return true;
}

CLCBase* vqNewEvaluationHelper::GetOverlay() {
    return g_overlay;
}
