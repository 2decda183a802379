/*
 * Stores the channel's column order every time a row is put down, leaving the list and the
 * dragging to the base class. Since nothing is left to confirm, init hides the confirm button.
 */
#include "features/news_channels/vqColumnListScene.h"

#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsColumnOrder.h"
#include "runtime/vqDialogServices.h"

using namespace cocos2d;
using Scene = vqNewsColumnHomeScene::vqColumnListScene;

CCScene* Scene::scene(int channelId, std::vector<Entry> columns, int currentColumnId) {
    return SceneOfNew(new vqColumnListScene(channelId, std::move(columns), currentColumnId));
}

bool Scene::init() {
    if (!vqRowOrderScene::init())
        return false;
    // The order is kept as each row is put down: there is nothing to confirm.
    if (CCNode* confirm = FindControl("Button_22"))
        confirm->setVisible(false);
    return true;
}

void Scene::OnRowPutDown() {
    // When storing fails the user is told, and this handler leaves the rows as they now stand.
    if (!vqNewsColumnOrder::Store(m_nChannelId, Order()))
        GetDialogServices().ShowMsgBox("@msg_news_sort_not_saved", nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
}
