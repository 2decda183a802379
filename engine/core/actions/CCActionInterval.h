#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/actions/CCAction.h"
#include "engine/core/ccTypes.h"

namespace cocos2d {

// An action that runs over a duration. Each step adds the frame's dt; update(t) gets the fraction
// done, and exactly 1 on the last step.
class CCActionInterval : public CCFiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return m_elapsed; }
    bool isDone() override;
    void step(float dt) override;
    void startWithTarget(CCNode* target) override;

protected:
    float m_elapsed = 0;
};

class CCMoveBy : public CCActionInterval {
public:
    static CCMoveBy* create(float duration, const CCPoint& delta);
    bool initWithDuration(float duration, const CCPoint& delta);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
};

// Ends exactly on the given position.
class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    CCPoint m_endPosition;
};

// Works on targets that have an opacity (CCRGBAProtocol); others are left alone.
class CCFadeTo : public CCActionInterval {
public:
    static CCFadeTo* create(float duration, GLubyte opacity);
    bool initWithDuration(float duration, GLubyte opacity);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    GLubyte m_toOpacity = 0;
    GLubyte m_fromOpacity = 0;
};

class CCFadeIn : public CCFadeTo {
public:
    static CCFadeIn* create(float duration);
};

class CCFadeOut : public CCFadeTo {
public:
    static CCFadeOut* create(float duration);
};

class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* create(float duration, float scale);
    static CCScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
    float m_deltaX = 0, m_deltaY = 0;
};

class CCScaleBy : public CCScaleTo {
public:
    static CCScaleBy* create(float duration, float scale);
    static CCScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(CCNode* target) override;
};

// Turns the short way to the given angle (degrees, clockwise).
class CCRotateTo : public CCActionInterval {
public:
    static CCRotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    float m_dstAngle = 0;
    float m_startAngle = 0;
    float m_diffAngle = 0;
};

// Turns by the given angle from wherever the node is, so repeating it keeps turning.
class CCRotateBy : public CCActionInterval {
public:
    static CCRotateBy* create(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngle);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    float m_angle = 0;
    float m_startAngle = 0;
};

class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float duration);
    void update(float t) override;
};

}  // namespace cocos2d
