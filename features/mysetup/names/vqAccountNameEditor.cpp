/*
 * Shared base of pages that change one account value through a single edit and a submit button. A
 * click reaches Submit only while m_bBusy is false; PostChange sets the flag once a request is
 * out, and CheckChangeReply clears it when the answer arrives. ShowSuccess then tells the user and
 * closes the page, while Refuse shows a message and leaves it open.
 */
#include "features/mysetup/names/vqAccountNameEditor.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

// The layout must hold the back button, the submit button and a CLCEdit named "phone"; if one is
// missing, this returns false and the page must not be used.
bool vqAccountNameEditor::InitEditor(const char* layout) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout) || !BindBack("Button_2"))
        return false;
    m_pSubmit = CLCBase::AsControl(FindControl("Button_4"));
    m_pEdit = dynamic_cast<CLCEdit*>(FindControl("phone"));
    if (!m_pSubmit || !m_pEdit)
        return false;
    m_pSubmit->event.SetHandler(this, event_selector(vqAccountNameEditor::onSubmitClicked), nullptr);
    return true;
}

bool vqAccountNameEditor::onSubmitClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (!m_bBusy)
        Submit();
    return true;
}

std::string vqAccountNameEditor::TypedText() {
    const std::string typed = m_pEdit->GetText() ? m_pEdit->GetText() : "";
    const size_t first = typed.find_first_not_of(" \t");
    // Blank text must leave here, as substr would throw on npos. Otherwise inner spaces stay: " ab
    // c " gives first 1, last 4 and the 4 characters "ab c".
    if (first == std::string::npos)
        return std::string();
    return typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
}

// The callback has to go through CheckChangeReply, or m_bBusy stays set and further clicks do
// nothing. When the request cannot be sent, the flag stays clear and the user can submit again.
void vqAccountNameEditor::PostChange(const char* path, const char* field, const std::string& value,
                                     SEL_HttpResponse callback) {
    CVQHttpClient* api = vqApp::GetApiClient();
    vqHttpParams params;
    params.add(field, value.c_str());
    if (!api || !api->PostForm(path, this, callback, nullptr, true, &params))
        return;
    m_bBusy = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

vqJson* vqAccountNameEditor::CheckChangeReply(int status, vqHttpResponse* response) {
    // Cleared before the check, so a rejected answer also allows another try. The caller must stop
    // on a null result.
    m_bBusy = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply)
        GetDialogServices().HideWaitingBox();
    return reply;
}

void vqAccountNameEditor::ShowSuccess(const char* text) {
    // Nothing more goes out while the page waits for the box to close it.
    m_bBusy = true;
    GetDialogServices().ShowMessageBoxFor(text, {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqAccountNameEditor::onSuccessClosed));
}

void vqAccountNameEditor::onSuccessClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

void vqAccountNameEditor::Refuse(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}
