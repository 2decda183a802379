#pragma once

#include "engine/core/ccTypes.h"

#include <cstdint>

// What the parts of a moments cell share: the kinds of its touched nodes and the pictures' ground.
namespace vqMomentsCellParts {

inline constexpr cocos2d::ccColor3B kTileGround{211, 211, 211};
// What a touched node of the cell stands for.
inline constexpr intptr_t kTouchAuthor = 1;
inline constexpr intptr_t kTouchLink = 2;
inline constexpr intptr_t kTouchPicture = 3;
inline constexpr intptr_t kTouchPost = 4;

inline void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

}  // namespace vqMomentsCellParts
