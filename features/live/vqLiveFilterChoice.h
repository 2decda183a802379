#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vqLiveVideoV2 {

// The options of one list filter as the drop-down shows them and which are ticked. The grade filter takes
// several options and a confirm; subject and state take one, at once. The first option is "no limit".
class vqLiveFilterChoice {
public:
    using Option = std::pair<int32_t, std::string>;

    vqLiveFilterChoice(std::vector<Option> options, bool multiple, const std::vector<int32_t>& selection);

    // Ticks or unticks the option; true when the choice is to be applied at once.
    bool tap(size_t index);
    bool ticked(size_t index) const { return index < m_ticked.size() && m_ticked[index]; }
    size_t size() const { return m_options.size(); }
    const Option& option(size_t index) const { return m_options[index]; }
    bool multiple() const { return m_bMultiple; }
    // The ticked keys in display order, a "no limit" option ending them; the header text is the ticked
    // texts joined by ";", empty when no limit is set.
    std::vector<int32_t> selection(std::string* headerText) const;

private:
    std::vector<Option> m_options;
    std::vector<bool> m_ticked;
    bool m_bMultiple;
};

}  // namespace vqLiveVideoV2
