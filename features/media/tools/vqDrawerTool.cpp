/*
 * Runs the drawing tool bar as up to two rows: the main row with tools and commands, and below it
 * a settings row for the chosen tool. Mouse events arrive in overlay coordinates, are routed to
 * one row and shifted to its origin; the row then reports a command id. Choices are kept per tool
 * in m_values, from which the pen width, font height and colour are read. The owner hears of them
 * through onCommand and onSettings.
 */
#include "features/media/tools/vqDrawerTool.h"

#include "features/media/tools/vqDrawerShape.h"

#include <cairo.h>

#include <algorithm>

namespace {

constexpr int kColourKind = 1;
constexpr int kSizeKind = 2;
constexpr int kDefaultFontHeight = 14;
// MouseDown counts on exactly ten entries when it wraps round, and the default height has to be
// among them to be preselected.
const std::vector<std::string> kFontHeights = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "40"};

}  // namespace

vqDrawerTool::vqDrawerTool() : m_comboText("SimSun", 12) {}

// The picture and its sheet description go into two lists that must keep the same indices, since
// PaintBar looks pictures up by the item's image number. A failed load therefore adds to neither.
bool vqDrawerTool::AddPicture(Bar* bar, const std::string& path, int columns, int rows, int width,
                              int height) {
    vqToolPicture picture;
    if (!picture.Load(path, width, height))
        return false;
    bar->pictures.push_back(std::move(picture));
    bar->bar->AddImage({path, columns, rows, width, height});
    return true;
}

bool vqDrawerTool::Create() {
    m_background.Load("screen/back.png", 2, 26);
    m_main.bar = std::make_unique<vqToolBar>();
    // Only the main sheet is required. Its cells are 252 / 9 = 28 by 78 / 3 = 26 pixels.
    if (!AddPicture(&m_main, "screen/main.png", 9, 3, 252, 78))
        return false;
    const bool separators = AddPicture(&m_main, "screen/split.png", 1, 1, 5, 26);
    for (int id = 100; id <= 108; ++id) {
        m_main.bar->AddButton(id, id - 100, 0);
        if (separators && (id == 104 || id == 107))
            m_main.bar->AddLabel(1);
    }
    m_main.width = m_main.bar->Extent().right;
    m_main.bar->onCommand = [this](int id) { OnMainCommand(id); };
    return true;
}

int vqDrawerTool::Setting(int kind, int fallback) const {
    // The kind fills the upper half of the key and the tool the lower: kind 2 with tool 104 gives
    // 131176. The mask keeps a tool of -1 from overwriting the kind.
    const auto found = m_values.find(kind << 16 | (m_currentTool & 0xFFFF));
    return found == m_values.end() ? fallback : found->second;
}

void vqDrawerTool::SetSetting(int kind, int value) {
    m_values[kind << 16 | (m_currentTool & 0xFFFF)] = value;
    // Called after the value is stored, because the listener reads it back through the getters.
    if (onSettings)
        onSettings();
}

int vqDrawerTool::PenWidth() const {
    return vqDrawerPenWidth(Setting(kSizeKind, 0));
}

int vqDrawerTool::FontHeight() const {
    // The same kind holds a font height for the text tool but an index from 0 to 2 for the others,
    // so the result is a height only while text is chosen.
    return Setting(kSizeKind, kDefaultFontHeight);
}

uint32_t vqDrawerTool::Colour() const {
    return vqDrawerColour(Setting(kColourKind, 0));
}

void vqDrawerTool::OnMainCommand(int id) {
    if (id >= 100 && id <= 104) {
        vqToolBar::Item* button = m_main.bar->FindItem(id);
        // Clicking the active tool again switches it off and closes the settings row.
        if (button && button->state == vqToolBar::kChecked) {
            button->state = vqToolBar::kNormal;
            m_settings = {};
            m_currentTool = -1;
        } else {
            m_main.bar->ResetStates(true);
            m_main.bar->SetChecked(id, true);
            OpenSubBar(id);
        }
    }
    // Last: the copy may end and take this bar with it.
    if (onCommand)
        onCommand(id);
}

void vqDrawerTool::OpenSubBar(int tool) {
    // Must be set first: the Setting lookups below use it to find the values this tool had before.
    m_currentTool = tool;
    m_settings = {};
    m_settings.bar = std::make_unique<vqToolBar>();
    vqToolBar& bar = *m_settings.bar;
    const auto place = [&bar](int id, int column, int image) {
        const vqToolBar::Image& sheet = bar.Images()[static_cast<size_t>(image)];
        // Each button starts where the row ends so far and takes the size of one cell of its
        // sheet.
        const int x = bar.Extent().right, width = sheet.width / sheet.columns,
                  height = sheet.height / sheet.rows;
        bar.AddButtonAt({x, 0, x + width, height}, id, column, image);
    };
    // Counts the sheets really loaded, so a missing picture does not shift the image numbers of
    // those after it.
    int next = 0;
    if (tool == vqDrawerShape::kText) {
        if (AddPicture(&m_settings, "screen/head.png", 1, 1, 32, 26))
            bar.AddLabel(next++);
        bar.AddComboBox(kFontHeights, 50, 26);
        bar.SelectComboText(std::to_string(FontHeight()));
    } else if (AddPicture(&m_settings, "screen/size.png", 3, 3, 84, 78)) {
        for (int i = 0; i < 3; ++i)
            place(300 + i, i, next);
        bar.SetChecked(300 + Setting(kSizeKind, 0), true);
        ++next;
    }
    if (AddPicture(&m_settings, "screen/split.png", 1, 1, 5, 26))
        bar.AddLabel(next++);
    if (AddPicture(&m_settings, "screen/color.png", 6, 3, 138, 78)) {
        for (int i = 0; i < 6; ++i)
            place(200 + i, i, next);
        bar.SetChecked(200 + Setting(kColourKind, 0), true);
    }
    m_settings.width = bar.Extent().right;
    bar.onCommand = [this](int id) { OnSettingsCommand(id); };
}

