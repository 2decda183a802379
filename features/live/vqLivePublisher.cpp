#include "features/live/vqLivePublisher.h"

#include "base/vqClock.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveDraftSaving.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLivePublishForm.h"
#include "features/live/vqLiveSMSCheck.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kOkButton = 1000;
constexpr int kDraftListButton = 1003;
constexpr int kButtonTouchPriority = -200;
constexpr int kPanelZOrder = 100;
constexpr int kUploadCancelled = 0;
constexpr int kUploadFailed = 2;
constexpr int kUploadFinished = 3;
constexpr int kStatusOk = 200;
constexpr const char* kRegisterPath = "/rest/resource/register.ashx";
const ccColor3B kFailText = {255, 255, 255};
const ccColor3B kFailGround = {3, 157, 149};

void ShowOk(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", kOkButton}});
}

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
    vqDropUploadBatch(&m_pUploads, true);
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
    publisher->setUpButtons(bar);
    bar->setVisible(true);
    bottomBar->setVisible(true);
    return true;
}

void vqLivePublisher::setUpButtons(CLCBase* bar) {
    auto* release = FindChildAs<CLCButton>(bar, "Button_release");
    auto* draft = FindChildAs<CLCButton>(bar, "Button_draft");
    if (release) {
        release->SetText(GetRscString("@living_release_text", ""));
        release->EnsureTouchPriority(kButtonTouchPriority);
        release->event.SetHandler(this, event_selector(vqLivePublisher::onReleaseClicked), nullptr);
    }
    if (!draft)
        return;
    if (m_pRecord->isDraft) {
        draft->EnsureTouchPriority(kButtonTouchPriority);
        draft->event.SetHandler(this, event_selector(vqLivePublisher::onDraftClicked), nullptr);
        return;
    }
    if (release)
        release->setPositionX((release->getPositionX() + draft->getPositionX()) / 2);
    draft->removeFromParent();
}

bool vqLivePublisher::onDraftClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && !m_bPublishing)
        SaveLiveDraft(m_pHub, m_pRecord, this, msgbox_selector(vqLivePublisher::onDraftSavedBox));
    return true;
}

void vqLivePublisher::onDraftSavedBox(int, int buttonId, void*, void*) {
    if (buttonId == kDraftListButton)
        ShowCreatedLessons(m_pHub, m_pRecord->liveType == vqLiveItemInfo::kMeeting, 1, 1);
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

bool vqLivePublisher::onReleaseClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_bPublishing || !passesTimeCheck())
        return true;
    m_bPublishing = true;
    const bool ignoreSms = GetGlobalParam("IgnoreSMSCheck") != nullptr;
    if (m_pRecord->liveType != vqLiveItemInfo::kMeeting || vqLiveVisitFlags::IsSupervising() || ignoreSms) {
        uploadFiles();
        return true;
    }
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    vqLiveSMSCheck* check = scene ? vqLiveSMSCheck::create() : nullptr;
    if (!check) {
        endAttempt();
        return true;
    }
    check->event.SetHandler(this, event_selector(vqLivePublisher::onPhoneChecked), nullptr);
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    const CCSize size = check->getContentSize();
    check->setPosition(CCPoint((screen.width - size.width) / 2, (screen.height - size.height) / 2));
    scene->addChild(check, kPanelZOrder);
    return true;
}

bool vqLivePublisher::onPhoneChecked(int result, void*, void*, void*) {
    if (result == vqLiveSMSCheck::kAccepted)
        uploadFiles();
    else
        endAttempt();
    return true;
}

void vqLivePublisher::uploadFiles() {
    vqDropUploadBatch(&m_pUploads, true);
    vqUploadBatchServices& batches = GetUploadBatchServices();
    m_pUploads = batches.CreateBatch();
    if (!m_pUploads) {
        ShowOk("@msg_uploadingrscfail");
        endAttempt();
        return;
    }
    if (!queueFiles()) {
        vqDropUploadBatch(&m_pUploads, false);
        endAttempt();
        return;
    }
    if (batches.GetFileCount(m_pUploads) == 0) {
        submitLesson();
        return;
    }
    batches.StartWithWaitingBox(m_pUploads, this, (SEL_vqUploadStep)(&vqLivePublisher::onUploadEvent));
}

