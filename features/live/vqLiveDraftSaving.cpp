/*
 * Saves a lesson as a draft with a cover, and swaps the screens when a create flow ends.
 * SaveLiveDraft fills in the cover, stores the record through the hub and shows the result; the
 * answer to its question goes to the caller's handler. ShowCreatedLessons builds the home screen
 * and leaves the exchange to ReplaceLiveScreens.
 */
#include "features/live/vqLiveDraftSaving.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCFileUtils.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveHomeScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqTextTables.h"

#include <random>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// The pictures are numbered from 01 up to this count.
constexpr int kDefaultCovers = 6;
constexpr int kDraftListButton = 1003;
constexpr int kOkButton = 1000;

}  // namespace

bool CopyDefaultLiveCover(const std::string& shown, std::string* copy) {
    std::string resource = shown;
    if (resource.empty()) {
        std::random_device seed;
        // The remainder lies between 0 and 5, so adding 1 gives kechen_bg01 to kechen_bg06.
        AppendFormat(&resource, "ui/NewLive/kechen_bg%02d.jpg",
                     static_cast<int>(seed() % kDefaultCovers) + 1);
    }
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string path = files ? files->fullPathForFilename(resource.c_str()) : std::string();
    int size = 0;
    return !path.empty() && GetAppFolderServices().DupFileToDownloadDir(path, copy, &size, "imfile", false);
}

// A lesson that has a cover is left alone and counts as success. The record changes only after the
// copy has worked.
bool GiveDefaultCover(vqLiveItemInfo* record, const std::string& shown) {
    std::string copy;
    if (!record->img.empty())
        return true;
    if (!CopyDefaultLiveCover(shown, &copy))
        return false;
    record->img = copy;
    return true;
}

bool SaveLiveDraft(vqLiveData* hub, vqLiveItemInfo* record, CCObject* target, SEL_MsgBoxHandler callback) {
    // The result is not checked: a draft is saved even without a cover.
    GiveDefaultCover(record);
    hub->listDirty = true;
    vqDialogServices& dialogs = GetDialogServices();
    if (!hub->saveDraft(record)) {
        dialogs.ShowMessageBox("@msg_livevideo_draft_save_failed", {{"@btntxt_ok", kOkButton}});
        return false;
    }
    dialogs.ShowMessageBoxFor(
        record->liveType == vqLiveItemInfo::kMeeting ? "@msg_livevideo_savemeeting_draft_success_v2"
                                                     : "@msg_livevideo_savecourse_draft_success_v2",
        {{"@btntxt_Draft", kDraftListButton}, {"@btntxt_ok", kOkButton}}, target, callback);
    return true;
}

bool ShowCreatedLessons(vqLiveData* hub, bool meetings, int tab, int popped) {
    // The new screen is made before any is popped, so a failure leaves the user where they were.
    CCScene* home = vqLiveHomeScene::scene(hub, meetings ? 4 : 3, tab);
    if (!home)
        return false;
    ReplaceLiveScreens(home, popped);
    return true;
}

// Needs at least popped + 1 screens on the stack. With home, list, A and B and a count of 2, B and
// A go and next takes the place of the list.
void ReplaceLiveScreens(CCScene* next, int popped) {
    CCDirector* director = CCDirector::sharedDirector();
    for (int i = 0; i < popped; ++i)
        director->popScene();
    director->replaceScene(next);
}

}  // namespace vqLiveVideoV2
