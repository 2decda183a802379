#pragma once

class vqJson;

namespace demo {

struct DemoContext;

// The signed-in user's seeded document of that name, or everyone's (owner 0); false when neither is
// seeded or it does not parse.
bool LoadUserDocument(DemoContext& context, const char* name, vqJson* out);

// Whether the user's app powers give the app over the whole platform (zone 0).
bool HasPlatformWidePower(DemoContext& context, int appId);

}  // namespace demo
