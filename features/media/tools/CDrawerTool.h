#pragma once

#include "features/media/tools/vqPictureBar.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The screen copy's drawing tool bar: the main bar with the five drawing tools and undo, save as, close
// and done, and under it the settings bar of the chosen tool (pen sizes or font heights, and colours).
// It lives as a region of the copy's overlay window, which feeds it the mouse and has it paint itself.
class CDrawerTool {
public:
    enum Command { kUndo = 105, kSaveAs = 106, kClose = 107, kDone = 108 };
    static constexpr int kMainHeight = 26;

    CDrawerTool();
    // False when the main bar's pictures cannot be loaded.
    bool Create();

    // The tool whose settings bar is open, -1 for none.
    int CurrentTool() const { return m_currentTool; }
    int PenWidth() const;
    int FontHeight() const;
    uint32_t Colour() const;

    // Overlay coordinates.
    void MoveTo(int x, int y);
    os::ScreenRect Rect() const;
    bool Contains(int x, int y) const;
    void Paint(cairo_t* cr);
    void MouseMove(int x, int y);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    void MouseLeave();

    // Every main-bar command after the bar has handled it (tool ids 100-104 and 105-108).
    std::function<void(int id)> onCommand;
    // A setting of the current tool changed.
    std::function<void()> onSettings;

private:
    using Bar = std::unique_ptr<vqPictureBar>;
    void OpenSubBar(int tool);
    void OnMainCommand(int id);
    void OnSettingsCommand(int id);
    int GetIntSetting(int kind, int fallback) const;
    void SetIntSetting(int kind, int value);
    static int Width(const Bar& bar);
    Bar* BarAt(int x, int y, int* top);

    Bar m_main;
    Bar m_settings;
    vqToolPicture m_background;
    std::map<int, int> m_values;  // (kind << 16 | tool) to colour index, size index or font height
    int m_currentTool = -1;
    int m_x = 0, m_y = 0;
    Bar* m_pressedBar = nullptr;
};
