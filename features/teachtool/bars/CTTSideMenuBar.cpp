/*
 * Joins two bars into one that opens from an edge: this object is the toggle with its two arrows,
 * and m_pInner holds the real items. Create makes both, Dock puts them in the closed state, and
 * clicks on the toggle then switch between Open and Close. Places and drag limits come from
 * vqSideBarGeometry, while m_bOpen tells Show whether the inner bar appears too.
 */
#include "features/teachtool/bars/CTTSideMenuBar.h"

#include "features/teachtool/bars/CTTMenuItem.h"

namespace {

constexpr int kOneRow = 9999;

}  // namespace

using namespace vqSideBarGeometry;

CTTSideMenuBar* CTTSideMenuBar::create() {
    auto* bar = new CTTSideMenuBar();
    bar->autorelease();
    return bar;
}

CTTSideMenuBar::~CTTSideMenuBar() {
    // Someone else may still retain the inner bar, so its handler is cleared first; otherwise it
    // could call into this object after its end.
    if (m_pInner) {
        m_pInner->ClearHandler();
        m_pInner->release();
    }
}

bool CTTSideMenuBar::Create(float scale, int side, const std::string& openImage,
                            const std::string& closeImage) {
    if (!IsSide(side))
        return false;
    m_nEdge = side;
    m_strOpenImage = openImage;
    m_strCloseImage = closeImage;
    if (m_pInner)
        m_pInner->release();
    m_pInner = CTTMenuBar::create();
    m_pInner->retain();
    m_pInner->SetHandler(this, event_selector(CTTSideMenuBar::OnInnerEvent), nullptr);
    const bool row = side == 3 || side == 4;
    if (!m_pInner->Create(row ? kOneRow : 1, scale) || !CTTMenuBar::Create(1, scale))
        return false;
    // Linked in both directions, because either bar can be dragged and the other has to follow.
    m_pInner->SetLinkedBar(this);
    SetLinkedBar(m_pInner);
    AddItem(kCloseItem, closeImage, "", "");
    AddItem(kOpenItem, openImage, "", "");
    m_bOpen = false;
    SetItemState(kCloseItem, CTTMenuItem::kHidden);
    return true;
}

bool CTTSideMenuBar::AddInnerItem(int id, const std::string& image, const std::string& selectedImage,
                                  const std::string& disabledImage) {
    return m_pInner && m_pInner->AddItem(id, image, selectedImage, disabledImage);
}

bool CTTSideMenuBar::OnInnerEvent(int event, void* p1, void* p2, void*) {
    // The range test needs the numbers from kItemClicked to kSubMenuOpened to stay consecutive.
    // Other inner events end here.
    if (event >= kItemClicked && event <= kSubMenuOpened)
        Fire(event, p1, p2);
    return true;
}

void CTTSideMenuBar::Layout() {
    if (m_pInner) {
        m_pInner->Layout();
        m_pInner->SetDraggable(true);
    }
    CTTMenuBar::Layout();
    SetDraggable(true);
}

void CTTSideMenuBar::SetDragLimits() {
    if (!m_pInner)
        return;
    vqBarRect toggle = GetRect();
    vqBarRect inner = m_pInner->GetRect();
    vqBarRect limits = ToggleDragLimits(m_nEdge, WorkArea(), {toggle.left, toggle.top}, toggle.width(),
                                        toggle.height(), inner.width(), inner.height());
    SetClamp(&limits);
}

void CTTSideMenuBar::Show() {
    Layout();
    // The limits depend on the sizes and the toggle's present place, so they are worked out after
    // Layout and after any move.
    SetDragLimits();
    CloseSubMenu();
    CTTMenuBar::Show();
    if (!m_pInner)
        return;
    if (m_bOpen)
        m_pInner->Show();
    else
        m_pInner->Hide();
}

void CTTSideMenuBar::Hide() {
    CloseSubMenu();
    CTTMenuBar::Hide();
    if (m_pInner)
        m_pInner->Hide();
}

// The id is not needed: one arrow shows at a time, and either one means a switch to the other
// state.
bool CTTSideMenuBar::OnItemClick(int) {
    if (m_bOpen)
        Close();
    else
        Open();
    return true;
}

void CTTSideMenuBar::ShowOnlyToggle(int id) {
    SetItemState(kOpenItem, id == kOpenItem ? CTTMenuItem::kNormal : CTTMenuItem::kHidden);
    SetItemState(kCloseItem, id == kCloseItem ? CTTMenuItem::kNormal : CTTMenuItem::kHidden);
}

void CTTSideMenuBar::Dock() {
    // Comes first because the docked place is computed from the toggle's size.
    Layout();
    vqBarRect work = WorkArea();
    vqBarRect toggle = GetRect();
    vqBarPoint docked = DockedToggle(m_nEdge, work, toggle.width(), toggle.height());
    MoveTo(docked.x, docked.y);
    m_bOpen = false;
    ShowOnlyToggle(kOpenItem);
    if (!m_pInner)
        return;
    vqBarRect inner = m_pInner->GetRect();
    // The inner bar's limits are set here and nowhere else in this class; SetDragLimits sees to
    // the toggle alone.
    vqBarRect limits = InnerDragLimits(m_nEdge, work, inner.width(), inner.height());
    m_pInner->SetClamp(&limits);
    m_pInner->Hide();
}

void CTTSideMenuBar::Open() {
    if (!m_pInner)
        return;
    // The places are computed from the closed toggle's position, so a second Open must not move
    // the bars again. It still shows them and fires kOpened.
    if (!m_bOpen) {
        vqBarRect toggle = GetRect();
        vqBarRect inner = m_pInner->GetRect();
        vqBarPoint innerPlace;
        vqBarPoint togglePlace;
        OpenPlaces(m_nEdge, WorkArea(), {toggle.left, toggle.top}, toggle.width(), toggle.height(),
                   inner.width(), inner.height(), &innerPlace, &togglePlace);
        m_pInner->MoveTo(innerPlace.x, innerPlace.y);
        MoveTo(togglePlace.x, togglePlace.y);
    }
    // Set before Show, which reads it to decide on the inner bar.
    m_bOpen = true;
    ShowOnlyToggle(kCloseItem);
    Show();
    Fire(kOpened, nullptr, this);
}

void CTTSideMenuBar::Close() {
    if (m_pInner)
        m_pInner->CloseSubMenu();
    vqBarRect toggle = GetRect();
    // Only an open toggle has to move back to the edge; closing a closed bar leaves it where it is
    // but still fires kClosed.
    if (m_bOpen) {
        vqBarPoint closed =
            ClosedToggle(m_nEdge, WorkArea(), {toggle.left, toggle.top}, toggle.width(), toggle.height());
        MoveTo(closed.x, closed.y);
    }
    m_bOpen = false;
    ShowOnlyToggle(kOpenItem);
    Show();
    Fire(kClosed, nullptr, this);
}
