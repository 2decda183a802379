/*
 * Lays out the tool bar and turns taps into tool choices. InitWithBook appends buttons from left
 * to right, with m_fX as the running position, then WrapIntoRows breaks the finished line into
 * rows and the result is scaled and centred. A tap goes through OnToolButton, which updates
 * m_state, redraws the frames from it and then fires the id. The ids tie everything together: the
 * same number names a button, its colour and its entry in the state. Choices are loaded when the
 * bar is built and saved when the layer is destroyed.
 */
#include "features/ebook/tools/CClassBookToolLayer.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/vqEbookApi.h"
#include "features/ebook/tools/CClassBookToolButton.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kSettings = "classtool";
constexpr int kPublished = 200;
const ccColor3B kBarColour{201, 201, 201};
const ccColor3B kSeparatorColour{164, 164, 164};

struct ImageButton {
    int id;
    const char* image;
};

// Null when there are no user settings; Load then falls back to its defaults and Save does
// nothing.
vqJson* ToolSettings() {
    vqJson* settings = vqApp::GetUserSettings();
    return settings ? settings->getObject(kSettings, true) : nullptr;
}

CClassBookToolButton* ImageButtonOf(const ImageButton& spec, bool selected = false) {
    CClassBookToolButton* button = CClassBookToolButton::create();
    // A button that could not load its image comes back as null, which Place skips; being
    // autoreleased, it needs no clean-up here.
    return button && button->InitWithImage(spec.image, spec.id, selected) ? button : nullptr;
}

CClassBookToolButton* ColourButton(int id) {
    CClassBookToolButtonColor* button = CClassBookToolButtonColor::create();
    return button && button->InitWithColor(vqClassBookToolState::ColourOf(id), id, false) ? button : nullptr;
}

}  // namespace

