/*
 * Wraps news screens in scenes of their own, takes those scenes off the director's stack again and
 * does the small steps the news lists and boxes have in common. InScene makes the screen a direct
 * child of its scene, and Pop relies on that when it compares the screen's parent with the top
 * scene.
 */
#include "features/news/vqNewsScreens.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqWidgetControls.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

using namespace cocos2d;

namespace vqNewsScreens {

CCScene* InScene(CCNode* screen) {
    if (!screen)
        return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    scene->setUserObject(screen);
    return scene;
}

void PushOrTell(CCScene* scene) {
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@news_title", ""));
}

// A repeated call after the scene has left the top does nothing, so a second back tap cannot pop
// the scene below.
void Pop(CCNode* screen) {
    CCDirector* director = CCDirector::sharedDirector();
    if (screen && screen->getParent() && director->getSceneStackTopScene() == screen->getParent())
        director->popScene();
}

void ShowNotice(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

CLCListView* LoadTemplateList(const char* layout, CCNode** root) {
    vqScreenStateServices& screens = GetScreenStateServices();
    // The switch sits in a shared service, so it is put back straight after this one load; left
    // set, it would reach later layouts too.
    screens.SetLayoutVariantsOff(true);
    ui::Widget* tree = LoadLayoutWidget(layout);
    screens.SetLayoutVariantsOff(false);
    *root = tree ? vqWidgetControls::CreateFromWidget(tree, CCPointZero) : nullptr;
    return *root ? dynamic_cast<CLCListView*>(vqWidgetControls::FindControl(*root, "ListView_43")) : nullptr;
}

void PopScenes(int count) {
    CCDirector* director = CCDirector::sharedDirector();
    // With 3 scenes and a count of 2 one scene is left; with 2 scenes the loop stops after the
    // first pop.
    for (int i = 0; i < count && director->getSceneStackCount() > 1; ++i)
        director->popScene();
}

bool Holds(CCNode* node, const CCPoint& world) {
    if (!node || !node->isVisible())
        return false;
    // Node space already undoes scale and rotation, so the plain content size is the right bound.
    // Points on the edge count as inside.
    const CCPoint local = node->convertToNodeSpace(world);
    const CCSize& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void RemoveRow(CLCListView* list, CCNode* row) {
    CListView* rows = list ? list->listView : nullptr;
    const int index = rows ? rows->GetNodeIndex(row) : -1;
    if (CListViewCellInfo* cell = index >= 0 ? rows->GetCellAt(index) : nullptr)
        rows->RemoveCell(cell->GetData());
}

}  // namespace vqNewsScreens
