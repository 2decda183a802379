/*
 * Lays the whole text out once, then rebuilds it as labels of one colour each. Runs are given in
 * bytes while the layout's lines hold code points, so colours are first resolved to one entry per
 * character, and both sides then meet at a character index. A cursor into the decoded text follows
 * the lines, and summed pen advances place each label within its line.
 */
#include "ui/widgets/content/vqColouredText.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCNode.h"
#include "engine/core/text/TextLayout.h"
#include "engine/core/text/Utf8.h"

#include <algorithm>

using namespace cocos2d;

namespace {

bool SameColour(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The colour of each character of the text.
std::vector<ccColor3B> CharacterColours(const std::string& utf8, const std::vector<vqColouredRun>& runs,
                                        const ccColor3B& base) {
    std::vector<ccColor3B> colours;
    for (size_t pos = 0; pos < utf8.size();) {
        ccColor3B colour = base;
        // The search doesn't stop at a match, so the later of two overlapping runs wins. A
        // character is judged by its first byte: in "aéb" a run with start 2 and length 2 colours
        // only the b, as é begins at byte 1.
        for (const vqColouredRun& run : runs)
            if (pos >= run.start && pos < run.start + run.length)
                colour = run.colour;
        colours.push_back(colour);
        // A continuation byte never starts a character.
        do
            ++pos;
        while (pos < utf8.size() && (static_cast<unsigned char>(utf8[pos]) & 0xC0) == 0x80);
    }
    return colours;
}

}  // namespace

CCNode* vqColouredText::Create(const std::string& text, const std::vector<vqColouredRun>& runs, const Style& style) {
    const text::FontSpec font{style.font, style.fontSize, false, false, 400};
    text::FontProvider& provider = text::fontProvider();
    const text::TextBlock block = text::layoutText(text, font, provider, text::TextBox{style.width, 0});
    const std::u32string characters = text::decodeUtf8(text);
    const std::vector<ccColor3B> colours = CharacterColours(text, runs, style.colour);
    // The pen advance, trailing spaces included, as the label places its glyphs.
    auto width = [&](const std::u32string& part) {
        float advance = 0;
        for (char32_t character : part)
            advance += provider.advance(font, character);
        return advance;
    };
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(block.width, block.height));
    size_t cursor = 0;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        // An empty line matches at once and leaves the cursor alone. For "a\n\nb" the cursor is at
        // 1 after "a", stays there for the empty line, then skips both newlines to find "b" at 3.
        const text::TextLine& line = block.lines[i];
        // Breaks drop the newline or the spaces they happened at: the line starts where its text does.
        while (cursor < characters.size() && characters.compare(cursor, line.text.size(), line.text) != 0)
            ++cursor;
        // Y grows upwards, so later lines get a smaller top.
        const float top = block.height - block.top - static_cast<float>(i) * block.metrics.lineHeight;
        for (size_t begin = 0; begin < line.text.size();) {
            // The bounds test covers a character without a colour entry, which takes the base
            // colour in a label of its own.
            const ccColor3B colour = cursor + begin < colours.size() ? colours[cursor + begin] : style.colour;
            size_t end = begin + 1;
            while (end < line.text.size() && cursor + end < colours.size() &&
                   SameColour(colours[cursor + end], colour))
                ++end;
            const std::u32string part = line.text.substr(begin, end - begin);
            CCLabelTTF* label = CCLabelTTF::create(text::encodeUtf8(part).c_str(), style.font, style.fontSize);
            label->setColor(colour);
            label->setAnchorPoint(ccp(0, 1));
            label->setPosition(ccp(line.x + width(line.text.substr(0, begin)), top));
            node->addChild(label);
            begin = end;
        }
        cursor += line.text.size();
    }
    return node;
}
