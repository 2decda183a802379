#pragma once

#include <cstdint>

namespace demo {

// A class's parents' group has no row of its own: its zone id is this base plus the class's id.
constexpr int64_t kParentsGroupBase = 7000000;

}  // namespace demo
