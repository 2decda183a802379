/*
 * Draws the preset words as chips and edits the word list. measureChips reads sizes, colours and
 * gaps from sample chips once, before any chip is built; RebuildChips then makes a chip for each
 * word, with delete marks in edit mode, and placeChips arranges them in rows. Chips and marks
 * carry their word's index as a tag, which the tap handlers use to fill the remark or remove the
 * word. Changes to the list are saved at once.
 */
#include "features/rewards/present/vqPresentFlowerScene.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace cocos2d;

namespace {

CLCBase* ChipTemplate(CLCBase* panel, int n) {
    char name[24];
    std::snprintf(name, sizeof name, "CheckBox_Label_%d", n);
    return panel->FindByName(name);
}

// Works on a copy and cuts between whole characters, so m_words keeps the full word.
std::string ChipText(const std::string& word, int chars) {
    std::string text = word;
    text.resize(static_cast<size_t>(vq_utf8_prefix_bytes(text.c_str(), chars)));
    return text;
}

// A chip's text width: Latin characters take about 0.6 of the font size, others (Chinese) a whole one.
float TextWidth(const std::string& text, float fontSize) {
    // At font size 30 two Latin letters and one Chinese character give 18 + 18 + 30 = 66.
    float width = 0;
    for (size_t at = 0; at < text.size();) {
        // At least one byte is consumed each time, or a size of 0 would loop forever.
        const int size = std::max(1, vq_utf8_char_size(text.c_str() + at));
        width += size == 1 ? fontSize * 0.6f : fontSize;
        at += static_cast<size_t>(size);
    }
    return width;
}

// The index a chip or mark stands for, kept as its tag.
size_t IndexOf(void* sender) {
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(sender));
    // SIZE_MAX fails the callers' index check, so a sender without a valid tag does nothing.
    return control && control->getTag() >= 0 ? static_cast<size_t>(control->getTag()) : SIZE_MAX;
}

}  // namespace

// The chips' measures come from the three templates: the first gives the size, colours and margins, the
// second the gap beside it, the third (in the next row) the gap below.
void vqPresentFlowerScene::measureChips(CLCBase* panel) {
    CLCBase* first = ChipTemplate(panel, 1);
    CLCBase* second = ChipTemplate(panel, 2);
    CLCBase* third = ChipTemplate(panel, 3);
    // Measures whose sample is missing keep the defaults from the class.
    if (first) {
        m_fChipHeight = first->getContentSize().height;
        m_fLeft = first->getPositionX();
        // Positions count up from the bottom, so the top margin is what remains above the chip: in
        // a panel 300 high, a chip 70 high at y 210 leaves 20.
        m_fTop = panel->getContentSize().height - first->getPositionY() - m_fChipHeight;
        m_chipFill = first->layerColor;
        if (auto* word = FindChildAs<CLCText>(first, "Label Word")) {
            m_fFontSize = word->fontSize;
            m_chipText = word->textColor;
        }
        // Measured from the chip's lower right corner, so the mark keeps its place on chips of any
        // width. For a chip at (20, 210), 150 wide, and a mark at (160, 270) it is (-10, 60).
        m_deleteOffset = m_pDelete->getPosition() -
                         CCPoint(first->getPositionX() + first->getContentSize().width, first->getPositionY());
    }
    if (first && second)
        m_fGapX = std::max(0.0f, second->getPositionX() - first->getPositionX() - first->getContentSize().width);
    if (first && third)
        m_fGapY = std::max(0.0f, first->getPositionY() - third->getPositionY() - third->getContentSize().height);
    // The samples go only after all measures are taken, because the gaps compare them with each
    // other.
    for (CLCBase* chip : {first, second, third})
        if (chip)
            chip->removeFromParent();
}

void vqPresentFlowerScene::SetEditMode(bool on) {
    // Many handlers switch edit mode off on every tap; without this check each tap would rebuild
    // all chips.
    if (on == m_bEditMode)
        return;
    m_bEditMode = on;
    RebuildChips();
}

