/*
 * Runs a bar of picture items in its own window: it lays them out, paints them into one pixel
 * buffer and turns pointer input into drags, clicks and sub-menus. A press records the item and
 * the bar's position, a move may become a drag, and the release offers the click to OnItemClick,
 * firing it to the owner only if that did not use it. Sub-menus report through OnSubMenuEvent,
 * which passes their events up the chain. Create has to succeed before items are added, as it sets
 * the scale and makes the window. One pointer shared by all bars tells which has the focus.
 */
#include "features/teachtool/bars/CTTMenuBar.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "runtime/vqGlobalParams.h"
#include "ui/drawing/pixels/vqPixelOps.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr int kOneRow = 9999;
// Gap between a hint and the edge of the item's picture, as a share of the hint's own size.
constexpr float kHintInset = 0.7f;
constexpr int kSubMenuHideMs = 200;
// The bar that holds the focus, as the last one shown or pressed; not retained.
CTTMenuBar* g_focused = nullptr;

void CopyPicture(vqBarPicture& canvas, const vqBarPicture& picture, int x, int y, int srcX, int srcY,
                 int width, int height) {
    BlendPixels(canvas.pixels.data(), canvas.width, canvas.height, x, y, picture.pixels.data(), picture.width,
                picture.height, srcX, srcY, width, height, 0);
}

vqDesktopBar::Pointer FromWindow(os::GtkLayeredWindow::Pointer phase) {
    switch (phase) {
        case os::GtkLayeredWindow::Pointer::Press:
            return vqDesktopBar::Pointer::Press;
        case os::GtkLayeredWindow::Pointer::Move:
            return vqDesktopBar::Pointer::Move;
        default:
            return vqDesktopBar::Pointer::Release;
    }
}

}  // namespace

CTTMenuBar::CTTMenuBar() = default;

CTTMenuBar* CTTMenuBar::create() {
    auto* bar = new CTTMenuBar();
    bar->autorelease();
    return bar;
}

CTTMenuBar::~CTTMenuBar() {
    // A pending HideLater, the bar list of the current menu, the focus pointer and the window's
    // handlers all hold this bar without retaining it, so each is cut off before the members go.
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->RetireBar(this);
    if (g_focused == this)
        g_focused = nullptr;
    if (m_window) {
        m_window->setScreenPointerHandler(nullptr);
        m_window->setPressElsewhereHandler(nullptr);
    }
    // Release may not be the end of an item that someone else retains, so its handler is cleared
    // first to keep it from calling a destroyed bar.
    for (CTTMenuItem* item : m_items) {
        item->ClearHandler();
        item->release();
    }
}

vqBarRect CTTMenuBar::WorkArea() {
    int x = 0, y = 0, width = 0, height = 0;
    if (os::GtkLayeredWindow::workArea(&x, &y, &width, &height))
        return {x, y, x + width, y + height};
    return {0, 0, 0, 0};
}

bool CTTMenuBar::Create(int itemsPerRow, float scale) {
    m_nItemsPerRow = itemsPerRow < 0 ? kOneRow : itemsPerRow;
    m_fScale = scale;
    // Starts as a hidden 1 by 1 window; the real size comes with the first SetWindowPlace, from
    // Layout or PlaceItems.
    m_window = os::GtkLayeredWindow::show(0, 0, 1, 1);
    if (!m_window)
        return false;
    // Every menu window of the program carries this class; the left toggle's title tells it apart.
    m_window->setWindowClass("_VQWNDMENU_");
    m_window->setTitle("VQTopMenu");
    m_window->setShown(false);
    m_window->setShapeFromAlpha(true);
    m_window->setScreenPointerHandler(
        [this](os::GtkLayeredWindow::Pointer phase, int x, int y) { OnPointer(FromWindow(phase), x, y); });
    m_window->setPressElsewhereHandler([this] { OnPressElsewhere(); });
    m_bHidden = true;
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->RegisterBar(this);
    return true;
}

bool CTTMenuBar::AddItem(int id, const std::string& image, const std::string& selectedImage,
                         const std::string& disabledImage) {
    if (image.empty())
        return false;
    // The item takes m_fScale as it stands now. It joins the bar only after its normal picture was
    // made, so a failed load leaves the item list unchanged.
    CTTMenuItem* item = CTTMenuItem::create(id, image, selectedImage, disabledImage, m_fScale);
    item->SetHandler(this, event_selector(CTTMenuBar::OnItemEvent), nullptr);
    return item->MakeNormalPicture() && AppendItem(item);
}

