#include "app/start/vqStoragePermissionPrompt.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/Widget.h"

using namespace cocos2d;

namespace {

constexpr const char* kLayout = "ui/JoinClass/tancu.json";
constexpr int kPromptZOrder = 200;

}  // namespace

void vqStoragePermissionPrompt::Run(std::function<void()> request) {
    auto* prompt = new vqStoragePermissionPrompt();
    if (!prompt->initWithRequest(request)) {
        // The launch waits for the answer: ask even without the scene.
        prompt->release();
        request();
        return;
    }
    prompt->autorelease();
    CCScene* scene = CCScene::create();
    scene->addChild(prompt, kPromptZOrder);
    CCDirector::sharedDirector()->pushScene(scene);
    prompt->Request();
}

bool vqStoragePermissionPrompt::initWithRequest(std::function<void()> request) {
    if (!TouchGroup::init())
        return false;
    m_request = std::move(request);
    ui::Widget* root = ui::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    if (root)
        addWidget(root);
    ui::Widget* panel = getWidgetByName("Panel_1");
    if (!panel) {
        // Without its layout the prompt still asks; it only has nothing to show.
        CCLog("storage prompt: no Panel_1 in %s", kLayout);
        return true;
    }
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    root->setPosition(CCPoint(win.width / 2, win.height / 2));
    panel->setVisible(true);
    if (ui::Widget* button = getWidgetByName("Button_4"))
        button->addTouchEventListener(this, toucheventselector(vqStoragePermissionPrompt::OnRequestButton));
    return true;
}

void vqStoragePermissionPrompt::OnRequestButton(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Request();
}

// The scene leaves before the request: an answer given at once moves the launch on, which sets up the
// next scene. As the only scene it stays until that next scene replaces it.
void vqStoragePermissionPrompt::Request() {
    retain();
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getSceneStackCount() > 1 && director->getSceneStackTopScene() == getParent())
        director->popScene();
    if (m_request)
        m_request();
    release();
}
