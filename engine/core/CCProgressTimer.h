#pragma once

#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCSprite.h"

#include <vector>

namespace cocos2d {

typedef enum {
    kCCProgressTimerTypeRadial = 0,
    kCCProgressTimerTypeBar = 1,
} CCProgressTimerType;

// A sprite revealed by a percentage: radial, a sector from twelve o'clock clockwise about the midpoint
// (anticlockwise in reverse); bar, a box about the midpoint growing along the change rate's axes (in
// reverse the rest of the sprite around it).
class CCProgressTimer : public CCNodeRGBA {
public:
    static CCProgressTimer* create(CCSprite* sprite);
    ~CCProgressTimer() override;

    virtual bool initWithSprite(CCSprite* sprite);

    CCSprite* getSprite() const { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    CCProgressTimerType getType() const { return m_eType; }
    void setType(CCProgressTimerType type) { m_eType = type; }
    // Kept between 0 and 100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_fPercentage; }
    void setReverseProgress(bool reverse) { m_bReverseDirection = reverse; }
    bool isReverseDirection() const { return m_bReverseDirection; }
    void setMidpoint(const CCPoint& midpoint) { m_tMidpoint = midpoint; }
    const CCPoint& getMidpoint() const { return m_tMidpoint; }
    void setBarChangeRate(const CCPoint& rate) { m_tBarChangeRate = rate; }
    const CCPoint& getBarChangeRate() const { return m_tBarChangeRate; }

    void draw() override;

private:
    // The shown part as triangles (three corners each) in the unit square of the sprite.
    std::vector<CCPoint> radialTriangles() const;
    std::vector<CCPoint> barTriangles() const;

    CCSprite* m_pSprite = nullptr;
    CCProgressTimerType m_eType = kCCProgressTimerTypeRadial;
    float m_fPercentage = 0;
    bool m_bReverseDirection = false;
    CCPoint m_tMidpoint{0.5f, 0.5f};
    CCPoint m_tBarChangeRate{1, 1};
};

}  // namespace cocos2d
