#pragma once

#include <string>

// What the chant editor accepts when the teacher confirms a chant's audio stretch and texts, and the
// stretch a new chant starts from.
namespace vqChantEditRules {

// A chant with both texts may last less than this many seconds.
constexpr float kMaxTranslatedSeconds = 30;

enum class Verdict { Accepted, Refused, TooLong };

// The two position texts as the edits hold them; texts with both a source and a translation.
Verdict Check(const std::string& startText, const std::string& endText, bool hasSource, bool hasTranslation,
              float* start, float* end);
// "%.2f" above 0.01 seconds, else empty.
std::string PositionText(float seconds);
// The end confirmed last in this run, where the next new chant starts.
float LastConfirmedEnd();
void ConfirmEnd(float seconds);
// The audio file the chant editor showed last in this run, which the book's editing gives the chant.
const std::string& PickedAudio();
void SetPickedAudio(const std::string& path);

}  // namespace vqChantEditRules
