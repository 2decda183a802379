#pragma once

#include "features/training/records/CGPSPosInfo.h"

#include <string>

// The map app (1186) in which the user places an institution: the link that opens it on a position, and
// the answer it gives back.
namespace vqTrainingMapAnswer {

// The return kind of the map app's answer.
constexpr int kReturnKind = 200;
// Answers longer than this are no position.
constexpr size_t kMaxAnswer = 64 * 1024;

// An institution without a place: either value at its mark (a longitude of 9999 already counts).
bool IsUnset(const CGPSPosInfo& position);
// "vqshell://vqapp?appid=1186&_reactParam=/editmarker/" and {"lng", "lat" (a known position only),
// "title"} encoded as one query value.
std::string MarkerUri(const CGPSPosInfo& position, const std::string& title);
// The answer {"code": 0, "res": "{\"lng\":..,\"lat\":..}"}; unknown for any other code, a "res" that is not
// JSON, and coordinates missing or off the globe.
CGPSPosInfo Read(const char* text);

}  // namespace vqTrainingMapAnswer
