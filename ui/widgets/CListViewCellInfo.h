#pragma once

#include "engine/core/CCNode.h"

class CListView;
class vqLayerColor;
class vqListViewCellNodeData;
class vqListCellControl;

// One row of a list: the row's data, size and layout position (top-relative: y = 0 at the top of the
// content, negative downwards), and its node while it is loaded. Only a row on screen, or waiting for
// the next release pass, has a colour layer in the list's container that parents its node; every other
// row keeps no scene node of its own, so a list of any length holds nodes for a screenful of rows.
class CListViewCellInfo : public cocos2d::CCObject {
public:
    static constexpr int kNodeType = 2;
    // Where rows out of view wait.
    static constexpr float kParked = -10000000;

    ~CListViewCellInfo() override;

    // Takes a ready node at once; otherwise asks the declared size. False without a list.
    bool Init(CListView* list, vqListViewCellNodeData* data, int group);
    void LoadNode();
    // Releases a created node (the size stays known) and the layer of a row off screen; ready nodes
    // stay with their row.
    void UnloadNode();
    // Loads the node when the size is not known yet.
    void EnsureSize();
    float GetMeasuredLength();
    // The row's layer, made on first use, holding the node.
    vqLayerColor* EnsureLayer();
    // Places the node in the row and the row in a vertical list's container.
    void Layout(float viewWidth, float margin, float contentHeight, int alignment);
    void PlaceAt(const cocos2d::CCPoint& at);
    // Takes the row out of the list's container.
    void Detach();
    void Park();

    // Whether the row's size is learnt only by building its control (a ready control not built yet).
    bool SizeNeedsBuild() const;
    // A row whose control is not built yet stands in with a guessed length (its height in a vertical list)
    // until EnsureSize builds it: a list brought far down need not build every control it passes.
    void GuessLength(float length);
    bool IsSizeGuessed() const { return m_bGuessed; }

    bool IsLoaded() const { return m_bLoaded; }
    bool IsSizeKnown() const { return m_bSizeKnown; }
    cocos2d::CCNode* GetNode() const { return m_pNode; }
    vqListViewCellNodeData* GetData() const { return m_pData; }
    vqLayerColor* GetLayer() const { return m_pLayer; }
    const cocos2d::CCSize& GetSize() const { return m_size; }
    void SetSize(const cocos2d::CCSize& size);
    int GetGroup() const { return m_nGroup; }

    cocos2d::CCPoint position;  // layout position, top-relative
    // Kept by the list's row orders: where the row sits in each of them.
    int cellSlot = -1;
    int layoutSlot = -1;
    int releaseSlot = -1;

private:
    void SetNode(cocos2d::CCNode* node);
    void DropNode();
    void DropLayer();

    CListView* m_pList = nullptr;
    int m_nGroup = -1;
    cocos2d::CCNode* m_pNode = nullptr;  // retained
    vqLayerColor* m_pLayer = nullptr;    // retained
    bool m_bLoaded = false;
    bool m_bSizeKnown = false;
    bool m_bGuessed = false;
    vqListCellControl* m_pControl = nullptr;  // m_pNode as a list cell control, when it is one
    cocos2d::CCSize m_size;
    vqListViewCellNodeData* m_pData = nullptr;  // retained
};
