#include "features/mysetup/system/vqDeleteAllChatBox.h"

#include "app/public/vqChatRecordServices.h"
#include "base/vqEdition.h"
#include "runtime/vqDialogServices.h"

vqDeleteAllChatBox* vqDeleteAllChatBox::create() {
    auto* box = new vqDeleteAllChatBox();
    box->autorelease();
    return box;
}

void vqDeleteAllChatBox::Show() {
    GetDialogServices().ShowMessageBoxFor("@msg_deleteallchat",
                                          {{"@btntxt_ok", kOkButton}, {"@btntxt_cancel", kCancelButton}},
                                          this, msgbox_selector(vqDeleteAllChatBox::OnDeleteAllChatClosed));
}

void vqDeleteAllChatBox::OnDeleteAllChatClosed(int, int buttonId, void*, void*) {
    if (buttonId == kOkButton && vqEdition::IsParent())
        GetChatRecordServices().ClearAllRecords();
}
