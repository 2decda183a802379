/*
 * Lays sprite-sheet buttons, labels and a text list side by side and turns raw mouse events into
 * button states and command ids. The Add methods append to m_items, each taking its x from Extent,
 * so the order of calls is the order on screen. The mouse methods find the item through HitTest
 * and change its state, which Cell and CellRow then turn into the part of the sheet to paint.
 * MouseDown, MouseMove and MouseUp share m_pressed, an index that is -1 while no button is held.
 * Commands leave through onCommand, from a release or from a list selection by index.
 */
#include "features/media/tools/vqToolBar.h"

#include <algorithm>

int vqToolBar::CellRow(int state, int rows) {
    if (state == kHover && rows >= 2)
        return 1;
    // Checked shares the pressed row. On a sheet of two rows both fall back to row 0, as there is
    // no third row to cut from.
    if ((state == kPressed || state == kChecked) && rows >= 3)
        return 2;
    return 0;
}

os::ScreenRect vqToolBar::Cell(const Item& item) const {
    // List items carry image -1 and so get an empty rectangle here.
    if (item.image < 0 || item.image >= static_cast<int>(m_images.size()))
        return {};
    const Image& image = m_images[static_cast<size_t>(item.image)];
    if (item.kind == kLabel)
        return {0, 0, image.width, image.height};
    // The cell size comes from the item's rectangle, not from the sheet. A 32x32 button in column
    // 2, hovered on a sheet of three rows, gives left 64, top 32, right 96, bottom 64.
    const int width = item.rect.width(), height = item.rect.height();
    const int top = CellRow(item.state, image.rows) * height;
    return {item.column * width, top, item.column * width + width, top + height};
}

int vqToolBar::AddImage(Image image) {
    m_images.push_back(std::move(image));
    return static_cast<int>(m_images.size()) - 1;
}

bool vqToolBar::AddButton(int id, int column, int imageIndex) {
    // With no image added yet, the default -1 becomes size 0 minus 1, again -1, which the range
    // check below refuses.
    const int index = imageIndex < 0 ? static_cast<int>(m_images.size()) - 1 : imageIndex;
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return false;
    const Image& image = m_images[static_cast<size_t>(index)];
    const int x = Extent().right;
    // A 96x64 sheet of 3 columns and 2 rows gives 32x32 buttons. The max keeps a count of zero
    // from dividing by zero.
    const int width = image.width / std::max(image.columns, 1),
              height = image.height / std::max(image.rows, 1);
    return AddButtonAt({x, 0, x + width, height}, id, column, index);
}

bool vqToolBar::AddButtonAt(const os::ScreenRect& rect, int id, int column, int imageIndex) {
    const int index = imageIndex < 0 ? static_cast<int>(m_images.size()) - 1 : imageIndex;
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return false;
    m_items.push_back({kButton, rect, id, kNormal, column, index, {}});
    return true;
}

bool vqToolBar::AddLabel(int imageIndex) {
    const int index = imageIndex < 0 ? static_cast<int>(m_images.size()) - 1 : imageIndex;
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return false;
    const Image& image = m_images[static_cast<size_t>(index)];
    const int x = Extent().right;
    m_items.push_back({kLabel, {x, 0, x + image.width, image.height}, -1, kNormal, 0, index, {}});
    return true;
}

void vqToolBar::AddComboBox(std::vector<std::string> texts, int width, int height) {
    SetComboItems(std::move(texts));
    const int x = Extent().right;
    m_items.push_back({kComboBox, {x, 0, x + width, height}, kComboId, kNormal, 0, -1, {}});
}

void vqToolBar::SetComboItems(std::vector<std::string> texts) {
    // After this the list has ten entries whatever was passed, so StepCombo walks through the
    // empty filler entries too.
    texts.resize(10);
    m_comboTexts = std::move(texts);
    m_comboSelection = -1;
}

