/*
 * Opens message boxes and promote boxes, keeps them in two maps under the caller's ids, and shares
 * one cover among the message boxes and the floating promote boxes. Showing a box parses its text,
 * makes the window and stores it; a press or a close comes back through a callback that ends in
 * Forget, which erases the entry and lets Tidy release the cover and stop the timer. While the
 * timer runs, FollowMainWindow compares the main window's place with the one stored last and
 * passes the difference on to the windows.
 */
#include "platform/win/vqMessageBoxes.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCObject.h"
#include "engine/core/CCScheduler.h"
#include "engine/sdl/SdlWindow.h"
#include "os/gtk/GtkCoverWindow.h"
#include "os/gtk/GtkSession.h"
#include "platform/win/CVQMessageBox.h"
#include "platform/win/CVQPromoteBox.h"
#include "platform/win/vqBrowserWindowServices.h"
#include "platform/win/vqGtkHost.h"
#include "runtime/CPlatformInterface.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <cstdint>
#include <vector>

namespace {

// Often enough that boxes seem to move with the main window.
constexpr float kFollowInterval = 1.0f / 30.0f;
// A cover without a compositor shows the main view at this share of its brightness.
constexpr int kDarkenPercent = 60;

// The main view as it was last drawn, darkened, kept in memory only.
std::vector<uint8_t> DarkenedView(int* width, int* height) {
    // A view that is no SDL window gives an empty picture and leaves width and height as the
    // caller set them.
    auto* window = dynamic_cast<engine::sdl::SdlWindow*>(cocos2d::CCEGLView::sharedOpenGLView());
    if (!window)
        return {};
    cocos2d::image::Pixels shot = window->screenshot();
    // Whole RGBA pixels are darkened, so a colour value of 200 becomes 200 * 60 / 100 = 120; the i
    // + 3 test stops before an incomplete last pixel.
    for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c)
            shot.rgba[i + c] = static_cast<uint8_t>(shot.rgba[i + c] * kDarkenPercent / 100);
        shot.rgba[i + 3] = 255;
    }
    *width = shot.width;
    *height = shot.height;
    // The pixels are a member of a local object, so without the move the return would copy them.
    return std::move(shot.rgba);
}

}  // namespace

// The scheduler calls selectors on a CCObject, which the owner is not, so this object passes the
// ticks on. It holds a plain reference and must be unscheduled before the owner is gone.
class vqMessageBoxes::Ticker : public cocos2d::CCObject {
public:
    explicit Ticker(vqMessageBoxes& owner) : m_owner(owner) {}
    void Tick(float /*dt*/) { m_owner.FollowMainWindow(); }

private:
    vqMessageBoxes& m_owner;
};

vqMessageBoxes::vqMessageBoxes() : m_pTicker(new Ticker(*this)) {}

vqMessageBoxes::~vqMessageBoxes() {
    // Forgetting the boxes one by one runs Tidy each time, and the last run unschedules the ticker
    // before its owner reference goes stale. Forget erases an id from both maps, so both loops
    // come to an end.
    while (!m_boxes.empty())
        Forget(m_boxes.begin()->first);
    while (!m_promotes.empty())
        Forget(m_promotes.begin()->first);
    // Balances the reference that `new` gave in the constructor.
    m_pTicker->release();
}

namespace {

vqPromoteBoxLayout::Rect RectOf(const os::GtkSession::OwnerPlace& place) {
    return {place.x, place.y, place.width, place.height};
}

// The visible web window's host, else the main window.
bool AttachedParent(os::GtkSession::OwnerPlace* place) {
    // Without a visible page the host is 0 and the main window's place is used; the same happens
    // when the host's place cannot be read.
    vqBrowserWindowServices& windows = GetBrowserWindowServices();
    const int64_t page = windows.GetVisibleWebWindow();
    const unsigned long host = page ? windows.GetWebWindowHost(page) : 0;
    return (host && os::GtkSession::windowPlace(host, place)) || os::GtkSession::ownerPlace(place);
}

}  // namespace

