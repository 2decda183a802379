/*
 * Fetches an explanation, shows it in a pop-up and calls the done callback when that is over. Open
 * sends the request, OnReply stores the text and Show builds the pop-up, whose button comes back
 * to OnButton. Finish ends each of these paths, including a failed request, an empty text and a
 * pop-up that does not open. Open does not consult IsSilenced, so skipping a silenced explanation
 * is up to the caller.
 */
#include "features/teaching_resources/older/test/vqRscExplanation.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CPopListView.h"
#include "ui/widgets/popups/CPopNode.h"

#include <string>

namespace {

constexpr int kWidthPercent = 90;
constexpr const char* kSettingsObject = "noprompt";
const cocos2d::ccColor3B kTextColour = {33, 33, 33};

float FontSize() {
    return 35 * GetScreenStateServices().GetDesignScale();
}

}  // namespace

vqRscExplanation* vqRscExplanation::create(int appId, int subId, const char* settingsKey,
                                           std::function<void()> done) {
    auto* explanation = new vqRscExplanation(appId, subId, settingsKey, std::move(done));
    explanation->autorelease();
    return explanation;
}

vqRscExplanation::vqRscExplanation(int appId, int subId, const char* settingsKey, std::function<void()> done)
    : appId(appId), subId(subId), settingsKey(settingsKey), done(std::move(done)) {}

vqRscExplanation::~vqRscExplanation() {
    // The request holds this object as its target, so a reply must not arrive once the object is
    // gone.
    vqApp::CancelRequestsOf(this);
}

// A missing document, section or key reads as 0, which means not silenced.
bool vqRscExplanation::IsSilenced() const {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    vqJson* noPrompt = settings ? settings->getObject(kSettingsObject, false) : nullptr;
    return noPrompt && noPrompt->getInt(settingsKey.c_str(), 0) != 0;
}

void vqRscExplanation::Open() {
    if (loaded) {
        Show();
        return;
    }
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    const std::string url = "/rest/common/appexplain.ashx?act=3&app_id=" + std::to_string(appId) +
                            "&sub_id=" + std::to_string(subId);
    // The waiting box is not up yet on this path, so it can finish without hiding one.
    if (!client ||
        !client->Request(url.c_str(), this, httpresponse_selector(vqRscExplanation::OnReply), nullptr)) {
        Finish();
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
}

void vqRscExplanation::OnReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (reply) {
        // Set for an empty or oversized text too, so a later Open goes straight to Show and
        // finishes there. After a failed reply it stays false and the next Open asks again.
        loaded = true;
        // A text beyond any explanation's size is no explanation.
        const std::string message = reply->getString("msg", "");
        // A text of 65536 bytes is kept; one of 65537 is dropped whole, not cut.
        text = message.size() <= kMaxText ? message : std::string();
    }
    if (text.empty())
        Finish();
    else
        Show();
}

void vqRscExplanation::Show() {
    // A pop-up that is already open is left as it is and done is called at once.
    if (popup || text.empty()) {
        Finish();
        return;
    }
    popup = CPopListView::create();
    popup->InitList(0, kWidthPercent);
    popup->AddButton("@btntxt_continue", kContinue);
    CLCText* body = CLCText::create();
    // Shown as it stands: the platform's text is no markup of ours.
    body->InitText(text.c_str(), FontSize(), 0, kTextColour, popup->listWidth);
    body->Build();
    popup->AddItem(body);
    silenceSwitch = CLCSwitchs::create();
    silenceSwitch->InitSwitchs(false, popup->listWidth);
    silenceSwitch->fontSize = FontSize();
    silenceSwitch->AddItem("@common_noprompt", IsSilenced(), 1);
    silenceSwitch->Build();
    popup->AddItem(silenceSwitch);
    popup->event.SetHandlerRetained(this, event_selector(vqRscExplanation::OnButton), nullptr);
    if (!popup->Show()) {
        // With both pointers cleared IsShown answers false and a later Open can build a new
        // pop-up.
        popup = nullptr;
        silenceSwitch = nullptr;
        Finish();
    }
}

bool vqRscExplanation::OnButton(int id, void*, void*, void*) {
    if (id != CPopNode::kButtonEvent || !popup)
        return false;
    vqSettingsDocumentServices& documents = GetSettingsDocumentServices();
    if (vqJson* settings = documents.GetUserSettingsDocument()) {
        // The switch belongs to the pop-up, so it is read before Close. Switching it off stores 0,
        // which clears an earlier choice.
        if (vqJson* noPrompt = settings->getObject(kSettingsObject, true))
            noPrompt->setInt(settingsKey.c_str(), silenceSwitch->GetItem(0)->selected ? 1 : 0);
        documents.SaveUserSettingsDocument();
    }
    // The pop-up holds this object: it may go with the pop-up.
    retain();
    popup->Close();
    // Cleared before Finish, so that done already finds IsShown false and may call Open again.
    popup = nullptr;
    silenceSwitch = nullptr;
    Finish();
    release();
    return true;
}

void vqRscExplanation::Finish() {
    if (done)
        done();
}
