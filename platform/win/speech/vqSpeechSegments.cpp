/*
 * Splits a text at its bars into spoken segments and pauses of 0.1 s per counted bar.
 */
#include "platform/win/speech/vqSpeechSegments.h"

namespace {

constexpr int kPauseStep = 100000;  // 0.1 s

void AddPause(int tenths, std::vector<vqSpeechSegment>* segments) {
    if (tenths > 0)
        segments->push_back(vqSpeechSegment{std::string(), true, tenths * kPauseStep});
}

}  // namespace

bool SplitSpeechText(const std::string& text, std::vector<vqSpeechSegment>* segments) {
    segments->clear();
    if (text.size() > kMaxSpeechText)
        return false;
    // Leading tabs, spaces and bars give no pause; a text of nothing else yields no segments and
    // still returns true.
    size_t at = text.find_first_not_of("\t |");
    while (at != std::string::npos && at < text.size()) {
        const size_t bar = text.find('|', at);
        segments->push_back(vqSpeechSegment{text.substr(at, bar == std::string::npos ? std::string::npos : bar - at)});
        if (bar == std::string::npos)
            break;
        const size_t next = text.find_first_not_of('|', bar);
        // "a||b" has 2 bars and gives one pause step, 100000; "a||" ends the text and gives two,
        // 200000.
        const int bars = static_cast<int>((next == std::string::npos ? text.size() : next) - bar);
        // Between two texts the first bar only separates; at the end every bar is a pause.
        AddPause(next == std::string::npos ? bars : bars - 1, segments);
        at = next;
    }
    return true;
}
