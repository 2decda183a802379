#pragma once

#include <cstdint>
#include <string>

namespace demo {

struct DemoContext;
struct DemoRequest;

// The device a sign-in came from, as the client names it ("device_name", "device_type"), kept beside the
// session it opened so that the device list can name it and a kick can end it.
void RecordSignInDevice(DemoContext& context, const std::string& token, int64_t userId, const DemoRequest& request);

}  // namespace demo
