#pragma once

#include "tools/demo-server/DemoRouter.h"

#include <cstdint>

namespace demo {

// Who belongs to and who manages a bureau (a doc_institutions bureau whose id is its area's): its members are
// its bureau_members, its managers the organisation_staff owners and administrators of its zone.
struct DemoBureauAccess {
    static bool IsMemberOf(DemoContext& context, int64_t bureau, int64_t userId);
    static bool Manages(DemoContext& context, int64_t bureau);
};

}  // namespace demo
