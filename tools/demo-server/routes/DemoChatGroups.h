#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>
#include <string>

class vqJson;

namespace demo {

// The chat groups (form 301) as the zone routes list and read them.
struct DemoChatGroups {
    // The zone record of each group the user belongs to, appended to the reply's "zone" array; the join
    // password ("ps" of "mode_open_setting") only reaches the group's owner and managers.
    static void AppendZonesOf(DemoDatabase& db, int64_t userId, vqJson* reply);
    // A group anyone may look at before joining: its name and members.
    static bool IsJoinable(DemoDatabase& db, int64_t zoneId);
    // The member's card name in the group; empty for none or another zone.
    static std::string CardName(DemoDatabase& db, int64_t zoneId, int64_t userId);
};

}  // namespace demo
