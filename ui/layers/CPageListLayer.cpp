/*
 * Lays out a row of page labels around the current page and makes the ones that lead elsewhere
 * tappable. Init first reserves room for the fixed labels, then adds neighbouring pages while the
 * width lasts, and only then places the row with its final spacing. Each tappable label stores its
 * page index in its user data, which PageOf reads back in the touch handler.
 */
#include "ui/layers/CPageListLayer.h"

#include "engine/core/CCLabelTTF.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";
constexpr ccColor3B kPageColour{128, 128, 128};
constexpr ccColor3B kCurrentColour{32, 32, 32};
constexpr int kNoPage = -1;

// A null label means this entry has no place in the row, such as "previous" on the first page.
struct PagerLabel {
    CCLabelTTF* label;
    int page;  // kNoPage for the current page and the dots
};

CCLabelTTF* MakeLabel(const std::string& text, float fontSize) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), kFont, fontSize);
    if (label)
        label->setAnchorPoint(CCPointZero);
    return label;
}

// Indices are 0-based and the shown numbers 1-based: index 4 reads " 5 ".
std::string PageText(int64_t page) {
    return " " + std::to_string(page + 1) + " ";
}

float WidthOf(const PagerLabel& entry) {
    return entry.label->getContentSize().width;
}

}  // namespace

CPageListLayer* CPageListLayer::create() {
    auto* layer = new CPageListLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Reverses the cast made in Init. Index 0 is stored as a null pointer, so a node without user data
// also reads as page 0; pass only labels that were registered for touches.
int CPageListLayer::PageOf(CCNode* label) {
    return static_cast<int>(reinterpret_cast<intptr_t>(label->getUserData()));
}

bool CPageListLayer::Init(float width, int current, int count, float fontSize, CCObject* target,
                          SEL_TouchNodeHandler handler) {
    if (count < 1 || current < 0 || current >= count)
        return false;
    // The smallest distance counted per label while pages are chosen; the distance really used is
    // worked out at the end.
    const float gap = 4 * GetScreenStateServices().GetDesignScale();
    const bool hasBefore = current > 0;
    const bool hasAfter = current < count - 1;
    PagerLabel previous{hasBefore ? MakeLabel(GetRscString("@labeltxt_common_prevpage"), fontSize) : nullptr,
                        current - 1};
    PagerLabel first{hasBefore ? MakeLabel(PageText(0), fontSize) : nullptr, 0};
    PagerLabel dotsBefore{hasBefore ? MakeLabel("...", fontSize) : nullptr, kNoPage};
    PagerLabel middle{MakeLabel(PageText(current), fontSize), kNoPage};
    PagerLabel dotsAfter{hasAfter ? MakeLabel("...", fontSize) : nullptr, kNoPage};
    PagerLabel last{hasAfter ? MakeLabel(PageText(count - 1), fontSize) : nullptr, count - 1};
    PagerLabel next{hasAfter ? MakeLabel(GetRscString("@labeltxt_common_nextpage"), fontSize) : nullptr,
                    current + 1};
    // The current page's label is the only one that must exist. Other labels that could not be
    // made are skipped, and nothing has been added to the layer yet.
    if (!middle.label)
        return false;
    float used = 0;
    // The width of both "..." labels is reserved even though they may be dropped later, so adding
    // them cannot push the row past the width the neighbours were measured against.
    for (const PagerLabel* fixed : {&previous, &first, &dotsBefore, &middle, &dotsAfter, &last, &next}) {
        if (fixed->label)
            used += WidthOf(*fixed) + gap;
    }
    // Neighbours, nearest first, alternately before and after, while they fit.
    std::deque<PagerLabel> before;
    std::vector<PagerLabel> after;
    int lower = current - 1;
    int upper = current + 1;
    bool takeBefore = true;
    // Pages 0 and count - 1 have their own labels, so neighbours run from 1 to count - 2. With 10
    // pages and current 4 the order is 3, 5, 2, 6, 1, 7, 8: once one side is used up, the other
    // gets the remaining turns.
    while (lower >= 1 || upper <= count - 2) {
        const bool side = (takeBefore && lower >= 1) || upper > count - 2;
        const int page = side ? lower : upper;
        PagerLabel entry{MakeLabel(PageText(page), fontSize), page};
        // The first page that does not fit ends the search on both sides, which keeps each side an
        // unbroken run next to the current page.
        if (!entry.label || used + WidthOf(entry) + gap > width)
            break;
        used += WidthOf(entry) + gap;
        if (side) {
            // Pages before the current one are found in falling order; adding them at the front
            // keeps the row ascending.
            before.push_front(entry);
            --lower;
        } else {
            after.push_back(entry);
            ++upper;
        }
        takeBefore = !takeBefore;
    }
    // The dots stand for pages left out between the first or last page and the neighbours.
    std::vector<PagerLabel> row;
    for (const PagerLabel& entry : {previous, first})
        if (entry.label)
            row.push_back(entry);
    // After the loop, lower and upper are the nearest pages not taken. If lower is still 1 or
    // more, at least one page is hidden behind the first.
    if (dotsBefore.label && lower >= 1)
        row.push_back(dotsBefore);
    row.insert(row.end(), before.begin(), before.end());
    row.push_back(middle);
    row.insert(row.end(), after.begin(), after.end());
    if (dotsAfter.label && upper <= count - 2)
        row.push_back(dotsAfter);
    for (const PagerLabel& entry : {last, next})
        if (entry.label)
            row.push_back(entry);

    float labelsWidth = 0;
    for (const PagerLabel& entry : row)
        labelsWidth += WidthOf(entry);
    // A lone label is centred; spacing never goes negative on a width too narrow for the labels.
    const float spacing = row.size() < 2
                              ? 0
                              : std::max(0.0f, std::min(40 * GetScreenStateServices().GetDesignScale(),
                                                        (width - labelsWidth) / (row.size() - 1)));
    // Centres the row. At scale 1, five labels of 400 in total on a width of 600 could be 50
    // apart, are held to 40, and start at (600 - 400 - 160) / 2 = 20. On too narrow a width x
    // turns negative and the row overhangs equally on both sides.
    float x = (width - labelsWidth - (row.size() - 1) * spacing) / 2;
    for (const PagerLabel& entry : row) {
        entry.label->setPosition(ccp(x, 0));
        addChild(entry.label);
        // The current page and the dots carry kNoPage and get no touch handler.
        if (entry.page != kNoPage) {
            entry.label->setColor(kPageColour);
            entry.label->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(entry.page)));
            AddTouchNode(entry.label, target, handler, true);
        } else if (entry.label == middle.label) {
            entry.label->setColor(kCurrentColour);
        }
        x += WidthOf(entry) + spacing;
    }
    // x has gone one spacing past the last label, so taking it off gives that label's right edge.
    setContentSize(CCSize(x - spacing, middle.label->getContentSize().height));
    return true;
}
