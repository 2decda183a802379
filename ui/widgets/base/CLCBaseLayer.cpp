/*
 * Shows a control's layer either as a colour quad with border lines or through a platform view
 * laid over the window; a non-empty nativeViewId selects the second way. CreateNativeView obtains
 * that id and enters the layer in a shared host list. From then on visit sends the view's
 * rectangle when it has changed, while onEnter and onExit switch its opacity. Messages travel the
 * other way: DispatchNativeViewEvent finds the host by id in the list. The destructor releases the
 * view and takes the layer off the list.
 */
#include "ui/widgets/base/CLCBaseLayer.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/CCEGLView.h"
#include "runtime/CPlatformInterface.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

using namespace cocos2d;

namespace {

// The layers that host a native view, in the order they made it; not retained: each leaves the list
// in its destructor, so a message for a destroyed host finds nobody.
std::vector<CLCBaseLayer*>& NativeViewHosts() {
    static std::vector<CLCBaseLayer*> hosts;
    return hosts;
}

// Rounds to the nearest whole number with halves away from zero: 10.5 gives 11, where a plain cast
// would give 10.
int Round(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

CLCBaseLayer::CLCBaseLayer() = default;

CLCBaseLayer::~CLCBaseLayer() {
    if (!HostsNativeView())
        return;
    GetPlatformInterface().ReleaseNativeView(nativeViewId);
    nativeViewId.clear();
    // The base's own: a derived override is gone by now, and the list must not keep this layer.
    CLCBaseLayer::UnregisterNativeView();
}

void CLCBaseLayer::onEnter() {
    // onExit set the view's opacity to 0, so the stored alpha has to be sent again here. A hidden
    // layer sends nothing.
    if (isVisible() && HostsNativeView())
        GetPlatformInterface().SetNativeViewOpacity(nativeViewId,
                                                    nativeViewRect ? nativeViewRect->alpha : 255);
    CTouchLayerColor::onEnter();
}

void CLCBaseLayer::onExit() {
    // The view is made transparent but not released, so it keeps its id and can be shown again on
    // the next onEnter.
    if (HostsNativeView())
        GetPlatformInterface().SetNativeViewOpacity(nativeViewId, 0);
    CTouchLayerColor::onExit();
}

void CLCBaseLayer::draw() {
    if (HostsNativeView())
        return;
    CTouchLayerColor::draw();
    if (borderEnabled)
        DrawBorderLines();
    CC_INCREMENT_GL_DRAWS(1);
}

void CLCBaseLayer::DrawBorderLines() {
    const CCSize box = getContentSize();
    const float w = box.width;
    const float h = box.height;
    // Lines are centred on their coordinates: half the width inwards keeps them inside the box.
    const float half = static_cast<float>(borderWidth) / 2;
    const float ix = borderInsetX;
    const float iy = borderInsetY;
    ccDrawInit();
    ccLineWidth(static_cast<float>(borderWidth));
    ccDrawColor4B(borderColor.r, borderColor.g, borderColor.b, 255);
    // Each side has its own bit, so a value of 5 draws top and left. The y axis points up here,
    // which puts the top line near h.
    if (borderSides & 1)
        ccDrawLine(ccp(ix, h - half - iy), ccp(w - ix, h - half - iy));
    if (borderSides & 4)
        ccDrawLine(ccp(ix + half, iy), ccp(ix + half, h - iy));
    if (borderSides & 2)
        ccDrawLine(ccp(ix, iy + half), ccp(w - ix, iy + half));
    if (borderSides & 8)
        ccDrawLine(ccp(w - half - ix, iy), ccp(w - half - ix, h - iy));
    ccDrawFree();
}

void CLCBaseLayer::visit() {
    if (!HostsNativeView()) {
        CTouchLayerColor::visit();
        return;
    }
    // The view shows the host's content: children are not visited.
    if (!isVisible())
        return;
    // A host inside a host is carried by the outer view.
    auto* parent = dynamic_cast<CLCBaseLayer*>(getParent());
    if (parent && (parent->getNodeType() & 1) && parent->HostsNativeView())
        return;
    // The stored rectangle doubles as the last one sent, so a host that stays still makes no
    // platform call per frame. A move made while hidden is noticed on the first visible visit,
    // because the hidden case returned before storing it.
    if (!UpdateNativeViewRect(nativeViewRect.get(), this))
        return;
    CCPoint origin;
    CCSize size;
    GetNativeViewScreenRect(*nativeViewRect, &origin, &size);
    GetPlatformInterface().SetNativeViewRect(nativeViewId, Round(origin.x), Round(origin.y),
                                             Round(size.width), Round(size.height));
}

bool CLCBaseLayer::CreateNativeView() {
    if (HostsNativeView())
        return true;
    auto rect = std::make_unique<NativeViewRect>();
    // The result is ignored: the call is needed here only to fill the new rectangle.
    UpdateNativeViewRect(rect.get(), this);
    CCPoint origin;
    CCSize size;
    GetNativeViewScreenRect(*rect, &origin, &size);
    std::string parentId;
    if (auto* parent = dynamic_cast<CLCBaseLayer*>(getParent()); parent && (parent->getNodeType() & 1))
        parentId = parent->nativeViewId;
    nativeViewId = GetPlatformInterface().CreateNativeView(
        parentId, typeCode, Round(origin.x), Round(origin.y), Round(size.width), Round(size.height));
    // On failure the id stays empty and the local rectangle is dropped, so the layer goes on
    // drawing as a plain colour layer and the call can be repeated.
    if (nativeViewId.empty())
        return false;
    nativeViewRect = std::move(rect);
    RegisterNativeView();
    // A layer not yet on the running scene gets its opacity from onEnter instead.
    if (isRunning())
        GetPlatformInterface().SetNativeViewOpacity(nativeViewId, nativeViewRect->alpha);
    return true;
}

void CLCBaseLayer::SetNativeViewAlpha(int alpha) {
    // The alpha is stored even when the view cannot show it now, so that onEnter can apply it
    // later.
    if (nativeViewRect)
        nativeViewRect->alpha = alpha;
    if (isVisible() && isRunning() && HostsNativeView())
        GetPlatformInterface().SetNativeViewOpacity(nativeViewId,
                                                    nativeViewRect ? nativeViewRect->alpha : 255);
}

bool CLCBaseLayer::OnNativeViewEvent(vqJson*) {
    return true;
}

bool CLCBaseLayer::RegisterNativeView() {
    try {
        NativeViewHosts().push_back(this);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CLCBaseLayer::UnregisterNativeView() {
    auto& hosts = NativeViewHosts();
    // A layer that is not listed is left alone, so the destructor may call this even when
    // registration failed or the layer has already left.
    if (auto at = std::find(hosts.begin(), hosts.end(), this); at != hosts.end())
        hosts.erase(at);
}

bool CLCBaseLayer::DispatchNativeViewEvent(int kind, const char* data, int length) {
    if (kind != kNativeViewBufKind || !data || length <= 0)
        return false;
    vqJson message;
    // The buffer is copied by its length because it need not end in a zero byte.
    if (!message.parse(std::string(data, static_cast<size_t>(length)).c_str()))
        return false;
    const std::string id = message.getString("id", "");
    // JSON without an id still counts as consumed, although no host receives it.
    if (id.empty())
        return true;
    for (CLCBaseLayer* host : NativeViewHosts()) {
        if (host->nativeViewId == id) {
            host->OnNativeViewEvent(&message);
            // Leaving the loop at once also matters for the list: a handler that destroys or
            // creates a host changes the vector, and its iterators must not be used after that.
            break;
        }
    }
    return true;
}

bool CLCBaseLayer::UpdateNativeViewRect(NativeViewRect* rect, CCNode* node) {
    const CCPoint origin = node->convertToWorldSpace(CCPointZero);
    const CCSize size = node->getContentSize();
    if (origin.equals(rect->origin) && size.equals(rect->size))
        return false;
    rect->origin = origin;
    rect->size = size;
    return true;
}

void CLCBaseLayer::GetNativeViewScreenRect(const NativeViewRect& rect, CCPoint* origin, CCSize* size) {
    *origin = rect.origin;
    // Adding the height moves from the bottom edge to the top edge before the flip. In a window
    // 768 high, a node at y 100 with height 50 has its top at 150, which becomes 618 from the
    // window's top. Without a window view the value stays unflipped.
    origin->y += rect.size.height;
    if (CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView())
        origin->y = view->getFrameSize().height - origin->y;
    *size = rect.size;
}
