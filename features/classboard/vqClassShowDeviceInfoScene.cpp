#include "features/classboard/vqClassShowDeviceInfoScene.h"

#include "features/classboard/vqClassShowObject.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

CCScene* vqClassShowDeviceInfoScene::scene(vqClassShowObject* board) {
    vqClassShowDeviceInfoScene* screen = create(board);
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    return holder;
}

vqClassShowDeviceInfoScene* vqClassShowDeviceInfoScene::create(vqClassShowObject* board) {
    auto* screen = new vqClassShowDeviceInfoScene(board);
    if (!board || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqClassShowDeviceInfoScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    std::string text;
    FormatMsgString(&text, "@msg_error_classshow_devicetips", m_pBoard->GetDeviceSerial().c_str());
    SetLabel("Label_1", text);
    FormatMsgString(&text, "@msg_error_classshow_deviceinfo", m_pBoard->GetDisplay().c_str());
    SetLabel("Label_2", text);
    SetLabel("Label_3", GetMsgString("@msg_error_classshow_bindInfotips", ""));
    SetLabel("Label_4", GetMsgString("@msg_error_classshow_bindtips", ""));
    ShowBindCode();
    return true;
}

void vqClassShowDeviceInfoScene::SetLabel(const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<CLCText*>(FindControl(name))) {
        label->SetText(text.c_str());
        CenterInParent(label);
    }
}

void vqClassShowDeviceInfoScene::ShowBindCode() {
    CCNode* image = FindControl("Image_5");
    CCNode* parent = image ? image->getParent() : nullptr;
    CLCQRImage* code = parent ? CLCQRImage::create() : nullptr;
    if (!code)
        return;
    code->setContentSize(image->getContentSize());
    code->ignoreAnchorPointForPosition(false);
    code->setAnchorPoint(image->getAnchorPoint());
    code->setPosition(image->getPosition());
    code->SetText(m_pBoard->BuildBindUri().c_str());
    parent->addChild(code);
    m_pBindCode = code;
    image->removeFromParentAndCleanup(true);
}

void vqClassShowDeviceInfoScene::CenterInParent(CCNode* node) {
    CCNode* parent = node ? node->getParent() : nullptr;
    if (!parent)
        return;
    const float width = node->getContentSize().width * node->getScaleX();
    const float anchorX = node->isIgnoreAnchorPointForPosition() ? 0 : node->getAnchorPoint().x;
    node->setPositionX((parent->getContentSize().width - width) / 2 + anchorX * width);
}
