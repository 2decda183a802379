/*
 * Runs the cycle of fill, check, post and apply for an editor of one text, with the derived class
 * supplying layout, fields and rules through virtual calls. The zone id must be set before the
 * first onEnter, which looks the zone up. m_strText is the working copy that is checked, sent and
 * applied, and m_nCharCount is renewed along with it. From a started post to its reply m_bSaving
 * blocks both a second save and leaving.
 */
#include "features/contacts/groups/vqFriendGroupTextEditor.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "features/contacts/vqPopOwnScene.h"
#include "features/contacts/vqNamedLayout.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kOkButton = 1000;

// A check's message: the current pop-up closes first, then the box is the current one.
void ShowCheckMessage(const char* key) {
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.CloseCurrentPopup();
    dialogs.ShowMessageBox(GetMsgString(key, ""), {{"@btntxt_ok", kOkButton}});
}

}  // namespace

bool vqFriendGroupTextEditor::init() {
    if (!CEasyScene::init())
        return false;
    const bool loaded = vqLoadNamedLayout(this, Layout(), vqLayoutAs::Controls);
    m_pEdit = loaded ? dynamic_cast<CLCEdit*>(FindControl("search")) : nullptr;
    // A layout without the edit fails init, so the other methods use m_pEdit without a null check.
    if (!m_pEdit)
        return false;
    if (CLCBase* back = CLCBase::AsControl(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqFriendGroupTextEditor::OnBackClicked), nullptr);
    if (CLCBase* save = CLCBase::AsControl(FindControl("upload")))
        save->event.SetHandler(this, event_selector(vqFriendGroupTextEditor::OnSaveClicked), nullptr);
    return true;
}

void vqFriendGroupTextEditor::onEnter() {
    if (IsFirstEnter()) {
        // Prepare goes first because InitialText may need what it sets, as the card name editor
        // does with its user id. The length limit is in place before the text is filled in.
        Prepare();
        m_pEdit->SetMaxLength(m_nMostChars);
        CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId);
        std::string text;
        if (zone && InitialText(zone, &text) && !text.empty()) {
            m_pEdit->SetPlainText(text);
            // Read back from the edit, so text and count match what the edit really holds.
            TakeText();
        }
        if (Counts())
            ShowCounter(std::max(m_nMostChars - m_nCharCount, 0));
        // Without its zone an editor that counts follows no typing: what it would save stays empty.
        if (zone || !Counts())
            m_pEdit->event.SetHandler(this, event_selector(vqFriendGroupTextEditor::OnTextChanged), nullptr);
    }
    CEasyScene::onEnter();
}

void vqFriendGroupTextEditor::keyBackClicked() {
    Leave();
}

void vqFriendGroupTextEditor::Leave() {
    // The reply is delivered to this object, so the screen stays until it has come.
    if (!m_bSaving)
        vqPopOwnScene(this);
}

void vqFriendGroupTextEditor::ShowCounter(int left) {
    auto* counter = dynamic_cast<CLCText*>(FindControl("reciprocal"));
    if (!counter)
        return;
    char text[16];
    // The clamp matters for the unsigned cast: 52 characters of 50 leave -2, which shows as 0 and
    // not as 4294967294.
    std::snprintf(text, sizeof text, "%0u", static_cast<unsigned>(std::max(left, 0)));
    counter->SetText(text);
}

void vqFriendGroupTextEditor::TakeText() {
    const char* typed = m_pEdit->GetText();
    m_strText = typed ? typed : "";
    // The limit is in characters, not bytes: "é" takes two bytes in UTF-8 but counts as one.
    m_nCharCount = vq_utf8_char_count(m_strText.c_str());
}

bool vqFriendGroupTextEditor::OnTextChanged(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventChanged)
        return false;
    TakeText();
    if (Counts())
        ShowCounter(m_nMostChars - m_nCharCount);
    return true;
}

bool vqFriendGroupTextEditor::OnBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Leave();
    return true;
}

bool vqFriendGroupTextEditor::OnSaveClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_bSaving)
        return true;
    // A counting editor saves the text its change handler has followed; the others read the edit
    // afresh here.
    if (!Counts())
        TakeText();
    if (const char* problem = Check(m_strText)) {
        ShowCheckMessage(problem);
        return true;
    }
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return true;
    vqHttpParams form;
    AddFields(&form, m_strText);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    m_bSaving =
        client->PostForm(RequestPath(), this, httpresponse_selector(vqFriendGroupTextEditor::OnSaveReply),
                         nullptr, true, &form);
    // A post that did not start brings no reply to close the waiting box, so it is closed here and
    // the user can try again.
    if (!m_bSaving)
        GetDialogServices().HideWaitingBox();
    return true;
}

void vqFriendGroupTextEditor::OnSaveReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Cleared before anything else can return, and before Leave, which does nothing while it is
    // set.
    m_bSaving = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // The zone is looked up again rather than kept across the request, as it may be gone by now.
    // The notice is sent and the editor closes even then.
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId))
        Apply(zone, m_strText);
    GetShellServices().SendGroupNotify(m_nZoneId, true, NoticeGroupId(), 0);
    Leave();
}