bool vqMessageBoxes::ShowPromote(int id, const std::string& description) {
    vqPromoteBoxDescription parsed;
    if (!vqPromoteBoxDescription::Parse(description, &parsed) || !vqGtkHost::Ensure())
        return false;
    os::GtkSession::OwnerPlace parent;
    const bool floating = parsed.type == vqPromoteBoxDescription::kFloating;
    // A floating box needs the main window's place and the cover; an attached one needs just a
    // parent to stand over and brings no cover. The place is read before the cover is made, so a
    // failed read leaves no new cover behind.
    if (floating ? !os::GtkSession::ownerPlace(&parent) || !EnsureCover() : !AttachedParent(&parent))
        return false;
    std::unique_ptr<CVQPromoteBox> box = CVQPromoteBox::Create(
        id, parsed, RectOf(parent),
        [](int boxId, const std::string& action) {
            // The length leaves out the terminating zero, unlike the result that OnPressed posts.
            GetReturnBufServices().PostReturnBuf(kPromoteActionKind, boxId, 0, 0,
                                                 static_cast<int>(action.size()), action.c_str());
        },
        [this](int boxId) { Forget(boxId); });
    // EnsureCover may have made the cover for this box alone; Tidy drops it again unless another
    // box needs it.
    if (!box) {
        Tidy();
        return false;
    }
    // A promote box already stored under this id is destroyed here. A message box with the same id
    // lives in the other map and stays open until Forget closes both.
    m_promotes[id] = std::move(box);
    // An attached box did not pass through EnsureCover, so the timer that makes it follow its
    // parent may not be running yet.
    EnsureTicker();
    return true;
}

const CVQPromoteBox* vqMessageBoxes::Promote(int id) const {
    auto found = m_promotes.find(id);
    return found == m_promotes.end() ? nullptr : found->second.get();
}

bool vqMessageBoxes::Show(int id, const std::string& description) {
    vqMessageBoxDescription parsed;
    os::GtkSession::OwnerPlace main;
    if (!vqMessageBoxDescription::Parse(description, &parsed))
        return false;
    // The box stands over the main window: a hidden or minimised one comes back first, so that the box and
    // its cover find the window where it is shown.
    GetPlatformInterface().BringMainWindowToFront();
    if (!vqGtkHost::Ensure() || !os::GtkSession::ownerPlace(&main) || !EnsureCover())
        return false;
    std::unique_ptr<CVQMessageBox> box =
        CVQMessageBox::Create(id, parsed, main.x, main.y, main.width, main.height,
                              [this](int boxId, int buttonId, const std::string& editText) {
                                  OnPressed(boxId, buttonId, editText);
                              });
    // Forget also closes a box that was already open under this id, then drops the cover if
    // nothing else needs it.
    if (!box) {
        Forget(id);
        return false;
    }
    m_boxes[id] = std::move(box);
    return true;
}

// The first box brings the cover, over the main window where it is now.
bool vqMessageBoxes::EnsureCover() {
    if (m_pCover)
        return true;
    os::GtkSession::OwnerPlace main;
    if (!os::GtkSession::ownerPlace(&main))
        return false;
    m_pCover = os::GtkCoverWindow::show(main.x, main.y, main.width, main.height);
    if (!m_pCover)
        return false;
    // A cover that cannot be see-through gets a darkened picture of the main view instead.
    if (!m_pCover->translucent()) {
        int width = 0, height = 0;
        std::vector<uint8_t> picture = DarkenedView(&width, &height);
        m_pCover->setPicture(std::move(picture), width, height);
    }
    // FollowMainWindow measures later moves from this place and does not update it while there is
    // no cover, so it has to be set anew with each cover.
    m_nMainX = main.x;
    m_nMainY = main.y;
    m_bMainShown = main.shown;
    EnsureTicker();
    return true;
}

