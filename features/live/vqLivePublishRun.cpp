/*
 * Takes a tap on the publish button through a chain of callbacks: the phone panel, the upload
 * events, the registration reply and the submit reply each start the next step. m_bPublishing is
 * set when a tap is accepted and cleared by endAttempt(), so a branch that stops the chain has to
 * call it, or both buttons stay dead. m_pUploads outlives the attempt and is dropped by the next
 * one or by the destructor. The virtual methods supply what differs between the designs.
 */
#include "features/live/vqLivePublishRun.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

namespace {

constexpr int kButtonTouchPriority = -200;
constexpr int kPanelZOrder = 100;
// The event kinds onUploadEvent() acts on; another number matches none of its branches and changes
// nothing.
constexpr int kUploadCancelled = 0;
constexpr int kUploadFailed = 2;
constexpr int kUploadFinished = 3;
constexpr int kStatusOk = 200;
// The width content controls are made at to name their files; nothing is shown.
constexpr float kContentWidth = 1080;
constexpr const char* kRegisterPath = "/rest/resource/register.ashx";
const ccColor3B kFailText = {255, 255, 255};
const ccColor3B kFailGround = {3, 157, 149};

}  // namespace

vqLivePublishRun::~vqLivePublishRun() {
    vqDropUploadBatch(&m_pUploads, true);
}

void vqLivePublishRun::ShowOk(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", kOkButton}});
}

// As a child of the bar the run is kept by it, so it can serve as the handler of the bar's
// buttons. Either button may be absent; the other is still set up.
void vqLivePublishRun::attachTo(CLCBase* bottomBar, CLCBase* bar, bool draft) {
    bar->addChild(this);
    bar->setVisible(true);
    bottomBar->setVisible(true);
    auto* release = FindChildAs<CLCButton>(bar, "Button_release");
    auto* draftButton = FindChildAs<CLCButton>(bar, "Button_draft");
    if (release) {
        release->SetText(GetRscString("@living_release_text", ""));
        release->EnsureTouchPriority(kButtonTouchPriority);
        release->event.SetHandler(this, event_selector(vqLivePublishRun::onReleaseClicked), nullptr);
    }
    if (!draftButton)
        return;
    if (draft) {
        draftButton->EnsureTouchPriority(kButtonTouchPriority);
        draftButton->event.SetHandler(this, event_selector(vqLivePublishRun::onDraftClicked), nullptr);
        return;
    }
    // Both positions are read before the draft button is removed: with the buttons at x 200 and
    // 600, the publish button moves to 400.
    if (release)
        release->setPositionX((release->getPositionX() + draftButton->getPositionX()) / 2);
    draftButton->removeFromParent();
}

bool vqLivePublishRun::onDraftClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && !m_bPublishing)
        saveDraft();
    return true;
}

bool vqLivePublishRun::onReleaseClicked(int id, void*, void*, void*) {
    // The time check comes last because it may show a message of its own: other events, and taps
    // during an attempt, must not raise it.
    if (id != vqEvents::kClicked || m_bPublishing || !passesTimeCheck())
        return true;
    m_bPublishing = true;
    if (!isMeeting() || !asksPhoneCheck()) {
        uploadFiles();
        return true;
    }
    // Without a running scene or a panel the number cannot be checked, so the attempt ends instead
    // of going on to the upload.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    vqLiveVideoV2::vqLiveSMSCheck* check =
        scene ? vqLiveVideoV2::vqLiveSMSCheck::create(phoneDesign()) : nullptr;
    if (!check) {
        endAttempt();
        return true;
    }
    check->event.SetHandler(this, event_selector(vqLivePublishRun::onPhoneChecked), nullptr);
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    const CCSize size = check->getContentSize();
    // Half of the space left over goes on each side: a screen 1080 wide and a panel 800 wide give
    // x = 140.
    check->setPosition(CCPoint((screen.width - size.width) / 2, (screen.height - size.height) / 2));
    scene->addChild(check, kPanelZOrder);
    return true;
}

// Any result other than kAccepted counts as giving up, and the publish button can then be tapped
// again.
bool vqLivePublishRun::onPhoneChecked(int result, void*, void*, void*) {
    if (result == vqLiveVideoV2::vqLiveSMSCheck::kAccepted)
        uploadFiles();
    else
        endAttempt();
    return true;
}

void vqLivePublishRun::uploadFiles() {
    // An earlier attempt, whether failed, cancelled or finished, leaves its batch in m_pUploads,
    // so it is dropped before the field is overwritten.
    vqDropUploadBatch(&m_pUploads, true);
    vqUploadBatchServices& batches = GetUploadBatchServices();
    m_pUploads = batches.CreateBatch();
    if (!m_pUploads) {
        ShowOk("@msg_uploadingrscfail");
        endAttempt();
        return;
    }
    // The user has been told by the time queueFiles() returns false, so this branch shows nothing
    // and only drops the batch, which was never started.
    if (!queueFiles()) {
        vqDropUploadBatch(&m_pUploads, false);
        endAttempt();
        return;
    }
    // With no local file the lesson is submitted at once; the courseware is registered only after
    // a finished upload.
    if (batches.GetFileCount(m_pUploads) == 0) {
        submitLesson();
        return;
    }
    batches.StartWithWaitingBox(m_pUploads, this, (SEL_vqUploadStep)(&vqLivePublishRun::onUploadEvent));
}

