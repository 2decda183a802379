/*
 * Lays out the top row of the course detail. The labels are made first because their sizes give
 * the row's height; then the texts are placed from the top down and the price badge at the bottom.
 * SetCourse has to come before the build and before PriceText. The badge takes touches only while
 * an unbought course has a price above zero, and its tap goes to the owner as an event.
 */
#include "features/mooc/detail/CMoocShowTitle.h"

#include "engine/core/CCLayerColor.h"
#include "features/mooc/records/CMoocInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kPriceColour = {234, 85, 20};
constexpr ccColor3B kFreeColour = {34, 172, 56};
constexpr ccColor3B kTitleColour = {33, 33, 33};
constexpr ccColor3B kAbstractColour = {113, 113, 113};
constexpr int kTouchEnded = 2;
constexpr size_t kMaxText = 2000;

// A width of 0 leaves the text on its natural width, as the badge needs to measure it; a positive
// width wraps the text and lets the height grow.
CVQLabelTTF* Label(const std::string& text, float size, float width, bool bold, const ccColor3B& colour) {
    CVQLabelTTF* label = CVQLabelTTF::create(
        text.substr(0, kMaxText).c_str(), CLCBase::kControlFont, size, CCSize(width, 0), kCCTextAlignmentLeft,
        kCCVerticalTextAlignmentTop, bold, false, bold ? CLCBase::kControlFontWeight : 0);
    if (label)
        label->setColor(colour);
    return label;
}

}  // namespace

CMoocShowTitle* CMoocShowTitle::create() {
    auto* title = new CMoocShowTitle();
    if (!title->init()) {
        delete title;
        return nullptr;
    }
    title->autorelease();
    return title;
}

void CMoocShowTitle::SetCourse(CMoocInfo* course, float width) {
    m_course.reset(course);
    if (width > 0)
        SetLayoutWidth(width);
}

std::string CMoocShowTitle::PriceText() const {
    // Bought is asked before the price, so a bought course that costs nothing reads as bought, not
    // as free.
    if (m_course->isBuy)
        return GetRscString("@cmn_bought");
    const int price = m_course->GetPrice();
    if (price == 0)
        return GetRscString("@string_price_free");
    std::string text;
    // The price is divided by 100 and %g drops trailing zeros: 1990 shows as 19.9 and 2000 as 20.
    FormatRscString(&text, "%s%g", GetRscString("@common_rmb"), price / 100.0);
    return text;
}

bool CMoocShowTitle::BuildContent() {
    if (!m_course)
        return false;
    const float s = GetScreenStateServices().GetDesignScale();
    const float gap = 40 * s;
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    const bool forSale = !m_course->isBuy && m_course->GetPrice() > 0;
    CVQLabelTTF* price = Label(PriceText(), 35 * s, 0, true, ccWHITE);
    // Kept at 1 or more, since a row no wider than its two gaps would otherwise ask for a width of
    // 0, which means no wrapping.
    CVQLabelTTF* title = Label(m_course->title, 45 * s, std::max(1.0f, width - 2 * gap), true, kTitleColour);
    CVQLabelTTF* abstract =
        m_course->abs.empty()
            ? nullptr
            : Label(m_course->abs, 35 * s, std::max(1.0f, width - 2 * gap), false, kAbstractColour);
    // A missing abstract is left out of the row, but without the price or the title the build
    // fails.
    if (!price || !title)
        return false;
    // Bought and free courses share the green badge; only a course for sale gets the orange one.
    const ccColor3B badgeColour = forSale ? kPriceColour : kFreeColour;
    const CCSize badgeSize(price->getContentSize().width + gap, price->getContentSize().height + gap / 2);
    CCLayerColor* badge = CCLayerColor::create(ccc4(badgeColour.r, badgeColour.g, badgeColour.b, 255),
                                               badgeSize.width, badgeSize.height);
    price->setAnchorPoint(ccp(0.5f, 0.5f));
    price->setPosition(ccp(badgeSize.width / 2, badgeSize.height / 2));
    badge->addChild(price);
    const float abstractHeight = abstract ? abstract->getContentSize().height + gap / 2 : 0;
    const float height =
        2 * gap + title->getContentSize().height + gap / 2 + abstractHeight + badgeSize.height;
    CCLayerColor* row = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    // With a gap of 40, a title 50 high, an abstract 100 high and a badge 60 high, the row is 330
    // high. The title starts at 290 and the abstract at 220 and ends at 120, half a gap above the
    // badge, which spans 40 to 100.
    float top = height - gap;
    for (CCNode* node : {static_cast<CCNode*>(title), static_cast<CCNode*>(abstract)}) {
        if (!node)
            continue;
        // Anchored at the top left corner, so top is the upper edge of the text and moves down by
        // its height and half a gap.
        node->setAnchorPoint(ccp(0, 1));
        node->setPosition(ccp(gap, top));
        row->addChild(node);
        top -= node->getContentSize().height + gap / 2;
    }
    badge->setPosition(ccp(gap, gap));
    row->addChild(badge);
    addChild(row);
    contentNode = row;
    if (forSale)
        AddTouchNode(badge, this, touchnode_selector(CMoocShowTitle::OnBadgeTouch), false);
    return true;
}

void CMoocShowTitle::OnBadgeTouch(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kBuy, this, nullptr);
}