bool CTTMenuBar::AppendItem(CTTMenuItem* item) {
    if (!item)
        return false;
    // Balanced by the release in the destructor; the list holds one reference per entry.
    item->retain();
    m_items.push_back(item);
    return true;
}

// The item's event number is used directly as the picture state, with the item in p1 and the
// picture being drawn on in p2.
bool CTTMenuBar::OnItemEvent(int event, void* p1, void* p2, void*) {
    DrawItemHint(static_cast<CTTMenuItem*>(p1), static_cast<vqBarPicture*>(p2), event);
    return true;
}

void CTTMenuBar::DrawItemHint(CTTMenuItem* item, vqBarPicture* picture, int state) {
    if (!item || !item->m_pSubMenu || !picture || state < 1 || state > 3 || m_nSide < 1 || m_nSide > 4)
        return;
    vqBarPicture hint;
    if (!hint.Load(m_strHint[state - 1], m_fScale))
        return;
    // The hint picture is drawn for the top left corner and mirrored for the others: sides 3 and 4
    // use the right edge, 2 and 4 the bottom. On side 4, a 15 pixel square hint on a 60 pixel
    // square item is inset by 10 and lands at 35, 35.
    const bool right = m_nSide >= 3;
    const bool bottom = m_nSide == 2 || m_nSide == 4;
    if (bottom)
        hint.FlipRows();
    if (right)
        hint.FlipColumns();
    const int insetX = static_cast<int>(kHintInset * hint.width);
    const int insetY = static_cast<int>(kHintInset * hint.height);
    const int x = right ? picture->width - insetX - hint.width : insetX;
    const int y = bottom ? picture->height - insetY - hint.height : insetY;
    picture->DrawOver(hint, x, y);
}

void CTTMenuBar::SetBackground(const std::string& path) {
    // Dropping the built background makes the next Paint build it from the new path.
    m_background = vqBarPicture();
    m_strBackground = path;
}

bool CTTMenuBar::SetPicture(const std::string& path) {
    m_picture = vqBarPicture();
    return m_picture.Load(path, m_fScale);
}

// Design places are scaled and cut to whole pixels: 165 at scale 1.5 becomes 247. Ids without an
// item are passed over. The window keeps its top left corner and takes the size of m_picture, so
// SetPicture has to come first.
void CTTMenuBar::PlaceItems(const std::vector<FixedPlace>& places) {
    for (const FixedPlace& place : places)
        if (CTTMenuItem* item = FindItem(place.id)) {
            item->m_nX = static_cast<int>(place.x * m_fScale);
            item->m_nY = static_cast<int>(place.y * m_fScale);
        }
    vqBarRect rect = GetRect();
    SetWindowPlace(rect.left, rect.top, m_picture.width, m_picture.height);
}

void CTTMenuBar::UseSubMenuHints() {
    m_strHint[0] = "ui/teachtool/new/subhint1.png";
    m_strHint[1] = "ui/teachtool/new/subhint2.png";
    m_strHint[2].clear();
}

// The picture's cells: the centre tiled over everything, the edges tiled along their sides, the corners.
void CTTMenuBar::BuildBackground(int width, int height) {
    vqBarPicture picture;
    m_background = vqBarPicture();
    // Loaded at 1.0 rather than the bar's scale, so borders and corners keep their pixel size on
    // any bar.
    if (!picture.Load(m_strBackground, 1.0f))
        return;
    // The picture is a grid of three by three equal cells; one of 30 by 30 pixels gives cells of
    // 10 by 10.
    const int cw = picture.width / 3;
    const int ch = picture.height / 3;
    m_background.width = width;
    m_background.height = height;
    m_background.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    if (cw <= 0 || ch <= 0)
        return;
    // The passes have to stay in this order. The centre is tiled over the whole area, the edge
    // strips run the full length including the corners, and the four corners go on last to cover
    // the strip ends.
    for (int y = 0; y < height; y += ch)
        for (int x = 0; x < width; x += cw)
            CopyPicture(m_background, picture, x, y, cw, ch, cw, ch);
    for (int x = 0; x < width; x += cw) {
        CopyPicture(m_background, picture, x, 0, cw, 0, cw, ch);
        CopyPicture(m_background, picture, x, height - ch, cw, 2 * ch, cw, ch);
    }
    for (int y = 0; y < height; y += ch) {
        CopyPicture(m_background, picture, 0, y, 0, ch, cw, ch);
        CopyPicture(m_background, picture, width - cw, y, 2 * cw, ch, cw, ch);
    }
    CopyPicture(m_background, picture, 0, 0, 0, 0, cw, ch);
    CopyPicture(m_background, picture, width - cw, 0, 2 * cw, 0, cw, ch);
    CopyPicture(m_background, picture, 0, height - ch, 0, 2 * ch, cw, ch);
    CopyPicture(m_background, picture, width - cw, height - ch, 2 * cw, 2 * ch, cw, ch);
}

