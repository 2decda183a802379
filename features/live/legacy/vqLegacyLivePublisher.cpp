/*
 * Supplies the first design's answers to the shared publish run: the checks before publishing, the
 * files to upload, the form and where to go afterwards. AttachToPreview is the sole way to make
 * one, and it ties the publisher to the preview's bottom bar. The steps all work on the same hub
 * and record, plus the default cover that the preview was showing, which serves both a saved draft
 * and a published lesson without a cover.
 */
#include "features/live/legacy/vqLegacyLivePublisher.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/live/legacy/vqLegacyLiveDraftSaving.h"
#include "features/live/legacy/vqLegacyLivePublishForm.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

namespace {

constexpr int kOnAir = 2;
constexpr const char* kBuyButtons[] = {"Button_purchased", "Button_buy_ticket", "Button_attention",
                                       "Button_look"};

}  // namespace

vqLegacyLivePublisher::vqLegacyLivePublisher(vqLiveData* hub, vqLiveItemInfo* record, std::string shownCover)
    : vqLivePublishOver(hub, record), m_shownCover(std::move(shownCover)) {}

bool vqLegacyLivePublisher::AttachToPreview(CLCBase* bottomBar, vqLiveData* hub, vqLiveItemInfo* record,
                                            const std::string& shownCover) {
    CLCBase* bar = bottomBar ? bottomBar->FindByName("Panel_release") : nullptr;
    // All checks come before the first change, so a false return leaves the bar with its buying
    // buttons as they were.
    if (!bar || !hub || !record)
        return false;
    for (const char* name : kBuyButtons)
        if (CLCBase* button = bottomBar->FindByName(name))
            button->setVisible(false);
    auto* publisher = new vqLegacyLivePublisher(hub, record, shownCover);
    // The creation reference is given to the autorelease pool, so the publisher lives past this
    // turn only through what attachTo sets up.
    publisher->autorelease();
    publisher->attachTo(bottomBar, bar, record->isDraft);
    return true;
}

void vqLegacyLivePublisher::saveDraft() {
    SaveLegacyLiveDraft(m_pHub, m_pRecord, m_shownCover);
}

bool vqLegacyLivePublisher::isMeeting() const {
    return m_pRecord->isMeeting();
}

// The start must lie strictly ahead: at the very second of beginT an ordinary author is refused. A
// super editor passes at any time unless liveState is 2. A refusal shows its message here, so the
// caller need not add one.
bool vqLegacyLivePublisher::passesTimeCheck() const {
    if (vq_now() < m_pRecord->beginT || (vqApp::IsSuperEditor() && m_pRecord->liveState != kOnAir))
        return true;
    ShowOk("@msg_livevideo_timetoolow_detail");
    return false;
}

bool vqLegacyLivePublisher::asksPhoneCheck() const {
    return !GetSessionDataServices().HasGlobalLobbyPower();
}

bool vqLegacyLivePublisher::writeForm(vqJson* form) const {
    WriteLegacyLivePublishForm(*m_pRecord, form);
    return true;
}

// The introductions' files of this computer go up with the pictures; a server's introduction names none.
bool vqLegacyLivePublisher::queueFiles() {
    // The shared files are queued first, and a failure there stops the introductions from being
    // looked at.
    if (!vqLivePublishOver::queueFiles())
        return false;
    if (!m_pRecord->isDraft && !m_pRecord->localContent)
        return true;
    // The teacher's introduction is queued only when the lesson's own went through; either failure
    // fails the whole step.
    return queueContent(m_pRecord->detail) && queueContent(m_pRecord->teacherDetail);
}

// The cover given to the record is the one already shown in the preview, so the published lesson
// looks as the author saw it.
bool vqLegacyLivePublisher::giveDefaultCover() {
    return GiveLegacyDefaultCover(m_pRecord, m_shownCover);
}

bool vqLegacyLivePublisher::supervising() const {
    return m_pHub->supervising;
}

// This design always says it in its own words.
std::string vqLegacyLivePublisher::successText(vqJson*) const {
    return "@msg_livevideo_new_success";
}

void vqLegacyLivePublisher::land() {
    // The preview goes, and the new-lesson screen under it; a published lesson's own detail screen too.
    ShowLegacyCreatedLessons(m_pHub, isMeeting(), m_pRecord->isDraft ? 1 : 2);
}
