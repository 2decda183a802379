/*
 * First step of writing an SMS notice: choosing receivers, the kinds of members to reach, and the
 * text. The selector's result comes back through OnRangeSelected, which stores the range, names it
 * in the label and opens the role panel when needed. GoToStep2 validates all three inputs, then
 * puts this screen itself into a global parameter and pushes the second step. The screen stays
 * below on the scene stack, and its destructor takes the parameter back.
 */
#include "features/notices/current/CNoticeSmsEditStep1.h"

#include "app/public/vqSurveyServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNoticeSmsEditStep2.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>

using namespace cocos2d;

namespace {

constexpr float kToastSeconds = 4;
constexpr ccColor3B kToastText = {255, 255, 255};
constexpr ccColor3B kToastGround = {0, 0, 0};
// The role boxes in their order on the screen.
constexpr int kRoleBoxNumbers[] = {3, 2, 1, 4};
// Lists of the chosen range that stand for whole areas or zones: the selector is opened with classes split
// off into list 3 and returns no single users.
constexpr int kZoneLists[] = {0, 1, 2, 3};
constexpr int kLastList = 3;

}  // namespace

CCScene* CNoticeSmsEditStep1::scene() {
    return WrapInScene(create());
}

CNoticeSmsEditStep1::~CNoticeSmsEditStep1() {
    // Another screen of this kind may have set the parameter since, so it is removed only while it
    // still points here.
    if (GetGlobalParam("VAR_SMS_CONTENT") == this)
        RemoveGlobalParam("VAR_SMS_CONTENT");
}

bool CNoticeSmsEditStep1::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    receiverLabel = dynamic_cast<CLCText*>(FindControlByPath("Panel_70/Label_2"));
    chooseButton = dynamic_cast<CLCButton*>(FindControlByPath("Panel_70/Button_70"));
    nextButton = dynamic_cast<CLCButton*>(FindControl("Button_78"));
    smsEdit = dynamic_cast<CLCEdit*>(FindControl("TextField_76"));
    // The order matters: ShowRoles takes entry 0 as the role panel and stacks the others below it
    // in this sequence.
    const char* panels[] = {"Panel_71", "Panel_55_0", "TextField_76", "Panel_77"};
    for (int i = 0; i < 4; ++i) {
        stackedPanels[i] = CLCBase::AsControl(FindControl(panels[i]));
        if (!stackedPanels[i])
            return false;
    }
    for (int i = 0; i < kRoleBoxes; ++i) {
        char name[32];
        // Index and number differ: roleBoxes[0] is CheckBox_3 and roleBoxes[3] is CheckBox_4.
        std::snprintf(name, sizeof name, "CheckBox_%d", kRoleBoxNumbers[i]);
        roleBoxes[i] = dynamic_cast<CLCCheckButton*>(stackedPanels[0]->FindByName(name));
        if (!roleBoxes[i])
            return false;
    }
    if (!receiverLabel || !chooseButton || !nextButton || !smsEdit)
        return false;
    AddCheckGroup(roleBoxes, kRoleBoxes, "Label_open", "Label_off");
    smsEdit->SetMaxTextCount(kTextChars);
    smsEdit->maxLines = 1;
    chooseButton->event.SetHandler(this, event_selector(CNoticeSmsEditStep1::OnButtonClicked), chooseButton);
    nextButton->event.SetHandler(this, event_selector(CNoticeSmsEditStep1::OnButtonClicked), nextButton);
    return true;
}

void CNoticeSmsEditStep1::OnRangeSelected(const SelectorRange& result) {
    // Only lists 0 to 3 are taken over, the same ones Validate looks at.
    for (int list = 0; list <= kLastList; ++list)
        range.lists[list] = result.lists[list];
    // The selector is opened with split classes: list 3 holds classes, not users.
    const std::string names = GetSurveyServices().DescribeSelection(result, ",", true);
    receiverLabel->SetOverflowEllipsis(true, "..");
    receiverLabel->SetText(names.c_str());
    bool zones = false;
    for (int list : kZoneLists)
        zones = zones || !result.lists[list].empty();
    // With an empty result the role panel and its boxes stay as they were.
    if (zones) {
        // A choice the user already made is kept. Only when no box is checked are the first three
        // set, which are CheckBox_3, CheckBox_2 and CheckBox_1.
        bool any = false;
        for (CLCCheckButton* box : roleBoxes)
            any = any || box->checked;
        // Reaching a zone without kinds of members would reach nobody: the first three are the default.
        for (int i = 0; !any && i < 3; ++i)
            SetCheckState(roleBoxes[i], true);
        ShowRoles(true);
    }
}

// Shows or hides the role panel and closes the gap it leaves. The panel itself never moves, so
// repeated calls give the same layout.
void CNoticeSmsEditStep1::ShowRoles(bool shown) {
    rolesShown = shown;
    CLCBase* roles = stackedPanels[0];
    roles->setVisible(shown);
    const float top = roles->getPositionY() + roles->getContentSize().height;
    // Each y is a bottom edge. With the role panel at 300 and 100 high, a next panel of 60 lands
    // at 240 when roles are shown and at 340 when they are hidden.
    float y = shown ? roles->getPositionY() : top;
    for (int i = 1; i < 4; ++i) {
        y -= stackedPanels[i]->getContentSize().height;
        stackedPanels[i]->setPositionY(y);
    }
}

std::string CNoticeSmsEditStep1::GetSmsText() const {
    return smsEdit->GetText();
}

// Reports only the first failure, in the order receivers, roles, text. Roles count only while
// their panel is shown, so a range that never opened it passes without any.
bool CNoticeSmsEditStep1::Validate() {
    bool anyRole = false;
    for (CLCCheckButton* box : roleBoxes)
        anyRole = anyRole || box->checked;
    bool anyReceiver = false;
    for (int list = 0; list <= kLastList; ++list)
        anyReceiver = anyReceiver || !range.lists[list].empty();
    const char* failure = !anyReceiver             ? "@notice_new_no_range"
                          : rolesShown && !anyRole ? "@notice_new_no_mem_range"
                          : GetSmsText().empty()   ? "@notice_new_no_content"
                                                   : nullptr;
    if (failure)
        GetDialogServices().ShowAutoClearToast(failure, 0, kToastSeconds, kToastText, kToastGround);
    return failure == nullptr;
}

void CNoticeSmsEditStep1::GoToStep2() {
    if (!Validate())
        return;
    // Set before the second step is created, so that it can already be found while that scene is
    // being built.
    SetGlobalParam("VAR_SMS_CONTENT", this);
    if (CCScene* next = CNoticeSmsEditStep2::scene())
        CCDirector::sharedDirector()->pushScene(next);
}

bool CNoticeSmsEditStep1::OnButtonClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // Only two buttons share this handler, so a click that is not on the next button opens the
    // selector.
    if (userData == nextButton) {
        GoToStep2();
        return true;
    }
    // The current range goes in as the starting selection. The callback holds a plain pointer to
    // this screen, so it must not run after the screen is gone.
    GetSurveyServices().OpenAudienceSelector(
        range, this, [this](const SelectorRange& result) { OnRangeSelected(result); }, kAppId, 0, true);
    return true;
}
