#pragma once

#include "tools/demo-server/DemoReplies.h"

#include <optional>

namespace demo {

struct DemoContext;
struct DemoRequest;

// A school's custom groups, which the shared institution-group paths answer beside a bureau's: the list when
// the request names a school ("inst_type" 0), the members when "group_id" names a custom group; nullopt
// leaves the request to the bureau's answer.
std::optional<DemoReply> SchoolGroupList(const DemoRequest& request, DemoContext& context);
std::optional<DemoReply> CustomGroupMembers(const DemoRequest& request, DemoContext& context);

}  // namespace demo
