#include "features/training/vqTrainingLabel.h"

#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

CVQLabelTTF* TrainingLabel(const std::string& text, float size, float width, const ccColor3B& colour) {
    CVQLabelTTF* label = CVQLabelTTF::create(text.substr(0, kTrainingMaxLabelText).c_str(), CLCBase::kControlFont,
                                             size, CCSize(width, 0), kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop,
                                             false, false, 0);
    if (label)
        label->setColor(colour);
    return label;
}
