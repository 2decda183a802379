#pragma once

#include <cstdint>
#include <string>

namespace demo {

struct DemoContext;

// The schools column ("province", "city", "county" or "id") that holds the patrolled zone: an area by its
// id (kind 0) or an organisation (kind 4); false when the caller does not patrol it.
bool LivePatrolColumn(DemoContext& context, int kind, int64_t zone, std::string* column);

}  // namespace demo
