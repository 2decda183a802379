#pragma once

namespace cocos2d {

class CCKeypadDelegate {
public:
    virtual ~CCKeypadDelegate() = default;
    // The back key (Escape on the desktop when no text field is attached).
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    // What the dispatcher calls for the back key: a delegate may filter the key here before
    // keyBackClicked.
    virtual void innerKeyBackClicked() { keyBackClicked(); }
};

}  // namespace cocos2d
