#pragma once

#include "features/homework/wrongbook/older/vqWrongRanges.h"

#include <vector>

// What the signed-in user's session gives the older book: the user's classes (class zones) and children
// (contacts of the class relation), in the session's order.
namespace vqWrongSession {

std::vector<vqWrongRanges::Named> Classes();
std::vector<vqWrongRanges::Child> Children();

}  // namespace vqWrongSession
