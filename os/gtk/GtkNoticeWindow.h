#pragma once

#include <memory>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace os {

struct GtkNoticeText;

// A short text on a small black window centred on the primary screen, above every other window and
// whatever state the program's own window is in: an unmanaged popup with no task bar entry that never
// takes the focus and lets every click through to the windows below. Needs a started GtkSession.
// UI thread only.
class GtkNoticeWindow {
public:
    struct Look {
        std::string text;  // UTF-8
        std::string fontFamily;
        double fontPixels = 0;
        unsigned char red = 0, green = 0, blue = 0;
        // A fontconfig file whose aliases map the family to an installed font; empty for none.
        std::string fontAliasFile;
    };

    // Shown at once; null for an empty text or without a started GtkSession.
    static std::unique_ptr<GtkNoticeWindow> show(const Look& look);
    ~GtkNoticeWindow();
    GtkNoticeWindow(const GtkNoticeWindow&) = delete;
    GtkNoticeWindow& operator=(const GtkNoticeWindow&) = delete;

    // 0 (gone) to 1 (opaque).
    void setOpacity(double opacity);
    // The X11 window id.
    unsigned long x11Window() const;

private:
    GtkNoticeWindow(GtkWidget* window, std::unique_ptr<GtkNoticeText> text);

    GtkWidget* m_window;
    std::unique_ptr<GtkNoticeText> m_text;
};

}  // namespace os
