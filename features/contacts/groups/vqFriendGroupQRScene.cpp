/*
 * Shows a zone as a QR code and saves the code as a picture. The zone id travels as user data of
 * the holding scene: SceneFor puts it there and the first onEnter reads it from the parent, so the
 * screen must be that scene's direct child. Build then makes the visible code and a separate
 * picture from the same text, and a save writes that picture to a file and passes the path to the
 * platform. If the zone is not found on first entry there is no picture, and a save ends in the
 * failure message.
 */
#include "features/contacts/groups/vqFriendGroupQRScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kClassForm = 201;
constexpr int kCodeZOrder = 1;

void ShowSaveFailed() {
    GetDialogServices().ShowMsgBox("@msg_group_qrcode_save_false", nullptr, kMsgBoxOk | kMsgBoxFailIcon,
                                   nullptr, nullptr);
}

int ZoneIdOf(CCNode* scene) {
    // The id itself is packed into the pointer value, so it must never be dereferenced; a null
    // scene gives 0.
    return static_cast<int>(reinterpret_cast<intptr_t>(scene ? scene->getUserData() : nullptr));
}

}  // namespace

vqFriendGroupQRScene* vqFriendGroupQRScene::create() {
    auto* screen = new vqFriendGroupQRScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendGroupQRScene::SceneFor(int zoneId) {
    CCScene* scene = SceneHolding(create());
    // Setting the id after the wrap is early enough, since it is not read before the screen
    // enters.
    if (scene)
        scene->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(zoneId)));
    return scene;
}

vqFriendGroupQRScene::~vqFriendGroupQRScene() {
    // The picture is in no node tree, so its reference is given up here; the code node is kept by
    // its parent.
    if (m_pPicture)
        m_pPicture->release();
}

std::string vqFriendGroupQRScene::CodeText(CGroupInfo* zone) {
    char text[512];
    if (zone->m_nModeForm == kClassForm) {
        std::snprintf(text, sizeof text, "http://%s%s?webtype=1&class_id=%u&",
                      vqApp::GetShareServer().c_str(), "/class.aspx", static_cast<unsigned>(zone->m_nZoneId));
        return text;
    }
    // The count is the cached membership at the time of the call, and 0 when the cache does not
    // load. Zone 12 of form 301 with three cached members and open mode 1 gives id=12, count=3,
    // groupType=301 and mode_open=1.
    const int count = zone->LoadMembersFromCache() ? static_cast<int>(zone->Members().size()) : 0;
    std::snprintf(text, sizeof text, "vqshell://group?id=%d&action=add&count=%d&groupType=%d&mode_open=%d",
                  zone->m_nZoneId, count, zone->m_nModeForm, zone->m_nModeOpen);
    return text;
}

bool vqFriendGroupQRScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (CLCBase* back = CLCBase::AsControl(FindControl("Return")))
        back->event.SetHandler(this, event_selector(vqFriendGroupQRScene::OnReturnClicked), nullptr);
    return true;
}

void vqFriendGroupQRScene::onEnter() {
    // Build takes the placeholder out of the layout and stores an owned picture, so it must run
    // once only, not on each return to the screen. The id is read here because init runs before
    // the screen has a parent.
    if (IsFirstEnter()) {
        m_nZoneId = ZoneIdOf(getParent());
        if (CLCBase* save = CLCBase::AsControl(FindControl("Upload")))
            save->event.SetHandler(this, event_selector(vqFriendGroupQRScene::OnSaveClicked), nullptr);
        if (CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId))
            Build(zone);
    }
    CEasyScene::onEnter();
}

void vqFriendGroupQRScene::Build(CGroupInfo* zone) {
    if (auto* name = dynamic_cast<CLCText*>(FindControl("_groupName"))) {
        std::string shown = zone->GetDisplayName();
        // Trimmed before the test, so a name of blanks alone also gets the text for a missing
        // name.
        vq_trim(&shown, true, true);
        name->SetText(shown.empty() ? GetMsgString("@msg_friend_groupname_isnull", "") : shown.c_str());
    }
    if (auto* logo = dynamic_cast<CLCImage*>(FindControl("_groupImage")))
        logo->SetUserLogo(zone->m_nZoneId, true);
    CLCBase* area = CLCBase::AsControl(FindControl("code"));
    CCNode* parent = area ? area->getParent() : nullptr;
    if (!parent)
        return;
    // The code takes over the size, anchor and position of the layout's "code" control. These and
    // the parent are read before the control is removed, as removal may free it.
    m_pCode = CLCQRImage::create();
    m_pCode->setContentSize(area->getContentSize());
    m_pCode->setAnchorPoint(area->getAnchorPoint());
    m_pCode->setPosition(area->getPosition());
    area->removeFromParent();
    parent->addChild(m_pCode, kCodeZOrder);
    const std::string text = CodeText(zone);
    m_pCode->SetText(text.c_str());
    m_pCode->UpdateQRImage();
    // Made at a fixed 256 by 256, so the saved picture does not depend on the size of the code on
    // screen.
    m_pPicture = m_pCode->CreateQRCodeImage(text.c_str(), kPictureSide, kPictureSide, ccc3(0, 0, 0), 0);
}

void vqFriendGroupQRScene::keyBackClicked() {
    Leave();
}

bool vqFriendGroupQRScene::OnReturnClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Leave();
    return true;
}

void vqFriendGroupQRScene::Leave() {
    vqPopOwnScene(this);
}

bool vqFriendGroupQRScene::OnSaveClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // A slash is added only where the folder lacks one: folder "a/b" and user 7 give
    // "a/b/7_qrcode.jpg". Without a login the number is 0. The name is the same for each save of a
    // user, whatever the zone.
    const std::string folder = vqApp::GetUserTmpDir();
    // The login's own temporary folder holds the picture; the user chooses where its copy goes.
    const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") +
                             std::to_string(user ? user->m_nUserID : 0) + "_qrcode.jpg";
    // The empty folder is tested before the write; otherwise the bare file name would be written
    // relative to the working directory.
    if (!m_pPicture || folder.empty() || !m_pPicture->saveToFile(path.c_str(), true)) {
        ShowSaveFailed();
        return true;
    }
    std::string message;
    // Zero ends without a word and a negative result shows the failure box. A positive one shows
    // the platform's own message if it gave one, else the standard success text.
    const int result = GetPlatformInterface().SaveImageAs(path, &message);
    if (result == 0)
        return true;
    if (result < 0)
        ShowSaveFailed();
    else if (!message.empty())
        GetDialogServices().ShowMsgBox(message.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
    else
        GetDialogServices().ShowMsgBox("@msg_group_qrcode_save_success", nullptr,
                                       kMsgBoxOk | kMsgBoxSuccessIcon, nullptr, nullptr);
    return true;
}