void CTTMenuBar::Paint(vqBarPicture& canvas) {
    // The built background is kept between paints and made again only when the window size has
    // changed.
    if (!m_strBackground.empty() &&
        (m_background.width != canvas.width || m_background.height != canvas.height))
        BuildBackground(canvas.width, canvas.height);
    // This replaces the canvas contents instead of blending, so it has to come before the picture
    // and the items.
    if (m_background.width == canvas.width && m_background.height == canvas.height)
        canvas.pixels = m_background.pixels;
    if (!m_picture.pixels.empty())
        CopyPicture(canvas, m_picture, 0, 0, 0, 0, m_picture.width, m_picture.height);
    // Items lie over the background with their own transparency, so their rounded corners show it.
    for (CTTMenuItem* item : m_items)
        if (const vqBarPicture* picture = item->PictureForState())
            canvas.DrawOver(*picture, item->m_nX, item->m_nY);
}

// The canvas always takes the window's current size and starts fully transparent, so spots that
// nothing covers stay clear. Painting works on straight alpha; the colours are premultiplied only
// for the window, at 4 bytes a pixel.
void CTTMenuBar::Redraw() {
    if (!m_window)
        return;
    vqBarPicture canvas;
    canvas.width = m_window->width();
    canvas.height = m_window->height();
    canvas.pixels.assign(static_cast<size_t>(canvas.width) * canvas.height * 4, 0);
    Paint(canvas);
    std::vector<uint8_t> premultiplied = canvas.Premultiplied();
    m_window->update(premultiplied.data(), canvas.width, canvas.height, canvas.width * 4);
}

void CTTMenuBar::Layout() {
    std::vector<vqBarItemBox> boxes;
    for (CTTMenuItem* item : m_items)
        boxes.push_back({item->m_nWidth, item->m_nHeight, item->m_nState == CTTMenuItem::kHidden});
    // Fills in x and y of each box and returns the size of the whole bar. Hidden items are passed
    // with their flag, and the box order has to match m_items because positions are copied back by
    // index.
    vqBarPoint size = LayoutBarItems(boxes, m_nSpacing, m_nItemsPerRow);
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->m_nX = boxes[i].x;
        m_items[i]->m_nY = boxes[i].y;
    }
    vqBarRect rect = GetRect();
    SetWindowPlace(rect.left, rect.top, size.x, size.y);
}

vqBarRect CTTMenuBar::GetRect() const {
    if (!m_window)
        return {};
    return {m_window->x(), m_window->y(), m_window->x() + m_window->width(),
            m_window->y() + m_window->height()};
}

void CTTMenuBar::SetWindowPlace(int x, int y, int width, int height) {
    if (!m_window)
        return;
    // Resizing comes before Redraw, which reads the canvas size from the window.
    m_window->moveResize(x, y, width, height);
    Redraw();
}

// Keeps the size, so the pixels already shown still fit and no repaint is done.
void CTTMenuBar::MoveTo(int x, int y) {
    if (m_window)
        m_window->moveResize(x, y, m_window->width(), m_window->height());
}

// The rectangle is copied, so the caller's need not outlive the call; null turns the clamp off.
void CTTMenuBar::SetClamp(const vqBarRect* clamp) {
    m_bClamp = clamp != nullptr;
    if (clamp)
        m_clamp = *clamp;
}

// The offset counts from the position at the press, not from the last move. For a bar pressed at x
// 100, offsets of 10 and then 15 lead to 115, not 125, unless the clamp stops it. m_posAtPress
// therefore has to be set before a drag.
void CTTMenuBar::MoveBy(int dx, int dy) {
    vqBarRect rect = GetRect();
    vqBarPoint corner = ClampBarDrag(m_posAtPress, dx, dy, rect.width(), rect.height(),
                                     m_bClamp ? &m_clamp : nullptr, WorkArea());
    MoveTo(corner.x, corner.y);
}

