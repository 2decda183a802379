/*
 * Judges the texts of the chant editor and carries two values from one sheet to the next: the end
 * confirmed last and the audio path picked last. Both are plain globals that start at 0 and empty
 * in each run.
 */
#include "features/ebook/edit/vqChantEditRules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vqChantEditRules {
namespace {

float g_lastEnd = 0;
std::string g_pickedAudio;

// The whole text as seconds; false for an empty text, trailing text or not a finite number.
bool ReadSeconds(const std::string& text, float* out) {
    if (text.empty())
        return false;
    char* rest = nullptr;
    const double value = std::strtod(text.c_str(), &rest);
    if (rest == text.c_str() || *rest != 0 || !std::isfinite(value))
        return false;
    *out = static_cast<float>(value);
    return true;
}

}  // namespace

Verdict Check(const std::string& startText, const std::string& endText, bool hasSource, bool hasTranslation,
              float* start, float* end) {
    float from = 0;
    float to = 0;
    // Equal positions are refused too, and the caller's start and end are written only on
    // acceptance.
    if (!ReadSeconds(startText, &from) || !ReadSeconds(endText, &to) || from < 0 || to < 0 || from >= to)
        return Verdict::Refused;
    // From 10 to 40 with both texts is 30 seconds and TooLong. With either text missing the length
    // is not limited.
    if (hasSource && hasTranslation && to - from >= kMaxTranslatedSeconds)
        return Verdict::TooLong;
    *start = from;
    *end = to;
    return Verdict::Accepted;
}

std::string PositionText(float seconds) {
    // Written as a negated comparison so that a NaN also gives the empty text.
    if (!(seconds > 0.01f))
        return std::string();
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", seconds);
    return text;
}

float LastConfirmedEnd() {
    return g_lastEnd;
}

void ConfirmEnd(float seconds) {
    g_lastEnd = seconds;
}

const std::string& PickedAudio() {
    return g_pickedAudio;
}

void SetPickedAudio(const std::string& path) {
    g_pickedAudio = path;
}

}  // namespace vqChantEditRules
