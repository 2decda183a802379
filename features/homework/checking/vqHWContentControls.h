#pragma once

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class vqJson;

// Homework content as the check screens show it: read-only, one control per entry.
namespace vqHWContentControls {

// A stored text (markup or plain) read-only across the width, as high as its lines need.
cocos2d::CCNode* ReadOnlyText(const std::string& stored, float fontSize, float width);
// Each entry of the content's "list" as a control of the width, text entries (type 10) as read-only text
// at the font size; entries that make no control are left out.
std::vector<cocos2d::CCNode*> Controls(vqJson* content, float width, float fontSize);
// The parts one below the other from the top, in a clear layout of the width.
cocos2d::CCNode* Column(const std::vector<cocos2d::CCNode*>& parts, float width);

}  // namespace vqHWContentControls
