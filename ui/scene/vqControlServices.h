#pragma once

#include "engine/core/CCGeometry.h"
#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCNode;
namespace ui {
class Widget;
}
}  // namespace cocos2d

// The widget library's services to the screen base: its root layout control, the conversion of a layout
// tree into controls and the look-up of a control by name. The library registers its side at start-up;
// until then screens have no root control.
class vqControlServices {
public:
    static constexpr const char* kServiceName = "vqControlServices";
    virtual ~vqControlServices() = default;

    // An empty, transparent root layout control of that size at (0, 0).
    virtual cocos2d::CCNode* CreateRootLayout(const cocos2d::CCSize& /*size*/) { return nullptr; }
    // The layout tree as controls at that position; null when it cannot be converted.
    virtual cocos2d::CCNode* CreateFromWidget(cocos2d::ui::Widget* /*tree*/,
                                              const cocos2d::CCPoint& /*position*/) {
        return nullptr;
    }
    virtual cocos2d::CCNode* FindControl(cocos2d::CCNode* /*root*/, const char* /*name*/) { return nullptr; }
    // Every playing video control pauses while the window is in the background, and those paused so play
    // again when it comes back.
    virtual void PauseAllVideos() {}
    virtual void ResumePausedVideos() {}
};

inline vqControlServices& GetControlServices() {
    return vqServiceSlot<vqControlServices>::get();
}
