#pragma once

#include "tools/demo-server/DemoRouter.h"

#include <cstdint>

namespace demo {

// A class's sign-ins of a range of days (zid, signdt1 to signdt2, pidx from 1, psize up to 50), newest first,
// with "total_rows" of the whole range.
DemoReply ClassSignLog(const DemoRequest& request, DemoContext& context);

// Whether the pupil's sign of today is stored.
bool SignedToday(DemoContext& context, int64_t pupil);

}  // namespace demo
