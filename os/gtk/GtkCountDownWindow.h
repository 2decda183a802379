#pragma once

#include <functional>
#include <memory>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace os {

struct GtkCountDownFace;

// A black undecorated window over the desktop showing one line of white digits centred in it, out of the
// task bar. Escape, or a click on its close button when it has one, calls the close callback; the window
// stays until its owner destroys it. Needs a started GtkSession. UI thread only.
class GtkCountDownWindow {
public:
    struct Look {
        int x = 0, y = 0, width = 0, height = 0;
        bool keepAbove = false;
        // 0 (gone) to 1 (opaque); shows only with a compositor.
        double opacity = 1;
        std::string fontFamily;
        double fontPixels = 0;
        // A fontconfig file whose aliases map the family to an installed font; empty for none.
        std::string fontAliasFile;
        // The close button, from the window's top left; none when its size is 0.
        int closeX = 0, closeY = 0, closeSize = 0;
    };

    // The primary screen's size; false without a started GtkSession.
    static bool primaryScreenSize(int* width, int* height);
    // Null for an empty rectangle or without a started GtkSession.
    static std::unique_ptr<GtkCountDownWindow> show(const Look& look, std::function<void()> onClose);
    ~GtkCountDownWindow();
    GtkCountDownWindow(const GtkCountDownWindow&) = delete;
    GtkCountDownWindow& operator=(const GtkCountDownWindow&) = delete;

    // Redraws only when the text changes.
    void setText(const std::string& text);
    unsigned long x11Window() const;

private:
    GtkCountDownWindow(GtkWidget* window, std::unique_ptr<GtkCountDownFace> face);

    GtkWidget* m_window;
    std::unique_ptr<GtkCountDownFace> m_face;
};

}  // namespace os
