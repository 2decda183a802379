/*
 * Supplies the logo, labels and texts from which the older management lists build their rows.
 * Offsets and font sizes are in design units and get multiplied by the screen's scale, while the
 * logo follows the row's real height. A row therefore needs its content size before a logo or
 * label is placed on it.
 */
#include "features/bureaumanage/older/vqOlderMngCells.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextUtilities.h"
#include "ui/widgets/content/CLCImage.h"

#include <algorithm>
#include <cstring>

using namespace cocos2d;

namespace vqOlderMngCells {

namespace {

constexpr float kFontSize = 35;
constexpr float kLabelGap = 20;
constexpr const char* kFont = "宋体";
constexpr ccColor3B kLogoGround = {211, 211, 211};

}  // namespace

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

float RowGap() {
    // The cast drops the fraction: a scale of 1.7 gives 3.4 and so 3, while 0.4 gives 0.8, cut to
    // 0 and raised to 1.
    return std::max(1.0f, static_cast<float>(static_cast<int>(kRowGap * Scale())));
}

void AddLogo(CCLayerColor* row, int id, bool isGroup, float left) {
    const float h = row->getContentSize().height;
    CLCImage* logo = CLCImage::create();
    if (!logo)
        return;
    // A tenth of the height is left below and above, so a row 140 high gets a logo of 112 at y 14.
    logo->InitWithRect(CCSize(0.8f * h, 0.8f * h), CCPoint(left * Scale(), 0.1f * h), kLogoGround);
    logo->SetUserLogo(id, isGroup);
    row->addChild(logo);
}

CCLabelTTF* MakeLabel(const std::string& text, const CCSize& box) {
    std::string shown;
    AppendUtf8Prefix(&shown, text.c_str(), kMaxLabelCharacters);
    CCLabelTTF* label = CCLabelTTF::create(shown.c_str(), kFont, kFontSize * Scale(), box, kCCTextAlignmentLeft,
                                           kCCVerticalTextAlignmentCenter);
    if (label)
        label->setColor(kTextColour);
    return label;
}

void PlaceLabel(CCLayerColor* row, CCLabelTTF* label, float left) {
    const float h = row->getContentSize().height;
    label->setAnchorPoint(CCPoint(0, 0));
    // With left 30, scale 1 and a row 140 high, x is 30 + 20 + 112 = 162; a label 40 high sits at
    // y 50. The label must not be null, which MakeLabel can return.
    label->setPosition(CCPoint((left + kLabelGap) * Scale() + 0.8f * h, (h - label->getContentSize().height) / 2));
    row->addChild(label);
}

std::vector<std::string> CourseShortNames(const CSchoolInfo& school, const CTeacherInfo& teacher) {
    std::vector<std::string> names;
    for (int courseId : teacher.m_courses) {
        const CCourseInfo* course = school.FindCourse(courseId);
        if (course && !course->m_strShortName.empty())
            names.push_back(course->m_strShortName);
    }
    return names;
}

std::string JoinParts(const std::vector<std::string>& parts) {
    std::string text;
    // The separator waits for text to stand before it, so empty parts at the start leave no comma.
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

int CompareSortKeys(const std::string& a, const std::string& b) {
    const int common = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (common != 0)
        return common;
    // The shared bytes are equal here, so "ab" comes before "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string DisplayName(int id, bool isGroup) {
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(id, isGroup, true, &stale);
    // The old name is still returned at once; the fetch has no callback, so a label already made
    // from it is not updated from here.
    if (stale)
        GetNameServices().FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    return name;
}

}  // namespace vqOlderMngCells
