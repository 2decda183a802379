#pragma once

#include "engine/core/ccTypes.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}
class CVQLabelTTF;

// Pieces the comment and the reply cells share.
namespace vqTrainingCommentCells {

// The user's logo in a square of that side.
cocos2d::CCNode* Avatar(int userId, float side);
// A display name, fetched when missing and filled in when it arrives.
CVQLabelTTF* NameLabel(int id, bool isGroup, float fontSize, float width, const cocos2d::ccColor3B& colour);
// The written time relative to today with the clock time; empty when unknown.
std::string TimeText(int64_t written);
// The avatar at the left, the name with the time beside it and an optional second line under the name,
// all top-aligned.
cocos2d::CCNode* Header(int userId, int64_t written, cocos2d::CCNode* secondLine);
// An icon of that height with its count text beside it (no label for an empty text).
cocos2d::CCNode* IconWithCount(const char* icon, const std::string& count, float iconHeight, float fontSize,
                               const cocos2d::ccColor3B& colour, float gap);

}  // namespace vqTrainingCommentCells
