#pragma once

namespace cocos2d {

class CCDevice {
public:
    // The screen's dots per inch as the view reports them; 0 or less when unknown.
    static int getDPI();
};

}  // namespace cocos2d
