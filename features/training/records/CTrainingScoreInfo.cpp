/*
 * Holds the sum and count of ratings and turns their average into the value and label shown on
 * screen. Load or the owning record fills the two totals, and CreateScoreLabel relies on
 * LabelValue for the conversion.
 */
#include "features/training/records/CTrainingScoreInfo.h"

#include "base/vqJson.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr float kFontSize = 30;

}  // namespace

void CTrainingScoreInfo::Load(vqJson* json, const char* criterion) {
    const std::string name = criterion ? criterion : "";
    // Read as 64 bits and then cut to the low 32: 4294967301 gives 5.
    sum = static_cast<int>(static_cast<uint32_t>(json->getInt64(("score_sum_" + name).c_str(), 0)));
    count = json->getInt(("score_cnt_" + name).c_str(), 0);
}

float CTrainingScoreInfo::LabelValue() const {
    if (count <= 0)
        return 0;
    // An average of 1 becomes 0 and each further point adds 2: a sum of 40 over 10 ratings
    // averages 4 and gives 6.
    return (static_cast<float>(sum) / static_cast<float>(count) - 1) * 2;
}

CCNode* CTrainingScoreInfo::CreateScoreLabel(const char* caption) const {
    const float value = LabelValue();
    // A value below 1 means an average below 1.5: a sum of 14 over 10 ratings gives 0.8 and no
    // label.
    if (count <= 0 || value < 1)
        return nullptr;
    // A caption starting with '@' is the key of a text table entry; others are shown as they
    // stand, and null counts as empty.
    const char* text = caption && caption[0] == '@' ? GetRscString(caption) : (caption ? caption : "");
    char line[256];
    std::snprintf(line, sizeof(line), "%s %.1f", text, value);
    CVQLabelTTF* label = CVQLabelTTF::create(line, "微软雅黑", kFontSize * GetScreenStateServices().GetDesignScale(),
                                             CCSize(0, 0), kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop,
                                             false, false, 0);
    if (label)
        label->setColor(kText);
    return label;
}
