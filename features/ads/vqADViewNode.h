#pragma once

#include "ui/widgets/base/CLCLayout.h"

#include <functional>
#include <vector>


namespace AD {

class vqADSlot;
class vqADViewItemInfo;
class vqadNodeImp;

// The view of one zone in a page: takes its parent's size, shows the best answer of its zone's providers
// and forgets its items when it goes.
class vqADViewNode : public CLCLayout {
public:
    // Added to parent; null when it could not be made.
    static vqADViewNode* createForSlot(vqADSlot* slot, cocos2d::CCNode* parent);
    ~vqADViewNode() override;

    // Drops the running cycle's items and takes these (retained), asked in this order.
    void startQuery(std::vector<vqADViewItemInfo*> items);
    // An item of the running cycle was answered; items of an ended cycle are ignored.
    void onItemResult(vqADViewItemInfo* item);
    // The first answered item in provider order once every item before it has ended.
    void decide();

    int nodeId() const { return m_nodeId; }
    vqADSlot* slot() const { return m_slot; }
    vqADViewItemInfo* shownItem() const { return m_shown; }
    // The layout node of the shown ad; null while none shows.
    vqadNodeImp* contentView() const { return m_contentView; }
    void setOpacity(cocos2d::GLubyte opacity) override;
    // Told once the view has decided: true when it shows an ad, false when every provider ended without
    // one (an overlay holding the view shows or goes by it).
    void setDecisionHandler(std::function<void(bool shown)> handler) { m_onDecided = std::move(handler); }

protected:
    explicit vqADViewNode(vqADSlot* slot);
    // Shows the decided item: its layout node, then the show is reported.
    virtual void showItem(vqADViewItemInfo* item);
    // The item becomes the shown one (retained); false when it already is.
    bool setCurrentItem(vqADViewItemInfo* item);

private:
    void releaseItems();

    int m_nodeId;
    vqADSlot* m_slot;  // retained
    std::vector<vqADViewItemInfo*> m_items;
    vqADViewItemInfo* m_shown = nullptr;  // retained
    vqadNodeImp* m_contentView = nullptr;  // a child while shown
    std::function<void(bool)> m_onDecided;
};

}  // namespace AD