void CTTMenuBar::OnPointer(Pointer phase, int screenX, int screenY) {
    // An owner may let the bar go while it answers a click.
    retain();
    switch (phase) {
        case Pointer::Press:
            PressAt(screenX, screenY);
            break;
        case Pointer::Move:
            DragTo(screenX, screenY);
            break;
        case Pointer::Release:
            ReleaseAt();
            break;
    }
    release();
}

void CTTMenuBar::OnPressElsewhere() {
    if (g_focused != this)
        return;
    // The focus is given up even if the bar stays open, so further presses elsewhere are ignored
    // until it is shown or pressed again.
    g_focused = nullptr;
    if (!StaysOpenOnFocusLoss() && !m_pOpenSubMenu)
        Fire(kCloseRequest, nullptr, this);
}

void CTTMenuBar::PressAt(int screenX, int screenY) {
    g_focused = this;
    vqBarRect rect = GetRect();
    // The linked bar records its own start, so DragTo can give both bars the same offset and they
    // keep their distance.
    if (m_pLinkedBar) {
        vqBarRect linked = m_pLinkedBar->GetRect();
        m_pLinkedBar->m_posAtPress = {linked.left, linked.top};
    }
    m_posAtPress = {rect.left, rect.top};
    m_bDragging = false;
    m_bButtonDown = true;
    m_pressPoint = {screenX, screenY};
    // Items are placed relative to the window, so the screen point is shifted by the bar's corner.
    // A press between items still allows a drag.
    CTTMenuItem* item = ItemAt(screenX - rect.left, screenY - rect.top);
    if (!item)
        return;
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    // The picker hears of a press on any shown item, a disabled one included; only the click
    // itself is denied to disabled items.
    if (CVQEvent* picker = menu ? menu->GetPickerEvent() : nullptr)
        picker->Fire(kPickerPress, nullptr, nullptr);
    if (item->m_nState != CTTMenuItem::kDisabled)
        m_pPressedItem = item;
}

void CTTMenuBar::DragTo(int screenX, int screenY) {
    if (!m_bButtonDown || !m_bDraggable)
        return;
    const int dx = screenX - m_pressPoint.x;
    const int dy = screenY - m_pressPoint.y;
    // The larger of the two distances counts: 5 pixels is still a click, 6 starts a drag. Once
    // set, the flag stays until the release, so moving back near the start does not turn the drag
    // into a click.
    if (std::max(std::abs(dx), std::abs(dy)) > kDragThreshold)
        m_bDragging = true;
    if (!m_bDragging)
        return;
    MoveBy(dx, dy);
    if (m_pLinkedBar)
        m_pLinkedBar->MoveBy(dx, dy);
}

void CTTMenuBar::ReleaseAt() {
    m_bButtonDown = false;
    if (CTTMenuItem* item = m_pPressedItem) {
        // Cleared before any handler runs; from here on only the id is used, so handlers may
        // change the items. The click event goes out before the close request that OnItemReleased
        // may send.
        m_pPressedItem = nullptr;
        const int id = item->m_nId;
        if (!m_bDragging && !OnItemClick(id))
            Fire(kItemClicked, reinterpret_cast<void*>(static_cast<intptr_t>(id)), this);
        OnItemReleased(id);
        Redraw();
    }
    m_bDragging = false;
}

void CTTMenuBar::OnItemReleased(int id) {
    // Looked up again by id, because the click handler may have changed the bar; without the item
    // no close request is sent.
    CTTMenuItem* item = FindItem(id);
    if (item && item->m_bCloseOnClick)
        Fire(kCloseRequest, reinterpret_cast<void*>(static_cast<intptr_t>(id)), this);
}

void CTTMenuBar::OnClassTestRequest() {
    // The parameter exists only while Fire runs, so handlers have to read it during the call, and
    // later commands do not see it.
    SetGlobalParam("from_resource", GlobalParamInt(1));
    Fire(kItemClicked, reinterpret_cast<void*>(static_cast<intptr_t>(kClassTestCommand)), nullptr);
    RemoveGlobalParam("from_resource");
}

