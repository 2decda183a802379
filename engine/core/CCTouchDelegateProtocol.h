#pragma once

namespace cocos2d {

class CCEvent;
class CCSet;
class CCTouch;

// Receives touches from the touch dispatcher. Targeted delegates get one touch at a time and claim
// it by returning true from ccTouchBegan; only claimers see its moves and end. Standard delegates
// get every unswallowed touch as a set.
class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() = default;

    virtual bool ccTouchBegan(CCTouch*, CCEvent*) { return false; }
    virtual void ccTouchMoved(CCTouch*, CCEvent*) {}
    virtual void ccTouchEnded(CCTouch*, CCEvent*) {}
    virtual void ccTouchCancelled(CCTouch*, CCEvent*) {}

    virtual void ccTouchesBegan(CCSet*, CCEvent*) {}
    virtual void ccTouchesMoved(CCSet*, CCEvent*) {}
    virtual void ccTouchesEnded(CCSet*, CCEvent*) {}
    virtual void ccTouchesCancelled(CCSet*, CCEvent*) {}

    // A modal box answers true while it is up: it claims and swallows every touch that reaches it, so
    // no delegate delivered after it gets one.
    virtual bool keepsEveryTouch() const { return false; }
};

class CCTargetedTouchDelegate : public CCTouchDelegate {};

class CCStandardTouchDelegate : public CCTouchDelegate {};

// What the view hands its touches to: normally the director's touch dispatcher.
class EGLTouchDelegate {
public:
    virtual ~EGLTouchDelegate() = default;
    virtual void touchesBegan(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesMoved(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesEnded(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesCancelled(CCSet* touches, CCEvent* event) = 0;
};

}  // namespace cocos2d
