#pragma once

#include "ui/layers/CTouchLayerColor.h"

#include <memory>
#include <string>

class vqJson;

// The layer under every control: its type code, the border lines drawn after its colour quad, and the
// hosting of a native view of the system laid over the engine's window. A host draws nothing itself; it
// keeps the view's rectangle and opacity in step with its own place on the running scene.
class CLCBaseLayer : public CTouchLayerColor {
public:
    // The host's last world origin and size, and the alpha the view shows while on the scene.
    struct NativeViewRect {
        cocos2d::CCPoint origin;
        cocos2d::CCSize size;
        int alpha = 255;
    };
    static constexpr int kNativeViewBufKind = 400;

    // A plain colour layer: the caller sets its colour, opacity and size. Null on failure.
    CREATE_FUNC(CLCBaseLayer);
    CLCBaseLayer();
    ~CLCBaseLayer() override;

    void onEnter() override;
    void onExit() override;
    void draw() override;
    void visit() override;

    // The type code tells the platform which kind of view to make; false when it made none.
    virtual bool CreateNativeView();
    virtual void SetNativeViewAlpha(int alpha);
    // A message of the hosted view; true in the base.
    virtual bool OnNativeViewEvent(vqJson* message);
    // Enters and leaves the list of hosts that returned messages are offered to; false when the list
    // cannot take the layer (its view then works but gets no messages).
    virtual bool RegisterNativeView();
    virtual void UnregisterNativeView();
    bool HostsNativeView() const { return !nativeViewId.empty(); }

    // Offers a returned buffer to the hosts of native views: a buffer of kind 400 holding JSON is
    // consumed (given to the host whose view id it names, if any); anything else is left to others.
    static bool DispatchNativeViewEvent(int kind, const char* data, int length);
    // Stores the node's world origin and size; false when both are unchanged.
    static bool UpdateNativeViewRect(NativeViewRect* rect, cocos2d::CCNode* node);
    // The stored rectangle in the window's top-down coordinates.
    static void GetNativeViewScreenRect(const NativeViewRect& rect, cocos2d::CCPoint* origin,
                                        cocos2d::CCSize* size);

    int typeCode = 0;
    bool borderEnabled = false;
    cocos2d::ccColor3B borderColor = {0, 0, 0};
    int borderSides = 15;  // 1 top, 2 bottom, 4 left, 8 right
    int borderWidth = 1;
    float borderInsetY = 0;
    float borderInsetX = 0;
    std::string nativeViewId;
    std::unique_ptr<NativeViewRect> nativeViewRect;

private:
    void DrawBorderLines();
};