void vqMessageBoxes::EnsureTicker() {
    cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    // Asking first lets every new box or cover call this without scheduling the ticker twice.
    if (!scheduler->isScheduled(schedule_selector(Ticker::Tick), m_pTicker))
        scheduler->scheduleSelector(schedule_selector(Ticker::Tick), m_pTicker, kFollowInterval, false);
}

void vqMessageBoxes::SetPercent(int id, int percent) {
    auto found = m_boxes.find(id);
    if (found != m_boxes.end())
        found->second->SetPercent(percent);
}

void vqMessageBoxes::Close(int id) {
    Forget(id);
}

// The result goes out before the box closes, so its waiter finds the box's id still meaningful.
void vqMessageBoxes::OnPressed(int id, int buttonId, const std::string& editText) {
    // The text is a copy of its own, and the posted length counts its terminating zero.
    const std::string text = CVQMessageBox::ResultText(buttonId, editText);
    GetReturnBufServices().PostReturnBuf(kResultKind, id, 0, 0, static_cast<int>(text.size()) + 1,
                                         text.c_str());
    Forget(id);
}

// Erasing an id that is in neither map does nothing, so this also serves for unknown ids and for a
// box that could not be made.
void vqMessageBoxes::Forget(int id) {
    m_boxes.erase(id);
    m_promotes.erase(id);
    Tidy();
}

void vqMessageBoxes::Tidy() {
    // Message boxes and floating promote boxes need the cover, attached ones need just the timer.
    // With one attached box left, the cover goes and the ticker stays; once that box is gone too,
    // the ticker is unscheduled.
    bool covered = !m_boxes.empty();
    for (const auto& [id, promote] : m_promotes)
        covered = covered || !promote->IsAttached();
    if (!covered)
        m_pCover.reset();
    if (!m_pCover && m_promotes.empty())
        cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(Ticker::Tick), m_pTicker);
}

void vqMessageBoxes::FollowMainWindow() {
    os::GtkSession::OwnerPlace parent;
    // Attached boxes come first because they need no cover. Their parent is looked up on each
    // tick, since another web window may have become the visible one.
    for (auto& [id, promote] : m_promotes) {
        if (promote->IsAttached() && AttachedParent(&parent))
            promote->Follow(RectOf(parent));
    }
    os::GtkSession::OwnerPlace main;
    // If the main window's place cannot be read, the stored place stays, and the next successful
    // tick makes up the whole move.
    if (!m_pCover || !os::GtkSession::ownerPlace(&main))
        return;
    // A main window that went from (100, 50) to (130, 40) gives dx 30 and dy -10. Boxes are
    // shifted by that difference, which keeps their offset to the main window.
    const int dx = main.x - m_nMainX;
    const int dy = main.y - m_nMainY;
    if (dx != 0 || dy != 0) {
        m_pCover->moveTo(main.x, main.y);
        for (auto& [id, box] : m_boxes)
            box->MoveBy(dx, dy);
        for (auto& [id, promote] : m_promotes) {
            if (!promote->IsAttached())
                promote->MoveBy(dx, dy);
        }
        // Without storing the new place, the next tick would shift the boxes by the same
        // difference again.
        m_nMainX = main.x;
        m_nMainY = main.y;
    }
    // Visibility is passed on just when it changes, not on every tick.
    if (main.shown != m_bMainShown) {
        m_bMainShown = main.shown;
        m_pCover->setVisible(main.shown);
        for (auto& [id, box] : m_boxes)
            box->SetVisible(main.shown);
        for (auto& [id, promote] : m_promotes) {
            if (!promote->IsAttached())
                promote->SetVisible(main.shown);
        }
    }
}

unsigned long vqMessageBoxes::CoverWindow() const {
    return m_pCover ? m_pCover->x11Window() : 0;
}

unsigned long vqMessageBoxes::BoxWindow(int id) const {
    auto found = m_boxes.find(id);
    return found == m_boxes.end() ? 0 : found->second->X11Window();
}
