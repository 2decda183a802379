/*
 * Runs a screen copy as a chain of stages, from waiting for the owner window to leave, through
 * selecting on a frozen picture and editing, to a final grab of the live screen. The overlay
 * window delivers paint, mouse and key events, and m_stage decides which handler takes them. Once
 * an area is chosen, the panel holds the rectangle and its shapes, while the tool bar sends
 * commands that are queued rather than run inside the event. An accepted copy ends in Answer,
 * which posts the result for m_requestId, drops the overlay and restores the owner.
 */
#include "features/media/tools/vqCopyFromScreen.h"

#include "features/media/tools/vqScreenCopyPainting.h"

#include "os/gtk/GtkClipboard.h"
#include "os/gtk/GtkLater.h"
#include "os/gtk/GtkQuestionDialog.h"
#include "platform/win/vqGtkHost.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <SDL2/SDL.h>
#include <cairo.h>
#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

using namespace vqScreenCopyGeometry;

const char* const kStartTip = "按住鼠标左键选择截图区域\n鼠标右键或ESC键退出截屏";
// Ticks of 20 ms in which a minimised owner must have left the screen.
constexpr int kOwnerWaitTicks = 50;
// Time left to the windows below to repaint after the overlay has gone and before the picture is
// taken.
constexpr int kFinalCaptureDelayMs = 300;

std::string SizeText(int width, int height) {
    char text[64];
    std::snprintf(text, sizeof(text), "当前区域:(%4d, %4d)", width, height);
    return text;
}

// Compares the last four bytes without regard to case, so "a.JPG" passes while "a.jpeg" does not
// and gets ".jpg" added by SaveAs.
bool EndsWithJpg(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".jpg";
}

// Reads the modifiers of the event being handled, so it is false when called outside an event
// handler.
bool ControlHeld() {
    GdkModifierType state{};
    return gtk_get_current_event_state(&state) && (state & GDK_CONTROL_MASK);
}

std::string DefaultFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof(name), "%Y-%m-%d %H_%M_%S.jpg", &local);
    return name;
}

// Screen pixels (blue, green, red, x) as an opaque cairo picture, whose bytes have the same order.
cairo_surface_t* OpaqueSurface(std::vector<uint8_t>& bgra, int width, int height) {
    // The fourth byte of a screen pixel carries no alpha, but ARGB32 reads it as such; without
    // 0xFF the picture could come out transparent. The caller's buffer is changed in place.
    for (size_t i = 3; i < bgra.size(); i += 4)
        bgra[i] = 0xFF;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the status of a surface object, not through null, and that
    // object still has to be released.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    // Copied row by row because cairo's stride may be larger than width * 4.
    for (int y = 0; y < height; ++y)
        std::copy_n(bgra.data() + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4,
                    pixels + static_cast<size_t>(y) * stride);
    // Cairo has to be told about pixels written behind its back before it draws with or on the
    // surface.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Returns tightly packed rows without stride padding, with blue and red swapped and alpha set to
// opaque. The flush completes pending drawing before the bytes are read.
std::vector<uint8_t> Rgba(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* in = pixels + static_cast<size_t>(y) * stride + x * 4;
            uint8_t* out = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = 0xFF;
        }
    }
    return rgba;
}

