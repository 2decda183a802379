#pragma once

#include "engine/core/CCLayerColor.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
}  // namespace cocos2d
class CSchoolInfo;
class CTeacherInfo;

// The look the older management lists share: rows of 140 design units, a logo of 0.8 of the row's height
// and labels in the standard face and size.
namespace vqOlderMngCells {

constexpr float kRowHeight = 140;
constexpr float kRowGap = 2;
constexpr cocos2d::ccColor4B kHeaderGround = {255, 228, 196, 255};
constexpr cocos2d::ccColor4B kRowGround = {240, 255, 255, 255};
constexpr cocos2d::ccColor3B kTextColour = {32, 32, 32};
// Longer texts are cut: a row shows a line or two, whatever a server sends.
constexpr int kMaxLabelCharacters = 200;

float Scale();
// The vertical gap of a grid of such rows: whole units, at least one.
float RowGap();
// The logo of a user or group, 0.8 of the row's height square, left at left design units.
void AddLogo(cocos2d::CCLayerColor* row, int id, bool isGroup, float left);
// A label of the standard face and size; a box of 0 sizes it to its text.
cocos2d::CCLabelTTF* MakeLabel(const std::string& text, const cocos2d::CCSize& box = cocos2d::CCSize(0, 0));
// The label after the logo (left + 20 design units past it), vertically centred.
void PlaceLabel(cocos2d::CCLayerColor* row, cocos2d::CCLabelTTF* label, float left);

// The school's short names of the teacher's courses, in the teacher's order; courses without one are left out.
std::vector<std::string> CourseShortNames(const CSchoolInfo& school, const CTeacherInfo& teacher);
// The parts joined by ", ".
std::string JoinParts(const std::vector<std::string>& parts);
// Names in the system code page compared byte by byte (unsigned), the shorter first on a tie: negative,
// 0 or positive.
int CompareSortKeys(const std::string& a, const std::string& b);
// A display name; a stale one is fetched again for the next showing.
std::string DisplayName(int id, bool isGroup);

}  // namespace vqOlderMngCells
