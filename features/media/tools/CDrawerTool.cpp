/*
 * Turns mouse input on two stacked 26-pixel bars into tool choices and per-tool settings for the
 * owner. Create builds the main bar and has to succeed before anything can be painted or hit. A
 * tool command then builds the settings bar for that tool, or drops it when the tool was already
 * checked. Settings sit in one map keyed by kind and tool, so they outlast the bar that edits
 * them, and the getters read them for the current tool. Both bars call back through a captured
 * this, so the object must stay at its address after Create.
 */
#include "features/media/tools/CDrawerTool.h"

#include "features/media/tools/DrawerShape.h"

#include <algorithm>

namespace {

constexpr int kColourKind = 1;
constexpr int kSizeKind = 2;
constexpr int kDefaultFontHeight = 14;
const std::vector<std::string> kFontHeights = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "40"};

}  // namespace

CDrawerTool::CDrawerTool() = default;

int CDrawerTool::Width(const Bar& bar) {
    return bar ? bar->bar.Extent().right : 0;
}

bool CDrawerTool::Create() {
    m_background.Load("screen/back.png", 2, 26);
    m_main = std::make_unique<vqPictureBar>();
    if (m_main->AddPicture("screen/main.png", 9, 3, 252, 78) < 0)
        return false;
    // A missing separator picture does not fail Create, it only leaves out the two labels. When
    // loaded it follows the main sheet (image 0), hence the index 1 given to AddLabel.
    const bool separators = m_main->AddPicture("screen/split.png", 1, 1, 5, 26) >= 0;
    for (int id = 100; id <= 108; ++id) {
        m_main->bar.AddButton(id, id - 100, 0);
        if (separators && (id == 104 || id == 107))
            m_main->bar.AddLabel(1);
    }
    m_main->bar.onCommand = [this](int id) { OnMainCommand(id); };
    return true;
}

int CDrawerTool::GetIntSetting(int kind, int fallback) const {
    // The mask keeps -1 (no tool) from overwriting the kind bits: it becomes 0xFFFF. The size of
    // tool 101 has the key 2 << 16 | 101 = 131173.
    const auto found = m_values.find(kind << 16 | (m_currentTool & 0xFFFF));
    return found == m_values.end() ? fallback : found->second;
}

void CDrawerTool::SetIntSetting(int kind, int value) {
    m_values[kind << 16 | (m_currentTool & 0xFFFF)] = value;
    if (onSettings)
        onSettings();
}

int CDrawerTool::PenWidth() const {
    return vqDrawerPenWidth(GetIntSetting(kSizeKind, 0));
}

int CDrawerTool::FontHeight() const {
    return GetIntSetting(kSizeKind, kDefaultFontHeight);
}

uint32_t CDrawerTool::Colour() const {
    return vqDrawerColour(GetIntSetting(kColourKind, 0));
}

void CDrawerTool::OnMainCommand(int id) {
    if (id >= 100 && id <= 104) {
        vqToolBar::Item* button = m_main->bar.FindItem(id);
        if (button && button->state == vqToolBar::kChecked) {
            button->state = vqToolBar::kNormal;
            m_settings.reset();
            m_currentTool = -1;
        } else {
            m_main->bar.ResetStates(true);
            m_main->bar.SetChecked(id, true);
            OpenSubBar(id);
        }
    }
    // Last: the copy may end and take this bar with it.
    if (onCommand)
        onCommand(id);
}

void CDrawerTool::OpenSubBar(int tool) {
    // Set before the bar is filled, because FontHeight and GetIntSetting below look values up
    // under the current tool.
    m_currentTool = tool;
    m_settings = std::make_unique<vqPictureBar>();
    vqToolBar& bar = m_settings->bar;
    const auto place = [&bar](int id, int column, int image) {
        const vqToolBar::Image& sheet = bar.Images()[static_cast<size_t>(image)];
        // A button starts where the bar ends so far and is one cell of its sheet in size: 84 x 78
        // in 3 columns and 3 rows gives 28 x 26.
        const int x = bar.Extent().right, width = sheet.width / sheet.columns,
                  height = sheet.height / sheet.rows;
        bar.AddButtonAt({x, 0, x + width, height}, id, column, image);
    };
    // Counts the pictures loaded so far, which is the image index of the next one. With all three
    // loaded the colours use image 2; without the separator they use image 1.
    int next = 0;
    if (tool == DrawerShape::kText) {
        if (m_settings->AddPicture("screen/head.png", 1, 1, 32, 26) >= 0)
            bar.AddLabel(next++);
        bar.AddComboBox(kFontHeights, 50, 26);
        bar.SelectComboText(std::to_string(FontHeight()));
    } else if (m_settings->AddPicture("screen/size.png", 3, 3, 84, 78) >= 0) {
        for (int i = 0; i < 3; ++i)
            place(300 + i, i, next);
        bar.SetChecked(300 + GetIntSetting(kSizeKind, 0), true);
        ++next;
    }
    if (m_settings->AddPicture("screen/split.png", 1, 1, 5, 26) >= 0)
        bar.AddLabel(next++);
    if (m_settings->AddPicture("screen/color.png", 6, 3, 138, 78) >= 0) {
        for (int i = 0; i < 6; ++i)
            place(200 + i, i, next);
        bar.SetChecked(200 + GetIntSetting(kColourKind, 0), true);
    }
    bar.onCommand = [this](int id) { OnSettingsCommand(id); };
}

