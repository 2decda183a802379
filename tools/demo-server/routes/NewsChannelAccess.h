#pragma once

#include "tools/demo-server/DemoReplies.h"

#include <cstdint>

namespace demo {

struct DemoContext;

// The channel the user manages; 0 for none.
int64_t ManagedNewsChannel(DemoContext& context);

// The columns of a channel as its readers and its manager get them, in the manager's order.
DemoReply NewsChannelColumnsReply(DemoContext& context, int64_t channel);

}  // namespace demo
