#pragma once

#include <vector>

namespace cocos2d {
class CCArray;
}
class CVQEvent;
class vqUserInfo;

// What the teacher pickers share: their picker nodes, the refusal of an empty choice and its report.
namespace vqTeacherPickerNodes {

// Appends the person's node under the root: name, login name below, the person's picture.
void AddPersonNode(cocos2d::CCArray* out, int level, const vqUserInfo* person, bool ticked);
// True for a choice of at least one; otherwise tells the user to choose.
bool RefuseEmpty(const std::vector<int>& ids);
// Fires the choice on the event: id 0 with the ids' vector as first parameter.
void Report(CVQEvent& event, const std::vector<int>& ids);

}  // namespace vqTeacherPickerNodes