CClassBookToolLayer* CClassBookToolLayer::create() {
    auto* layer = new CClassBookToolLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CClassBookToolLayer::~CClassBookToolLayer() {
    m_state.Save(ToolSettings());
    vqApp::SaveUserSettings();
    CC_SAFE_RELEASE(m_pBook);
}

bool CClassBookToolLayer::InitWithBook(CCSize size, CBookInfo* book, bool withBoard) {
    // These are plain pointers to children of the bar, so they are dropped before
    // removeAllChildren can free the buttons.
    m_buttons.clear();
    m_groups.clear();
    RemoveAllTouchNodes();
    removeAllChildren();
    // Retained before the old one is released, since both may be the same book and this layer may
    // hold its last reference.
    CC_SAFE_RETAIN(book);
    CC_SAFE_RELEASE(m_pBook);
    m_pBook = book;
    m_bBoard = withBoard;
    // Must come before the first button: Place, AddSeparator and RowY take the height of one row
    // from the content size.
    setContentSize(size);
    setColor(kBarColour);
    setOpacity(255);
    m_state.Load(ToolSettings());
    m_fGap = 10 * GetScreenStateServices().GetDesignScale();
    m_fX = 0;
    m_pBar = CCLayer::create();
    m_pBar->setContentSize(size);
    addChild(m_pBar);

    Place(ImageButtonOf({1, "cbmouse"}, true));
    AddSeparator();
    Place(ImageButtonOf({2, "cbpen"}));
    AddGrid({ColourButton(10), ColourButton(12), ColourButton(11), ColourButton(13)}, 2);
    std::vector<CClassBookToolButton*> lines;
    for (int value = 1; value <= 6; ++value) {
        CClassBookToolButtonLine* line = CClassBookToolButtonLine::create();
        // A failed button keeps its slot as null, because the grid below picks the six entries by
        // index. Value 3 gets id 22.
        lines.push_back(line && line->InitWithWidth(value, 19 + value) ? line : nullptr);
    }
    // Widths 1, 2, 3 above 4, 5, 6.
    AddGrid({lines[0], lines[3], lines[1], lines[4], lines[2], lines[5]}, 3);
    for (const ImageButton& pen : {ImageButton{30, "cbpenyellow"}, {31, "cbpenred"}, {32, "cbpenblue"}}) {
        CClassBookToolButtonPen* button = CClassBookToolButtonPen::create();
        Place(button && button->InitWithPen(pen.image, vqClassBookToolState::ColourOf(pen.id), pen.id)
                  ? button
                  : nullptr);
    }
    AddSeparator();
    for (const ImageButton& rubber : {ImageButton{3, "cbrubber"},
                                      {40, "cbrubber4"},
                                      {41, "cbrubber12"},
                                      {42, "cbrubber18"},
                                      {43, "cbrubberarea"},
                                      {44, "cbrubberclear"}})
        Place(ImageButtonOf(rubber));
    if (withBoard)
        AddBoardColours();
    if (IsEbookAdmin())
        AddEditingTools();

    // Runs once everything is placed, as it needs the final m_fX. The layer keeps the book's width
    // and grows in height only: two rows of 60 make it 120.
    const CCSize bar = WrapIntoRows(size);
    setContentSize(CCSize(size.width, bar.height));
    m_pBar->setContentSize(bar);
    // A row still wider than the book shrinks to its width rather than run under the side bar.
    const float scale = bar.width > size.width ? size.width / bar.width : 1.0f;
    m_pBar->setScale(scale);
    // Anchored at the left edge and half the height, so scaling leaves the bar centred vertically.
    // A bar 600 wide in a layer of 800 starts at x = 100.
    m_pBar->setAnchorPoint(ccp(0, 0.5f));
    m_pBar->ignoreAnchorPointForPosition(false);
    m_pBar->setPosition(ccp((size.width - scale * bar.width) / 2, bar.height / 2));
    // Overrides the selected flags given at creation with what m_state holds.
    ShowSelections();
    return true;
}

CCSize CClassBookToolLayer::WrapIntoRows(CCSize size) {
    // m_fX stands one gap past the last button, which is why the widths below subtract m_fGap.
    const float end = m_fX;
    // The groups between separators go into rows as wide as the book, the next group starting a new row
    // when it would not fit; a book wide enough keeps the one row. Rows are laid out top down.
    std::vector<Group> groups{{0, 0}};
    // The group put in front starts at child 0 and has no separator of its own.
    groups.insert(groups.end(), m_groups.begin(), m_groups.end());
    // Each row: its first group and how far its children move left (a row after the first drops its
    // leading separator and begins at the group's first button).
    std::vector<std::pair<size_t, float>> rowStarts{{0, 0.0f}};
    for (size_t i = 1; i < groups.size(); ++i) {
        const float groupEnd = i + 1 < groups.size() ? groups[i + 1].x : end;
        // With width 400, gap 10, groups at 0, 34 and 300 and end 500, the second group ends at
        // 290 and stays; the third would end at 490, so it opens a row with shift 311 and that row
        // is 179 wide.
        if (groupEnd - m_fGap - rowStarts.back().second > size.width)
            rowStarts.push_back({i, groups[i].x + 1 + m_fGap});
    }
    const size_t rows = rowStarts.size();
    float width = 0;
    // Group.child indexes this array, so it relies on children staying in the order they were
    // added; the bar's children all share one z order.
    CCArray* children = m_pBar->getChildren();
    for (size_t row = 0; row < rows; ++row) {
        const bool lastRow = row + 1 == rows;
        const size_t first = groups[rowStarts[row].first].child;
        const size_t last = lastRow ? m_pBar->getChildrenCount() : groups[rowStarts[row + 1].first].child;
        const float shift = rowStarts[row].second;
        const float rowEnd = lastRow ? end : groups[rowStarts[row + 1].first].x;
        width = std::max(width, rowEnd - m_fGap - shift);
        // y grows upwards, so the first row is lifted most: with three rows of 60 the lifts are
        // 120, 60 and 0.
        const float lift = static_cast<float>(rows - 1 - row) * size.height;
        for (size_t i = first; i < last; ++i) {
            // The first child of a later row is its separator. It is hidden rather than removed,
            // which would shift the indices still to be visited.
            auto* child = static_cast<CCNode*>(children->objectAtIndex(static_cast<unsigned>(i)));
            if (row > 0 && i == first)
                child->setVisible(false);
            child->setPosition(ccp(child->getPositionX() - shift, child->getPositionY() + lift));
        }
    }
    m_groups.clear();
    return CCSize(std::max(0.0f, width), static_cast<float>(rows) * size.height);
}

float CClassBookToolLayer::RowY(bool upper, float buttonHeight) const {
    const float height = getContentSize().height;
    // Splits the spare height 2 : 1 : 2 between bottom, middle and top. Height 60 with buttons of
    // 21 leaves 18: the rows sit at 7.2 and 31.8 with 3.6 between them.
    const float margin = 2 * (height - 2 * buttonHeight) / 5;
    return upper ? height - margin - buttonHeight : margin;
}

void CClassBookToolLayer::Place(CClassBookToolButton* button, float y) {
    if (!button)
        return;
    const CCSize size = button->getContentSize();
    button->setPosition(ccp(m_fX, y >= 0 ? y : (getContentSize().height - size.height) / 2));
    m_pBar->addChild(button);
    m_buttons.push_back(button);
    AddTouchNode(button, this, touchnode_selector(CClassBookToolLayer::OnButtonTouch), true);
    m_fX += size.width + m_fGap;
}

void CClassBookToolLayer::AddSeparator() {
    // Recorded before the line is added, so the group's first child is the separator itself.
    m_groups.push_back({m_pBar->getChildrenCount(), m_fX});
    CCLayerColor* line =
        CCLayerColor::create(ccc4(kSeparatorColour.r, kSeparatorColour.g, kSeparatorColour.b, 255), 1, 42);
    line->setPosition(ccp(m_fX, (getContentSize().height - 42) / 2));
    m_pBar->addChild(line);
    m_fX += 1 + m_fGap;
}

// Needs two entries per column, null where a button is missing. A column with no button at all
// takes no room.
void CClassBookToolLayer::AddGrid(const std::vector<CClassBookToolButton*>& buttons, int columns) {
    // Given column by column: the upper button, then the lower one.
    const float startX = m_fX;
    float columnX = startX;
    for (int column = 0; column < columns; ++column) {
        float columnWidth = 0;
        for (int row = 0; row < 2; ++row) {
            CClassBookToolButton* button = buttons[static_cast<size_t>(column * 2 + row)];
            if (!button)
                continue;
            // Place moves m_fX on after each button, so it is set back for the lower one to stand
            // under the upper.
            m_fX = columnX;
            Place(button, RowY(row == 0, button->getContentSize().height));
            columnWidth = std::max(columnWidth, button->getContentSize().width);
        }
        if (columnWidth > 0)
            columnX += columnWidth + m_fGap;
    }
    m_fX = columnX;
}

void CClassBookToolLayer::AddBoardColours() {
    AddSeparator();
    const float startX = m_fX;
    float rowHeight = 0;
    for (int id = 70; id <= 72; ++id) {
        CClassBookToolButton* button = ColourButton(id);
        if (!button)
            continue;
        rowHeight = button->getContentSize().height;
        Place(button, RowY(true, rowHeight));
    }
    if (CCLabelTTF* label = CCLabelTTF::create(GetRscString("@ct_bc", ""), "宋体", 12)) {
        label->setColor(ccc3(0, 0, 0));
        // Centred under the swatches: three of 21 with gap 10 from x = 500 leave m_fX at 593, so
        // the centre is 541.5. The label does not advance m_fX.
        label->setPosition(
            ccp(startX + (m_fX - m_fGap - startX) / 2, RowY(false, rowHeight) + rowHeight / 2));
        m_pBar->addChild(label);
    }
}

void CClassBookToolLayer::AddEditingTools() {
    AddSeparator();
    for (const ImageButton& tool :
         {ImageButton{50, "cbmarkword"}, {51, "cbmarkchant"}, {52, "cbeditdictation"}})
        Place(ImageButtonOf(tool));
    // Without a book the bar offers id 65, as for an unpublished one.
    const bool published = m_pBook && m_pBook->status == kPublished;
    Place(ImageButtonOf(published ? ImageButton{66, "cbcancel"} : ImageButton{65, "cbpublic"}));
    vqJson* settings = vqApp::GetShareSettings();
    if (!settings || !settings->getChildInt("setting", "internal", 0))
        return;
    for (const ImageButton& tool :
         {ImageButton{62, "cbreplacepage"}, {63, "cbaddpage"}, {64, "cbclearchant"}, {67, "cbdownload"}})
        Place(ImageButtonOf(tool));
}

CClassBookToolButton* CClassBookToolLayer::FindButton(int id) const {
    for (CClassBookToolButton* button : m_buttons) {
        if (button->GetId() == id)
            return button;
    }
    return nullptr;
}

// Falls back to 1 when neither pen nor rubber is selected.
int CClassBookToolLayer::CurrentTool() const {
    for (int tool : {2, 3}) {
        if (m_state.IsSelected(tool))
            return tool;
    }
    return 1;
}

void CClassBookToolLayer::OnButtonTouch(CCNode* node, int phase) {
    // The cast holds because Place registers this callback for tool buttons only.
    if (phase == kTouchNodeTapped)
        OnToolButton(static_cast<CClassBookToolButton*>(node));
}

void CClassBookToolLayer::OnToolButton(CClassBookToolButton* button) {
    if (!button)
        return;
    // The state changes before the event fires, so a listener calling GetDrawInfo already gets the
    // new tool.
    m_state.OnToolButton(button->GetId());
    ShowSelections();
    Fire(button->GetId(), button, nullptr);
}

void CClassBookToolLayer::ShowSelections() {
    for (CClassBookToolButton* button : m_buttons) {
        const int id = button->GetId();
        // The board id is compared as well because Load sets boardId without adding it to the
        // selected ids.
        button->SetSelected(m_state.IsSelected(id) || (id >= 70 && id <= 72 && id == m_state.boardId));
    }
}

ccColor3B CClassBookToolLayer::GetBoardColor() {
    // Reads the stored settings, not a live bar: a colour tapped there arrives when that bar's
    // destructor saves it.
    vqClassBookToolState state;
    state.Load(ToolSettings());
    return state.GetBoardColor();
}