void vqDrawerTool::OnSettingsCommand(int id) {
    vqToolBar& bar = *m_settings.bar;
    // Makes the ids of a group exclusive: the clicked one is checked and the others are cleared.
    const auto checkOnly = [&bar, id](int first, int count) {
        for (int other = first; other < first + count; ++other)
            bar.SetChecked(other, other == id);
    };
    if (id >= 200 && id <= 205) {
        checkOnly(200, 6);
        SetSetting(kColourKind, id - 200);
    } else if (id >= 300 && id <= 302) {
        checkOnly(300, 3);
        SetSetting(kSizeKind, id - 300);
    } else if (id == vqToolBar::kComboId) {
        if (const std::string* text = bar.ComboText())
            SetSetting(kSizeKind, std::atoi(text->c_str()));
    }
}

void vqDrawerTool::MoveTo(int x, int y) {
    m_x = x;
    m_y = y;
}

os::ScreenRect vqDrawerTool::Rect() const {
    const int height = kMainHeight + (m_settings.bar ? kMainHeight : 0);
    // As wide as the wider row, and twice as high while a settings row is open.
    return {m_x, m_y, m_x + std::max(m_main.width, m_settings.width), m_y + height};
}

bool vqDrawerTool::Contains(int x, int y) const {
    const os::ScreenRect rect = Rect();
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

void vqDrawerTool::PaintBar(cairo_t* cr, const Bar& bar, int x, int y) {
    m_background.Stretch(cr, {x, y, x + bar.width, y + kMainHeight});
    for (const vqToolBar::Item& item : bar.bar->Items()) {
        if (item.kind == vqToolBar::kComboBox) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            // The half pixel offsets let the 1 pixel outline fill whole pixels instead of blurring
            // over two.
            cairo_rectangle(cr, x + item.rect.left + 2.5, y + 3.5, item.rect.width() - 5, kMainHeight - 7);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            if (const std::string* text = bar.bar->ComboText())
                m_comboText.Draw(cr, x + item.rect.left + 8, y + 5, *text + " \u25BE", 0x333333);
            continue;
        }
        if (item.image >= 0 && item.image < static_cast<int>(bar.pictures.size()))
            bar.pictures[static_cast<size_t>(item.image)].DrawCell(cr, bar.bar->Cell(item),
                                                                   x + item.rect.left, y + item.rect.top);
    }
}

void vqDrawerTool::Paint(cairo_t* cr) {
    if (!m_main.bar)
        return;
    PaintBar(cr, m_main, m_x, m_y);
    if (m_settings.bar)
        PaintBar(cr, m_settings, m_x, m_y + kMainHeight);
}

vqDrawerTool::Bar* vqDrawerTool::BarAt(int x, int y, int* top) {
    if (!m_main.bar || !Contains(x, y))
        return nullptr;
    *top = m_y;
    if (y < m_y + kMainHeight)
        return &m_main;
    *top = m_y + kMainHeight;
    return m_settings.bar ? &m_settings : nullptr;
}

void vqDrawerTool::MouseMove(int x, int y) {
    int top = 0;
    // While a button is held, moves stay with the row that was pressed, even outside the bar.
    Bar* bar = m_pressedBar ? m_pressedBar : BarAt(x, y, &top);
    // Worked out again because BarAt is not asked when a pressed row is taken.
    top = bar == &m_settings ? m_y + kMainHeight : m_y;
    if (bar != &m_main && m_main.bar)
        m_main.bar->MouseLeave();
    if (bar != &m_settings && m_settings.bar)
        m_settings.bar->MouseLeave();
    if (bar)
        bar->bar->MouseMove(x - m_x, y - top);
}

void vqDrawerTool::MouseDown(int x, int y) {
    int top = 0;
    m_pressedBar = BarAt(x, y, &top);
    if (!m_pressedBar)
        return;
    vqToolBar::Item* item = m_pressedBar->bar->HitTest(x - m_x, y - top);
    // The font-size list steps to the next height on each click.
    if (item && item->kind == vqToolBar::kComboBox) {
        const std::string* text = m_pressedBar->bar->ComboText();
        const auto at =
            text ? std::find(kFontHeights.begin(), kFontHeights.end(), *text) : kFontHeights.end();
        // "14" steps to "16", and "40" at index 9 wraps to "8"; a text not in the list also starts
        // at "8".
        const long index = at == kFontHeights.end() ? 0 : (at - kFontHeights.begin() + 1) % 10;
        // The click is finished here, so the coming release must find no pressed row.
        m_pressedBar = nullptr;
        m_settings.bar->SelectComboIndex(static_cast<int>(index));
        return;
    }
    m_pressedBar->bar->MouseDown(x - m_x, y - top);
}

void vqDrawerTool::MouseUp(int x, int y) {
    Bar* bar = m_pressedBar;
    // Cleared before the release is passed on, because the command it triggers may close the
    // settings row.
    m_pressedBar = nullptr;
    if (!bar)
        return;
    const int top = bar == &m_settings ? m_y + kMainHeight : m_y;
    // A settings command may replace the settings bar; a main command may end the copy.
    bar->bar->MouseUp(x - m_x, y - top);
}

void vqDrawerTool::MouseLeave() {
    if (m_main.bar)
        m_main.bar->MouseLeave();
    if (m_settings.bar)
        m_settings.bar->MouseLeave();
}
