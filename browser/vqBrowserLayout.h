#pragma once

#include "browser/vqBrowserLibrary.h"

#include <string>

class vqJson;

// A web window's options read with their defaults, and where its host window and browser stand.
struct vqBrowserLayout {
    static constexpr int kCaptionHeight = 54;
    static constexpr int kBorder = 1;

    struct Screen {
        int width, height;          // the screen
        int workWidth, workHeight;  // its work area, from the top left
        int parentX, parentY, parentWidth, parentHeight;  // the engine's window client area
    };

    // Reads "fixed", "active", "pop", "width", "height", "x", "y", "title", "h5", "header", "appid",
    // "fullscreen"; out-of-range sizes and places are kept inside the work area.
    static vqBrowserLayout FromOptions(vqJson& options, const Screen& screen);

    bool popup = false;
    bool resizable = false;
    bool fullScreen = false;
    bool active = true;
    bool header = true;
    bool nativeHeader = false;  // the page is no web app ("h5" false)
    bool hasTitle = false;
    std::string title;
    int appId = 0;
    int captionHeight = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0, right = 0, bottom = 0;

    // The loading overlay's pictures, as full paths; the page-loading one only for the app that shows it.
    std::string waitingPicture;
    std::string pageLoadingPicture;

    // The spec handed to the library; points into this layout and url.
    vqBrowserWindowSpec Spec(const std::string& url, unsigned long parentWindow) const;
};
