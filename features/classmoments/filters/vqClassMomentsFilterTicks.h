#pragma once

#include <vector>

// The ticks of a filter pop-up of the class feed. The photo kinds (9 options, 0 "all") tick several
// kinds or "all", never both; the publisher (2 options, "all" and "mine") ticks exactly one. A pop-up
// opens with the ticks last confirmed; confirming with nothing ticked is refused and keeps them.
class vqClassMomentsFilterTicks {
public:
    enum class Mode { PhotoKinds, Publisher };
    static constexpr int kPhotoKindCount = 9;

    explicit vqClassMomentsFilterTicks(Mode mode);

    // The ticks shown when the pop-up opens.
    void Open();
    // A tap on an option; false when it changed nothing.
    bool Tap(int index);
    // False (and nothing stored) when no option is ticked.
    bool Confirm();

    bool IsShownTicked(int index) const;
    // The confirmed options' indexes, in order.
    std::vector<int> Confirmed() const;
    int GetCount() const { return static_cast<int>(m_shown.size()); }
    // The last confirmed option, whose caption the filter item shows; 0 before any.
    int GetCaptionIndex() const;

private:
    Mode m_mode;
    std::vector<bool> m_shown;
    std::vector<bool> m_confirmed;
};
