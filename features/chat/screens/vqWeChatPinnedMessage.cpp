/*
 * Shows a group's pinned text in a panel and keeps it in step with the server. bind must succeed
 * first, since it stores the widgets and layout heights that show relies on. onEntry shows the
 * known text or requests it, and OnReply passes the answer to show; pin and unpin change text and
 * panel at once and send the change alongside. show and hide both go through takeFromList, which
 * alone resizes the message list. unbind ends the use of the panel.
 */
#include "features/chat/screens/vqWeChatPinnedMessage.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCLabelTTF.h"
#include "features/chat/screens/vqChatTexts.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kPanelPriority = -30;
constexpr ccColor3B kTextColour{0, 0, 0};
constexpr ccColor4B kTextBack{240, 239, 245, 255};
constexpr float kTopMargin = 10;
constexpr float kFirstLineCentre = 0.65f;

void setHeight(CCNode* node, float height) {
    if (node)
        node->setContentSize(CCSize(node->getContentSize().width, height));
}

}  // namespace

bool vqWeChatPinnedMessage::bind(const Parts& parts, int zoneId) {
    m_pPanel = parts.panel;
    m_pTextList = m_pPanel ? dynamic_cast<CLCListView*>(m_pPanel->FindByName("ListView_25")) : nullptr;
    m_pBackground = m_pPanel ? m_pPanel->FindByName("Panel_14") : nullptr;
    if (m_pTextList == nullptr || m_pBackground == nullptr || parts.messages == nullptr)
        return false;
    m_pCaption = m_pPanel->FindByName("Label_17");
    m_pUnpin = m_pPanel->FindByName("Button__expand_stick");
    m_pTopBar = parts.topBar;
    m_pMessages = parts.messages;
    m_fFontSize = parts.fontSize;
    // The heights are read as laid out, before show changes them. The text height is the most a
    // pinned text may take, and the panel height is the size that goes with that full text.
    m_fTextMax = m_pTextList->getContentSize().height;
    m_fPanelBase = m_pPanel->getContentSize().height;
    m_fTaken = 0;
    m_nZoneId = zoneId;
    m_pPanel->EnsureTouchPriority(kPanelPriority);
    if (m_pUnpin) {
        m_pUnpin->EnsureTouchPriority(kPanelPriority);
        m_pUnpin->setVisible(false);
    }
    // The pinned text is drawn as a label; the layout's field only marks its place, and left in the hidden
    // panel it would take the touches meant for the messages below it.
    if (CLCBase* field = m_pPanel->FindByName("TextField_13"))
        field->removeFromParent();
    m_pPanel->setVisible(false);
    return true;
}

bool vqWeChatPinnedMessage::isShown() const {
    return m_pPanel && m_pPanel->isVisible();
}

void vqWeChatPinnedMessage::onEntry() {
    // Zone 0 stands for a conversation without a group, where pinning, unpinning and reading do
    // nothing.
    if (m_nZoneId == 0)
        return;
    if (!m_strText.empty())
        show(m_strText);
    else
        request(kRead, std::string());
}

void vqWeChatPinnedMessage::pin(const std::string& text) {
    if (m_nZoneId == 0)
        return;
    m_strText = text;
    request(kSet, text);
    show(text);
}

void vqWeChatPinnedMessage::unpin() {
    if (m_nZoneId == 0)
        return;
    m_strText.clear();
    request(kSet, std::string());
    hide();
}

void vqWeChatPinnedMessage::unbind() {
    vqApiSvr* server = vqApp::GetApiSvr();
    // Waiting requests name this object as their target, so they are cancelled here; clearing the
    // panel also makes OnReply return at once if it is still called.
    if (CVQHttpClient* client = server ? server->GetApiSocket() : nullptr)
        client->CancelRequestsOf(this);
    m_pPanel = nullptr;
}

bool vqWeChatPinnedMessage::request(int act, const std::string& text) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (client == nullptr)
        return false;
    vqHttpParams form;
    form.addInt("act", act);
    form.addInt("zone_id", m_nZoneId);
    // An empty "msg" unpins; a read sends none.
    if (act == kSet)
        form.add("msg", text.c_str());
    // The act travels as user data so that OnReply can tell a read from a set.
    return client->PostForm(kPath, this, httpresponse_selector(vqWeChatPinnedMessage::OnReply),
                            reinterpret_cast<void*>(static_cast<intptr_t>(act)), true, &form);
}

