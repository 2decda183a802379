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

// The reply of a refused call, with the message the client shows.
void Refuse(vqJson& reply, const char* message);
// A pupil, a teacher or a pupil's parent of the class.
bool IsMember(DemoContext& context, int64_t classId);

}  // namespace DemoClassSpaceCalls

}  // namespace demo
