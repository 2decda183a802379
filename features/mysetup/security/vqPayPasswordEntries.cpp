#include "features/mysetup/security/vqPayPasswordEntries.h"

#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"

void vqPayPasswordEntries::LimitToDigits(CLCEdit* edit) {
    if (!edit)
        return;
    edit->editFlags |= CLCEdit::kFlagPassword;
    edit->SetInputMode(CLCEdit::kInputPhoneNumber);
    edit->SetMaxTextCount(kMostDigits);
}

// The two entries must match exactly: a slip of the shift key is no password the user meant.
const char* vqPayPasswordEntries::Refusal(const std::string& fresh, const std::string& again) {
    if (fresh.empty())
        return "@msg_mysetup_input_new_pwd";
    if (fresh != again)
        return "@msg_twopassworddifferent";
    if (fresh == GetRscString("@mysetup_is_erro_password", ""))
        return "@msg_mysetup_psw_not_123456";
    return nullptr;
}