void CDrawerTool::OnSettingsCommand(int id) {
    vqToolBar& bar = m_settings->bar;
    const auto checkOnly = [&bar, id](int first, int count) {
        for (int other = first; other < first + count; ++other)
            bar.SetChecked(other, other == id);
    };
    // The offset from the first id is the stored index, so 203 stores colour 3.
    if (id >= 200 && id <= 205) {
        checkOnly(200, 6);
        SetIntSetting(kColourKind, id - 200);
    } else if (id >= 300 && id <= 302) {
        checkOnly(300, 3);
        SetIntSetting(kSizeKind, id - 300);
    } else if (id == vqToolBar::kComboId) {
        // The text tool keeps the height itself, "18" as 18, under the kind where other tools keep
        // an index of 0 to 2; the tool in the key separates them.
        if (const std::string* text = bar.ComboText())
            SetIntSetting(kSizeKind, std::atoi(text->c_str()));
    }
}

void CDrawerTool::MoveTo(int x, int y) {
    m_x = x;
    m_y = y;
}

os::ScreenRect CDrawerTool::Rect() const {
    const int height = kMainHeight + (m_settings ? kMainHeight : 0);
    return {m_x, m_y, m_x + std::max(Width(m_main), Width(m_settings)), m_y + height};
}

bool CDrawerTool::Contains(int x, int y) const {
    const os::ScreenRect rect = Rect();
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

void CDrawerTool::Paint(cairo_t* cr) {
    if (!m_main)
        return;
    m_main->Paint(cr, m_background, m_x, m_y, Width(m_main), kMainHeight);
    if (m_settings)
        m_settings->Paint(cr, m_background, m_x, m_y + kMainHeight, Width(m_settings), kMainHeight);
}

CDrawerTool::Bar* CDrawerTool::BarAt(int x, int y, int* top) {
    if (!m_main || !Contains(x, y))
        return nullptr;
    *top = m_y;
    // Contains has already limited y to the bars that are open, so a point below the first 26
    // pixels can only be on the settings bar.
    if (y < m_y + kMainHeight)
        return &m_main;
    *top = m_y + kMainHeight;
    return m_settings ? &m_settings : nullptr;
}

void CDrawerTool::MouseMove(int x, int y) {
    int top = 0;
    // A held button keeps its bar as the target even when the pointer leaves it. BarAt does not
    // run then, so top is worked out again from the bar.
    Bar* bar = m_pressedBar ? m_pressedBar : BarAt(x, y, &top);
    top = bar == &m_settings ? m_y + kMainHeight : m_y;
    if (bar != &m_main && m_main)
        m_main->bar.MouseLeave();
    if (bar != &m_settings && m_settings)
        m_settings->bar.MouseLeave();
    if (bar)
        (*bar)->bar.MouseMove(x - m_x, y - top);
}

void CDrawerTool::MouseDown(int x, int y) {
    int top = 0;
    m_pressedBar = BarAt(x, y, &top);
    if (!m_pressedBar)
        return;
    // The font-size list steps to the next height on each click.
    if ((*m_pressedBar)->PressCombo(x - m_x, y - top)) {
        // Forgetting the bar makes the coming release do nothing, as the press was used up here.
        m_pressedBar = nullptr;
        return;
    }
    (*m_pressedBar)->bar.MouseDown(x - m_x, y - top);
}

void CDrawerTool::MouseUp(int x, int y) {
    Bar* bar = m_pressedBar;
    // Cleared before the call below, after which this object may be gone.
    m_pressedBar = nullptr;
    if (!bar)
        return;
    const int top = bar == &m_settings ? m_y + kMainHeight : m_y;
    // A settings command may replace the settings bar; a main command may end the copy.
    (*bar)->bar.MouseUp(x - m_x, y - top);
}

void CDrawerTool::MouseLeave() {
    if (m_main)
        m_main->bar.MouseLeave();
    if (m_settings)
        m_settings->bar.MouseLeave();
}
