#pragma once

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCNode;
class CCObject;
}
class CLCMultiNodeButton;
class CTrainingTeacherInfo;

// Rows the detail pages share.
namespace vqTrainingPageRows {

constexpr size_t kMaxIntroControls = 500;

// A grey spacer of that height.
void AddSpacer(cocos2d::CCArray* rows, float height);
// The captioned strip of the teachers, each item's value its index in teachers; null without any.
CLCMultiNodeButton* AddTeacherStrip(cocos2d::CCArray* rows, const std::vector<CTrainingTeacherInfo*>& teachers);
// The controls of an introduction's content text (at most kMaxIntroControls) after a spacer; nothing for an
// empty or unreadable one.
void AddIntro(cocos2d::CCArray* rows, const std::string& intro, float width);

}  // namespace vqTrainingPageRows
