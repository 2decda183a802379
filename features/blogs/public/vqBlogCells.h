#pragma once

namespace cocos2d {
class CCNode;
}
class vqJson;

// The blog cells other features show: the search's hits, for the provider of the talent show's and blogs'
// services to hand out.
namespace vqBlogs {

// The card cell of a search hit ("title_content", "talent_content") for a list of that width; null when
// the hit makes none.
cocos2d::CCNode* MakeSearchCell(vqJson* hit, float width);
// Opens the reading screen of a cell MakeSearchCell made; false for any other node.
bool OpenCell(cocos2d::CCNode* cell);

}  // namespace vqBlogs
