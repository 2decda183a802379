/*
 * Takes a lesson of the create flow from its checks to a stored draft, and then to the home screen
 * that lists it. SaveLegacyLiveDraft reports each outcome in a message box and leaves the screens
 * alone; changing them is the separate step of ShowLegacyCreatedLessons.
 */
#include "features/live/legacy/vqLegacyLiveDraftSaving.h"

#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveHomeScene.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveReleaseChecks.h"
#include "features/live/vqLiveDraftSaving.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"

using namespace cocos2d;

namespace {

constexpr int kCreatedCourses = 3;
constexpr int kCreatedMeetings = 4;

void Tell(const char* key) {
    GetDialogServices().ShowMessageBox(key, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

bool GiveLegacyDefaultCover(vqLiveItemInfo* record, const std::string& resource) {
    std::string copy;
    // An existing cover is never replaced and counts as success. The record gets the new path only
    // after the copy worked.
    if (!record->img.empty())
        return true;
    if (!vqLiveVideoV2::CopyDefaultLiveCover(resource, &copy))
        return false;
    record->img = copy;
    return true;
}

bool SaveLegacyLiveDraft(vqLiveData* hub, vqLiveItemInfo* record, const std::string& shownCover) {
    // Runs before the default cover is given, so the checks see the lesson as the user left it,
    // and a refused lesson gets no cover.
    const std::string failure = CheckLegacyLiveBeforeRelease(*record);
    if (!failure.empty()) {
        Tell(failure.c_str());
        return false;
    }
    // Marked before the save is tried, so it stays set even when saving fails.
    hub->listDirty = true;
    // The result is not used: if the picture cannot be copied, the draft is still saved, with an
    // empty cover.
    GiveLegacyDefaultCover(record, shownCover);
    if (!hub->saveDraft(record)) {
        Tell("@msg_livevideo_draft_save_failed");
        return false;
    }
    Tell(record->isMeeting() ? "@msg_livevideo_savemeeting_draft_success"
                             : "@msg_livevideo_savecourse_draft_success");
    return true;
}

bool ShowLegacyCreatedLessons(vqLiveData* hub, bool meetings, int popped) {
    CCScene* home = vqLiveHomeScene::scene(hub, meetings ? kCreatedMeetings : kCreatedCourses, 0);
    // The new home is made before any screen is popped, so on failure the user stays on the
    // current one.
    if (!home)
        return false;
    vqLiveVideoV2::ReplaceLiveScreens(home, popped);
    return true;
}
