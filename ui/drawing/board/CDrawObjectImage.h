#pragma once

#include "ui/drawing/board/CDrawObjectBase.h"

#include <string>

namespace cocos2d {
class CCSprite;
}

// A picture on the object panel: a layer centred on its position whose four corners are its handles;
// dragging one resizes it (never below 50 x 50), and it turns in whole degrees.
class CDrawObjectImage : public CDrawObjectBase {
public:
    static constexpr float kMinSide = 50;

    static CDrawObjectImage* create();
    ~CDrawObjectImage() override;
    bool init() override;
    // Shows the picture file at the position, drawn at size; false when the file cannot be loaded.
    bool InitImage(const std::string& path, unsigned pixelWidth, unsigned pixelHeight, const cocos2d::CCPoint& position,
                   const cocos2d::CCSize& size);

    void Translate(const cocos2d::CCPoint& delta) override;
    bool HitInside(const cocos2d::CCPoint& point) override;
    void MoveVertex(int index, const cocos2d::CCPoint& from, const cocos2d::CCPoint& to) override;
    void Scale(float factor) override;
    void Rotate(float step) override;
    void UpdatePivot() override { m_pivot = getPosition(); }
    bool Bounds(cocos2d::CCPoint* centre, cocos2d::CCSize* size) override;
    void visit() override;
    // Recomputes the corners from the position, the drawn size and the angle.
    void UpdateCorners();

    cocos2d::CCSprite* GetPicture() const { return m_pPicture; }
    bool AreMarkersShown() const { return m_bMarkersShown; }

private:
    void ShowMarkers(bool shown);
    cocos2d::CCSize DrawnSize();

    cocos2d::CCSprite* m_pPicture = nullptr;
    bool m_bMarkersShown = false;
    cocos2d::CCLayerColor* m_markers[4] = {};
};