void vqWeChatPinnedMessage::OnReply(int status, vqHttpResponse* response, void* userData) {
    if (m_pPanel == nullptr)
        return;
    const bool set = reinterpret_cast<intptr_t>(userData) == kSet;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, set);
    // A set needs nothing from its reply, because pin or unpin has already updated the panel.
    if (reply == nullptr || set)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    vqJson* first = data && !data->empty() && data->front() ? data->front()->getObject() : nullptr;
    if (first == nullptr)
        return;
    // An empty "top_info" means nothing is pinned: show then hides the panel, and the next onEntry
    // asks again because the text is empty.
    m_strText = vqChatTexts::ShownText(first->getString("top_info", ""), vqChatTexts::LineBreaks::Keep);
    show(m_strText);
}

void vqWeChatPinnedMessage::show(const std::string& text) {
    if (text.empty()) {
        hide();
        return;
    }
    m_pPanel->setVisible(true);
    if (m_pUnpin)
        m_pUnpin->setVisible(m_bCanManage);
    // The label of the previous text goes first, or both would be drawn over each other.
    if (m_pLabel)
        m_pLabel->removeFromParent();
    const float width = m_pTextList->getContentSize().width;
    // This first label has no height limit and is used only to measure the wrapped text. The one
    // that is shown gets the measured height, cut to the room the layout gives.
    CCLabelTTF* measured = CCLabelTTF::create(text.c_str(), CLCBase::kControlFont, m_fFontSize,
                                              CCSize(width, 0), kCCTextAlignmentLeft);
    const float height = std::clamp(measured->getContentSize().height, 0.0f, m_fTextMax);
    m_pLabel = CCLabelTTF::create(text.c_str(), CLCBase::kControlFont, m_fFontSize, CCSize(width, height),
                                  kCCTextAlignmentLeft);
    m_pLabel->setColor(kTextColour);
    m_pLabel->setAnchorPoint(ccp(0, 0));
    m_pLabel->setPosition(ccp(0, 0));
    m_pTextList->addChild(m_pLabel);
    setHeight(m_pTextList, height);
    // The panel shrinks by what the text leaves unused: with a base of 60, a text limit of 40 and
    // a text 25 high, it becomes 45. Its top edge stays at the title bar, so the position is
    // derived from this height.
    const float panelHeight = m_fPanelBase + height - m_fTextMax;
    setHeight(m_pBackground, panelHeight);
    setHeight(m_pPanel, panelHeight);
    m_pBackground->setColor(ccc3(kTextBack.r, kTextBack.g, kTextBack.b));
    const float top = m_pTopBar ? m_pTopBar->getPositionY() : m_pPanel->getPositionY() + m_fPanelBase;
    m_pPanel->setPositionY(top - panelHeight);
    // The caption stands beside the text's first line.
    if (m_pCaption)
        m_pCaption->setPositionY(panelHeight - kTopMargin - m_fFontSize * kFirstLineCentre);
    if (m_pUnpin)
        m_pUnpin->setPositionY(panelHeight - m_pUnpin->getContentSize().height);
    takeFromList(panelHeight);
}

void vqWeChatPinnedMessage::hide() {
    takeFromList(0);
    m_pPanel->setVisible(false);
    if (m_pUnpin)
        m_pUnpin->setVisible(false);
}

// The list keeps its bottom, where the input bar is, and gives up its top. Only the change is applied to
// its frame (its view size: its content size is the height of the messages scrolled in it), so what the
// growing input bar took stays taken.
void vqWeChatPinnedMessage::takeFromList(float height) {
    // Going from 45 to 60 takes 15 more from the list, and hiding then gives back 60. Showing a
    // text of the same height changes nothing and skips the relayout.
    const float by = height - m_fTaken;
    if (by == 0)
        return;
    m_fTaken = height;
    const CCSize view = m_pMessages->GetViewSize();
    m_pMessages->SetViewSize(CCSize(view.width, view.height - by));
    m_pMessages->listView->Relayout(0);
}
