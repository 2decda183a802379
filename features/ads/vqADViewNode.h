#pragma once

#include "ui/widgets/base/CLCLayout.h"

#include <cstdint>
#include <functional>
#include <vector>


namespace AD {

class vqADLaunchScene;
class vqADSlot;
class vqADViewItemInfo;
class vqadNodeImp;

// The view of one zone in a page: takes its parent's size, shows the best answer of its zone's providers
// that came within the zone's time limit, replaces it when the zone asks, and forgets its items when it goes.
class vqADViewNode : public CLCLayout {
public:
    // Added to parent; null when it could not be made.
    static vqADViewNode* createForSlot(vqADSlot* slot, cocos2d::CCNode* parent);
    ~vqADViewNode() override;

    // A new query cycle: the old items go, the zone appends the new ones. The time limit is in
    // milliseconds; the switch type and delay are the zone's.
    void startQuery(int timeout, int autoSwitchType, int switchDelay);
    // Retained; the items are kept in the zone's provider order.
    void appendItem(vqADViewItemInfo* item);
    void clearItems();
    const std::vector<vqADViewItemInfo*>& items() const { return m_items; }
    // An item of the running cycle was answered; items of an ended cycle are ignored.
    void onItemResult(vqADViewItemInfo* item);
    // The ad shows: a launch ad's screen starts its countdown again with its skip panel.
    void onItemShown(vqADViewItemInfo* item);
    // The shown ad was clicked: a zone that switches on clicks starts a new cycle.
    void onItemClicked(vqADViewItemInfo* item);
    // Stops waiting for better-ranked providers; with nothing shown the first answered item shows. True
    // when it showed one.
    bool decide();
    // Before the decision: the first answered item shows once every item before it has ended. True when
    // every item ended without an ad.
    bool showFirstInOrder();
    // The next provider of a cycle asked one after another is asked now.
    void restartQueryClock();
    // A new query cycle; the shown ad stays until the new cycle shows another.
    void switchAd();
    // Each frame: decides when the cycle's time is up, switches when the shown ad's time is up.
    void tick();

    // The view is the launch ad of that screen, which ends when every provider failed.
    void setLaunchScene(vqADLaunchScene* screen) { m_launchScene = screen; }
    int nodeId() const { return m_nodeId; }
    vqADSlot* slot() const { return m_slot; }
    bool isDecided() const { return m_decided; }
    vqADViewItemInfo* shownItem() const { return m_shown; }
    // The layout node of the shown ad; null while none shows.
    vqadNodeImp* contentView() const { return m_contentView; }
    void setOpacity(cocos2d::GLubyte opacity) override;
    void onEnter() override;
    void onExit() override;
    // Told once the view knows: true when it shows an ad, false when every provider ended without one (an
    // overlay holding the view shows or goes by it). A view that knows already tells at once.
    void setDecisionHandler(std::function<void(bool shown)> handler);

protected:
    explicit vqADViewNode(vqADSlot* slot);
    // Shows the decided item: its layout node, then the show is reported.
    virtual void showItem(vqADViewItemInfo* item);
    // The item becomes the shown one (retained); false when it already is.
    bool setCurrentItem(vqADViewItemInfo* item);

private:
    void present(vqADViewItemInfo* item);
    bool allFailed() const;
    bool anyPending() const;
    int64_t switchDelayMs() const;
    void onFrame(float);
    // Seconds until the cycle's or the shown ad's time is up; below 0 when nothing waits.
    double secondsUntilDue() const;
    void scheduleTick();

    int m_nodeId;
    vqADSlot* m_slot;  // retained
    std::vector<vqADViewItemInfo*> m_items;
    vqADViewItemInfo* m_shown = nullptr;  // retained
    vqadNodeImp* m_contentView = nullptr;  // a child while shown
    std::function<void(bool)> m_onDecided;
    // Steady milliseconds: setting the time of day stretches no wait.
    int64_t m_queryStart = 0;  // 0 without a cycle
    int m_decisionTimeout = 0;
    bool m_decided = false;
    int m_autoSwitchType = 0;
    int64_t m_shownTime = 0;  // 0 while nothing shows
    int m_switchDelay = 0;
    vqADLaunchScene* m_launchScene = nullptr;  // holds the view
};

}  // namespace AD
