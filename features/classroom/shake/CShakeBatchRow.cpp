/*
 * Builds the list nodes for one batch as two multi-node bars with plain spacers behind them. Make
 * puts one tappable face in the title bar and a card per student in the second, and gives each
 * item the value that the tap handler later reads back: the batch index or the user id. Column
 * count, gap and card width all derive from the list width, so the three must stay in step.
 */
#include "features/classroom/shake/CShakeBatchRow.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "features/classroom/phone/vqUserCard.h"
#include "features/classroom/vqToolFaces.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kDark{33, 33, 33};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kSeparator{235, 235, 235};
constexpr ccColor3B kSpacer{245, 245, 245};
constexpr int kTitleCard = 2;
constexpr int kRowCard = 4;

CLCMultiNodeButton* makeBar(float width, float scale, int card, SEL_EventHandler handler, CCObject* target) {
    CLCMultiNodeButton* bar = CLCMultiNodeButton::create();
    bar->layoutWidth = width;
    bar->designScale = scale;
    bar->lrBorderGap = 30 * scale;
    bar->tbBorderGap = 30 * scale;
    bar->selectedIndex = -1;
    bar->SetRoundBackground(card, kWhite);
    bar->event.SetHandler(target, handler, nullptr);
    return bar;
}

// The face is as wide as the label, a gap of 20 scaled units and the icon, and as high as the
// taller of the two. Without the icon image its size counts as 0 and the label stands alone.
CCNode* titleFace(int index, size_t students, float scale) {
    std::string text;
    FormatRscString(&text, "@shake_lun", index + 1, static_cast<int>(students));
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), CLCBase::kControlFont, StdFontSize(40), false, false,
                                           CLCBase::kControlFontWeight);
    label->setColor(kDark);
    label->setAnchorPoint(CCPoint(0, 0.5f));
    CCSprite* flower = CCSprite::create("ui/teachtool/giveflower.png");
    const float iconWidth = flower ? flower->getContentSize().width * 0.7f * scale : 0;
    const float iconHeight = flower ? flower->getContentSize().height * 0.7f * scale : 0;
    const CCSize size(label->getContentSize().width + 20 * scale + iconWidth,
                      std::max(label->getContentSize().height, iconHeight));
    CCLayer* face = CCLayer::create();
    face->setContentSize(size);
    label->setPosition(CCPoint(0, size.height / 2));
    face->addChild(label);
    if (flower) {
        flower->setScale(0.7f * scale);
        flower->setPosition(CCPoint(size.width - iconWidth / 2, size.height / 2));
        face->addChild(flower);
    }
    return face;
}

}  // namespace

// A width of 1500 at scale 1 gives 5 columns; 900 would give 3 and is raised to 4. A scale of 0 or
// less returns 4 before the division.
int CShakeBatchRow::CardColumns(float width, float scale) {
    if (scale <= 0)
        return 4;
    return std::max(4, static_cast<int>(width / (300 * scale)));
}

// There is one gap more than there are cards. For width 1200 and 4 columns the gap is 50 and the
// card (1200 - 50) / 4 - 50 = 237.5, so 4 cards and 5 gaps fill exactly 1200.
float CShakeBatchRow::CardWidth(float width, int columns) {
    const float gap = width / static_cast<float>(columns) / 6;
    return (width - gap) / static_cast<float>(columns) - gap;
}

std::vector<CCNode*> CShakeBatchRow::Make(int index, const std::vector<int>& studentIds, float width,
                                          float scale, const Taps& taps) {
    CLCMultiNodeButton* title = makeBar(width, scale, kTitleCard, taps.onTitle, taps.target);
    title->AddNode(titleFace(index, studentIds.size(), scale), index);
    title->Build();

    CLCMultiNodeButton* cards = makeBar(width, scale, kRowCard, taps.onCard, taps.target);
    const int columns = CardColumns(width, scale);
    // Whole units, so that rounding never leaves a column out.
    cards->itemSpacing = std::floor(width / static_cast<float>(columns) / 6);
    const float cardWidth = CardWidth(width, columns);
    for (int id : studentIds) {
        // An id for which no card can be made is left out of the row, though the title still
        // counts it.
        if (CCNode* card = MakeUserCard(kDark, id, "ui/teachtool/logo1.png", cardWidth))
            cards->AddNode(card, id);
    }
    cards->Build();
    // The separator is 2 scaled units high but at most 1: scale 0.4 gives 0.8, scale 1 gives 1.
    const float line = 2 * scale > 1 ? 1 : 2 * scale;
    return {title, MakeSpacer(width, line, kSeparator), cards, MakeSpacer(width, 40 * scale, kSpacer)};
}
