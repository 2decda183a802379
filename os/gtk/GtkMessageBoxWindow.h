#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;

namespace os {

// A message box drawn by the program: a rounded white window without frame that stays above the
// session's owner window and out of the task bar, with a title line, a wrapped message beside an optional
// icon, an edit field, a progress bar and a row of buttons. Texts are drawn as plain text, never as markup.
// It is dragged by its title. Needs a started GtkSession. UI thread only.
class GtkMessageBoxWindow {
public:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Look {
        int x = 0, y = 0, width = 0, height = 0;  // on the screen
        std::string title, message;
        Rect titleRect, messageRect, iconRect, editFrame, editRect, progressRect, buttonArea;
        bool hasTitle = false, hasMessage = false, hasEdit = false, hasProgress = false;
        std::string iconFile;  // a PNG; empty for none
        std::vector<std::string> buttons;
        // Button i spans [buttonEdges[i], buttonEdges[i + 1]) across the button area.
        std::vector<int> buttonEdges;
        std::string fontFamily, fontAliasFile;
        int titlePixels = 32, messagePixels = 28;
    };
    // Told the index of the button the pointer was released over.
    using Released = std::function<void(int index)>;

    // Shown at once; null without a started GtkSession.
    static std::unique_ptr<GtkMessageBoxWindow> show(const Look& look, Released released);
    ~GtkMessageBoxWindow();
    GtkMessageBoxWindow(const GtkMessageBoxWindow&) = delete;
    GtkMessageBoxWindow& operator=(const GtkMessageBoxWindow&) = delete;

    // -1: no progress drawn.
    void setPercent(int percent);
    void moveBy(int dx, int dy);
    void setVisible(bool visible);
    // The edit field's text, UTF-8, at most 1,024 characters.
    std::string editText() const;
    unsigned long x11Window() const;

    // The height of the text wrapped at that width in that font, in pixels.
    static int measureText(const std::string& text, int width, const std::string& family, int pixels,
                           const std::string& aliasFile);

    struct State;

private:
    explicit GtkMessageBoxWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace os
