/*
 * Supplies the starting text, the OK handling and the reply handling for editing one text field of
 * a channel. OK sends the text; the reply handler copies it into the channel's record and then
 * pops the screen.
 */
#include "features/news_channels/vqNewsChannelFieldEditor.h"

#include "app/public/vqAppClients.h"
#include "features/news_channels/vqNewsChannelEditScene.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

using Editor = vqNewsChannelFieldEditor;

// The reply handler is a method of this object, so requests still pending are cancelled before it
// goes.
Editor::~vqNewsChannelFieldEditor() {
    vqApp::CancelRequestsOf(this);
}

std::string Editor::InitialText() const {
    const vqNewsChannelInfo* channel = vqNewsChannelEditScene::Record(m_nChannelId);
    if (!channel)
        return std::string();
    return m_kind == kName ? channel->name : channel->synopsis;
}

// A channel keeps its name; its synopsis may be emptied.
void Editor::OnOk(const std::string& text) {
    if (m_kind == kName && text.empty()) {
        GetDialogServices().ShowMsgBox("@msg_news_enter_channle_name", nullptr, kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    // Kept because the reply handler is not given the text: the record gets exactly what was sent.
    m_strSent = text;
    vqNewsChannelEditScene::PostUpdate(this, m_nChannelId, m_kind == kName ? "cname" : "csyno", text,
                                       httpresponse_selector(Editor::OnUpdateReply), nullptr);
}

void Editor::OnUpdateReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // Looked up again, since the record may have gone while the request ran; the screen is popped
    // either way.
    if (vqNewsChannelInfo* channel = vqNewsChannelEditScene::Record(m_nChannelId))
        (m_kind == kName ? channel->name : channel->synopsis) = m_strSent;
    vqNewsChannelScreens::Pop(this);
}
