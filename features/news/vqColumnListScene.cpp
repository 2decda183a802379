/*
 * Lets the user reorder the portal's columns and stores the result on confirmation. The static
 * function turns the columns into the base screen's entries, and the base keeps the current order,
 * which OnConfirm reads back through Order().
 */
#include "features/news/vqColumnListScene.h"

#include "engine/core/CCScene.h"
#include "features/news/vqNewsColumnOrder.h"
#include "features/news/vqNewsScreens.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;
using Scene = vqNewsVqzoHomeScene::vqColumnListScene;

CCScene* Scene::scene(const std::vector<vqNewsColumnName>& columns, int selectedColumnId) {
    std::vector<Entry> entries;
    for (const vqNewsColumnName& column : columns)
        entries.push_back({column.columnId, column.name});
    auto* screen = new vqColumnListScene(std::move(entries), selectedColumnId);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

bool Scene::init() {
    if (!vqRowOrderScene::init())
        return false;
    // Without a confirm button the order could never be stored, so init fails and scene() returns
    // null.
    auto* confirm = CLCBase::AsControl(FindControl("Button_22"));
    if (!confirm)
        return false;
    confirm->event.SetHandler(this, event_selector(Scene::OnConfirm), nullptr);
    return true;
}

bool Scene::OnConfirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // A failed store leaves the screen open, so the arranged order isn't lost and the user can
    // confirm again.
    if (!vqNewsColumnOrder::Store(Order())) {
        vqNewsScreens::ShowNotice("@msg_news_sort_not_saved");
        return true;
    }
    Leave();
    return true;
}
