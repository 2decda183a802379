/*
 * Supplies the shared publishing run with the rules of this design, reading them from the lesson
 * record and the visit flags. AttachToPreview() creates the publisher and hands it to the
 * preview's button bar; from then on the base class drives it through the overrides. The record is
 * the shared state: queueing may give it a cover, and the form is written from it afterwards, so
 * the files have to be queued before writeForm() runs.
 */
#include "features/live/vqLivePublisher.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveDraftSaving.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLivePublishForm.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kDraftListButton = 1003;

}  // namespace

vqLivePublisher::vqLivePublisher(vqLiveData* hub, vqLiveItemInfo* record, ShownCover cover)
    : vqLivePublishOver(hub, record), m_shownCover(std::move(cover)) {}

bool vqLivePublisher::AttachToPreview(CLCBase* bottomBar, vqLiveData* hub, vqLiveItemInfo* record,
                                      ShownCover cover) {
    // The checks come before any change, so a false return leaves the bar as it was.
    CLCBase* bar = bottomBar ? bottomBar->FindByName("Panel_release") : nullptr;
    if (!bar || !hub || !record)
        return false;
    for (const char* name : {"Panel_xilie_bay", "Panel_bay_live", "Panel_look"})
        if (CLCBase* part = bottomBar->FindByName(name))
            part->removeFromParent();
    auto* publisher = new vqLivePublisher(hub, record, std::move(cover));
    // The pool owns the new publisher only until attachTo() has made it a child of the bar, which
    // then keeps it alive.
    publisher->autorelease();
    publisher->attachTo(bottomBar, bar, record->isDraft);
    return true;
}

// A recording picked on this computer goes up with the pictures; the form names it by its resource name.
bool vqLivePublisher::queueFiles() {
    // The pictures and courseware go first; if one fails, the recording is not tried and the user
    // sees one message.
    if (!vqLivePublishOver::queueFiles())
        return false;
    // A series is sent without a recording, and an empty recLocal means there is no local file to
    // upload.
    if (m_pRecord->liveType == vqLiveItemInfo::kSeries || !m_pRecord->isRec || m_pRecord->recLocal.empty())
        return true;
    return queueVideo(m_pRecord->recUrl, m_pRecord->recLocal, vqLiveData::kAppId);
}

void vqLivePublisher::saveDraft() {
    SaveLiveDraft(m_pHub, m_pRecord, this, msgbox_selector(vqLivePublisher::onDraftSavedBox));
}

// Any other button leaves the user in the preview.
void vqLivePublisher::onDraftSavedBox(int, int buttonId, void*, void*) {
    if (buttonId == kDraftListButton)
        ShowCreatedLessons(m_pHub, isMeeting(), 1, 1);
}

bool vqLivePublisher::isMeeting() const {
    return m_pRecord->liveType == vqLiveItemInfo::kMeeting;
}

// Refuses a lesson only when its end has passed and its liveState is 1 or less. At time 1001 an
// endT of 1000 with liveState 1 is refused, while an endT of 1001 or a liveState of 2 passes. A
// refusal shows its message here, so callers add none.
bool vqLivePublisher::passesTimeCheck() const {
    const bool series = m_pRecord->liveType == vqLiveItemInfo::kSeries;
    // A series without parts, or whose first part has reached state 2, passes whatever the time.
    if (series && (m_pRecord->subLive.empty() || m_pRecord->subLive.front().liveState >= 2))
        return true;
    if (m_pRecord->endT >= vq_now() || m_pRecord->liveState > 1)
        return true;
    ShowOk(series ? "@msg_livevideo_timetoolow_serial" : "@msg_livevideo_timetoolow_detail");
    return false;
}

// The parameter switches the check off by being present; its value is not looked at.
bool vqLivePublisher::asksPhoneCheck() const {
    return !vqLiveVisitFlags::IsSupervising() && GetGlobalParam("IgnoreSMSCheck") == nullptr;
}

bool vqLivePublisher::writeForm(vqJson* form) const {
    return WriteLivePublishForm(*m_pRecord, form);
}

bool vqLivePublisher::giveDefaultCover() {
    // Calling an empty std::function would throw, so a missing callback is passed on as an empty
    // name.
    return GiveDefaultCover(m_pRecord, m_shownCover ? m_shownCover() : "");
}

bool vqLivePublisher::supervising() const {
    return vqLiveVisitFlags::IsSupervising();
}

std::string vqLivePublisher::successText(vqJson* payload) const {
    // The server's own text wins; the standard success message stands in when "v2" is missing or
    // empty.
    const std::string said = payload->getString("v2", "");
    return said.empty() ? "@msg_livevideo_new_success" : said;
}

void vqLivePublisher::land() {
    // The preview goes, and the new-lesson screen under it; a published lesson's own detail screen too.
    ShowCreatedLessons(m_pHub, isMeeting(), 0, m_pRecord->isDraft ? 1 : 2);
}

}  // namespace vqLiveVideoV2
