/*
 * Turns a web window's options and the screen's measures into the host window's rectangle and the
 * browser's rectangle inside it, then packs them for the library. FromOptions has three cases: a
 * window over the parent's area, a full-screen popup, and a popup with a given or derived size and
 * place. Sizes are settled before places, because centring and the place limits depend on them.
 */
#include "browser/vqBrowserLayout.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

namespace {

// If high lies below low, low wins: clampTo(5, 1, 0) gives 1.
int clampTo(int value, int low, int high) {
    return std::max(low, std::min(value, std::max(low, high)));
}

}  // namespace

vqBrowserLayout vqBrowserLayout::FromOptions(vqJson& options, const Screen& screen) {
    vqBrowserLayout layout;
    layout.popup = options.getBool("pop", false);
    layout.resizable = !options.getBool("fixed", true);
    layout.fullScreen = options.getBool("fullscreen", false);
    layout.active = options.getBool("active", true);
    layout.header = options.getBool("header", true);
    layout.nativeHeader = !options.getBool("h5", true);
    const char* title = options.getString("title", nullptr);
    layout.hasTitle = title && *title;
    layout.title = layout.hasTitle ? title : "";
    layout.appId = options.getInt("appid", 0);
    layout.captionHeight = layout.header ? kCaptionHeight : 0;

    const int workWidth = std::max(1, screen.workWidth);
    const int workHeight = std::max(1, screen.workHeight);
    if (!layout.popup) {
        layout.x = screen.parentX;
        layout.y = screen.parentY;
        layout.width = screen.parentWidth;
        layout.height = screen.parentHeight;
    } else if (layout.fullScreen) {
        layout.width = workWidth;
        layout.height = workHeight;
    } else {
        const int givenWidth = options.getInt("width", -1);
        const int givenHeight = options.getInt("height", -1);
        const int screenHeight = std::max(1, screen.height);
        layout.height = workHeight * 8 / 9;
        // Both measures must be given; one alone is ignored.
        if (givenWidth >= 1 && givenHeight > 0) {
            layout.width = givenWidth;
            layout.height = givenHeight;
        } else {
            // Keeps the screen's proportions: with screen and work area 1920 by 1080 the height is
            // 960 and the width 1706. The caption is added afterwards, giving 1014, so it does not
            // widen the window. The product is formed in long long so that it cannot overflow int.
            layout.width = static_cast<int>(static_cast<long long>(screen.width) * layout.height / screenHeight);
            layout.height += layout.captionHeight;
        }
        layout.width = clampTo(layout.width, 1, workWidth);
        layout.height = clampTo(layout.height, 1, workHeight);
        const int givenX = options.getInt("x", 0);
        const int givenY = options.getInt("y", 0);
        // Centred only when both are below 1; x 200 without a y stands at 200, 0.
        if (givenX < 1 && givenY < 1) {
            layout.x = (screen.width - layout.width) / 2;
            layout.y = (screen.height - layout.height) / 2;
        } else {
            layout.x = givenX;
            layout.y = givenY;
        }
        // The size already fits the work area, so the upper limit is not negative: x 1800 with
        // width 1706 in 1920 moves back to 214.
        layout.x = clampTo(layout.x, 0, workWidth - layout.width);
        layout.y = clampTo(layout.y, 0, workHeight - layout.height);
    }
    const bool framed = layout.popup || layout.header;
    layout.left = framed ? kBorder : 0;
    layout.top = layout.captionHeight;
    // Right and bottom are edges, not sizes: a framed width of 1706 runs from 1 to 1705.
    layout.right = layout.width - (framed ? kBorder : 0);
    layout.bottom = layout.height - (framed ? kBorder : 0);
    return layout;
}

vqBrowserWindowSpec vqBrowserLayout::Spec(const std::string& url, unsigned long parentWindow) const {
    return {url.c_str(), parentWindow, popup, resizable, fullScreen, active, captionHeight,
            hasTitle ? title.c_str() : nullptr, appId, x, y, width, height, left, top, right, bottom,
            waitingPicture.empty() ? nullptr : waitingPicture.c_str(),
            pageLoadingPicture.empty() ? nullptr : pageLoadingPicture.c_str(), GetRscString("@webview_back", "")};
}
