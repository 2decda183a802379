/*
 * Maps a number for the kind of edit to the scene that handles it, and shows a message when no
 * scene results.
 */
#include "features/live/vqLiveEditors.h"

#include "features/live/vqLiveEditBaseScene.h"
#include "features/live/vqLiveEditExtraScene.h"
#include "features/live/vqLiveEditIntroduceScene.h"
#include "features/live/vqLiveEditSeriesListScene.h"
#include "features/live/vqLiveEditResourceScene.h"
#include "runtime/vqDialogServices.h"

namespace vqLiveVideoV2 {

// Several kinds share a screen: 3 and 6 both open the courseware editor. The three introduction
// kinds differ only in the mode they pass.
cocos2d::CCScene* CreateLiveEditor(int kind, vqLiveData* hub, vqLiveItemInfo* record) {
    cocos2d::CCScene* editor = nullptr;
    if (kind == 0 || kind == 4 || kind == 14)
        editor = vqLiveEditBaseScene::scene(hub, record);
    else if (kind == 11 || kind == 12)
        editor = vqLiveEditExtraScene::scene(record);
    else if (kind == 1)
        editor = vqLiveEditIntroduceScene::scene(hub, record, vqLiveEditIntroduceScene::kCourse);
    else if (kind == 2)
        editor = vqLiveEditIntroduceScene::scene(hub, record, vqLiveEditIntroduceScene::kTeacher);
    else if (kind == 5)
        editor = vqLiveEditIntroduceScene::scene(hub, record, vqLiveEditIntroduceScene::kMeeting);
    else if (kind == 13)
        editor = vqLiveEditSeriesListScene::scene(record);
    else if (kind == 3 || kind == 6)
        editor = vqLiveEditResourceScene::scene(record);
    // Reached with null for a kind without a branch, such as 7, or when a factory refuses, as kind
    // 13 does for a null record. Null is still returned, so callers must test it before showing
    // the scene.
    if (!editor)
        GetDialogServices().ShowMsgBox("@msg_livevideo_screen_missing", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    return editor;
}

}  // namespace vqLiveVideoV2
