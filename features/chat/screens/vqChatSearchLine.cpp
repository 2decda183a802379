/*
 * Measures, cuts and draws one line of a search result with text labels. Fit shortens a text to
 * the room that FieldWidth reports; Show puts three labels tagged 0 to 2 in the field's place, and
 * PieceText and PieceColour read them back by those tags. Fit and Show take the font from the same
 * field and measure with the same widthOf, so a line that was fitted is drawn at the width it was
 * measured with.
 */
#include "features/chat/screens/vqChatSearchLine.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCNode.h"
#include "features/chat/screens/vqChatTexts.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kDefaultFont = "微软雅黑";
constexpr float kDefaultFontSize = 35;
constexpr const char* kEllipsis = "...";
constexpr int kEllipsisChars = 3;

// The name is a plain pointer, not a copy, so the field it came from must outlive the font's use.
struct FieldFont {
    const char* name = kDefaultFont;
    float size = kDefaultFontSize;
};

// A null field or one that is not a CLCText keeps the default font and size.
FieldFont fontOf(CLCBase* field) {
    FieldFont font;
    if (auto* text = dynamic_cast<CLCText*>(field)) {
        font.name = text->GetFontName();
        font.size = text->fontSize;
    }
    return font;
}

// Each measurement creates an autoreleased label, which makes it costly and is why Fit keeps the
// number of calls low. A label that cannot be made counts as width 0.
float labelWidth(const std::string& text, const FieldFont& font) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), font.name, font.size);
    return label ? label->getContentSize().width : 0;
}

// How far the text moves the pen: a label's own size leaves out blanks at its end, which still count
// before the next piece of the line.
float widthOf(const std::string& text, const FieldFont& font) {
    if (text.empty() || text.back() != ' ')
        return labelWidth(text, font);
    constexpr const char* kMark = "|";
    // The mark keeps the blank from being last: if "ab |" measures 50 and "|" measures 6, "ab " is
    // 44 wide.
    return labelWidth(text + kMark, font) - labelWidth(kMark, font);
}

// Byte offsets where each whole UTF-8 character ends.
std::vector<size_t> characterEnds(const std::string& text) {
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A byte that is not a continuation byte starts a character and so ends the one before.
        // "aé", the bytes 61 C3 A9, gives the ends 1 and 3.
        if ((byte & 0xC0) != 0x80 && i > 0)
            ends.push_back(i);
    }
    if (!text.empty())
        ends.push_back(text.size());
    return ends;
}

}  // namespace

namespace vqChatSearchLine {

bool Matches(const std::string& name, const std::string& text, const std::string& upper) {
    // find("") succeeds at 0, so without this test an empty text would match every name.
    if (name.empty() || text.empty())
        return false;
    // Only these two spellings count: for "ab" and "AB", the names "cab" and "ABC" match but "Abc"
    // does not.
    return name.find(text) != std::string::npos || name.find(upper) != std::string::npos;
}

float FieldWidth(CLCBase* field) {
    if (field == nullptr)
        return 0;
    CCNode* row = field->getParent();
    const float rowWidth = row ? row->getContentSize().width : 0;
    // A row 640 wide with the field at 120 leaves 640 - 120 - 30 = 490. Without a parent the
    // result can be negative, which Fit takes as no known room.
    return rowWidth - field->getPositionX() - kRowMargin;
}

std::string Fit(const std::string& whole, CLCBase* field) {
    const FieldFont font = fontOf(field);
    const float room = FieldWidth(field);
    // No field holds more characters than this: longer texts are measured only that far.
    const std::string text = vqChatTexts::FirstChars(whole, kMaxFitChars);
    const bool cut = text.size() < whole.size();
    // A text shortened by the limit above gets its dots even if the rest would fit. Without known
    // room it comes back with no dots.
    if (text.empty() || room <= 0 || (!cut && widthOf(text, font) <= room))
        return text;
    const std::vector<size_t> ends = characterEnds(text);
    // The most leading characters whose width fits, found by halving.
    size_t low = 0;
    size_t high = ends.size();
    while (low < high) {
        // Rounding up keeps mid at 1 or more, so ends[mid - 1] is valid, and it lets the loop end:
        // with low 4 and high 5, rounding down would give 4 again and again.
        const size_t mid = (low + high + 1) / 2;
        if (widthOf(text.substr(0, ends[mid - 1]), font) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    // When 10 characters fit, 7 are kept before the dots; when 3 or fewer fit, only the dots are
    // left.
    const size_t keep = low > kEllipsisChars ? low - kEllipsisChars : 0;
    return (keep > 0 ? text.substr(0, ends[keep - 1]) : std::string()) + kEllipsis;
}

CCNode* Show(CLCBase* field, const std::string& line, const std::string& key, ccColor3B plain) {
    const FieldFont font = fontOf(field);
    // The search is exact by bytes, so a name that matched only in its upper-case form is drawn
    // plain when key is the text as typed.
    const size_t at = key.empty() ? std::string::npos : line.find(key);
    const bool found = at != std::string::npos;
    // Line "hello" with key "ll" gives "he", "ll" and "o"; with no match the whole line is the
    // first piece and the others are empty.
    const std::string parts[] = {found ? line.substr(0, at) : line, found ? key : std::string(),
                                 found ? line.substr(at + key.size()) : std::string()};
    CCNode* shown = CCNode::create();
    float x = 0;
    for (int i = 0; i < 3; ++i) {
        CCLabelTTF* piece = CCLabelTTF::create(parts[i].c_str(), font.name, font.size);
        piece->setColor(i == 1 ? kMatchColour : plain);
        piece->setAnchorPoint(ccp(0, 0.5f));
        piece->setPosition(ccp(x, 0));
        piece->setTag(i);
        // Advancing by widthOf instead of the label's own size keeps a blank before the match from
        // closing up.
        x += widthOf(parts[i], font);
        shown->addChild(piece);
    }
    const CCSize size = field->getContentSize();
    // The pieces are anchored at their left middle, so the node goes to the field's left edge and
    // mid-height: position 100, anchor 0.5 and width 80 give x = 60.
    shown->setPosition(ccp(field->getPositionX() - field->getAnchorPoint().x * size.width,
                           field->getPositionY() + (0.5f - field->getAnchorPoint().y) * size.height));
    shown->setTag(kLineTag);
    // Without a parent only the autorelease pool holds the node, so the caller must add or retain
    // it.
    if (CCNode* row = field->getParent())
        row->addChild(shown);
    field->setVisible(false);
    return shown;
}

std::string PieceText(CCNode* line, int piece) {
    auto* label = line ? dynamic_cast<CCLabelTTF*>(line->getChildByTag(piece)) : nullptr;
    return label ? label->getString() : std::string();
}

ccColor3B PieceColour(CCNode* line, int piece) {
    auto* label = line ? dynamic_cast<CCLabelTTF*>(line->getChildByTag(piece)) : nullptr;
    // No such piece reads as black, the same as a piece that really is black.
    return label ? label->getColor() : ccColor3B{0, 0, 0};
}

}  // namespace vqChatSearchLine
