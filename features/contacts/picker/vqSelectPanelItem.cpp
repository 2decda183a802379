/*
 * Turns a row description into a control cloned from the matching template. Values such as the
 * user or group id reach the new control through global parameters, which are set just before the
 * creation and removed right after it. Make then finishes the control the same way for each kind,
 * and user rows also get their check box set through ShowChosen, which can be called again later
 * when the choice changes.
 */
#include "features/contacts/picker/vqSelectPanelItem.h"

#include "features/contacts/vqFriendPanelItem.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr const char* kAvatarParam = "_userImage_Widget_UserID";
constexpr const char* kGroupImageParam = "_groupImage_Widget_GroupID";
constexpr const char* kGroupNameParam = "_groupName_Widget_GroupID";
constexpr const char* kLetterImageParam = "Stars_0_Widget_ImageName";
constexpr const char* kDisableChoiceTouch = "Choice_Widget_DisableTouch";

CLCBase* FromTemplate(ui::Widget* widget) {
    return widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
}

CLCBase* MakeUser(const vqSelectPanelTemplates& templates, const vqSelectRowPages::Row& row) {
    SetGlobalParam(kAvatarParam, GlobalParamInt(row.value));
    SetGlobalParam(kDisableChoiceTouch, GlobalParamInt(1));
    CLCBase* control = FromTemplate(row.last ? templates.lastUser : templates.user);
    // The parameters are global, so one left behind would still be set when the next control is
    // made.
    RemoveGlobalParam(kDisableChoiceTouch);
    RemoveGlobalParam(kAvatarParam);
    if (auto* name = control ? dynamic_cast<CLCText*>(control->FindByName("_UserNickName")) : nullptr)
        name->SetText(row.name.c_str());
    return control;
}

CLCBase* MakeGroup(const vqSelectPanelTemplates& templates, const vqSelectRowPages::Row& row) {
    SetGlobalParam(kGroupImageParam, GlobalParamInt(row.value));
    SetGlobalParam(kGroupNameParam, GlobalParamInt(row.value));
    CLCBase* control = FromTemplate(templates.group);
    RemoveGlobalParam(kGroupNameParam);
    RemoveGlobalParam(kGroupImageParam);
    return control;
}

CLCBase* MakeLetter(const vqSelectPanelTemplates& templates, char letter) {
    // The parameter points into this string, which therefore has to live until the control is made
    // and the parameter removed.
    std::string picture = vqLetterPicturePath(templates.letterPicture.c_str(), letter);
    SetGlobalParam(kLetterImageParam, picture.empty() ? nullptr : picture.data());
    CLCBase* control = FromTemplate(templates.letter);
    RemoveGlobalParam(kLetterImageParam);
    return control;
}

}  // namespace

CLCBase* vqSelectPanelItem::Make(const vqSelectPanelTemplates& templates, const vqSelectRowPages::Row& row,
                                 bool chosen, bool existing) {
    CLCBase* control = nullptr;
    switch (row.kind) {
        case vqSelectRowPages::kStarsHeading:
            control = FromTemplate(templates.stars);
            break;
        case vqSelectRowPages::kLetterHeading:
            control = MakeLetter(templates, static_cast<char>(row.value));
            break;
        case vqSelectRowPages::kUser:
            control = MakeUser(templates, row);
            break;
        case vqSelectRowPages::kGroup:
            control = MakeGroup(templates, row);
            break;
    }
    // A missing template or a kind without a case ends here, so callers must expect null.
    if (!control)
        return nullptr;
    control->setVisible(true);
    control->setAnchorPoint(CCPointZero);
    control->Build();
    if (row.kind != vqSelectRowPages::kUser)
        return control;
    // A present member shows as ticked even when not in the choice, and the box is then disabled
    // so that the tick stays.
    ShowChosen(control, chosen || existing);
    if (auto* box = dynamic_cast<CLCCheckButton*>(control->FindByName("Choice")); box && existing)
        box->SetEnabled(false);
    return control;
}

// A null row, or one without a check box such as a heading, is left alone.
void vqSelectPanelItem::ShowChosen(CLCBase* row, bool chosen) {
    auto* box = row ? dynamic_cast<CLCCheckButton*>(row->FindByName("Choice")) : nullptr;
    if (!box)
        return;
    box->SetChecked(chosen);
    box->UpdateState();
}