void CTTMenuBar::Show() {
    if (m_pOpenSubMenu && m_pOpenSubMenu->CanClose())
        CloseSubMenu();
    if (m_window) {
        // Painted before it is shown, so the window does not appear with old contents.
        Redraw();
        m_window->setShown(true);
    }
    m_bHidden = false;
    g_focused = this;
}

void CTTMenuBar::Hide() {
    if (m_pOpenSubMenu && m_pOpenSubMenu->CanClose())
        CloseSubMenu();
    if (m_window)
        m_window->setShown(false);
    m_bHidden = true;
    if (g_focused == this)
        g_focused = nullptr;
}

void CTTMenuBar::RefreshPictures() {
    // Once freed, the pictures are asked for again through PictureForState during the repaint.
    for (CTTMenuItem* item : m_items)
        item->FreePictures();
    Redraw();
}

void CTTMenuBar::Raise() {
    if (m_window && !m_bHidden)
        m_window->raise();
}

void CTTMenuBar::HideAfter(int milliseconds) {
    if (milliseconds <= 0) {
        Hide();
        return;
    }
    // Runs once: the interval is in seconds, so 200 ms becomes 0.2, and the repeat count is 0.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(CTTMenuBar::HideLater),
                                                                   this, milliseconds / 1000.0f, 0, 0, false);
}

void CTTMenuBar::HideLater(float) {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(CTTMenuBar::HideLater),
                                                                     this);
    Hide();
}

CTTMenuItem* CTTMenuBar::FindItem(int id) const {
    for (CTTMenuItem* item : m_items)
        if (item->m_nId == id)
            return item;
    return nullptr;
}

// Right and bottom edges are exclusive: an item at x 10 with width 30 takes 10 to 39, so
// neighbours that touch do not share a pixel.
CTTMenuItem* CTTMenuBar::ItemAt(int x, int y) const {
    for (CTTMenuItem* item : m_items)
        if (item->m_nState != CTTMenuItem::kHidden && x >= item->m_nX && x < item->m_nX + item->m_nWidth &&
            y >= item->m_nY && y < item->m_nY + item->m_nHeight)
            return item;
    return nullptr;
}

bool CTTMenuBar::SetItemState(int id, int state) {
    CTTMenuItem* item = FindItem(id);
    if (!item)
        return false;
    SetItemStateOf(item, state);
    return true;
}

// An unchanged state returns early and saves a repaint of the whole bar.
void CTTMenuBar::SetItemStateOf(CTTMenuItem* item, int state) {
    if (!item || item->m_nState == state)
        return;
    item->m_nState = state;
    Redraw();
}

void CTTMenuBar::ClearSelection() {
    bool changed = false;
    for (CTTMenuItem* item : m_items)
        if (item->m_nState == CTTMenuItem::kSelected && !item->m_bKeepSelected) {
            item->m_nState = CTTMenuItem::kNormal;
            changed = true;
        }
    // One repaint serves all the items changed in the loop.
    if (changed)
        Redraw();
}

bool CTTMenuBar::KeepOpenOnClick(int id) {
    CTTMenuItem* item = FindItem(id);
    if (!item)
        return false;
    item->m_bCloseOnClick = false;
    return true;
}

void CTTMenuBar::ShowOnlyItems(const std::vector<int>& ids, bool reorder) {
    auto listed = [&ids](const CTTMenuItem* item) {
        return std::find(ids.begin(), ids.end(), item->m_nId) != ids.end();
    };
    // Listed items come first, each once even if its id is repeated, and the rest follow. No item
    // may be dropped here, since the list owns a reference to each.
    if (reorder) {
        std::vector<CTTMenuItem*> ordered;
        for (int id : ids)
            for (CTTMenuItem* item : m_items)
                if (item->m_nId == id && std::find(ordered.begin(), ordered.end(), item) == ordered.end())
                    ordered.push_back(item);
        for (CTTMenuItem* item : m_items)
            if (!listed(item))
                ordered.push_back(item);
        m_items = ordered;
    }
    // This overwrites selected and disabled states as well; a menu that needs them sets them again
    // in its Layout.
    for (CTTMenuItem* item : m_items)
        item->m_nState = listed(item) ? CTTMenuItem::kNormal : CTTMenuItem::kHidden;
    vqBarRect before = GetRect();
    Layout();
    vqBarRect after = GetRect();
    // Half of the growth goes to each side: a bar at left 100 that widens from 200 to 260 moves to
    // 70, and its centre stays at 200.
    MoveTo(before.left - (after.width() - before.width()) / 2,
           before.top - (after.height() - before.height()) / 2);
    Redraw();
}