bool vqLivePublisher::queuePicture(const std::string& path) {
    if (!IsLocalFile(path) || GetUploadBatchServices().AddFile(m_pUploads, path, vqLiveData::kAppId, 0, 0, 0))
        return true;
    ShowOk("msg_livevideo_empty_file");
    return false;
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
        if (file.fromDraft &&
            !GetUploadBatchServices().AddFile(m_pUploads, file.unique, vqLiveData::kAppId, 0, 0, 0)) {
            ShowOk("msg_livevideo_empty_file");
            return false;
        }
    return true;
}

void vqLivePublisher::onUploadEvent(int kind, void*) {
    if (kind == kUploadCancelled) {
        if (m_pUploads)
            GetUploadBatchServices().CancelBatch(m_pUploads);
        endAttempt();
    } else if (kind == kUploadFailed) {
        GetDialogServices().HideWaitingBox();
        ShowTouchClearMsgBox(GetMsgString("@msg_uploadingrscfail"), CTouchClearMsg::kOk, nullptr, nullptr,
                             kFailText, kFailGround);
        endAttempt();
    } else if (kind == kUploadFinished) {
        GetDialogServices().HideWaitingBox();
        if (m_pRecord->attach.empty())
            submitLesson();
        else
            registerCourseware();
    }
}

void vqLivePublisher::registerCourseware() {
    std::string references;
    for (const LiveAttachment& file : m_pRecord->attach)
        references += (references.empty() ? "" : ",") + file.unique;
    vqHttpParams form;
    form.add("res_id", references.c_str());
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client ||
        !client->PostForm(kRegisterPath, this, httpresponse_selector(vqLivePublisher::onRegisterReply),
                          nullptr, true, &form)) {
        ShowHttpError(0, nullptr, nullptr, nullptr, false);
        endAttempt();
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void vqLivePublisher::onRegisterReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // The preview was left meanwhile: nothing goes out on its behalf.
    if (!isRunning()) {
        endAttempt();
        return;
    }
    // What the service answers is not read; only a request that got no answer stops the publishing.
    if (status != kStatusOk || !response) {
        ShowHttpError(status, response, nullptr, nullptr, false);
        endAttempt();
        return;
    }
    submitLesson();
}

void vqLivePublisher::submitLesson() {
    vqJson form;
    if (!WriteLivePublishForm(*m_pRecord, &form)) {
        ShowOk("msg_livevideo_new_failed");
        endAttempt();
        return;
    }
    vqJson params;
    std::string text;
    form.toString(&text);
    vqJson* v1 = new vqJson();
    v1->parse(text.c_str());
    params.setObject("v1", v1, true);
    if (vqLiveVisitFlags::IsSupervising())
        params.setInt("v2", 1);
    const char* method = m_pRecord->liveType == vqLiveItemInfo::kMeeting ? "newmeeting" : "newlive";
    if (!m_pHub->postRequest(method, &params, this, httpresponse_selector(vqLivePublisher::onSubmitReply),
                             nullptr)) {
        ShowOk("msg_livevideo_new_failed");
        endAttempt();
    }
}

void vqLivePublisher::onSubmitReply(int status, vqHttpResponse* response, void*) {
    vqJson* payload = vqLiveData::checkedPayload(status, response);
    if (!payload) {
        endAttempt();
        return;
    }
    if (!payload->getBool("v1", false)) {
        ShowOk("msg_livevideo_new_failed");
        endAttempt();
        return;
    }
    // A lesson already on the server never had a draft, even one whose number equals its id.
    if (m_pRecord->isDraft && !m_pHub->removeDraft(m_pRecord->id))
        CCLog("live lessons: the drafts could not be saved after publishing");
    const std::string said = payload->getString("v2", "");
    const char* text = said.empty() ? "@msg_livevideo_new_success" : said.c_str();
    if (!isRunning()) {
        // The preview was left meanwhile: the user is told, and stays where he went.
        m_pHub->listDirty = true;
        endAttempt();
        ShowOk(text);
        return;
    }
    GetDialogServices().ShowMessageBoxFor(text, {{"@btntxt_ok", kOkButton}}, this,
                                          msgbox_selector(vqLivePublisher::onSubmitDone));
}

void vqLivePublisher::onSubmitDone(int, int, void*, void*) {
    m_pHub->listDirty = true;
    endAttempt();
    // The preview goes, and the new-lesson screen under it; a published lesson's own detail screen too.
    ShowCreatedLessons(m_pHub, m_pRecord->liveType == vqLiveItemInfo::kMeeting, 0,
                       m_pRecord->isDraft ? 1 : 2);
}

void vqLivePublisher::endAttempt() {
    m_bPublishing = false;
}

}  // namespace vqLiveVideoV2