void vqPresentFlowerScene::RebuildChips() {
    // The vectors hold bare pointers, so the widgets leave the panel before the lists are cleared.
    for (CLCButton* chip : m_chips)
        chip->removeFromParent();
    for (CLCBase* mark : m_deleteMarks)
        mark->removeFromParent();
    m_chips.clear();
    m_deleteMarks.clear();
    for (size_t i = 0; i < m_words.size(); ++i) {
        const std::string text = ChipText(m_words[i], kChipChars);
        CLCColorButtonStyle style;
        // The style only points at the text, which must live until the button is made.
        style.text = text.c_str();
        style.fillColor = m_chipFill;
        style.borderColor = m_chipFill;
        style.textColor = m_chipText;
        // One chip height is added as side room: text of 66 on a chip 70 high gives a width of
        // 136.
        const float width = TextWidth(text, m_fFontSize) + m_fChipHeight;
        style.size = CCSize(width, m_fChipHeight);
        CLCButton* chip = CLCButton::create();
        if (!chip || !chip->InitColorButton(style, m_fFontSize))
            continue;
        chip->setAnchorPoint(CCPointZero);
        // The tag is the index in m_words, not in m_chips, so a chip that could not be made does
        // not shift the ones after it.
        chip->setTag(static_cast<int>(i));
        chip->event.SetHandler(this, event_selector(vqPresentFlowerScene::OnChip), nullptr);
        chip->Build();
        m_pPanel->addChild(chip);
        m_chips.push_back(chip);
        if (!m_bEditMode)
            continue;
        if (CLCBase* mark = CLCBase::Clone(m_pDelete)) {
            mark->setVisible(true);
            mark->setTag(static_cast<int>(i));
            mark->event.SetHandler(this, event_selector(vqPresentFlowerScene::OnDeleteMark), nullptr);
            // The higher order draws the mark over its chip.
            m_pPanel->addChild(mark, 1);
            m_deleteMarks.push_back(mark);
        }
    }
    placeChips();
}

// Left to right from the margin; a chip past the right edge starts the next row, unless it is the row's first.
void vqPresentFlowerScene::placeChips() {
    const float right = m_pPanel->getContentSize().width;
    std::vector<CCPoint> places;
    float x = m_fLeft;
    float row = 0;
    for (CLCButton* chip : m_chips) {
        const float width = chip->getContentSize().width;
        // With a margin of 20, gaps of 20, a panel 500 wide and chips of 200, the first two start
        // at 20 and 240; the third would end at 660, so it starts the next row, 70 + 20 = 90
        // lower.
        if (x > m_fLeft && x + width > right) {
            x = m_fLeft;
            row += m_fChipHeight + m_fGapY;
        }
        places.push_back(CCPoint(x, row));
        x += width + m_fGapX;
    }
    const float used = m_chips.empty() ? 0 : row + m_fChipHeight;
    const float height = std::max(m_pPanel->getContentSize().height, m_fTop + used);
    size_t mark = 0;
    for (size_t i = 0; i < m_chips.size(); ++i) {
        // Turns the downward row offset into an upward y: in a panel 300 high with a top margin of
        // 20, the first row lies at 300 - 20 - 0 - 70 = 210 and the second at 120.
        const CCPoint at(places[i].x, height - m_fTop - places[i].y - m_fChipHeight);
        m_chips[i]->setPosition(at);
        if (m_bEditMode && mark < m_deleteMarks.size())
            m_deleteMarks[mark++]->setPosition(
                at + CCPoint(m_chips[i]->getContentSize().width, 0) + m_deleteOffset);
    }
}

bool vqPresentFlowerScene::OnChip(int id, void* p1, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    SetEditMode(false);
    const size_t index = IndexOf(p1);
    // The remark gets the full word, even where the chip shows it shortened.
    if (index < m_words.size())
        m_pRemark->SetText(m_words[index].c_str());
    return true;
}

bool vqPresentFlowerScene::OnDeleteMark(int id, void* p1, void*, void*) {
    // Either click event counts, as the mark is a copy of a layout widget.
    if (id != CLCButton::kEventClicked && id != CLCBase::kEventClick)
        return true;
    const size_t index = IndexOf(p1);
    if (index < m_words.size())
        removeWord(m_words[index]);
    return true;
}

void vqPresentFlowerScene::removeWord(const std::string& word) {
    m_words.erase(std::remove(m_words.begin(), m_words.end(), word), m_words.end());
    GetSessionDataServices().SavePresentWords(m_words);
    // Edit mode stays on, so the user can delete several words in a row.
    RebuildChips();
}

void vqPresentFlowerScene::RememberPresentWord(const std::string& text) {
    // A known word keeps its place and nothing is saved.
    if (std::find(m_words.begin(), m_words.end(), text) != m_words.end())
        return;
    // The newest word goes first, and init puts the first word into the remark field.
    m_words.insert(m_words.begin(), text);
    GetSessionDataServices().SavePresentWords(m_words);
}
