#pragma once

#include "engine/core/CCGeometry.h"
#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCObject;
}
class CEasyScene;
class vqJson;

// The window shape the application object found at start-up (at most one of them).
enum class vqScreenShape { Other, Ratio4X3, Ratio3X2, Ratio18X9 };

// What a screen publishes on entry for the layers, boxes and pop-ups to size themselves by.
struct vqPublishedScales {
    float layoutScaleX = 1, layoutScaleY = 1;
    float designScaleX = 1, designScaleY = 1;
    int fontSizes[6] = {45, 45, 40, 35, 30, 25};
};

// What the screen base asks of the application object: layout variants and scales, the current-page
// record, page statistics, pending requests and temporary names. The application object registers
// itself at start-up; the defaults keep every scale at 1 and record nothing. UI thread only.
class vqScreenAppServices {
public:
    virtual ~vqScreenAppServices() = default;

    virtual bool IsLayoutVariantsOff() { return false; }
    virtual void SetLayoutVariantsOff(bool /*off*/) {}
    virtual vqScreenShape GetScreenShape() { return vqScreenShape::Other; }
    // Computes the layout and design scales for a layout of that design size in the current window.
    virtual void ComputeDesignScales(const cocos2d::CCSize& /*designSize*/) {}
    virtual cocos2d::CCPoint GetLayoutScales() { return cocos2d::CCPoint(1, 1); }
    virtual cocos2d::CCPoint GetDesignScales() { return cocos2d::CCPoint(1, 1); }
    virtual void PublishScales(const vqPublishedScales& /*scales*/) {}
    // The window mode (screen type); setting it also switches the resource folders.
    virtual int GetScreenType() { return 0; }
    virtual void SetScreenType(int /*mode*/) {}

    // The current page: app id, time (seconds) and screen; id 0 and no screen when left.
    virtual void SetCurrentPage(int /*pageAppId*/, int64_t /*time*/, CEasyScene* /*screen*/) {}
    virtual void RecordPageStayTime(int /*pageAppId*/, int /*pageSubId*/, const char* /*pageDesc*/, int /*seconds*/) {}
    // Drops the pending server requests whose callbacks target the object.
    virtual void CancelRequestsOf(cocos2d::CCObject* /*target*/) {}
    virtual void ReturnTempName(const std::string& /*name*/) {}

    // The shared settings document (null until it is loaded) and its saving; the logged-in user's own.
    virtual vqJson* GetSettingsDocument() { return nullptr; }
    virtual bool SaveSettingsDocument() { return false; }
    virtual vqJson* GetUserSettingsDocument() { return nullptr; }
    // A new screen takes touches through the engine's own dispatcher again, whatever document view had
    // swapped in its private one.
    virtual void DropPrivateTouchDispatcher() {}
};

inline vqScreenAppServices& GetScreenAppServices() { return vqServiceSlot<vqScreenAppServices>::get(); }
