#pragma once

#include "tools/demo-server/DemoReplies.h"

#include <cstdint>

namespace demo {

struct DemoContext;
struct DemoRequest;

// The channel the user manages; 0 for none.
int64_t ManagedNewsChannel(DemoContext& context);

// The channel the request names ("chaid") when the user manages it; 0 otherwise.
int64_t OwnNewsChannel(const DemoRequest& request, DemoContext& context);

// The columns of a channel as its readers and its manager get them, in the manager's order.
DemoReply NewsChannelColumnsReply(DemoContext& context, int64_t channel);

}  // namespace demo
