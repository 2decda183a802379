/*
 * Runs the settings page of the chat that is current when init runs. The session key is read once
 * into m_strKey, and the stick, ring and background settings are then read and written under it.
 * The bound buttons share one click handler, OnButton, which tells them apart by the enum value
 * bound as user data. Both check boxes must exist, since onEnter and the toggles use them without
 * a check, so init fails without them. Coming back from a pushed scene runs onEnter again, which
 * sets the boxes from the stored settings.
 */
#include "features/chat/screens/vqWeChatSettingsScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqContactsServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatSearchScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <utility>

using namespace cocos2d;

namespace {

constexpr int kPupilUser = 1;
constexpr int kParentUser = 2;
constexpr int kToastPlace = 2;
constexpr float kToastSeconds = 4;
constexpr ccColor3B kToastText{0, 0, 0};
constexpr ccColor3B kToastGround{255, 255, 255};
constexpr ccColor3B kAvatarGround{211, 211, 211};

// The values travel as the void* user data of the click handler, hence the pointer-sized type.
// Starting at 1 keeps each of them apart from a null user data.
enum Button : intptr_t { kReturn = 1, kGroupChat, kRing, kReport, kStick, kFind, kFiles, kBackground };

// The names are looked up in the layout exactly as written, including the space inside
// "button_set_ background".
const std::pair<const char*, Button> kButtons[] = {
    {"return", kReturn},          {"Button_20", kGroupChat},
    {"CheckBox_46_1", kRing},     {"button_report", kReport},
    {"CheckBox_46", kStick},      {"button_find_chat_content", kFind},
    {"button_chat_file", kFiles}, {"button_set_ background", kBackground}};

// User types 1 and 2 may not start groups. When there is no login info the answer is yes, so the
// button stays visible.
bool mayStartGroups() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return !user || (user->m_nUserType != kPupilUser && user->m_nUserType != kParentUser);
}

}  // namespace

CCScene* vqWeChatSettingsScene::scene() {
    return SceneHolding(create());
}

vqWeChatSettingsScene::~vqWeChatSettingsScene() {
    CC_SAFE_RELEASE(m_pReportBox);
}

bool vqWeChatSettingsScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // Must come before bindPeer, which finds the session by this key.
    m_strKey = vqChatEntry::GetCurrentSessionKey();
    m_pStick = dynamic_cast<CLCCheckButton*>(FindControl("CheckBox_46"));
    m_pRing = dynamic_cast<CLCCheckButton*>(FindControl("CheckBox_46_1"));
    if (!m_pStick || !m_pRing)
        return false;
    // toggleStick and toggleRing compute the new state from the current one and set it themselves.
    // If a click also flipped the box, the two changes would cancel out.
    m_pStick->manualCheck = true;
    m_pRing->manualCheck = true;
    bindButtons();
    bindPeer();
    return true;
}

void vqWeChatSettingsScene::bindButtons() {
    for (const auto& [name, button] : kButtons) {
        if (CLCBase* control = CLCBase::AsControl(FindControl(name)))
            control->event.SetHandler(this, event_selector(vqWeChatSettingsScene::OnButton),
                                      reinterpret_cast<void*>(button));
    }
    // The handler is bound for everyone; users who may not start groups just do not see the
    // button.
    if (CCNode* groupChat = FindControl("Button_20"))
        groupChat->setVisible(mayStartGroups());
    CCNode* empty = FindControl("button_empty_chat");
    CCNode* report = FindControl("button_report");
    if (empty && report) {
        // The report button moves into the place of the hidden one. Positions are relative to the
        // parent, so this relies on both having the same parent. If either is missing, the layout
        // stays as it is.
        report->setPosition(empty->getPosition());
        empty->setVisible(false);
    }
}

void vqWeChatSettingsScene::bindPeer() {
    bool group = false;
    vqChatEntry::GetChatSessionPeer(vqChatEntry::FindChatSession(m_strKey), &m_nPeer, &group);
    // For a group the number is not a user's, so it is cleared before the avatar, the name, the
    // person page and the friend picker take it as a user id.
    if (group)
        m_nPeer = 0;
    if (CLCBase* panel = CLCBase::AsControl(FindControl("Panel_120"))) {
        CLCImage* avatar = CLCImage::create();
        avatar->InitWithRect(panel->getContentSize(), CCPoint(0, 0), kAvatarGround);
        avatar->SetUserLogo(static_cast<int>(m_nPeer), false);
        panel->addChild(avatar);
        panel->AddTouchNode(panel, this, touchnode_selector(vqWeChatSettingsScene::OnAvatarTouched), false);
    }
    if (auto* name = dynamic_cast<CLCText*>(FindControl("Label_95"))) {
        name->SetOverflowEllipsis(true, "..");
        name->SetNickName(static_cast<int>(m_nPeer), false, "%s");
    }
}

