/*
 * Takes one text from the input and sends it to a fixed list of receivers, one chat message each.
 * A scene factory must set the mode and the receivers before the scene is entered, because the
 * first onEnter reads both to choose the back button, fill the labels and show or hide the send
 * button. The Enter key and the send button both end in OnSendClicked, which trims the text,
 * delivers it, records the send in the history and closes the screen. A refused delivery leaves
 * the screen open with its text, so the user can try again.
 */
#include "features/contacts/aides/vqFriendAidesChatScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "base/vqClock.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/aides/vqMassSendHistory.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqNamedLayout.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/vqTextEntry.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace cocos2d;

namespace {

constexpr int kInputZ = 100;

// The text without blanks at either end; null and all-blank input both give an empty string. For "
// hi\n" the first kept character is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are
// copied.
std::string Trimmed(const char* text) {
    const std::string value = text ? text : "";
    const char* blanks = " \t\r\n";
    const size_t first = value.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return value.substr(first, value.find_last_not_of(blanks) - first + 1);
}

// 0 stands for no logged-in user. SetReceivers takes only ids above 0, so a 0 here excludes nobody
// by mistake.
int OwnId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// "%04d-%02d-%02d %02d:%02d" of the local time.
std::string SendTime() {
    const std::time_t now = static_cast<std::time_t>(vq_now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];  // room for any int the format may print
    // tm_year counts from 1900 and tm_mon from 0, so the values 124 and 0 print as "2024-01".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

}  // namespace

vqFriendAidesChatScene* vqFriendAidesChatScene::create() {
    auto* screen = new vqFriendAidesChatScene();
    if (!screen->init()) {
        // A screen that failed init is not in the autorelease pool yet, so it is deleted directly.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The result of ReceiversOf is not needed: it empties the list first, so an entry that is gone
// gives a screen without receivers, and onEnter then hides its send button.
CCScene* vqFriendAidesChatScene::SceneForEntry(int index) {
    vqFriendAidesChatScene* screen = create();
    if (!screen)
        return nullptr;
    screen->m_nMode = kSendAgain;
    std::vector<int> users;
    vqMassSendHistory::ReceiversOf(index, &users);
    screen->SetReceivers(users);
    return SceneHolding(screen);
}

CCScene* vqFriendAidesChatScene::SceneForPicked(const std::vector<int>& userIds) {
    vqFriendAidesChatScene* screen = create();
    if (!screen)
        return nullptr;
    screen->m_nMode = kPicked;
    screen->SetReceivers(userIds);
    return SceneHolding(screen);
}

// Each receiver once, never the user: a list that repeats an id still gives one message per person.
void vqFriendAidesChatScene::SetReceivers(const std::vector<int>& userIds) {
    // Emptied first, so a second call replaces the receivers. With own id 7 the list 5, 7, 5, 0, 9
    // becomes 5, 9, in the order given.
    m_receivers.clear();
    const int own = OwnId();
    for (int id : userIds)
        if (id > 0 && id != own && std::find(m_receivers.begin(), m_receivers.end(), id) == m_receivers.end())
            m_receivers.push_back(id);
}

bool vqFriendAidesChatScene::init() {
    if (!CEasyScene::init() || !vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets))
        return false;
    ui::Widget* top = vqFindWidget(layoutRoot, "top_menu");
    for (const char* name : {"return", "return_0"})
        if (ui::Widget* back = vqFindWidget(top, name))
            back->addTouchEventListener(this, toucheventselector(vqFriendAidesChatScene::OnBackTouched));
    ui::Widget* input = vqFindWidget(layoutRoot, "Panel_18");
    CLCBase* panel = input ? CLCBase::CreateFromWidget(CCPointZero, input) : nullptr;
    // The control is built from the layout's input widget and shown in its place, above the layout
    // at kInputZ. Without it the screen could not send at all, so init fails.
    if (!panel)
        return false;
    input->setVisible(false);
    addChild(panel, kInputZ);
    // Either lookup may give null: the handlers are then not set, and OnSendClicked does nothing
    // without an edit.
    m_pEdit = dynamic_cast<CLCEdit*>(panel->FindByName("TextField_9"));
    m_pSend = panel->FindByName("Button_send");
    if (m_pEdit)
        m_pEdit->event.SetHandler(this, event_selector(vqFriendAidesChatScene::OnInputEvent), nullptr);
    if (m_pSend)
        m_pSend->event.SetHandler(this, event_selector(vqFriendAidesChatScene::OnSendEvent), nullptr);
    return true;
}

void vqFriendAidesChatScene::onEnter() {
    // Mode and receivers do not change after the factory has set them, so the labels and buttons
    // are filled once and not again when the user comes back to this screen.
    if (IsFirstEnter()) {
        ui::Widget* top = vqFindWidget(layoutRoot, "top_menu");
        // The layout holds two back buttons with the same listener; the mode decides which one is
        // seen.
        if (ui::Widget* back = vqFindWidget(top, "return"))
            back->setVisible(m_nMode == kSendAgain);
        if (ui::Widget* back = vqFindWidget(top, "return_0"))
            back->setVisible(m_nMode == kPicked);
        ShowReceivers();
        // With nobody to send to (a past send that is gone) there is nothing to send.
        if (m_pSend)
            m_pSend->setVisible(!m_receivers.empty());
    }
    CEasyScene::onEnter();
}

void vqFriendAidesChatScene::ShowReceivers() {
    std::string title;
    FormatRscString(&title, "@groupchat_title", static_cast<int>(m_receivers.size()));
    if (auto* text = dynamic_cast<ui::Label*>(vqFindWidget(layoutRoot, "_Tag name_0_0")))
        text->setText(title.c_str());
    std::string names;
    for (int id : m_receivers) {
        bool stale = false;
        const std::string name = GetNameServices().GetDisplayName(id, false, true, &stale);
        // The comma goes in front of a name only when text is already there, so "Ann" and "Bo"
        // give "Ann,Bo" without one at either end.
        names += (names.empty() ? "" : ",") + name;
    }
    if (auto* text = dynamic_cast<ui::Label*>(vqFindWidget(layoutRoot, "_Tag name_0_1_2_0")))
        text->setText(names.c_str());
}

void vqFriendAidesChatScene::keyBackClicked() {
    vqPopOwnScene(this);
}

void vqFriendAidesChatScene::OnBackTouched(CCObject*, int type) {
    // A touch reports several phases; acting on the end alone closes the screen once per tap.
    if (type == ui::TOUCH_EVENT_ENDED)
        vqPopOwnScene(this);
}

bool vqFriendAidesChatScene::OnInputEvent(int id, void*, void*, void*) {
    if (id == vqTextEntry::kReturnKey)
        OnSendClicked();
    return true;
}

bool vqFriendAidesChatScene::OnSendEvent(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        OnSendClicked();
    return true;
}

// One delivery per screen: after it, further taps and held-down Enter keys do nothing until it closes.
void vqFriendAidesChatScene::OnSendClicked() {
    if (m_bSent || !m_pEdit || m_receivers.empty())
        return;
    const std::string text = Trimmed(m_pEdit->GetText());
    // Blank input counts as no message: the edit is emptied and the screen stays open for real
    // text.
    if (text.empty()) {
        m_pEdit->SetPlainText(std::string());
        return;
    }
    // Nobody was sent to, so m_bSent stays false and the text stays in the edit for another try.
    if (!Deliver(text)) {
        GetDialogServices().ShowMsgBox(GetMsgString("@error_connectfail", ""), nullptr, 1, nullptr, nullptr);
        return;
    }
    // Set as soon as the messages are out, before the history is written and the screen closes, so
    // no later event can deliver them twice.
    m_bSent = true;
    // A failed write is only logged, since the messages have already gone and cannot be taken
    // back.
    if (!vqMassSendHistory::Append(SendTime(), text, m_receivers))
        CCLog("group send: the history could not be written");
    vqPopOwnScene(this);
}

// The chat service runs or not for all of them: the first refusal stops before anyone else is sent to.
bool vqFriendAidesChatScene::Deliver(const std::string& text) {
    size_t sent = 0;
    for (int id : m_receivers) {
        if (!GetChatServices().SendTextToUser(id, text))
            break;
        ++sent;
    }
    // One accepted message is enough for success. With three receivers and a refusal at the
    // second, sent is 1 and the result is true; a refusal at the first gives false.
    return sent > 0;
}
