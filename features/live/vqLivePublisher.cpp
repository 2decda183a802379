#include "features/live/vqLivePublisher.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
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

// A picture names a file of this computer unless it is an address of a server.
bool IsLocalFile(const std::string& path) {
    return !path.empty() && path.find("://") == std::string::npos;
}

}  // namespace

vqLivePublisher::vqLivePublisher(vqLiveData* hub, vqLiveItemInfo* record, ShownCover cover)
    : m_pHub(hub), m_pRecord(record), m_shownCover(std::move(cover)) {
    m_pHub->retain();
    m_pRecord->retain();
}

vqLivePublisher::~vqLivePublisher() {
    m_pRecord->release();
    m_pHub->release();
}

bool vqLivePublisher::AttachToPreview(CLCBase* bottomBar, vqLiveData* hub, vqLiveItemInfo* record,
                                      ShownCover cover) {
    CLCBase* bar = bottomBar ? bottomBar->FindByName("Panel_release") : nullptr;
    if (!bar || !hub || !record)
        return false;
    for (const char* name : {"Panel_xilie_bay", "Panel_bay_live", "Panel_look"})
        if (CLCBase* part = bottomBar->FindByName(name))
            part->removeFromParent();
    auto* publisher = new vqLivePublisher(hub, record, std::move(cover));
    publisher->autorelease();
    bar->addChild(publisher);
    publisher->setUpButtons(bar, record->isDraft);
    bar->setVisible(true);
    bottomBar->setVisible(true);
    return true;
}

void vqLivePublisher::saveDraft() {
    SaveLiveDraft(m_pHub, m_pRecord, this, msgbox_selector(vqLivePublisher::onDraftSavedBox));
}

void vqLivePublisher::onDraftSavedBox(int, int buttonId, void*, void*) {
    if (buttonId == kDraftListButton)
        ShowCreatedLessons(m_pHub, isMeeting(), 1, 1);
}

bool vqLivePublisher::isMeeting() const {
    return m_pRecord->liveType == vqLiveItemInfo::kMeeting;
}

bool vqLivePublisher::passesTimeCheck() const {
    const bool series = m_pRecord->liveType == vqLiveItemInfo::kSeries;
    if (series && (m_pRecord->subLive.empty() || m_pRecord->subLive.front().liveState >= 2))
        return true;
    if (m_pRecord->endT >= vq_now() || m_pRecord->liveState > 1)
        return true;
    ShowOk(series ? "msg_livevideo_timetoolow_serial" : "msg_livevideo_timetoolow_detail");
    return false;
}

bool vqLivePublisher::asksPhoneCheck() const {
    return !vqLiveVisitFlags::IsSupervising() && GetGlobalParam("IgnoreSMSCheck") == nullptr;
}

bool vqLivePublisher::queuePicture(const std::string& path) {
    return !IsLocalFile(path) || queueFile(path, vqLiveData::kAppId);
}

bool vqLivePublisher::queueFiles() {
    if (!queuePicture(m_pRecord->headImg))
        return false;
    if (m_pRecord->img.empty() && !GiveDefaultCover(m_pRecord, m_shownCover ? m_shownCover() : "")) {
        ShowOk("msg_livevideo_empty_file");
        return false;
    }
    if (!queuePicture(m_pRecord->img))
        return false;
    // Only files the user picked, or his own drafts name, are local: the server's entries never are.
    for (const LiveAttachment& file : m_pRecord->attach)
        if (file.fromDraft && !queueFile(file.unique, vqLiveData::kAppId))
            return false;
    return true;
}

std::string vqLivePublisher::coursewareReferences() const {
    std::string references;
    for (const LiveAttachment& file : m_pRecord->attach)
        references += (references.empty() ? "" : ",") + file.unique;
    return references;
}

bool vqLivePublisher::writeForm(vqJson* form) const {
    return WriteLivePublishForm(*m_pRecord, form);
}

bool vqLivePublisher::supervising() const {
    return vqLiveVisitFlags::IsSupervising();
}

bool vqLivePublisher::postSubmission(const char* method, vqJson* params) {
    return m_pHub->postRequest(method, params, this, httpresponse_selector(vqLivePublisher::onSubmitReply),
                               nullptr);
}

std::string vqLivePublisher::successText(vqJson* payload) const {
    const std::string said = payload->getString("v2", "");
    return said.empty() ? "@msg_livevideo_new_success" : said;
}

void vqLivePublisher::takePublished() {
    // A lesson already on the server never had a draft, even one whose number equals its id.
    if (m_pRecord->isDraft && !m_pHub->removeDraft(m_pRecord->id))
        CCLog("live lessons: the drafts could not be saved after publishing");
    m_pHub->listDirty = true;
}

void vqLivePublisher::land() {
    // The preview goes, and the new-lesson screen under it; a published lesson's own detail screen too.
    ShowCreatedLessons(m_pHub, isMeeting(), 0, m_pRecord->isDraft ? 1 : 2);
}

}  // namespace vqLiveVideoV2
