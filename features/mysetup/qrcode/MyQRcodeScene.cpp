#include "features/mysetup/qrcode/MyQRcodeScene.h"

#include "app/public/vqAppSession.h"
#include "engine/core/CCImage.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/vqSavePictureAs.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCQRImage.h"

using namespace cocos2d;

namespace {

constexpr const char* kAvatarParam = "_userImage_Widget_UserID";
constexpr const char* kNameParam = "_UserNickName_Widget_UserID";

unsigned signedInUser() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? static_cast<unsigned>(user->m_nUserID) : 0u;
}

}  // namespace

using MyQRcodeScene = vqMySetupHomeScene::MyQRcodeScene;

MyQRcodeScene* MyQRcodeScene::create() {
    auto* page = new MyQRcodeScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

std::string MyQRcodeScene::CodeText(unsigned userId) {
    return "vqshell://userinfo?id=" + std::to_string(userId);
}

MyQRcodeScene::~MyQRcodeScene() {
    CC_SAFE_RELEASE(m_pPicture);
}

bool MyQRcodeScene::init() {
    if (!CEasyScene::init())
        return false;
    const unsigned userId = signedInUser();
    // The layout's picture and name widgets show the user named by these while it loads.
    SetGlobalParam(kAvatarParam, GlobalParamInt(static_cast<int>(userId)));
    SetGlobalParam(kNameParam, GlobalParamInt(static_cast<int>(userId)));
    const bool loaded = LoadLayoutAsControls(kLayout);
    RemoveGlobalParam(kAvatarParam);
    RemoveGlobalParam(kNameParam);
    if (!loaded)
        return false;
    BindBack("Button_3");
    if (CLCBase* save = CLCBase::AsControl(FindControl("Button_4_0")))
        save->event.SetHandler(this, event_selector(MyQRcodeScene::onSaveClicked), nullptr);
    addCode(userId);
    return true;
}

void MyQRcodeScene::addCode(unsigned userId) {
    CCNode* area = FindControl("code");
    CCNode* parent = area ? area->getParent() : nullptr;
    CLCQRImage* code = parent ? CLCQRImage::create() : nullptr;
    if (!code)
        return;
    code->setContentSize(area->getContentSize());
    code->setAnchorPoint(area->getAnchorPoint());
    code->setPosition(area->getPosition());
    const std::string text = CodeText(userId);
    code->darkColour = ccc3(0, 0, 0);
    code->SetText(text.c_str());
    m_pPicture = code->CreateQRCodeImage(text.c_str(), kPictureSide, kPictureSide, ccc3(0, 0, 0), 0);
    parent->addChild(code);
    area->removeFromParent();
}

bool MyQRcodeScene::onSaveClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqSavePictureAs(m_pPicture, std::to_string(signedInUser()) + "_qrcode.jpg", "@msg_mysetup_qrcode_save_success",
                    "@msg_mysetup_qrcode_save_false");
    return true;
}
