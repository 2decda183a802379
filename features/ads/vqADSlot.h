#pragma once

#include "engine/core/CCObject.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCNode;
class CCPoint;
class CCSize;
}  // namespace cocos2d
class vqJson;

namespace AD {

class vqADLaunchScene;
class vqADProviderInfo;
class vqADSceneRecord;
class vqADSceneInterstitialNode;
class vqADSlotStatistics;
class vqADViewItemInfo;
class vqADViewNode;
class vqADWebViewNode;

// One place ads appear, as the ad server describes it: its identity, how its views switch, and its
// provider entries in their order. Runs the queries of the views made for it.
class vqADSlot : public cocos2d::CCObject {
public:
    ~vqADSlot() override;
    // False only for a null object.
    bool parse(vqJson* zone);
    // A view node added to parent that starts its queries; null without providers or for a zone that
    // makes no native view.
    vqADViewNode* createView(cocos2d::CCNode* parent, vqADLaunchScene* launchScene = nullptr);
    // The zone's ad in the launch screen, sized to its ad panel; false when it cannot show there.
    bool showInLaunchScene();
    // The launch view has decided, or decides now and shows nothing: the launch screen may end.
    bool isLaunchViewDone();
    // The view a web page shows for a zone of "ZoneType" 1, its queries started; null for another zone or
    // one without providers. Not bound yet, autoreleased.
    vqADWebViewNode* createWebView();
    // The view of that node id while it lives.
    vqADViewNode* findView(int nodeId) const;
    // Every web page's view of the zone is let go (the ad system is cleared).
    void unbindWebViews();
    // Places the zone's floating ad on the record's screen; false when it places nothing.
    bool buildMark(vqADSceneRecord* record);
    // Places the zone's interstitial overlay, hidden until its ad shows; false when it places nothing.
    bool buildInterstitial(vqADSceneInterstitialNode* record);
    // Starts a query cycle of the node: one item per provider, asked all at once ("QueryADType" 0), one
    // after another on failures (1), or only the first (any other). False without providers.
    bool attachView(vqADViewNode* node);
    // Asks the provider of the node's item after `after` (the first without one); false when there is none.
    // Without a node, the node of the item's node id.
    bool queryNext(vqADViewNode* node, vqADViewItemInfo* after);
    // The first provider of that "ProviderID", or null.
    vqADProviderInfo* findProvider(int providerId) const;
    // The node forgets its zone when it goes.
    bool removeView(vqADViewNode* node);
    // Each provider's order value is worked out again from today's shows and clicks, then the providers are
    // ordered by it.
    void sortProviders();
    // Where a view node's centre goes in its parent: the parent's centre, or with "SlotType" 4 and no
    // "Stretch" half the zone's size (percent of the parent's with "UnitType" bit 2).
    void computeViewRect(cocos2d::CCPoint* position, const cocos2d::CCSize& parentSize) const;

    unsigned zoneId = 0;
    std::string zoneKey;
    int zoneType = 0;
    int slotType = 3;
    int priority = 0;
    int autoSwitchType = 0;
    int switchDelay = 0;
    bool countdown = false;
    int countdownSeconds = 0;
    int queryAdType = 0;
    int timeout = 0;  // ms a parallel cycle waits for its best provider
    int clickChangePriority = 0;
    int viewChangePriority = 0;
    int width = 100, height = 100;
    int unitType = 0;
    bool stretch = false;
    // The page the zone belongs to; "SubID" 98 and 99 put an interstitial or a floating ad on its screens.
    int appId = 0, subId = 0, page = 0, pagePos = 0;
    int left = 0, top = 0;
    // How the content views lay an ad out.
    int showType = 0;
    bool transparent = false;
    int showadFlag = 0;
    int imageWidth = 0, imageHeight = 0;
    int smallImageWidth = 0, smallImageHeight = 0;
    int videoWidth = 0, videoHeight = 0;
    std::string adFlagName;
    // The first of the picture, small picture and video sizes that is not 0.
    int pictureWidth() const;
    int pictureHeight() const;

    // The layout style of the zone's ads (a copy, in place of the last one); null drops it.
    void setViewStyle(const vqJson* style);
    vqJson* viewStyle() const { return m_viewStyle.get(); }

    // Where the shows and clicks of the zone's ads are counted.
    void setStatistics(std::weak_ptr<vqADSlotStatistics> statistics) { m_statistics = std::move(statistics); }

    // The "ProviderType" of the zone's entry with that id, also of entries no provider is built for; -1
    // without one.
    int providerTypeOf(int providerId) const;

    const std::vector<vqADProviderInfo*>& providers() const { return m_providers; }

private:
    void onItemResult(vqADViewItemInfo* item);
    void onItemEvent(vqADViewItemInfo* item, int type);
    // The item's provider is asked; an item no query could be sent for ends without an ad.
    void ask(vqADProviderInfo* provider, vqADViewItemInfo* item);

    std::vector<vqADProviderInfo*> m_providers;  // retained
    std::vector<std::pair<int, int>> m_entryTypes;  // provider id, type
    std::vector<vqADViewNode*> m_views;          // not owned
    std::weak_ptr<vqADSlotStatistics> m_statistics;
    std::unique_ptr<vqJson> m_viewStyle;
};

}  // namespace AD
