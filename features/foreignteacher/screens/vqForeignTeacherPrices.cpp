/*
 * Formats prices given in whole hundredths and fills a price row, resizing its bar along with the
 * former price.
 */
#include "features/foreignteacher/screens/vqForeignTeacherPrices.h"

#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

namespace vqForeignTeacherPrices {

std::string PriceText(const char* key, int hundredths) {
    std::string text;
    // Dividing as floating point keeps the fraction: 1250 becomes 12.5.
    FormatRscString(&text, key, static_cast<double>(hundredths) / 100.0);
    return text;
}

void ShowPriceRow(CLCBase* row, const char* currentName, const char* formerName, const char* barName, int price,
                  int formerPrice) {
    if (row == nullptr)
        return;
    SetChildText(row, currentName, PriceText("@foreign_teacher_price", price));
    CLCBase* former = row->FindByName(formerName);
    const float before = former ? former->getContentSize().width : 0;
    SetChildText(row, formerName, PriceText("@foreign_teacher_price", formerPrice));
    if (former != nullptr)
        former->Build();
    CLCBase* bar = row->FindByName(barName);
    if (former != nullptr && bar != nullptr) {
        // The bar changes by as much as the label did, keeping its overhang: if the former price
        // goes from 60 to 80 wide, a bar of 64 becomes 84. Hence the width is read before the new
        // text is set.
        const float width = bar->getContentSize().width + former->getContentSize().width - before;
        bar->setContentSize(cocos2d::CCSize(width > 0 ? width : 0, bar->getContentSize().height));
    }
}

}  // namespace vqForeignTeacherPrices
