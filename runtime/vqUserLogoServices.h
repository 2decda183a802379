#pragma once

#include "runtime/vqLogoListeners.h"
#include "runtime/vqServiceSlot.h"

#include <string>

namespace cocos2d {
class CCObject;
}

// The application object's user pictures: the built-in logos, the VIP frame and the controls told when the
// signed-in user's own picture changes. UI thread.
class vqUserLogoServices {
public:
    static constexpr const char* kServiceName = "vqUserLogoServices";
    virtual ~vqUserLogoServices() = default;

    // The built-in picture that stands in for a missing "userlogo" or "grouplogo"; empty for other types.
    virtual std::string GetDefaultLogo(const std::string& /*type*/) { return std::string(); }
    // Whether a VIP of kind 11 wears the animated frame around the logo.
    virtual bool IsVipFrameOn() { return false; }
    // A picture control showing the signed-in user's own picture is told again whenever that changed.
    virtual void AddLogoListener(cocos2d::CCObject* /*image*/, SEL_vqUserLogo /*showLogo*/) {}
    virtual void RemoveLogoListener(cocos2d::CCObject* /*image*/) {}
};

inline vqUserLogoServices& GetUserLogoServices() {
    return vqServiceSlot<vqUserLogoServices>::get();
}
