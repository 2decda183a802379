/*
 * Makes the rows the detail's tables are put together from and keeps no state between calls. Build
 * makes and measures all labels before it creates the coloured ground, because the tallest one
 * sets the height. Column positions are the caller's choice, and TextWidth measures in the same
 * font to help with them. AddTextRow and AddSeparator put their row straight into the list, while
 * Build hands its row back.
 */
#include "features/mooc/detail/vqMoocTableRow.h"

#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr size_t kMaxText = 200;
constexpr ccColor4B kSeparator = {202, 202, 202, 255};
constexpr ccColor3B kEvenRow = {255, 255, 255};
constexpr ccColor3B kOddRow = {243, 250, 250};

}  // namespace

namespace vqMoocTableRow {

float FontSize() {
    return 35 * GetScreenStateServices().GetFontScale();
}

CCNode* Label(const std::string& text, bool centred) {
    CVQLabelTTF* label =
        CVQLabelTTF::create(text.substr(0, kMaxText).c_str(), CLCBase::kControlFont, FontSize(), CCSizeZero,
                            centred ? kCCTextAlignmentCenter : kCCTextAlignmentLeft,
                            kCCVerticalTextAlignmentCenter, true, false, CLCBase::kControlFontWeight);
    if (label)
        label->setColor(kText);
    return label;
}

// Measures by making a label through Label, so the result covers the text as cut to kMaxText. A
// label that cannot be made counts as 0 wide.
float TextWidth(const std::string& text) {
    CCNode* label = Label(text, false);
    return label ? label->getContentSize().width : 0;
}

CCLayerColor* Build(const std::vector<Cell>& cells, float width, const ccColor3B& background, float padding) {
    std::vector<CCNode*> labels;
    float height = 0;
    for (const Cell& cell : cells) {
        CCNode* label = Label(cell.text, cell.centred);
        // One failed label gives up the whole row before any ground exists, so no row appears with
        // a column missing.
        if (!label)
            return nullptr;
        labels.push_back(label);
        height = std::max(height, label->getContentSize().height);
    }
    // Labels 30 and 44 high with a padding of 10 give a row 64 high and centre both at 32. A
    // negative padding counts as 0.
    height += 2 * std::max(0.0f, padding);
    CCLayerColor* row =
        CCLayerColor::create(ccc4(background.r, background.g, background.b, 255), width, height);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        labels[i]->setAnchorPoint(ccp(cell.centred ? 0.5f : 0, 0.5f));
        // A centred cell at x 100 with width 60 has its text's middle at 130; a left-aligned one
        // starts at 100 and its width is not used.
        labels[i]->setPosition(ccp(cell.centred ? cell.x + cell.width / 2 : cell.x, height / 2));
        row->addChild(labels[i]);
    }
    return row;
}

void AddTextRow(CListView* list, const char* text) {
    CLCText* row = CLCText::create();
    // The row joins the list only after both steps succeed; on failure the list stays as it was.
    if (row && row->InitText(text, FontSize(), kCCTextAlignmentCenter, kText, list->getContentSize().width) &&
        row->Build())
        list->AddNode(row);
}

void AddSeparator(CListView* list) {
    const float height = 2 * GetScreenStateServices().GetDesignScale();
    if (CCLayerColor* line = CCLayerColor::create(kSeparator, list->getContentSize().width, height))
        list->AddNode(line);
}

ccColor3B RowColour(size_t position) {
    return position % 2 == 0 ? kEvenRow : kOddRow;
}

}  // namespace vqMoocTableRow
