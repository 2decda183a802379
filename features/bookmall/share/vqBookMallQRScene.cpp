/*
 * Draws a link as a QR code and saves that code as a picture on request. scene() hands over the
 * link after init() has checked the layout, and the first onEnter() either draws the code or shows
 * a message whose closing leaves the page. showCode() makes two things from the same link: the
 * control on the page and a separate picture kept in m_picture. save() uses only that picture, so
 * showCode() has to come first.
 */
#include "features/bookmall/share/vqBookMallQRScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/scene/vqSavePictureAs.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCQRImage.h"

#include <filesystem>
#include <system_error>

using namespace cocos2d;

namespace {

constexpr int kCodeZOrder = 1;

}  // namespace

CCScene* vqBookMallQRScene::scene(const std::string& link) {
    vqBookMallQRScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    screen->setLink(link.c_str());
    return SceneHolding(screen);
}

vqBookMallQRScene::~vqBookMallQRScene() = default;

bool vqBookMallQRScene::init() {
    pageAppId = kAppId;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Return");
    auto* upload = FindChildAs<CLCButton>(root, "Upload");
    if (!back || !upload || !root->FindByName("code"))
        return false;
    back->event.SetHandler(this, event_selector(vqBookMallQRScene::OnReturn), nullptr);
    upload->event.SetHandler(this, event_selector(vqBookMallQRScene::OnUpload), nullptr);
    return true;
}

void vqBookMallQRScene::setLink(const char* link) {
    if (link)
        m_link = link;
}

void vqBookMallQRScene::onEnter() {
    CEasyScene::onEnter();
    // The engine calls onEnter() again when a page above this one is popped; the flag keeps the
    // code, or the message, to the first time.
    if (m_bEntered)
        return;
    m_bEntered = true;
    // The limit is inclusive: a link of 2048 bytes is drawn, one of 2049 gets the message.
    if (m_link.empty() || m_link.size() > kMaxLink) {
        GetDialogServices().ShowMsgBox("@msg_bookmall_qr_none", nullptr, kMsgBoxOk, this,
                                       msgbox_selector(vqBookMallQRScene::OnNoLinkClosed));
        return;
    }
    showCode();
}

void vqBookMallQRScene::showCode() {
    CLCBase* area = static_cast<CLCBase*>(rootControl)->FindByName("code");
    CCNode* parent = area ? area->getParent() : nullptr;
    if (parent == nullptr)
        return;
    m_pCode = CLCQRImage::create();
    m_pCode->setContentSize(area->getContentSize());
    m_pCode->setAnchorPoint(area->getAnchorPoint());
    m_pCode->setPosition(area->getPosition());
    // Removing the placeholder may free it, so its parent, size, anchor and position are all read
    // before this step.
    area->removeFromParent();
    parent->addChild(m_pCode, kCodeZOrder);
    m_pCode->SetText(m_link.c_str());
    m_pCode->UpdateQRImage();
    CCImage* picture = m_pCode->CreateQRCodeImage(m_link.c_str(), kPictureSide, kPictureSide, ccc3(0, 0, 0), 0);
    // The holder keeps its own reference, so the one that came with the new picture is given back
    // below; otherwise the picture would outlive the page.
    m_picture.reset(picture);
    if (picture)
        picture->release();
}

void vqBookMallQRScene::OnNoLinkClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

void vqBookMallQRScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqBookMallQRScene::OnReturn(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

bool vqBookMallQRScene::OnUpload(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        save();
    return true;
}

void vqBookMallQRScene::save() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // User id 42 gives 42_qrcode.jpg, and no logged-in user gives 0_qrcode.jpg. The removal below
    // relies on the same name.
    const std::string fileName = std::to_string(user ? user->m_nUserID : 0) + "_qrcode.jpg";
    vqSavePictureAs(m_picture.get(), fileName, "@msg_bookmall_qrcode_save_success", "@msg_bookmall_qrcode_save_false");
    // The dialog has copied what it saves: the picture leaves the temporary folder whatever the answer.
    const std::string folder = GetAppFolderServices().GetUserTmpDir();
    std::error_code error;
    // With an empty folder the path would be a bare file name in the working directory, so nothing
    // is removed then. Passing an error_code keeps a missing or locked file from throwing.
    if (!folder.empty())
        std::filesystem::remove(std::filesystem::path(folder) / fileName, error);
}
