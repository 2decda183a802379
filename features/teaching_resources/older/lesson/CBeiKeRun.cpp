/*
 * Builds a full work-area screen around one vertical list for the pack and class that its opener
 * left in the global parameters. Creation fails unless both are present. On entering, the list is
 * published as a global parameter, and on leaving, the window size is restored.
 */
#include "features/teaching_resources/older/lesson/CBeiKeRun.h"

#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kListZOrder = 100;

}  // namespace

CBeiKeRun* CBeiKeRun::create() {
    auto* screen = new CBeiKeRun();
    if (screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

CBeiKeRun::~CBeiKeRun() {
    CC_SAFE_RELEASE(record);
}

bool CBeiKeRun::init() {
    auto* pack = static_cast<CBeiKeInfo*>(GetGlobalParam("CurBeiKe"));
    const int zone = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("CurClass")));
    // The class travels as a number in a pointer slot, so an unset parameter reads as 0 and is
    // refused.
    if (!pack || zone == 0)
        return false;
    record = pack;
    // Retained before the base init, so the destructor's release is balanced even when a later
    // step fails.
    record->retain();
    classId = zone;
    windowPolicy = kWorkArea;
    if (!CCommonScene::init())
        return false;
    RemoveTopBar();
    const float scale = GetScreenStateServices().GetDesignScale();
    listView = CListView::create();
    // Whole pixels, at least one: a scale of 1.6 gives 3, and 0.4 gives 1 instead of 0.
    const float spacing = std::max(1.0f, std::floor(2 * scale));
    if (!listView || !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, spacing))
        return false;
    listView->setPosition(mainPosition);
    addChild(listView, kListZOrder);
    return true;
}

void CBeiKeRun::onEnter() {
    // Set before the base class enters, so code running during that call already finds this list.
    SetGlobalParam("curlistview", listView);
    CCommonScene::onEnter();
}

// The window mode this screen asked for is not kept by the screens after it.
void CBeiKeRun::onExit() {
    CCommonScene::onExit();
    RestoreWindowSize();
}

void CBeiKeRun::UpdateContentRect() {
    const cocos2d::CCPoint origin = listView->convertToWorldSpace(cocos2d::CCPointZero);
    g_touchArea =
        cocos2d::CCRect(origin.x, origin.y, listView->getViewSize().width, listView->getViewSize().height);
    g_touchAreaEnabled = true;
}
