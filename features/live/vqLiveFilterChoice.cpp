/*
 * Keeps the ticks of one filter as flags parallel to its options, so that a display index
 * addresses both. Taps rewrite the flags, and selection reads them back as keys and header text.
 */
#include "features/live/vqLiveFilterChoice.h"

#include <algorithm>

namespace vqLiveVideoV2 {

// Members are initialised in declaration order, so m_ticked takes its size from the options
// already moved in.
vqLiveFilterChoice::vqLiveFilterChoice(std::vector<Option> options, bool multiple,
                                       const std::vector<int32_t>& selection)
    : m_options(std::move(options)), m_ticked(m_options.size(), false), m_bMultiple(multiple) {
    for (size_t i = 0; i < m_options.size(); ++i)
        m_ticked[i] = std::find(selection.begin(), selection.end(), m_options[i].first) != selection.end();
}

bool vqLiveFilterChoice::tap(size_t index) {
    if (index >= m_options.size())
        return false;
    if (!m_bMultiple || index == 0) {
        std::fill(m_ticked.begin(), m_ticked.end(), false);
        m_ticked[index] = true;
        return !m_bMultiple;
    }
    m_ticked[index] = !m_ticked[index];
    m_ticked[0] = false;
    // With option 0 ticked, tapping 2 leaves 2 alone; tapping 2 again leaves nothing, so option 0
    // comes back and the filter is not left without a tick.
    if (std::find(m_ticked.begin(), m_ticked.end(), true) == m_ticked.end())
        m_ticked[0] = true;
    return false;
}

std::vector<int32_t> vqLiveFilterChoice::selection(std::string* headerText) const {
    std::vector<int32_t> keys;
    std::string text;
    for (size_t i = 0; i < m_options.size(); ++i) {
        if (!m_ticked[i])
            continue;
        if (m_options[i].first == -1) {
            keys.push_back(-1);
            text.clear();
            break;
        }
        keys.push_back(m_options[i].first);
        text += (text.empty() ? "" : ";") + m_options[i].second;
    }
    if (keys.empty())
        keys.push_back(-1);
    if (headerText)
        *headerText = text;
    return keys;
}

}  // namespace vqLiveVideoV2