bool vqLivePublishRun::queueFile(const std::string& path, int appId) {
    if (GetUploadBatchServices().AddFile(m_pUploads, path, appId, 0, 0, 0))
        return true;
    ShowOk("@msg_livevideo_empty_file");
    return false;
}

// An empty path counts as success, so a missing picture does not stop the attempt. The test looks
// for "://": "C:/pics/a.png" has only ":/" and is queued as a local file.
bool vqLivePublishRun::queuePicture(const std::string& path, int appId) {
    return path.empty() || path.find("://") != std::string::npos || queueFile(path, appId);
}

// Wraps the two values in a small item with "rsc" and "local", the form in which CLCVideo takes
// its uploads. An empty name is refused before that call.
bool vqLivePublishRun::queueVideo(const std::string& name, const std::string& path, int appId) {
    vqJson item;
    item.setStdString("rsc", name);
    item.setStdString("local", path);
    if (!name.empty() && CLCVideo::AddItemUploads(&item, m_pUploads, appId, 0))
        return true;
    ShowOk("@msg_livevideo_empty_file");
    return false;
}

// Empty or unparsable content names no files and returns true; only a control that fails to add
// its files stops the attempt.
bool vqLivePublishRun::queueContent(const std::string& content) {
    vqJson json;
    if (content.empty() || !json.parse(content.c_str()))
        return true;
    // Stays in force for the whole loop, in which the controls are both made and asked for their
    // files.
    CLCContentOriginScope origin(vqContentOrigin::Own);
    std::vector<vqJsonNode*>* items = json.getArray("list");
    for (size_t i = 0; items && i < items->size(); ++i) {
        // Null nodes, entries that are not objects and entries that yield no control are passed
        // over.
        vqJson* item = (*items)[i] ? (*items)[i]->getObject() : nullptr;
        CLCBase* control = item ? CLCBase::CreateFromJson(item, kContentWidth) : nullptr;
        if (control && !control->AddUploadFiles(m_pUploads)) {
            ShowOk("@msg_livevideo_empty_file");
            return false;
        }
    }
    return true;
}

void vqLivePublishRun::onUploadEvent(int kind, void*) {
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
        // The upload's box goes first, since registerCourseware() puts up a waiting box of its
        // own.
        GetDialogServices().HideWaitingBox();
        if (coursewareReferences().empty())
            submitLesson();
        else
            registerCourseware();
    }
}

void vqLivePublishRun::registerCourseware() {
    vqHttpParams form;
    // All references travel in one field: files "a" and "b" are sent as "a,b".
    form.add("res_id", coursewareReferences().c_str());
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client ||
        !client->PostForm(kRegisterPath, this, httpresponse_selector(vqLivePublishRun::onRegisterReply),
                          nullptr, true, &form)) {
        ShowHttpError(0, nullptr, nullptr, nullptr, false);
        endAttempt();
        return;
    }
    // Shown only once the request is under way, so the failure branch above has no box to hide;
    // onRegisterReply() hides this one before it looks at the reply.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void vqLivePublishRun::onRegisterReply(int status, vqHttpResponse* response, void*) {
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

void vqLivePublishRun::submitLesson() {
    vqJson form;
    if (!writeForm(&form)) {
        ShowOk("@msg_livevideo_new_failed");
        endAttempt();
        return;
    }
    vqJson params;
    std::string text;
    form.toString(&text);
    // "v1" becomes a separate object parsed from the form's text, because `form` itself lives on
    // this method's stack.
    vqJson* v1 = new vqJson();
    v1->parse(text.c_str());
    params.setObject("v1", v1, true);
    // "v2" is left out altogether, not sent as 0, when the user is not supervising.
    if (supervising())
        params.setInt("v2", 1);
    if (!postSubmission(isMeeting() ? "newmeeting" : "newlive", &params)) {
        ShowOk("@msg_livevideo_new_failed");
        endAttempt();
    }
}

void vqLivePublishRun::onSubmitReply(int status, vqHttpResponse* response, void*) {
    vqJson* payload = vqLiveVideoV2::vqLiveData::checkedPayload(status, response);
    if (!payload) {
        endAttempt();
        return;
    }
    // A reply without "v1" reads as false and is treated as a refusal.
    if (!payload->getBool("v1", false)) {
        ShowOk("@msg_livevideo_new_failed");
        endAttempt();
        return;
    }
    // Done before the isRunning() test: the lesson is published by now, so the drafts and lists
    // must change even if the preview was left.
    takePublished();
    const std::string text = successText(payload);
    if (!isRunning()) {
        // The preview was left meanwhile: the user is told, and stays where he went.
        endAttempt();
        ShowOk(text.c_str());
        return;
    }
    // The attempt stays open while this box is shown, so the lesson cannot be published a second
    // time behind it; onSubmitDone() ends it.
    GetDialogServices().ShowMessageBoxFor(text.c_str(), {{"@btntxt_ok", kOkButton}}, this,
                                          msgbox_selector(vqLivePublishRun::onSubmitDone));
}

void vqLivePublishRun::onSubmitDone(int, int, void*, void*) {
    // Comes before land(), which takes the preview away, because it still writes to this object.
    endAttempt();
    land();
}

// Clears the flag only; the upload batch stays in m_pUploads.
void vqLivePublishRun::endAttempt() {
    m_bPublishing = false;
}
