#include "features/training/editors/vqTrainingEditorList.h"

#include "engine/core/CCLayerColor.h"
#include "ui/scene/CCommonScene.h"
#include "ui/widgets/CListView.h"

namespace {

constexpr int kListZOrder = 100;

}  // namespace

CListView* AddTrainingEditorList(CCommonScene* screen) {
    CListView* list = CListView::create();
    if (!list || !list->InitWithViewSize(screen->mainSize, CListView::kDirectionVertical, 0))
        return nullptr;
    list->setPosition(screen->mainPosition);
    cocos2d::CCLayerColor* background = cocos2d::CCLayerColor::create(
        cocos2d::ccc4(255, 255, 255, 255), screen->mainSize.width, screen->mainSize.height);
    background->setPosition(screen->mainPosition);
    screen->addChild(background, kListZOrder - 1);
    screen->addChild(list, kListZOrder);
    return list;
}
