#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace os {
class DesktopWindows;
class GtkLayeredWindow;
}  // namespace os

// One window half-screen mode moved: where it was.
struct CTTHalfScreenWndInfo {
    unsigned long id = 0;
    int x = 0;
    int y = 0;
};

// Half-screen mode: every visible desktop window pushed down by half the screen, the freed upper half
// covered by a band that ends the mode when clicked. At most one in the process; ending it puts every
// moved window back where it was. UI thread.
class CTTHalfScreen {
public:
    using BandMaker = std::function<std::unique_ptr<os::GtkLayeredWindow>(int width, int height)>;

    // On the desktop's own windows and primary screen; the first time they cannot be moved the user is
    // told and the mode does not start.
    static bool Toggle();
    // The same on the windows given, with the band the maker makes (null: the start fails).
    static bool Toggle(std::unique_ptr<os::DesktopWindows> windows, int screenWidth, int screenHeight,
                       BandMaker band);
    static CTTHalfScreen* GetCurrent();
    // Nothing stays pushed down when the menu goes, the user signs out or the program quits.
    static void EndCurrent();
    static std::unique_ptr<os::GtkLayeredWindow> MakeBand(int width, int height);

    ~CTTHalfScreen();
    const std::vector<CTTHalfScreenWndInfo>& GetMoved() const { return m_moved; }
    os::GtkLayeredWindow* GetBand() const { return m_band.get(); }
    int GetOffset() const { return m_nOffset; }

private:
    explicit CTTHalfScreen(std::unique_ptr<os::DesktopWindows> windows);
    bool Start(int screenWidth, int screenHeight, const BandMaker& band);

    std::unique_ptr<os::DesktopWindows> m_windows;
    std::unique_ptr<os::GtkLayeredWindow> m_band;
    int m_nOffset = 0;
    std::vector<CTTHalfScreenWndInfo> m_moved;
};
