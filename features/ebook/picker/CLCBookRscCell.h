#pragma once

#include "engine/core/CCLayer.h"
#include "features/ebook/rsc/CBookRscBase.h"

#include <string>
#include <vector>

class CBookRscActionIcon;

// Resources of one group of a picker list laid out as a grid of tiles (the list gives each row of a group
// a cell of its own), each with its action icon: remove in the selection's list, else a tick showing
// whether the picker's selection holds it. The cell knows its size at once; its tiles are made when it is
// first drawn or asked about, so that a long list costs only the rows that scroll into view.
class CLCBookRscCell : public cocos2d::CCLayer {
public:
    static CLCBookRscCell* create();
    ~CLCBookRscCell() override;

    // Keeps the resources; wideItems for groups whose tiles show more text.
    bool InitWithResources(const std::vector<CBookRscBase*>& resources, bool wideItems, bool selectionList,
                           float width);
    bool Layout();
    void visit() override;
    // The tiles show the platform's counts as they are when next drawn.
    void RefreshCounts() { m_bCountsStale = true; }
    bool IsBuilt() const { return m_bBuilt; }
    // Two columns, three from a width of three tiles of eight 35-point letters on.
    static int ColumnsFor(float width);

    // The parts of a tile a tap may hit; the two buttons are the marks of the resource's info bar.
    enum Part {
        kTile = 0,
        kFavouriteButton = CBookRscBase::kFavouriteMarkTag,
        kDownloadButton = CBookRscBase::kOpenMarkTag,
        kActionIcon = 3
    };
    static constexpr int kButtonBarTag = CBookRscBase::kInfoBarTag;
    // The resource whose tile lies under the location in world coordinates, and the part of it hit; null
    // for none.
    CBookRscBase* ResourceAt(const cocos2d::CCPoint& location, Part* part);
    const std::vector<CBookRscActionIcon*>& GetIcons();
    const std::vector<cocos2d::CCNode*>& GetItems();

private:
    CLCBookRscCell() = default;
    // The resource's list cell: a media tile, or in a wide group the kind's own list cell.
    cocos2d::CCNode* MakeItem(CBookRscBase* rsc, float width) const;
    float ItemHeight(CBookRscBase* rsc, float width) const;
    int IconStateOf(CBookRscBase* rsc) const;
    float ItemWidth() const;
    void UpdateCounts();
    void BuildItems();
    void EnsureBuilt();

    std::vector<CBookRscBase*> m_resources;  // retained
    std::vector<cocos2d::CCNode*> m_items;
    std::vector<CBookRscActionIcon*> m_icons;
    bool m_bWideItems = false;
    bool m_bSelectionList = false;
    float m_fWidth = 0;
    bool m_bBuilt = false;
    bool m_bCountsStale = false;
};

// Whether the node, seen in world coordinates, covers the location.
bool vqNodeCovers(cocos2d::CCNode* node, const cocos2d::CCPoint& location);
