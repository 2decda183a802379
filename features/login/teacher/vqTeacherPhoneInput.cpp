/*
 * Prepares the phone field of a registration page, checks a number with a message for each kind of
 * refusal, and collects classes without repeating a zone.
 */
#include "features/login/teacher/vqTeacherPhoneInput.h"

#include "engine/core/ui/TextField.h"
#include "features/login/signin/vqPasswordForm.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/scene/CEasyScene.h"

#include <algorithm>

using namespace cocos2d;

namespace {

void ShowBox(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

vqTextEntry* vqTeacherPhoneInput::Setup(CEasyScene* screen) {
    ui::TextField* phone = vqPasswordForm::LimitedField(screen->layoutRoot, "TextField_35", kMaxPhoneLength);
    // The field and both buttons are required, and null tells the caller that one is missing. The
    // note below is optional.
    if (!phone || !screen->GetWidget("top", "Button_back") || !screen->GetWidget(nullptr, "Button_25"))
        return nullptr;
    phone->setPlaceHolder(GetRscString("@reg_teacher_phone_tips", ""));
    if (ui::Widget* note = screen->GetWidget(nullptr, "Label_24"))
        note->removeFromParent();
    return vqPasswordForm::KeptEntry(phone);
}

bool vqTeacherPhoneInput::Check(const std::string& phone) {
    if (phone.empty()) {
        ShowBox("@msg_mysetup_input_num");
        return false;
    }
    if (!IsMobilePhoneNumber(phone.c_str(), nullptr)) {
        ShowBox("@msg_reg_wrong_phoneno");
        return false;
    }
    return true;
}

void vqTeacherPhoneInput::AddClass(std::vector<vqRegisterClassItem>* classes, vqRegisterClassItem item) {
    // The capture is by reference, so the search has to finish before the item is moved into the
    // list.
    const auto sameZone = [&item](const vqRegisterClassItem& kept) { return kept.zoneId == item.zoneId; };
    // Zone ids of 0 or less and repeats are dropped silently. With 5 and 7 kept, another 5 changes
    // nothing and 9 is appended.
    if (item.zoneId > 0 && std::none_of(classes->begin(), classes->end(), sameZone))
        classes->push_back(std::move(item));
}