// Written beside the name and renamed over it, so that a failed save leaves no cut file.
bool SaveJpeg(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, cairo_image_surface_get_width(surface),
                                                    cairo_image_surface_get_height(surface));
    if (!pixbuf)
        return false;
    const std::string temporary = path + ".part";
    const bool saved = gdk_pixbuf_save(pixbuf, temporary.c_str(), "jpeg", nullptr, "quality", "92", nullptr);
    g_object_unref(pixbuf);
    std::error_code error;
    if (saved)
        std::filesystem::rename(temporary, path, error);
    // A failed encode and a failed rename end alike: the temporary file is removed and an existing
    // file under the final name stays as it was.
    if (!saved || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

vqCopyFromScreen::vqCopyFromScreen(os::FileDialog& dialog) : m_dialog(dialog), m_tipText("SimSun", 14) {}

// An open copy is cancelled first, so its request still gets an empty answer and its owner window
// comes back.
vqCopyFromScreen::~vqCopyFromScreen() {
    if (!m_answered)
        Cancel();
    if (m_screenshot)
        cairo_surface_destroy(m_screenshot);
}

// NaN, infinity and values outside 0.01 to 10000 are stored as 0, the same as when no ratio was
// ever set.
void vqCopyFromScreen::SetSetting(float aspectRatio) {
    m_aspectRatio =
        std::isfinite(aspectRatio) && aspectRatio > 0.01f && aspectRatio < 1e4f ? aspectRatio : 0.0f;
}

bool vqCopyFromScreen::Start(int requestId, void* owner) {
    // A copy still open is ended before m_requestId changes, so its empty answer carries the old
    // id.
    if (!m_answered)
        Cancel();
    std::string why;
    // Fails before any request state is stored, so the caller gets false and no answer is posted.
    if (!vqGtkHost::Ensure() || !m_capture.connect(&why))
        return false;
    m_requestId = requestId;
    m_owner = owner;
    m_answered = false;
    m_stage = Stage::Waiting;
    if (!owner) {
        Freeze();
        // Without an owner the freeze runs at once, and its failure is told by the return value
        // alone. Marking the request answered keeps Cancel and the destructor from posting a
        // second reply.
        if (m_stage != Stage::Selecting) {
            m_answered = true;
            return false;
        }
        return true;
    }
    SDL_MinimizeWindow(static_cast<SDL_Window*>(owner));
    WaitForOwner(kOwnerWaitTicks);
    return true;
}

// Minimising is asynchronous: the frozen picture is taken once the owner has left the screen.
void vqCopyFromScreen::WaitForOwner(int ticksLeft) {
    const Uint32 flags = SDL_GetWindowFlags(static_cast<SDL_Window*>(m_owner));
    // After 50 ticks of 20 ms, about one second, the picture is taken even if the owner never
    // reported being minimised or hidden.
    if (ticksLeft <= 0 || (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
        Freeze();
        // Start has already returned true here, so a failed freeze must be reported as an empty
        // answer.
        if (m_stage != Stage::Selecting)
            Answer({}, 0, 0);
        return;
    }
    // The callback needs its own source id, which is known only after the ticker has been added;
    // the shared integer carries it in. Each ticker removes itself and the next wait starts with
    // one tick less.
    auto source = std::make_shared<unsigned int>(0);
    *source = os::GtkAddTicker(20, m_alive, [this, source, ticksLeft] {
        g_source_remove(*source);
        WaitForOwner(ticksLeft - 1);
    });
}

// Takes the frozen picture and opens the overlay. Success shows only in m_stage becoming
// Selecting; the early returns leave the stage alone, and both callers test for that.
void vqCopyFromScreen::Freeze() {
    m_screen = m_capture.screen();
    if (m_screen.isEmpty())
        return;
    std::vector<uint8_t> pixels(static_cast<size_t>(m_screen.width()) * m_screen.height() * 4);
    // The grab comes before the overlay is shown, otherwise the overlay would be in its own
    // background.
    if (!m_capture.grab(m_screen, pixels.data()))
        return;
    // The picture of an earlier copy stays until here or until destruction, so it is released
    // before being replaced.
    if (m_screenshot)
        cairo_surface_destroy(m_screenshot);
    m_screenshot = OpaqueSurface(pixels, m_screen.width(), m_screen.height());
    if (!m_screenshot)
        return;
    m_windowRects.clear();
    for (const os::X11ScreenCapture::TitledWindow& window : m_capture.titledWindows()) {
        // Windows reaching over the screen edge are cut to the visible part, and those wholly
        // outside are not offered. The order of the list is kept, as OnMotion takes the first
        // match.
        const os::ScreenRect clipped = window.area.intersected(m_screen);
        if (!clipped.isEmpty())
            m_windowRects.push_back(clipped);
    }
    m_overlay = os::GtkToolWindow::show(os::GtkToolWindow::Kind::Overlay, m_screen.left, m_screen.top,
                                        m_screen.width(), m_screen.height(), this);
    if (!m_overlay)
        return;
    m_overlay->grabKeyboard();
    // Seeds the cursor so that the tip has a sensible place before the first motion event.
    os::GtkToolWindow::pointer(&m_cursor.x, &m_cursor.y);
    m_stage = Stage::Selecting;
    // The flag flips on each tick, but a redraw is asked for only while a text box is being typed
    // into.
    os::GtkAddTicker(1000, m_alive, [this] {
        m_blink = !m_blink;
        if (m_panel && m_panel->Typing() && m_overlay)
            m_overlay->redraw();
    });
}

void vqCopyFromScreen::PaintSelecting(cairo_t* cr) {
    if (m_hover >= 0 && !m_dragging) {
        const os::ScreenRect& rect = m_windowRects[static_cast<size_t>(m_hover)];
        vqScreenCopyPainting::Bright(cr, m_screenshot, rect);
        cairo_set_source_rgb(cr, 0, 1, 0);
        cairo_set_line_width(cr, 5);
        // The 5 pixel line is centred on its path, so an inset of 2.5 keeps it inside the window:
        // with left at 100 it covers 100 to 105.
        cairo_rectangle(cr, rect.left + 2.5, rect.top + 2.5, rect.width() - 5, rect.height() - 5);
        cairo_stroke(cr);
    }
    std::string tip = kStartTip;
    vqTextSize size = m_tipText.Measure(tip);
    Point place =
        TipNearCursor(m_cursor, size.width + 10, size.height + 10, m_screen.width(), m_screen.height());
    if (m_dragging) {
        const os::ScreenRect rect = Normalised(m_press, m_current);
        vqScreenCopyPainting::Bright(cr, m_screenshot, rect);
        vqScreenCopyPainting::SelectionFrame(cr, rect);
        // The differences keep their sign: a drag from (300,200) to (100,50) shows -200 and -150,
        // although the frame itself is normalised.
        tip = SizeText(m_current.x - m_press.x, m_current.y - m_press.y);
        size = m_tipText.Measure(tip);
        PickPlace(DragTipAreas(m_press, m_current, m_screen, size.width + 10, size.height + 10),
                  size.width + 10, size.height + 10, &place);
    }
    vqScreenCopyPainting::Tip(cr, m_tipText, place.x, place.y, tip);
}

void vqCopyFromScreen::OnPaint(cairo_t* cr, int, int) {
    if (!m_screenshot)
        return;
    // The whole picture is dimmed first, and the selected part is then painted over it.
    vqScreenCopyPainting::Dimmed(cr, m_screenshot);
    if (m_stage == Stage::Selecting) {
        PaintSelecting(cr);
        return;
    }
    if (!m_panel)
        return;
    m_panel->Paint(cr, m_screenshot, m_blink);
    if (m_drawer)
        m_drawer->Paint(cr);
    const os::ScreenRect& p = m_panel->Rect();
    const std::string tip = SizeText(p.width(), p.height()) + "\n双击可以快速完成截图";
    const vqTextSize size = m_tipText.Measure(tip);
    Point place{p.left + 5, p.top + 5};
    PickPlace(PanelTipAreas(p, m_screen, size.width + 10, size.height + 10), size.width + 10,
              size.height + 10, &place);
    vqScreenCopyPainting::Tip(cr, m_tipText, place.x, place.y, tip);
}

void vqCopyFromScreen::OnButton(os::GtkToolWindow::Press press, int button, int x, int y) {
    ++m_inputCount;
    m_cursor = {x, y};
    if (m_stage == Stage::Editing) {
        EditPress(press, button, x, y);
        return;
    }
    if (m_stage != Stage::Selecting)
        return;
    if (button == 3 && press == os::GtkToolWindow::Press::Down) {
        DropDragOrCancel();
        return;
    }
    if (button != 1)
        return;
    if (press == os::GtkToolWindow::Press::Down) {
        // A press only sets the anchor. It becomes a drag once OnMotion finds the distance large
        // enough, so a plain click can still pick the hovered window.
        m_pressed = true;
        m_press = m_current = {x, y};
    } else if (press == os::GtkToolWindow::Press::Up && m_pressed) {
        m_pressed = false;
        // The end is worked out again from the release point, which may differ from the last
        // motion event.
        if (m_dragging)
            m_current = DragPoint(m_press, {x, y}, m_aspectRatio);
        // A click with neither a drag nor a window under the pointer leaves the selection stage
        // running.
        if (m_dragging || m_hover >= 0)
            FinishSelection();
    } else if (press == os::GtkToolWindow::Press::Double && (m_dragging || m_hover >= 0)) {
        FinishSelection();
    }
}

void vqCopyFromScreen::OnMotion(int x, int y, bool leftHeld) {
    m_cursor = {x, y};
    if (m_stage == Stage::Editing) {
        // A press that began on the tool bar keeps its moves there, so sliding off the bar does
        // not change the panel.
        if (m_drawerPressed && m_drawer) {
            m_drawer->MouseMove(x, y);
        } else {
            m_panel->ExtendShape(x, y);
            if (m_drawer && !leftHeld)
                m_drawer->MouseMove(x, y);
            // Moving or resizing the panel can leave the tool bar in the wrong place, so it is
            // placed again.
            LayoutAround();
        }
        m_overlay->redraw();
        return;
    }
    if (m_stage != Stage::Selecting)
        return;
    if (leftHeld && m_pressed) {
        m_current = DragPoint(m_press, m_cursor, m_aspectRatio);
        // Once set, m_dragging stays on even if the pointer returns to the anchor; only finishing
        // or dropping the drag clears it.
        if (IsDragSelection(m_press, m_current)) {
            m_hover = -1;
            m_dragging = true;
        }
    } else if (!m_dragging) {
        // The search starts afresh on each move, and the first rectangle under the pointer wins
        // where windows overlap. Right and bottom edges do not belong to a rectangle.
        m_hover = -1;
        for (size_t i = 0; i < m_windowRects.size() && m_hover < 0; ++i) {
            const os::ScreenRect& rect = m_windowRects[i];
            if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
                m_hover = static_cast<int>(i);
        }
    }
    m_overlay->redraw();
}

// During a drag the drag goes and the copy stays; otherwise the copy ends.
void vqCopyFromScreen::DropDragOrCancel() {
    if (m_dragging) {
        // Clearing m_pressed too makes the later button release do nothing.
        m_dragging = m_pressed = false;
        m_overlay->redraw();
    } else {
        // Queued because Cancel destroys the overlay, whose event is still being handled at this
        // point.
        os::GtkRunLater(m_alive, [this] { Cancel(); });
    }
}

void vqCopyFromScreen::OnLeave() {
    if (m_drawer)
        m_drawer->MouseLeave();
}

void vqCopyFromScreen::OnKey(unsigned int keyval, const std::string& text) {
    ++m_inputCount;
    if (m_stage == Stage::Selecting && keyval == GDK_KEY_Escape) {
        DropDragOrCancel();
        return;
    }
    if (m_stage != Stage::Editing)
        return;
    if (keyval == GDK_KEY_Escape) {
        // Escape first gives up a shape in progress; only when there is none does it end the copy.
        if (!m_panel->DropShapeInProgress())
            os::GtkRunLater(m_alive, [this] { Cancel(); });
    } else if (keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter) {
        m_panel->Type("\n");
    } else if (keyval == GDK_KEY_BackSpace) {
        m_panel->Backspace();
    } else if (keyval == GDK_KEY_v && ControlHeld()) {
        os::GtkClipboard clipboard;
        if (std::optional<std::string> pasted = clipboard.text())
            m_panel->Type(*pasted);
    } else if (!text.empty()) {
        m_panel->Type(text);
    }
    // The overlay still exists here, since cancelling above was only queued.
    m_overlay->redraw();
}

// Needs a drag or a hovered window: without a drag, m_hover is used as an index, so callers check
// that it is not negative.
void vqCopyFromScreen::FinishSelection() {
    const os::ScreenRect rect =
        m_dragging ? Normalised(m_press, m_current) : m_windowRects[static_cast<size_t>(m_hover)];
    m_dragging = false;
    m_panel = std::make_unique<CDrawerPanel>(rect, m_screen, m_aspectRatio);
    m_drawer = std::make_unique<CDrawerTool>();
    if (m_drawer->Create()) {
        // Commands such as close or done destroy the tool bar or the overlay, so they wait until
        // the bar's own mouse handling has returned.
        m_drawer->onCommand = [this](int id) {
            os::GtkRunLater(m_alive, [this, id] { OnDrawerCommand(id); });
        };
        // Runs directly, because a changed setting does not end the copy.
        m_drawer->onSettings = [this] {
            m_panel->ApplySettings(m_drawer->PenWidth(), m_drawer->FontHeight(), m_drawer->Colour());
        };
    } else {
        // Without its tool bar the copy goes on: the panel can still be adjusted and finished with
        // a double click, and EditPress uses fixed pen settings.
        m_drawer.reset();
    }
    m_stage = Stage::Editing;
    LayoutAround();
    m_overlay->redraw();
}

// The current position goes in as the starting value of place. It has to run after a change of the
// panel or of the tool bar's size, for instance when the settings row opens.
void vqCopyFromScreen::LayoutAround() {
    if (!m_drawer || !m_panel)
        return;
    const os::ScreenRect drawer = m_drawer->Rect();
    Point place{drawer.left, drawer.top};
    PickPlace(DrawerAreas(m_panel->Rect(), m_screen, drawer.width(), drawer.height()), drawer.width(),
              drawer.height(), &place);
    m_drawer->MoveTo(place.x, place.y);
}

void vqCopyFromScreen::EditPress(os::GtkToolWindow::Press press, int button, int x, int y) {
    using Press = os::GtkToolWindow::Press;
    // Quick clicks on the tool bar are single clicks each; elsewhere a double click finishes the copy.
    if (press == Press::Double) {
        if (button == 1 && !(m_drawer && m_drawer->Contains(x, y)))
            os::GtkRunLater(m_alive, [this] { OnDrawerCommand(CDrawerTool::kDone); });
        return;
    }
    if (button == 3 && press == Press::Down) {
        // A right press ends the copy at once, unlike Escape, which first drops a shape in
        // progress.
        os::GtkRunLater(m_alive, [this] { Cancel(); });
        return;
    }
    if (button != 1)
        return;
    if (press == Press::Down) {
        // Remembers who got the press, so that the matching release goes to the same receiver
        // wherever the pointer is by then.
        m_drawerPressed = m_drawer && m_drawer->Contains(x, y);
        // While a text box is being typed into, a press outside the panel is passed to the panel
        // as well.
        if (m_drawerPressed)
            m_drawer->MouseDown(x, y);
        else if (m_panel->Contains(x, y) || m_panel->Typing())
            m_panel->BeginShape(x, y, m_drawer ? m_drawer->PenWidth() : 2,
                                m_drawer ? m_drawer->FontHeight() : 14,
                                m_drawer ? m_drawer->Colour() : vqDrawerColour(0));
    } else if (press == Press::Up) {
        if (m_drawerPressed) {
            m_drawerPressed = false;
            m_drawer->MouseUp(x, y);
        } else {
            m_panel->EndShape(x, y);
            LayoutAround();
        }
    }
    m_overlay->redraw();
}

// A negative tool means none is chosen or there is no tool bar, and drawing is switched off. The
// mode is set again after the commit, so the final state follows the tool whatever happened
// before.
void vqCopyFromScreen::OnToolChosen(int id) {
    const int tool = m_drawer ? m_drawer->CurrentTool() : -1;
    if (tool >= 0) {
        m_panel->SetDrawingMode(true);
        m_panel->SetCurrentTool(id);
    } else {
        m_panel->SetCurrentTool(-1);
    }
    m_panel->CommitShape();
    m_panel->SetDrawingMode(tool >= 0);
}

void vqCopyFromScreen::OnDrawerCommand(int id) {
    // Commands arrive from a queue, so the copy may have moved on: of two quick done commands the
    // second finds the stage at Capturing and is dropped.
    if (m_stage != Stage::Editing)
        return;
    if (id >= 100 && id <= 104)
        OnToolChosen(id);
    else if (id == CDrawerTool::kUndo)
        m_panel->Undo();
    else if (id == CDrawerTool::kSaveAs)
        SaveAs();
    else if (id == CDrawerTool::kClose)
        Cancel();
    else if (id == CDrawerTool::kDone)
        Done();
    // Saving, closing and finishing may have removed the overlay by now.
    if (m_overlay) {
        LayoutAround();
        m_overlay->redraw();
    }
}

void vqCopyFromScreen::Done() {
    // Has to come before the capture, since FinishCapture paints the panel's shapes onto the
    // picture.
    m_panel->CommitShape();
    // An empty path means the pixels go back to the caller instead of into a file.
    CaptureLater({});
}

void vqCopyFromScreen::SaveAs() {
    os::FileDialog::Request request;
    request.kind = os::FileDialog::Kind::SaveFile;
    request.filters = {{"JPG", {"jpg"}}};
    request.suggestedName = DefaultFileName();
    // The dialog must not open under the overlay, which stays above every window.
    m_overlay->setVisible(false);
    const std::optional<std::vector<std::string>> chosen = m_dialog.run(request);
    // Other events may run while the dialog is open, so the copy can have ended before it returns.
    if (m_stage != Stage::Editing || !m_overlay)
        return;
    std::string path = chosen && !chosen->empty() ? chosen->front() : std::string();
    if (!path.empty() && !EndsWithJpg(path)) {
        path += ".jpg";
        // The dialog asked only about the name as typed.
        std::error_code error;
        // Asked only when the ending was added here: typing "cat" may hit an existing "cat.jpg".
        // Refusing counts as choosing no file.
        if (std::filesystem::exists(path, error) &&
            !os::GtkQuestionDialog::ask(
                "", std::filesystem::path(path).filename().string() + " 已存在，要替换它吗？"))
            path.clear();
    }
    // No file was chosen, so editing goes on with the overlay and the keyboard taken back.
    if (path.empty()) {
        m_overlay->setVisible(true);
        m_overlay->grabKeyboard();
        return;
    }
    CaptureLater(path);
}

// The picture is taken from the live screen once the overlay has gone, as the user sees it.
void vqCopyFromScreen::CaptureLater(std::string savePath) {
    // From here on, mouse, key and tool bar commands are ignored, as their handlers check the
    // stage.
    m_stage = Stage::Capturing;
    m_overlay.reset();
    // Waits until the display server has handled the removal, so the delay below starts from a
    // screen without the overlay.
    gdk_display_sync(gdk_display_get_default());
    auto source = std::make_shared<unsigned int>(0);
    *source = os::GtkAddTicker(kFinalCaptureDelayMs, m_alive, [this, source, savePath] {
        g_source_remove(*source);
        FinishCapture(savePath);
    });
}

void vqCopyFromScreen::FinishCapture(const std::string& savePath) {
    // The panel is cut to the screen, because only pixels on it can be grabbed.
    const os::ScreenRect rect = m_panel->Rect().intersected(m_screen);
    std::vector<uint8_t> pixels(static_cast<size_t>(rect.width()) * rect.height() * 4);
    cairo_surface_t* picture = nullptr;
    if (!rect.isEmpty() && m_capture.grab(rect, pixels.data()))
        picture = OpaqueSurface(pixels, rect.width(), rect.height());
    if (!picture) {
        Answer({}, 0, 0);
        return;
    }
    cairo_t* cr = cairo_create(picture);
    // The shapes were visible only on the overlay, so the fresh picture lacks them and they are
    // drawn again.
    m_panel->ReplayShapes(cr);
    cairo_destroy(cr);
    if (savePath.empty()) {
        Answer(Rgba(picture), rect.width(), rect.height());
    } else {
        if (!SaveJpeg(picture, savePath))
            os::GtkQuestionDialog::tell("截图", "无法保存截图：" + savePath);
        // Saving to a file answers empty like a cancel, whether or not the file could be written.
        Answer({}, 0, 0);
    }
    cairo_surface_destroy(picture);
}

void vqCopyFromScreen::Cancel() {
    m_overlay.reset();
    Answer({}, 0, 0);
}

// Posts at most one result per accepted start, as m_answered is set before anything else happens.
// An empty buffer is sent with zero width and height and a null pointer. The panel is kept, while
// the overlay and the tool bar go.
void vqCopyFromScreen::Answer(const std::vector<uint8_t>& rgba, int width, int height) {
    if (m_answered)
        return;
    m_answered = true;
    m_stage = Stage::Ended;
    m_overlay.reset();
    m_drawer.reset();
    GetReturnBufServices().PostReturnBuf(kResultKind, m_requestId, rgba.empty() ? 0 : width,
                                         rgba.empty() ? 0 : height, static_cast<int>(rgba.size()),
                                         rgba.empty() ? nullptr : rgba.data());
    RestoreOwner();
}

void vqCopyFromScreen::RestoreOwner() {
    if (m_owner)
        SDL_RestoreWindow(static_cast<SDL_Window*>(m_owner));
}
