/*
 * Shows the class space's notices through the dialog services, with one fixed look for toasts and
 * one for message boxes.
 */
#include "features/classspace/vqClassSpaceToasts.h"

#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

namespace {

constexpr int kBottom = 2;
constexpr float kSeconds = 3.0f;
constexpr cocos2d::ccColor3B kToastText{255, 255, 255};
constexpr cocos2d::ccColor3B kToastGround{64, 64, 64};

}  // namespace

void ShowClassSpaceToast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key, key), kBottom, kSeconds, kToastText,
                                           kToastGround);
}

void ShowClassSpaceMessage(const char* key) {
    // The key is handed over as it is, whereas the toast looks its text up first.
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}