bool vqToolBar::SelectComboText(const std::string& text) {
    // The old selection is dropped first, so an unknown text leaves nothing selected. Unlike
    // SelectComboIndex, this sends no command.
    m_comboSelection = -1;
    for (size_t i = 0; i < m_comboTexts.size(); ++i) {
        if (m_comboTexts[i] == text) {
            m_comboSelection = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

const std::string* vqToolBar::ComboText() const {
    if (m_comboSelection < 0 || m_comboSelection >= static_cast<int>(m_comboTexts.size()))
        return nullptr;
    return &m_comboTexts[static_cast<size_t>(m_comboSelection)];
}

void vqToolBar::SelectComboIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_comboTexts.size()))
        return;
    // The selection is stored before the command goes out, so a handler that asks ComboText gets
    // the new entry. Choosing the selected entry again sends the command again.
    m_comboSelection = index;
    if (onCommand)
        onCommand(kComboId);
}

void vqToolBar::StepCombo() {
    if (m_comboTexts.empty())
        return;
    // With nothing selected, -1 + 1 gives entry 0; from the last of ten, 10 % 10 gives 0 again.
    SelectComboIndex((m_comboSelection + 1) % static_cast<int>(m_comboTexts.size()));
}

os::ScreenRect vqToolBar::Extent() const {
    os::ScreenRect extent;
    for (const Item& item : m_items) {
        // Widths are added up whatever the positions: two 32-wide buttons give 64, and the next
        // item starts at x 64.
        extent.right += item.rect.width();
        extent.bottom += item.rect.height();
    }
    return extent;
}

vqToolBar::Item* vqToolBar::FindItem(int id) {
    for (Item& item : m_items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

vqToolBar::Item* vqToolBar::HitTest(int x, int y) {
    for (Item& item : m_items) {
        // Right and bottom edges are outside, so of two buttons that meet at x 32, that pixel
        // belongs to the right one. Where items overlap, the one added first wins. The pointer is
        // good only until another item is added.
        if (x >= item.rect.left && x < item.rect.right && y >= item.rect.top && y < item.rect.bottom)
            return &item;
    }
    return nullptr;
}

void vqToolBar::SetChecked(int id, bool checked) {
    if (Item* item = FindItem(id))
        item->state = checked ? kChecked : kNormal;
}

void vqToolBar::ResetStates(bool includeChecked) {
    for (Item& item : m_items) {
        if (item.kind == kButton && (includeChecked || item.state != kChecked))
            item.state = kNormal;
    }
}

void vqToolBar::MouseMove(int x, int y) {
    // While a button is held it alone reacts: it looks pressed with the pointer over it and normal
    // elsewhere, and neither hover nor tips change.
    if (m_pressed >= 0) {
        Item& pressed = m_items[static_cast<size_t>(m_pressed)];
        if (pressed.state != kChecked)
            pressed.state = HitTest(x, y) == &pressed ? kPressed : kNormal;
        return;
    }
    Item* item = HitTest(x, y);
    if (item && item->kind == kButton && item->state != kChecked) {
        // Clearing the other buttons first leaves one hovered button at a time; checked ones keep
        // their state.
        ResetStates(false);
        item->state = kHover;
        if (!item->tip.empty()) {
            if (onTip)
                onTip(&item->tip);
            return;
        }
    } else if (!item || item->kind != kButton) {
        ResetStates(false);
    }
    if (onTip)
        onTip(nullptr);
}

void vqToolBar::MouseDown(int x, int y) {
    m_dragged = false;
    m_pressed = -1;
    Item* item = HitTest(x, y);
    if (!item || item->kind != kButton)
        return;
    if (item->state != kChecked)
        item->state = kPressed;
    // An index is kept rather than the pointer, because it still names the same item after m_items
    // grows and moves its storage.
    m_pressed = static_cast<int>(item - m_items.data());
}

void vqToolBar::MouseUp(int x, int y) {
    if (m_pressed < 0)
        return;
    Item& pressed = m_items[static_cast<size_t>(m_pressed)];
    // The press is cleared before the command is sent, since the handler may destroy the bar and
    // nothing may be written to it afterwards.
    m_pressed = -1;
    if (pressed.state != kChecked)
        pressed.state = HitTest(x, y) == &pressed ? kHover : kNormal;
    // The release goes wherever it goes: the press alone chose the command, unless the bar moved.
    if (!m_dragged && onCommand)
        onCommand(pressed.id);
}

void vqToolBar::MouseLeave() {
    // m_pressed stays as it is, so a release that arrives after the pointer has left still ends
    // the press and can send its command.
    ResetStates(false);
    if (onTip)
        onTip(nullptr);
}
