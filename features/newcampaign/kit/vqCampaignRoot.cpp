/*
 * Builds the common frame of a campaign screen from a clone of the kit's home root, then lays the
 * tab bar and tab layers over it. BuildCampaignRoot has to come first, since the named parts are
 * looked up in the root control it sets.
 */
#include "features/newcampaign/kit/vqCampaignRoot.h"

#include "engine/core/CCTextureCache.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "runtime/vqAppLogServices.h"
#include "ui/scene/CEasyScene.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>

bool BuildCampaignRoot(CEasyScene* screen) {
    // Drops textures that only the cache still holds before the clone is made.
    cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    const CLCBase* home = vqCampaignMgr::getInstance()->homeRoot();
    CLCBase* root = home ? CLCBase::Clone(home) : nullptr;
    if (!root)
        return false;
    root->setPosition(cocos2d::CCPoint(0, 0));
    screen->rootControl = root;
    screen->addChild(root);
    screen->setKeypadEnabled(true);
    BindPopSceneOnClick(root->FindByName("Button_return"));
    return true;
}

CLCBase* CampaignRootPart(CEasyScene* screen, const char* name) {
    CLCBase* root = CLCBase::AsControl(screen->rootControl);
    return root ? root->FindByName(name) : nullptr;
}

int ChooseCampaignTab(CHorMenuBar* bar, void* item, const char* screen) {
    const int index = bar->GetItemIndex(item);
    const std::string line = std::string(screen) + "::OnMenuBarEvent sel " + std::to_string(index) + "\n";
    GetAppLogServices().WriteRawLog(line.c_str(), static_cast<int>(line.size()));
    CHorMenuItem* tapped = bar->GetItem(index);
    // The log line is already written by now, so a tap that matches no item is recorded too, but
    // changes no selection.
    if (!tapped)
        return -1;
    bar->SelectItem(index);
    return tapped->GetId();
}

namespace {

constexpr int kTabsOrder = 1;

}  // namespace

void AddCampaignTabBar(CEasyScene* screen, cocos2d::CCNode* bar) {
    // With the area at y 100 and 800 high, the bar lands at y 900. Without that part the bar keeps
    // its own position and is still added.
    if (CLCBase* area = CampaignRootPart(screen, "Panel_13"))
        bar->setPosition(cocos2d::CCPoint(0, area->getPositionY() + area->getContentSize().height));
    screen->addChild(bar, kTabsOrder);
}

void AddCampaignTabLayer(CEasyScene* screen, cocos2d::CCNode* layer) {
    screen->addChild(layer, kTabsOrder);
}
