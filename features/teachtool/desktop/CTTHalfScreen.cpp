/*
 * Pushes the visible desktop windows down by half a screen, covers the freed half with a band, and
 * undoes it all later. Both Toggle forms end a running mode first; otherwise the plain one gathers
 * the desktop's windows and the screen size and passes them to the other, which builds the one
 * instance and runs Start. Start records the old place of each window it moves, and the destructor
 * moves them back from that list. So ending the mode, by a toggle, a band click or EndCurrent, is
 * just destroying g_current.
 */
#include "features/teachtool/desktop/CTTHalfScreen.h"

#include "engine/core/CCDirector.h"
#include "os/DesktopWindows.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "os/gtk/GtkSession.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <cairo.h>

#include <utility>

namespace {

// Sole owner of the running mode: null means the mode is off, and resetting it runs the destructor
// that restores the windows.
std::unique_ptr<CTTHalfScreen> g_current;
// Set at the first failure and not cleared here, so the message shows once per run of the program.
bool g_unavailableTold = false;

constexpr const char* kBandText = "Click to exit half screen";

}  // namespace

CTTHalfScreen::CTTHalfScreen(std::unique_ptr<os::DesktopWindows> windows) : m_windows(std::move(windows)) {}

// The body runs before the members are destroyed, so m_windows is still there for the moves.
CTTHalfScreen::~CTTHalfScreen() {
    // A window that has gone meanwhile is skipped; the others still go back.
    for (const CTTHalfScreenWndInfo& moved : m_moved)
        m_windows->move(moved.id, moved.x, moved.y);
}

CTTHalfScreen* CTTHalfScreen::GetCurrent() {
    return g_current.get();
}

void CTTHalfScreen::EndCurrent() {
    g_current.reset();
}

bool CTTHalfScreen::Toggle() {
    if (g_current) {
        EndCurrent();
        return true;
    }
    int width = 0;
    int height = 0;
    // The GTK session has to start before the desktop windows are opened; if it does not, the
    // pointer stays null and counts as unavailable below.
    std::unique_ptr<os::DesktopWindows> windows =
        os::GtkSession::start() ? os::OpenDesktopWindows() : nullptr;
    if (!windows || !os::GtkLayeredWindow::primaryScreenSize(&width, &height)) {
        if (!g_unavailableTold)
            ShowAutoClearMsg(GetMsgString("@ct_halfscreen_none", ""));
        g_unavailableTold = true;
        return false;
    }
    return Toggle(std::move(windows), width, height, MakeBand);
}

bool CTTHalfScreen::Toggle(std::unique_ptr<os::DesktopWindows> windows, int screenWidth, int screenHeight,
                           BandMaker band) {
    if (g_current) {
        EndCurrent();
        return true;
    }
    // Kept even when the start fails: the next toggle ends it.
    g_current.reset(new CTTHalfScreen(std::move(windows)));
    return g_current->Start(screenWidth, screenHeight, band);
}

bool CTTHalfScreen::Start(int screenWidth, int screenHeight, const BandMaker& band) {
    m_band = band ? band(screenWidth, screenHeight / 2) : nullptr;
    if (!m_band)
        return false;
    // The band stays hidden until the windows have been moved, so it does not stand over them or
    // count as shown while they are listed.
    m_band->setShown(false);
    // A click on the band ends the mode once this event is handled.
    m_band->setPointerHandler([](os::GtkLayeredWindow::Pointer phase, int, int) {
        // EndCurrent destroys the band, and with it the handler now running, so the call is put
        // off instead of made here.
        if (phase == os::GtkLayeredWindow::Pointer::Release)
            cocos2d::CCDirector::sharedDirector()->runOnUIThread([] { EndCurrent(); });
    });
    // The same integer half as the band's height, so the two meet: on a 1080-row screen the band
    // covers rows 0 to 539 and a window at y 100 goes to 640.
    m_nOffset = screenHeight / 2;
    for (const os::DesktopWindows::Window& window : m_windows->list()) {
        if (!window.visible)
            continue;
        // Recorded only if the move succeeded, and with the position from before it, as the
        // destructor moves back exactly what is listed.
        if (m_windows->move(window.id, window.x, window.y + m_nOffset))
            m_moved.push_back({window.id, window.x, window.y});
    }
    m_band->setShown(true);
    return true;
}

std::unique_ptr<os::GtkLayeredWindow> CTTHalfScreen::MakeBand(int width, int height) {
    std::unique_ptr<os::GtkLayeredWindow> band = os::GtkLayeredWindow::show(0, 0, width, height);
    if (!band)
        return nullptr;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 64 / 255.0, 64 / 255.0, 64 / 255.0);
    cairo_paint(cr);
    const double font = StdFontSize(25);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, kBandText, &extents);
    // Centred in the band's lowest two font heights.
    cairo_move_to(cr, (width - extents.width) / 2 - extents.x_bearing,
                  height - font - extents.height / 2 - extents.y_bearing);
    cairo_set_source_rgb(cr, 141 / 255.0, 141 / 255.0, 146 / 255.0);
    cairo_show_text(cr, kBandText);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read directly;
    // they belong to the surface, which is therefore destroyed only after the update.
    cairo_surface_flush(picture);
    band->update(cairo_image_surface_get_data(picture), width, height,
                 cairo_image_surface_get_stride(picture));
    cairo_surface_destroy(picture);
    return band;
}
