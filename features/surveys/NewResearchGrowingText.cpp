/*
 * Measures the text against the label's present height and adds the difference to the label, its
 * row and the optional box.
 */
#include "features/surveys/NewResearchGrowingText.h"

#include "engine/core/CCNode.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

float SetGrowingText(CLCBase* row, CLCText* label, const std::string& value, CLCBase* box, CCNode* picture) {
    if (!row || !label)
        return 0;
    const float before = label->getContentSize().height;
    label->multiLine = true;
    label->SetText(value.c_str());
    // A label 30 high whose text measures 75 grows by 45. Text that fits returns 0 and leaves the
    // sizes alone, so a shorter text never shrinks the row.
    const float grown = label->MeasureHeight(value.c_str()) - before;
    if (grown <= 0)
        return 0;
    const auto taller = [grown](CCNode* node) {
        node->setContentSize(CCSize(node->getContentSize().width, node->getContentSize().height + grown));
    };
    taller(row);
    taller(label);
    if (box) {
        taller(box);
        if (picture)
            picture->setPositionY(box->getContentSize().height / 2);
    }
    return grown;
}
