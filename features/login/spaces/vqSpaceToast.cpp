/*
 * Turns a message key into its text and shows it as a toast that clears itself.
 */
#include "features/login/spaces/vqSpaceToast.h"

#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

void vqSpaceToast::Show(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key, ""), 0, kSeconds, cocos2d::ccc3(255, 255, 255),
                                           cocos2d::ccc3(0, 0, 0));
}
