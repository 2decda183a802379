/*
 * Scales a cell's bar to a value, then stacks the cap and the number on it from the new height.
 */
#include "features/evaluation/first/common/vqEvaluationScoreBar.h"

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

void FillEvaluationScoreBar(const std::string& title, CLCBase* row, float maxValue, float value) {
    if (!row || title.empty() || maxValue <= 0)
        return;
    // Raising the maximum keeps the ratio at 1 or below: 50 of 40 becomes 50 of 50, a full bar.
    // With 30 of 40, a bar 120 high shrinks to 90.
    maxValue = std::max(maxValue, value);
    CLCBase* bar = row->FindByName("Image_22");
    CLCBase* cap = row->FindByName("Image_24");
    auto* number = FindChildAs<CLCText>(row, "Label_39");
    if (auto* name = FindChildAs<CLCText>(row, "Label_23"))
        name->SetText(title.c_str());
    if (!bar || !cap || !number)
        return;
    // A cell is drawn once, fresh from its template: its bar's height is the full one.
    const float height = bar->getContentSize().height * std::max(0.0f, value) / maxValue;
    const float y0 = bar->getPositionY();
    bar->setContentSize(CCSize(bar->getContentSize().width, height));
    cap->setPositionY(y0 + height - cap->getContentSize().height * 0.5f);
    // The cast drops the fraction, so 7.9 shows as 7.
    number->SetText(std::to_string(static_cast<int>(value)).c_str());
    number->setPositionY(cap->getPositionY() + cap->getContentSize().height);
}
