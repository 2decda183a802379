/*
 * Fills book cells with cover, name, prices and countdown, and pulses a node. ShowBook hands its
 * work to ShowCover and ShowPrices, and ShowPrices relies on TextWidth to set the list price and
 * its strike line right after the price text. Controls that are missing or of another type are
 * mostly skipped, so a partial layout still shows the rest.
 */
#include "features/bookmall/common/vqBookMallCells.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kPulseSeconds = 0.08f;

}  // namespace

void vqBookMallPulseNode(cocos2d::CCNode* node, float factor) {
    if (node == nullptr)
        return;
    // Centred for the pulse, where it stood.
    const cocos2d::CCPoint anchor = node->getAnchorPoint();
    // Changing the anchor alone would shift the node on screen, so its position moves by the same
    // distance. With anchor x 0, width 100 and scale 1, x grows by 50. The anchor stays centred
    // after the pulse.
    const cocos2d::CCSize size = node->getContentSize();
    node->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
    node->setPosition(node->getPosition() + cocos2d::CCPoint((0.5f - anchor.x) * size.width * node->getScaleX(),
                                                             (0.5f - anchor.y) * size.height * node->getScaleY()));
    // The pulse ends at the scale the node had, not at 1, so a node the layout has scaled keeps
    // its size.
    const float scale = node->getScale();
    node->runAction(cocos2d::CCSequence::createWithTwoActions(cocos2d::CCScaleTo::create(kPulseSeconds, scale * factor),
                                                              cocos2d::CCScaleTo::create(kPulseSeconds, scale)));
}

namespace vqBookMallCells {

void ShowCover(CLCBase* image, const vqBookMallProductInfo& book) {
    // The clip images are set before the address; a control that is not a CLCImage is left as it
    // is.
    if (auto* cover = dynamic_cast<CLCImage*>(image)) {
        cover->SetClipImages(kPictureMask, kPictureOverlay);
        cover->SetImageURL(book.ShownPicUrl().c_str());
    }
}

void ShowBook(CLCBase* cell, const vqBookMallProductInfo& book, float priceGap) {
    if (CLCBase* placeholder = cell->FindByName("Image_46"))
        placeholder->removeFromParent();
    ShowCover(cell->FindByName("Image_42"), book);
    SetChildText(cell, "Label_43", book.ProductName);
    ShowPrices(cell->FindByName("Label_44_0"), book.RealPrice, cell->FindByName("Label_44"), book.OriginalPrice,
               cell->FindByName("Panel_65"), priceGap);
}

void ShowPrices(CLCBase* price, int64_t cents, CLCBase* listPrice, int64_t listCents, CLCBase* strike, float gap) {
    auto* priceText = dynamic_cast<CLCText*>(price);
    auto* listText = dynamic_cast<CLCText*>(listPrice);
    // Both labels are needed, since the place of the second follows from the first; without
    // either, neither text changes.
    if (priceText == nullptr || listText == nullptr)
        return;
    priceText->SetText(vqBookMallPriceText(cents).c_str());
    listText->SetText(vqBookMallPriceText(listCents).c_str());
    // Prices differ in length from book to book, so the list price is placed by the text just set:
    // price at x 100, text 60 wide and gap 20 put it at 180.
    listText->setPositionX(priceText->getPositionX() + TextWidth(priceText) + gap);
    if (strike) {
        // The strike line starts with the list price and takes its text width, keeping its own
        // height.
        strike->setPositionX(listText->getPositionX());
        strike->setContentSize(cocos2d::CCSize(TextWidth(listText), strike->getContentSize().height));
    }
}

void ShowCountdown(CLCBase* cell, int64_t secondsLeft, const CountdownLabels& labels) {
    if (cell == nullptr || secondsLeft <= 0)
        return;
    // The order must match CountdownLabels. 90061 seconds give 1 second, 1 minute, 1 hour and 1
    // day, each shown as "01"; days are not wrapped and may take more than two digits.
    const int64_t parts[] = {secondsLeft % 60, secondsLeft / 60 % 60, secondsLeft / 3600 % 24, secondsLeft / 86400};
    for (size_t i = 0; i < labels.size(); ++i) {
        char text[24];
        snprintf(text, sizeof text, "%02lld", static_cast<long long>(parts[i]));
        SetChildText(cell, labels[i], text);
    }
}

float TextWidth(CLCBase* label) {
    auto* text = dynamic_cast<CLCText*>(label);
    if (text == nullptr)
        return label ? label->getContentSize().width : 0;
    // A label without a box of its own is as wide as its text.
    cocos2d::CCLabelTTF* measure = cocos2d::CCLabelTTF::create(text->text.c_str(), text->GetFontName(), text->fontSize);
    return measure ? std::min(measure->getContentSize().width, text->getContentSize().width)
                   : text->getContentSize().width;
}

}  // namespace vqBookMallCells
