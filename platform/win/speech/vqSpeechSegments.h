#pragma once

#include <string>
#include <vector>

// One piece of a text read aloud: a clip of the speech server for its text, or a pause.
struct vqSpeechSegment {
    std::string text;  // empty for a pause
    bool pause = false;
    int pauseMicroseconds = 0;
};

// The longest text the voice reads, in bytes.
constexpr size_t kMaxSpeechText = 8191;

// Splits a text at its bars: one bar only separates two texts, a run of k bars between texts is also a
// pause of (k - 1) x 0.1 s, and a text that ends in k bars ends with a pause of k x 0.1 s. Leading tabs,
// spaces and bars are skipped. False for a text longer than kMaxSpeechText.
bool SplitSpeechText(const std::string& text, std::vector<vqSpeechSegment>* segments);
