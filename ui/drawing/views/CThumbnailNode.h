#pragma once

#include "engine/core/CCLayerColor.h"
#include "ui/drawing/views/vqScrollWatch.h"

namespace cocos2d {
class CCSprite;
class CCTexture2D;
namespace extension {
class CCScrollView;
}
}  // namespace cocos2d

class CImageInfoForPickPicture;
class CThumbnailNode;

// The engine's asynchronous texture load reports to this object, which points back at its tile. The load
// holds a reference of its own: once the tile has let go of it, the finished load is dropped unseen.
class CThumbnailAsyncObject : public cocos2d::CCObject {
public:
    static CThumbnailAsyncObject* create(CThumbnailNode* node);
    void OnLoaded(cocos2d::CCObject* texture);
    // The platform delivered the picture the tile waited for.
    void OnArrived(int code);
    void Detach() { m_pNode = nullptr; }

private:
    CThumbnailNode* m_pNode = nullptr;
};

// A grey tile that fetches its picture's texture while it is near the window of its scroll view (within a
// quarter view) and gives it up once it is more than half a view away, showing it cropped to fill the
// tile.
class CThumbnailNode : public cocos2d::CCLayerColor {
public:
    // Every this many unloads in the process, the texture cache drops the textures nobody uses.
    static constexpr int kUnloadsPerPurge = 50;

    static CThumbnailNode* create();
    ~CThumbnailNode() override;

    // Not retained: the grid keeps the picture and the tile.
    void SetPicture(CImageInfoForPickPicture* picture) { m_pPicture = picture; }
    void SetScrollView(cocos2d::extension::CCScrollView* view) { m_pScrollView = view; }
    void visit() override;
    bool Request();
    // Shows the cached texture of the picture's path; false when there is none.
    bool ShowTexture();
    bool IsRequested() const { return m_bRequested; }
    cocos2d::CCSprite* GetSprite() const { return m_pSprite; }

private:
    void CheckDistance();
    void Unload();

    CImageInfoForPickPicture* m_pPicture = nullptr;
    cocos2d::extension::CCScrollView* m_pScrollView = nullptr;
    CThumbnailAsyncObject* m_pLoader = nullptr;
    cocos2d::CCSprite* m_pSprite = nullptr;
    vqScrollWatch m_scrollWatch;
    bool m_bRequested = false;
};
