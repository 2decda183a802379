#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>
#include <optional>
#include <string>

class vqJson;

namespace demo {

struct DemoContext;
struct DemoRequest;

// What the "/around/" routes share: the directory's app, its tag bits and the readers of a call's body.
namespace around {

constexpr int kTrainingApp = 1187;
constexpr int64_t kPublic = 1;
constexpr int64_t kDeleted = 16;
constexpr int64_t kMaxId = (int64_t{1} << 31) - 1;

// The JSON body of a call; false for one that is no object.
bool BodyOf(const DemoRequest& request, vqJson* body);
// The member as a whole number within low..high; nullopt for another kind or value, def when absent.
std::optional<int64_t> NumberOf(vqJson& body, const char* key, int64_t low, int64_t high, int64_t def = 0);
bool IsManager(DemoContext& context);
// The condition on training_units that keeps what the caller may see, its values appended.
std::string Visibility(DemoContext& context, DbValues* values);

}  // namespace around
}  // namespace demo