void vqWeChatSettingsScene::onEnter() {
    CEasyScene::onEnter();
    // The stick setting is stored as a time, and any value other than 0 means the chat is kept on
    // top.
    m_pStick->SetChecked(vqApp::GetSessionStickTime(m_strKey) != 0);
    // This box is the inverse of its setting: checked means muted. With the ring on, it shows
    // unchecked.
    m_pRing->SetChecked(!vqApp::IsRingOn(m_strKey));
}

void vqWeChatSettingsScene::keyBackClicked() {
    // The first press closes an open background menu and keeps the page; the next one leaves it.
    if (m_background.Shown()) {
        m_background.Close();
        return;
    }
    vqChatEntry::PopScreen(this);
}

bool vqWeChatSettingsScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (static_cast<Button>(reinterpret_cast<intptr_t>(userData))) {
        case kReturn:
            vqChatEntry::PopScreen(this);
            break;
        case kGroupChat:
            startGroupChat();
            break;
        case kRing:
            toggleRing();
            break;
        case kReport:
            report();
            break;
        case kStick:
            toggleStick();
            break;
        case kFind:
            openSearch();
            break;
        case kFiles:
            openFiles();
            break;
        case kBackground:
            m_background.Open();
            break;
    }
    return true;
}

void vqWeChatSettingsScene::OnAvatarTouched(CCNode*, int phase) {
    // Reacts to the start of the touch, not its end. A peer of 0, meaning a group or an unknown
    // session, opens nothing.
    if (phase == kTouchNodeBegan && m_nPeer > 0)
        GetPersonInfoServices().OpenPersonInfo(static_cast<int>(m_nPeer));
}

void vqWeChatSettingsScene::toggleStick() {
    const bool on = !m_pStick->checked;
    m_pStick->SetChecked(on);
    vqApp::SetSessionStick(m_strKey, on);
}

void vqWeChatSettingsScene::toggleRing() {
    // For an unchecked box, muted becomes true: the box is checked, the ring is stored as off and
    // the toast uses "@msg_ring_off". The next click reverses all three.
    const bool muted = !m_pRing->checked;
    m_pRing->SetChecked(muted);
    vqApp::SetRingOn(m_strKey, !muted);
    GetDialogServices().ShowAutoClearToast(GetMsgString(muted ? "@msg_ring_off" : "@msg_ring_on", ""),
                                           kToastPlace, kToastSeconds, kToastText, kToastGround);
}

void vqWeChatSettingsScene::report() {
    // The screen serves one-to-one chats, whose reports name no zone.
    CCObject* box = GetCommentServices().ShowReportPopup(this, 0, 0);
    // The popup call may hand back the box already held, and leaving here keeps it at one retain.
    // That retain also keeps the old box's address from being reused, which the comparison depends
    // on.
    if (box == nullptr || box == m_pReportBox)
        return;
    CC_SAFE_RELEASE(m_pReportBox);
    m_pReportBox = box;
    m_pReportBox->retain();
}

void vqWeChatSettingsScene::openSearch() {
    if (CCScene* search = vqWeChatSearchScene::sceneInConversation())
        CCDirector::sharedDirector()->pushScene(search);
}

void vqWeChatSettingsScene::openFiles() {
    CCScene* page = GetMySetupServices().CreateStorageDetailScene(vqChatEntry::FindChatSession(m_strKey));
    if (page)
        CCDirector::sharedDirector()->pushScene(page);
    else
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@chat_settings_files", ""));
}

void vqWeChatSettingsScene::startGroupChat() {
    // The callback captures nothing and calls a static method, so it does not need this screen to
    // be alive when the picker finishes.
    CCScene* picker = GetContactsServices().CreateFriendSelectUserSceneWith(
        static_cast<int>(m_nPeer), [](int zoneId) { OpenCreatedGroup(zoneId); });
    if (picker)
        CCDirector::sharedDirector()->pushScene(picker);
    else
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@chat_settings_group", ""));
}

void vqWeChatSettingsScene::OpenCreatedGroup(int zoneId) {
    constexpr int kSettingsAndConversation = 2;
    // A zone id of 0 means there is no group to open, and the screens stay as they are.
    if (zoneId != 0)
        vqChatEntry::OpenChatBySessionId(static_cast<uint32_t>(zoneId), false, kSettingsAndConversation);
}

void vqWeChatSettingsScene::setBackground(const std::string& path) {
    vqApp::SetChatBackground(m_strKey, path);
}

// Stores the file through the same setter as the background menu's callback. A null or empty path
// leaves the present background alone.
void vqWeChatSettingsScene::OnReturnFile(const char* path, int, int) {
    if (path && *path)
        setBackground(path);
}
