#pragma once

#include <cstdint>

class vqJson;

namespace demo {

struct DemoContext;

// What the class-space calls of class moments share: their refusal and who counts as a class's member.
namespace DemoClassSpaceCalls {

constexpr const char* kSpacePath = "/classspace/space.ashx";
constexpr int kDone = 200;
constexpr int kRefused = 600;
// The points a class earns for every post of its moments.
constexpr int64_t kPointsPerPost = 10;

// The reply of a refused call, with the message the client shows.
void Refuse(vqJson& reply, const char* message);
// A pupil, a teacher or a pupil's parent of the class.
bool IsMember(DemoContext& context, int64_t classId);
// The points a class has earned for its posts.
int64_t ClassPoints(DemoContext& context, int64_t classId);
// The class's level for its points as {"exp_level", "exp_value" (the points it starts at), "level_name",
// "pic_path"}, or one level below or above it (clamped to the first and the last level).
void FillClassLevel(vqJson& level, int64_t points, int step);

}  // namespace DemoClassSpaceCalls

}  // namespace demo
