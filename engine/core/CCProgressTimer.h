#pragma once

#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCSprite.h"

namespace cocos2d {

typedef enum {
    kCCProgressTimerTypeRadial = 0,
    kCCProgressTimerTypeBar = 1,
} CCProgressTimerType;

// A sprite revealed by a percentage, around its centre (radial) or along a bar. The percentage
// and settings are kept; drawing the partial sprite is left to a drawing back end.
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

private:
    CCSprite* m_pSprite = nullptr;
    CCProgressTimerType m_eType = kCCProgressTimerTypeRadial;
    float m_fPercentage = 0;
    bool m_bReverseDirection = false;
    CCPoint m_tMidpoint{0.5f, 0.5f};
    CCPoint m_tBarChangeRate{1, 1};
};

}  // namespace cocos2d