bool CTTMenuBar::SetSubMenu(int id, CTTMenuBar* subBar) {
    CTTMenuItem* item = FindItem(id);
    if (!item)
        return false;
    // The old sub-menu is closed while the item still refers to it; otherwise m_pOpenSubMenu would
    // keep naming a bar no longer attached to this item.
    if (item->m_pSubMenu && item->m_pSubMenu == m_pOpenSubMenu && m_pOpenSubMenu->CanClose()) {
        m_pOpenSubMenu->Hide();
        m_pOpenSubMenu = nullptr;
    }
    // The hint is drawn into the item's pictures and depends on having a sub-menu, so a change
    // means making them again.
    if (item->m_pSubMenu != subBar)
        item->FreePictures();
    item->SetSubMenu(subBar);
    if (subBar)
        subBar->SetHandler(this, event_selector(CTTMenuBar::OnSubMenuEvent), nullptr);
    return true;
}

void CTTMenuBar::CloseSubMenu() {
    // A sub-menu that refuses to close stays on screen and remains the open one.
    if (m_pOpenSubMenu && m_pOpenSubMenu->CanClose()) {
        m_pOpenSubMenu->Hide();
        m_pOpenSubMenu = nullptr;
    }
}

bool CTTMenuBar::OnItemClick(int id) {
    CTTMenuItem* item = FindItem(id);
    if (!item)
        return false;
    if (!item->m_pSubMenu) {
        CloseSubMenu();
        return false;
    }
    // A second click on the same item closes its sub-menu. The hidden check lets a click reopen
    // one that was hidden without this bar being told.
    if (item->m_pSubMenu == m_pOpenSubMenu && !m_pOpenSubMenu->IsHidden()) {
        CloseSubMenu();
        return true;
    }
    CloseSubMenu();
    // An item with m_bSubMenuWhenSelected returns false while it is normal, so that click goes to
    // the owner as a command; in another state the click opens the sub-menu.
    if (!item->m_bSubMenuWhenSelected || item->m_nState != CTTMenuItem::kNormal)
        return OpenSubMenu(id);
    return false;
}

bool CTTMenuBar::OpenSubMenu(int id) {
    CTTMenuItem* item = FindItem(id);
    if (!item || !item->m_pSubMenu)
        return false;
    CTTMenuBar* sub = item->m_pSubMenu;
    if (sub == m_pOpenSubMenu)
        return true;
    m_pOpenSubMenu = sub;
    // Laid out before it is placed, because SubMenuPlace needs its final width and height.
    sub->Layout();
    vqBarRect subRect = sub->GetRect();
    vqBarRect itemBox{item->m_nX, item->m_nY, item->m_nX + item->m_nWidth, item->m_nY + item->m_nHeight};
    vqBarPoint place;
    if (!SubMenuPlace(GetRect(), itemBox, subRect.width(), subRect.height(), m_nSide, m_nItemsPerRow == 1,
                      WorkArea(), &place))
        return true;
    sub->MoveTo(place.x, place.y);
    sub->Show();
    sub->SetHandler(this, event_selector(CTTMenuBar::OnSubMenuEvent), nullptr);
    Fire(kSubMenuOpened, reinterpret_cast<void*>(static_cast<intptr_t>(id)), this);
    return true;
}

bool CTTMenuBar::OnSubMenuEvent(int event, void* p1, void* p2, void*) {
    // Everything but a close request goes up unchanged, so p2 still names the bar that sent it,
    // however deep the chain.
    if (event != kCloseRequest) {
        Fire(event, p1, p2);
        return true;
    }
    // While the sub-menu has one of its own open, its close request is ignored.
    if (!m_pOpenSubMenu || m_pOpenSubMenu->GetOpenSubMenu())
        return true;
    if (m_pOpenSubMenu->CanClose()) {
        m_pOpenSubMenu->HideAfter(kSubMenuHideMs);
        // Forgotten at once although the window goes 200 ms later, so another sub-menu can open
        // meanwhile. The request then goes on to this bar's owner, which lets a chain of menus
        // close together.
        m_pOpenSubMenu = nullptr;
        Fire(kCloseRequest, nullptr, this);
    }
    return true;
}
