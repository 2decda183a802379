#pragma once

class vqJson;

// How a dictation runs, kept in section "dictation" of the settings: the order (1 the book's, 2 random),
// plays per word (1-5) and the seconds to wait after the last play (0: no moving on by itself).
struct CDictationOptions {
    static constexpr int kBookOrder = 1;
    static constexpr int kRandomOrder = 2;
    static constexpr int kDurations[] = {0, 5, 10, 20, 30, 40};

    int order = kRandomOrder;
    int times = 2;
    int duration = 10;

    // Values out of range (a hand-edited or a phone's settings) are brought into range.
    void Clamp();
    static CDictationOptions Load(vqJson* settings);
    void Save(vqJson* settings) const;
};
