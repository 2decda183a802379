#include "features/live/vqLiveEditors.h"

#include "runtime/vqDialogServices.h"

namespace vqLiveVideoV2 {

cocos2d::CCScene* CreateLiveEditor(int kind, vqLiveData* hub, vqLiveItemInfo* record) {
    cocos2d::CCScene* editor = nullptr;
    (void)kind;
    (void)hub;
    (void)record;
    if (!editor)
        GetDialogServices().ShowMsgBox("@msg_livevideo_screen_missing", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    return editor;
}

}  // namespace vqLiveVideoV2
