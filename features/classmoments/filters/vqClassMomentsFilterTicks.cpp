/*
 * Keeps two tick lists of equal length for a filter pop-up: the shown one, which taps edit, and
 * the confirmed one. Open copies confirmed over shown, dropping unconfirmed taps, and Confirm
 * copies the other way.
 */
#include "features/classmoments/filters/vqClassMomentsFilterTicks.h"

#include <algorithm>

vqClassMomentsFilterTicks::vqClassMomentsFilterTicks(Mode mode)
    : m_mode(mode),
      m_shown(mode == Mode::PhotoKinds ? kPhotoKindCount : 2, false),
      m_confirmed(m_shown.size(), false) {
    // Index 0 starts ticked, so a confirmed choice exists before the pop-up is first opened.
    m_confirmed[0] = true;
    m_shown = m_confirmed;
}

void vqClassMomentsFilterTicks::Open() {
    m_shown = m_confirmed;
}

bool vqClassMomentsFilterTicks::Tap(int index) {
    if (index < 0 || index >= GetCount())
        return false;
    if (m_mode == Mode::Publisher) {
        // Tapping the ticked option changes nothing, so one option stays ticked.
        if (m_shown[static_cast<size_t>(index)])
            return false;
        std::fill(m_shown.begin(), m_shown.end(), false);
        m_shown[static_cast<size_t>(index)] = true;
        return true;
    }
    const bool ticked = !m_shown[static_cast<size_t>(index)];
    m_shown[static_cast<size_t>(index)] = ticked;
    // Ticking 0 clears the rest and ticking another clears 0: from {0}, taps on 3 and 5 give {3,
    // 5}. Unticking the last one leaves none, which Confirm refuses.
    if (ticked && index == 0)
        std::fill(m_shown.begin() + 1, m_shown.end(), false);
    else if (ticked)
        m_shown[0] = false;
    return true;
}

bool vqClassMomentsFilterTicks::Confirm() {
    if (std::none_of(m_shown.begin(), m_shown.end(), [](bool ticked) { return ticked; }))
        return false;
    m_confirmed = m_shown;
    return true;
}

bool vqClassMomentsFilterTicks::IsShownTicked(int index) const {
    return index >= 0 && index < GetCount() && m_shown[static_cast<size_t>(index)];
}

std::vector<int> vqClassMomentsFilterTicks::Confirmed() const {
    std::vector<int> indexes;
    for (size_t i = 0; i < m_confirmed.size(); ++i) {
        if (m_confirmed[i])
            indexes.push_back(static_cast<int>(i));
    }
    return indexes;
}

// The highest confirmed index wins: {3, 5} gives 5.
int vqClassMomentsFilterTicks::GetCaptionIndex() const {
    const std::vector<int> indexes = Confirmed();
    return indexes.empty() ? 0 : indexes.back();
}
