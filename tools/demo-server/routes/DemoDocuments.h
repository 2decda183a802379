#pragma once

#include <cstdint>
#include <vector>

class vqJson;

namespace demo {

struct DemoContext;

// The signed-in user's seeded document of that name, or everyone's (owner 0); false when neither is
// seeded or it does not parse.
bool LoadUserDocument(DemoContext& context, const char* name, vqJson* out);

// The areas where the user's app powers give the app (0 the whole platform), in the order they are named.
std::vector<int64_t> PowerAreas(DemoContext& context, int appId);

// Whether the user's app powers give the app over the whole platform (zone 0).
bool HasPlatformWidePower(DemoContext& context, int appId);

// Whether the user holds the app somewhere, as the client reckons it: an app power for it, or an organisation
// role that administers an area, bureau or school (every app there) or manages the app in one.
bool HoldsAppPower(DemoContext& context, int appId);

}  // namespace demo
