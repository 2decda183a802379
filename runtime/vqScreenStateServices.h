#pragma once

#include "engine/core/CCGeometry.h"
#include "runtime/vqServiceSlot.h"

#include <cstdint>

class CEasyScene;

// The window shape the application object found at start-up (at most one of them).
enum class vqScreenShape { Other, Ratio4X3, Ratio3X2, Ratio18X9 };

// What a screen publishes on entry for the layers, boxes and pop-ups to size themselves by.
struct vqPublishedScales {
    float layoutScaleX = 1, layoutScaleY = 1;
    float designScaleX = 1, designScaleY = 1;
    int fontSizes[6] = {45, 45, 40, 35, 30, 25};
};

// The window's shape and the scales of the current screen, as the application object's screen state holds
// them, and the current page. UI thread; the defaults keep every scale at 1.
class vqScreenStateServices {
public:
    static constexpr const char* kServiceName = "vqScreenStateServices";
    virtual ~vqScreenStateServices() = default;

    virtual float GetDpi() { return 96.0f; }
    // The screen's diagonal in inches; 0 when unknown.
    virtual float GetScreenInches() { return 0.0f; }
    // Design units to screen pixels.
    virtual float GetScreenScaleX() { return 1.0f; }
    virtual float GetScreenScaleY() { return 1.0f; }
    virtual bool IsLayoutVariantsOff() { return false; }
    virtual void SetLayoutVariantsOff(bool /*off*/) {}
    virtual vqScreenShape GetScreenShape() { return vqScreenShape::Other; }
    // Computes the layout and design scales for a layout of that design size in the current window.
    virtual void ComputeDesignScales(const cocos2d::CCSize& /*designSize*/) {}
    virtual cocos2d::CCPoint GetLayoutScales() { return cocos2d::CCPoint(1, 1); }
    virtual cocos2d::CCPoint GetDesignScales() { return cocos2d::CCPoint(1, 1); }
    // What a screen publishes on every entry.
    virtual void PublishScales(const vqPublishedScales& /*scales*/) {}
    // The published vertical design scale: sizes, margins, gaps and line widths in design units times this.
    virtual float GetDesignScale() { return 1.0f; }
    // The published horizontal design scale, by which the standard font sizes grow.
    virtual float GetFontScale() { return 1.0f; }
    // The window is turned by 90 or 270 degrees: badges and bars are drawn smaller.
    virtual bool IsRotatedLayout() { return false; }
    // The window mode (screen type); setting it also switches the resource folders.
    virtual int GetScreenType() { return 0; }
    virtual void SetScreenType(int /*mode*/) {}
    // The current page: app id, time (seconds) and screen; id 0 and no screen when left.
    virtual void SetCurrentPage(int /*pageAppId*/, int64_t /*time*/, CEasyScene* /*screen*/) {}
    // A new screen takes touches through the engine's own dispatcher again, whatever document view had
    // swapped in its private one.
    virtual void DropPrivateTouchDispatcher() {}
};

inline vqScreenStateServices& GetScreenStateServices() {
    return vqServiceSlot<vqScreenStateServices>::get();
}
