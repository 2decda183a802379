#pragma once

#include "engine/core/CCLayer.h"

class CBookRscBase;

// The tick (or, in the selection, the remove mark) on a resource of the picker's lists. Its size is its
// sprite's; it acts on the resource it was made for.
class CBookRscActionIcon : public cocos2d::CCLayer {
public:
    enum State { kSelected = 1, kNotSelected = 2, kRemove = 3 };
    static CBookRscActionIcon* create();

    // False for another state.
    bool SetState(int state);
    int GetState() const { return m_nState; }
    void SetResource(CBookRscBase* rsc) { m_pResource = rsc; }
    CBookRscBase* GetResource() const { return m_pResource; }

private:
    CBookRscActionIcon() = default;

    cocos2d::CCNode* m_pSprite = nullptr;
    CBookRscBase* m_pResource = nullptr;  // held by the cell
    int m_nState = 0;
};
