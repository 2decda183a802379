/*
 * Builds the node that displays a word, either as one label or as a row of square grid cells.
 * Characters splits the UTF-8 text, IsPlain looks for a single-byte character among the pieces,
 * and Make chooses the form from that. Nothing is kept between calls, and the returned node is
 * autoreleased.
 */
#include "features/classroom/dictation/CDictationWordNode.h"

#include "base/vqText.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "微软雅黑";
constexpr int kWeight = 700;
// Neighbouring cells share their border lines.
constexpr float kOverlap = 0.01953125f;

CCLabelTTF* wordLabel(const std::string& text, float fontSize, const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), kFont, fontSize, false, false, kWeight);
    label->setColor(colour);
    return label;
}

// The cell is a square with the label's longer side, so the character fits both ways: a 40 by 52
// label gives a side of 52. Without the grid image the character still shows, on a bare cell.
CCNode* gridCell(const std::string& character, float fontSize, const ccColor3B& textColour,
                 const ccColor3B& gridColour) {
    CCLabelTTF* label = wordLabel(character, fontSize, textColour);
    const float side = std::max(label->getContentSize().width, label->getContentSize().height);
    CCLayer* cell = CCLayer::create();
    cell->setContentSize(CCSize(side, side));
    if (CCSprite* grid = CCSprite::create("images/ico/tianzige.png")) {
        // The lower bound of 1 avoids dividing by zero for an image without width.
        grid->setScale(side / std::max(1.0f, grid->getContentSize().width));
        grid->setColor(gridColour);
        grid->setPosition(CCPoint(side / 2, side / 2));
        cell->addChild(grid);
    }
    // The label is added after the grid so that it is drawn on top of it.
    label->setPosition(CCPoint(side / 2, side / 2));
    cell->addChild(label);
    return cell;
}

}  // namespace

std::vector<std::string> CDictationWordNode::Characters(const std::string& text) {
    std::vector<std::string> characters;
    size_t at = 0;
    while (at < text.size()) {
        // The size is in bytes, so a Latin letter followed by a Chinese character gives steps of 1
        // and 3. Stopping at a size of zero or less also keeps the loop from running forever.
        const int size = vq_utf8_whole_char_size(text.data() + at, static_cast<int>(text.size() - at));
        if (size <= 0)
            break;
        characters.push_back(text.substr(at, static_cast<size_t>(size)));
        at += static_cast<size_t>(size);
    }
    return characters;
}

// One ASCII character is enough, even a space or a digit among Chinese characters. Empty text is
// not plain, so Make gives an empty node of zero size for it.
bool CDictationWordNode::IsPlain(const std::string& text) {
    const std::vector<std::string> characters = Characters(text);
    return std::any_of(characters.begin(), characters.end(),
                       [](const std::string& c) { return c.size() == 1; });
}

CCNode* CDictationWordNode::Make(const std::string& text, float fontSize, const ccColor3B& textColour,
                                 const ccColor3B& gridColour) {
    const std::vector<std::string> characters = Characters(text);
    // The label is joined from the split characters, not taken from the text, so an invalid tail
    // is left out here as it is in the grid form.
    if (IsPlain(text)) {
        std::string whole;
        for (const std::string& c : characters)
            whole += c;
        return wordLabel(whole, fontSize, textColour);
    }
    CCLayer* node = CCLayer::create();
    float x = 0;
    float previous = 0;
    float height = 0;
    for (const std::string& character : characters) {
        CCNode* cell = gridCell(character, fontSize, textColour, gridColour);
        // Moves back by a fraction of the previous cell, which is 0 for the first. Two cells of 64
        // overlap by 1.25: the second starts at 62.75 and the node is 126.75 wide.
        x -= previous * kOverlap;
        cell->setAnchorPoint(CCPoint(0, 0));
        cell->setPosition(CCPoint(x, 0));
        node->addChild(cell);
        previous = cell->getContentSize().width;
        x += previous;
        height = std::max(height, cell->getContentSize().height);
    }
    node->setContentSize(CCSize(x, height));
    return node;
}
