#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCGeometry.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCNode;
class CCSprite;
}  // namespace cocos2d
class CClassSpaceUploadImage;
class CGridView;

// The pictures of a picture upload as a grid of thumbnails in the order they were picked, ended by an add
// tile that is hidden once kMaxPictures are shown. A tap on the add tile or on a thumbnail goes to the
// owner; a thumbnail opens the image viewer, whose deletions leave the grid when the screen shows again.
class CClassSpaceUploadGrid : public cocos2d::CCObject {
public:
    static constexpr int kMaxPictures = 9;

    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void OnAddTileTapped() = 0;
    };

    ~CClassSpaceUploadGrid() override;
    // A grid over the given rectangle of the parent, with cells a sixth of its width wide.
    static CClassSpaceUploadGrid* create(Owner* owner, cocos2d::CCNode* parent, const cocos2d::CCRect& place);

    // The thumbnail of a picked picture; false when it cannot be shown.
    bool Add(const std::string& reference, int width, int height);
    bool Shows(const std::string& reference) const;
    void RemoveAll();
    // Pushes the viewer on every thumbnail, at this one, deleting allowed.
    void OpenViewer(size_t index);
    // The references of the thumbnails deleted in the viewer since it opened, now gone from the grid.
    std::vector<std::string> TakeViewerDeletions();

    size_t Count() const { return m_thumbnails.size(); }
    bool IsAddTileShown() const;
    CGridView* GetGrid() const { return m_pGrid; }
    cocos2d::CCNode* GetAddTile() const;
    const std::vector<CClassSpaceUploadImage*>& Thumbnails() const { return m_thumbnails; }

    // The gap between the columns: even on both sides, or, when that leaves less than the smallest gap,
    // one column fewer.
    static float ColumnGap(float width, float cellWidth, float smallestGap);

private:
    CClassSpaceUploadGrid() = default;
    bool Build(cocos2d::CCNode* parent, const cocos2d::CCRect& place);
    void Remove(CClassSpaceUploadImage* thumbnail);
    void Relayout();
    bool OnGridEvent(int id, void* node, void* touch, void* userData);

    Owner* m_pOwner = nullptr;
    CGridView* m_pGrid = nullptr;           // a child of the parent
    cocos2d::CCNode* m_pAddTile = nullptr;  // retained
    cocos2d::CCSize m_cellSize;
    std::vector<CClassSpaceUploadImage*> m_thumbnails;  // retained
    cocos2d::CCArray* m_pViewerPages = nullptr;         // retained while the viewer's answer is pending
    int m_nNextNumber = 0;
};
