#pragma once

#include "features/media/tools/vqToolText.h"
#include "features/media/tools/vqToolWindow.h"

#include <cstdint>
#include <string>

// A borderless text tip: grey text and border on white, sized to the text plus 10 pixels with the text
// 5 pixels in, measured again only when the text changes; near the screen's bottom-right corner it goes
// above and left of the cursor; with auto-hide it hides 2 s after the last text change.
class CToolTipWindow : public vqToolWindow {
public:
    static constexpr int kAutoHideMs = 2000;

    CToolTipWindow();
    ~CToolTipWindow() override;

    void SetText(const std::string& text, bool autoHide);
    const std::string& Text() const { return m_text; }
    // The size the text needs, measured on the first paint after a change.
    bool Measured() const { return m_measured; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetFontHeight(int pixels);
    // Told with kLayout (the tip in wParam) whenever the tip took a new size; null for none.
    void SetParent(vqToolWindow* parent) { m_parent = parent; }
    void MoveNearCursor();

    intptr_t WindowProc(int message, intptr_t wParam, intptr_t lParam) override;

private:
    void Measure();

    std::string m_text;
    bool m_measured = false;
    bool m_autoHide = false;
    int m_width = 100, m_height = 10;
    int m_x = 0, m_y = 0;
    unsigned int m_hideTimer = 0;
    uint32_t m_textColour = 0x666666;
    vqToolText m_painter;
    vqToolWindow* m_parent = nullptr;
};
