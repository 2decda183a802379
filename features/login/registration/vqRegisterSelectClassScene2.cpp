/*
 * Ends the shared class list with a note that carries a phone number, through the AddFooter hook
 * the base class calls after its rows are in.
 */
#include "features/login/registration/vqRegisterSelectClassScene2.h"

#include "features/login/registration/vqRegisterInputPhoneNoScene.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

vqRegisterSelectClassScene2::vqRegisterSelectClassScene2(std::string phone,
                                                         vqRegisterInputPhoneNoScene* phoneScreen)
    : vqRegisterSelectClassScene(phoneScreen, phoneScreen), m_strPhone(std::move(phone)) {}

CCScene* vqRegisterSelectClassScene2::scene(const std::string& phone,
                                            vqRegisterInputPhoneNoScene* phoneScreen) {
    return phoneScreen ? Wrap(new vqRegisterSelectClassScene2(phone, phoneScreen)) : nullptr;
}

// A failed clone leaves the list without a footer; a footer without the "Label1" text is still
// added, as the layout has it.
void vqRegisterSelectClassScene2::AddFooter(CLCListView* list) {
    CLCBase* footer = CloneFooter();
    if (!footer)
        return;
    if (auto* note = dynamic_cast<CLCText*>(footer->FindByName("Label1"))) {
        std::string text;
        FormatRscString(&text, "@reg_contact_headmaster2", m_strPhone.c_str());
        note->SetText(text.c_str());
    }
    list->AddItem(footer, -1);
}
