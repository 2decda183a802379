/*
 * Shows a homework kind's guide page and leaves a marker in the user settings so that it does not
 * come up again. A caller turns the kind into an index with IndexOfKind and hands it to offer,
 * which checks the marker, pushes the page as a popup and then saves the marker. The page loads
 * its layout and waits for its button or the back key, both of which end in OnCloseEvent.
 */
#include "features/homework/editor/vqHWGuideScene.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/record/vqHomework.h"
#include "runtime/vqEventIds.h"
#include "ui/common/vqPopupScene.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdio>
#include <string>

namespace {

std::string Format(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

}  // namespace

// The -1 can go straight into offer, which refuses it like any index outside 0-4.
int vqHWGuideScene::IndexOfKind(int kind) {
    switch (kind) {
        case vqHomework::kNotice:
            return 0;
        case vqHomework::kRecord:
            return 1;
        case vqHomework::kOnline:
            return 2;
        case vqHomework::kFlipClass:
            return 3;
        case vqHomework::kMultiMedia:
            return 4;
        default:
            return -1;
    }
}

bool vqHWGuideScene::offer(int index) {
    vqJson* settings = vqApp::GetUserSettings();
    if (index < 0 || index >= kPages || !settings)
        return false;
    const std::string marker = Format(kMarkerFormat, index);
    if (settings->getBool(marker.c_str(), false))
        return true;
    // The page's shade is see-through: the editor stays drawn beneath it.
    if (!vqPushPopup(create(index)))
        return false;
    // Written after the push succeeded, so a page that could not be shown is offered again next
    // time.
    settings->setBool(marker.c_str(), true);
    vqApp::SaveUserSettings();
    return true;
}

vqHWGuideScene* vqHWGuideScene::create(int index) {
    auto* page = new vqHWGuideScene(index);
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool vqHWGuideScene::init() {
    // The layout files count from 1: index 0 loads yindao_x1.json, index 4 yindao_x5.json.
    if (!CEasyScene::init() ||
        !LoadLayoutAsControls(Format("ui/NewHomeWork/yindao_x%d.json", m_nIndex + 1).c_str()))
        return false;
    auto* close = dynamic_cast<CLCButton*>(FindControl("Button_119_0"));
    if (!close)
        return false;
    close->event.SetHandler(this, event_selector(vqHWGuideScene::OnCloseEvent), nullptr);
    return true;
}

void vqHWGuideScene::keyBackClicked() {
    OnCloseEvent(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqHWGuideScene::OnCloseEvent(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // Pops only while this page's scene is on top; a second click could otherwise close the editor
    // beneath.
    if (getParent() && director->getSceneStackTopScene() == getParent())
        director->popScene();
    return true;
}
