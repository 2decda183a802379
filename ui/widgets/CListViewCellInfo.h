#pragma once

#include "ui/layers/vqLayerColor.h"

class CListView;
class vqListViewCellNodeData;

// One row of a list: a colour layer that parents the row's node while it is loaded, and keeps the row's
// size and layout position (top-relative: y = 0 at the top of the content, negative downwards) while
// the node is released.
class CListViewCellInfo : public vqLayerColor {
public:
    static constexpr int kNodeType = 2;
    // Where rows out of view wait.
    static constexpr float kParked = -10000000;

    CREATE_FUNC(CListViewCellInfo);
    ~CListViewCellInfo() override;

    // Takes a ready node at once; otherwise asks the declared size. False without a list.
    bool Init(CListView* list, vqListViewCellNodeData* data, int group);
    void LoadNode();
    // Releases a created node (the size stays known); ready nodes stay.
    void UnloadNode();
    // Loads the node when the size is not known yet.
    void EnsureSize();
    float GetMeasuredLength();
    // Places the node in the row and the row in a vertical list's container.
    void Layout(float viewWidth, float margin, float contentHeight, int alignment);
    // Takes the row out of the list's container.
    void Detach();
    void Park() { setPosition(kParked, kParked); }

    bool IsLoaded() const { return m_bLoaded; }
    bool IsSizeKnown() const { return m_bSizeKnown; }
    cocos2d::CCNode* GetNode() const { return m_pNode; }
    vqListViewCellNodeData* GetData() const { return m_pData; }
    const cocos2d::CCSize& GetSize() const { return m_size; }
    void SetSize(const cocos2d::CCSize& size);
    int GetGroup() const { return m_nGroup; }

    cocos2d::CCPoint position;       // layout position, top-relative
    bool waitingForRelease = false;  // kept by the list: the row is in its release queue

private:
    void SetNode(cocos2d::CCNode* node);

    CListView* m_pList = nullptr;
    int m_nGroup = -1;
    cocos2d::CCNode* m_pNode = nullptr;
    bool m_bInList = false;
    bool m_bLoaded = false;
    bool m_bSizeKnown = false;
    cocos2d::CCSize m_size;
    vqListViewCellNodeData* m_pData = nullptr;  // retained
};
