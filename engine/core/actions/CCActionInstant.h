#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/actions/CCAction.h"

namespace cocos2d {

// An action that happens at once, in the step after it starts.
class CCActionInstant : public CCFiniteTimeAction {
public:
    bool isDone() override { return true; }
    void step(float dt) override;
};

class CCShow : public CCActionInstant {
public:
    static CCShow* create();
    void update(float t) override;
};

class CCHide : public CCActionInstant {
public:
    static CCHide* create();
    void update(float t) override;
};

class CCPlace : public CCActionInstant {
public:
    static CCPlace* create(const CCPoint& position);
    void update(float t) override;

private:
    CCPoint m_position;
};

// Removes its node from the parent, with cleanup by default (which stops the node's actions and
// timers).
class CCRemoveSelf : public CCActionInstant {
public:
    static CCRemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool m_bCleanup = true;
};

// Calls a member function of a target, which it holds until it is destroyed.
class CCCallFunc : public CCActionInstant {
public:
    ~CCCallFunc() override;
    static CCCallFunc* create(CCObject* target, SEL_CallFunc selector);
    void update(float t) override;
    virtual void execute();
    CCObject* getTargetCallback() { return m_pSelectorTarget; }

protected:
    void setSelectorTarget(CCObject* target);

    CCObject* m_pSelectorTarget = nullptr;
    SEL_CallFunc m_pCallFunc = nullptr;
};

// Passes the node running the action.
class CCCallFuncN : public CCCallFunc {
public:
    static CCCallFuncN* create(CCObject* target, SEL_CallFuncN selector);
    void execute() override;

protected:
    SEL_CallFuncN m_pCallFuncN = nullptr;
};

// Passes the node and a data pointer.
class CCCallFuncND : public CCCallFuncN {
public:
    static CCCallFuncND* create(CCObject* target, SEL_CallFuncND selector, void* data);
    void execute() override;

private:
    SEL_CallFuncND m_pCallFuncND = nullptr;
    void* m_pData = nullptr;
};

// Passes an object, held until the action is destroyed.
class CCCallFuncO : public CCCallFunc {
public:
    ~CCCallFuncO() override;
    static CCCallFuncO* create(CCObject* target, SEL_CallFuncO selector, CCObject* object);
    void execute() override;

private:
    SEL_CallFuncO m_pCallFuncO = nullptr;
    CCObject* m_pObject = nullptr;
};

}  // namespace cocos2d
