#pragma once

#include <memory>
#include <string>

typedef struct _cairo cairo_t;

namespace os {

// A frameless tool window beside the program's main window, drawn by its listener with cairo and
// reporting the mouse and the keyboard in window coordinates. Out of the taskbar and kept above; an
// overlay is an override-redirect popup above everything, which no window manager minimises with the
// owner. A layered tool window keeps the alpha its listener paints (shown opaque without a compositor).
// Needs a started GtkSession. UI thread only.
class GtkToolWindow {
public:
    enum class Kind { Tool, Overlay, Layered };
    enum class Press { Down, Up, Double };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnPaint(cairo_t* cr, int width, int height) = 0;
        // button: 1 left, 3 right.
        virtual void OnButton(Press press, int button, int x, int y) = 0;
        virtual void OnMotion(int x, int y, bool leftHeld) = 0;
        virtual void OnLeave() {}
        // keyval: GDK's; text: what the input method made of it (UTF-8), empty for none.
        virtual void OnKey(unsigned int keyval, const std::string& text) = 0;
    };

    // Null without a started GtkSession or for an empty size. The listener outlives the window.
    static std::unique_ptr<GtkToolWindow> show(Kind kind, int x, int y, int width, int height,
                                               Listener* listener);
    ~GtkToolWindow();
    GtkToolWindow(const GtkToolWindow&) = delete;
    GtkToolWindow& operator=(const GtkToolWindow&) = delete;

    // Its events go to listener from now on; none while it is null.
    void setListener(Listener* listener);
    bool visible() const;
    void moveResize(int x, int y, int width, int height);
    void redraw();
    void setVisible(bool visible);
    // Takes the keyboard, so that Esc arrives although the window was never focused; false when the
    // server refused.
    bool grabKeyboard();
    // The text and the pointer's place on the screen (the first stage's hover follows the pointer).
    static bool pointer(int* x, int* y);
    unsigned long x11Window() const;
    // Lasts as long as the window: callbacks posted for it hold it weakly.
    std::weak_ptr<const void> alive() const;

    struct State;

private:
    explicit GtkToolWindow(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

}  // namespace os
