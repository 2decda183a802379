/*
 * Converts between the saved text of a cell order and the positions of a list of slots, and reads
 * and writes that text in the user's settings. Slots keep their place in the vector: sorting works
 * on vectors of indexes, and only the position fields change. Store writes what Text builds, and
 * Apply takes such a text back.
 */
#include "features/news_channels/vqNewsChannelOrder.h"

#include "base/vqJson.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <numeric>

namespace {

// The parts before the last comma; a part that is no number names no channel.
std::vector<std::optional<int>> partsOf(const std::string& text) {
    std::vector<std::optional<int>> parts;
    size_t start = 0;
    // Text after the last comma is dropped, so "12,x,7" gives 12 and one empty part.
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        const std::string part = text.substr(start, comma - start);
        start = comma + 1;
        // strtoll sets errno on overflow but does not clear it on success, so an old value would
        // spoil the check below.
        errno = 0;
        char* end = nullptr;
        const long long value = std::strtoll(part.c_str(), &end, 10);
        const bool number =
            !part.empty() && *end == '\0' && errno == 0 && value >= INT_MIN && value <= INT_MAX;
        parts.push_back(number ? std::optional<int>(static_cast<int>(value)) : std::nullopt);
    }
    return parts;
}

// Indexes of the slots by position, ties in list order.
std::vector<size_t> byPosition(const std::vector<vqNewsChannelOrder::Slot>& slots) {
    std::vector<size_t> order(slots.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&slots](size_t a, size_t b) { return slots[a].position < slots[b].position; });
    return order;
}

}  // namespace

std::string vqNewsChannelOrder::Stored() {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    return settings ? settings->getString(kSettingKey, "") : std::string();
}

// False can also come back after the setting was changed in the document, when only the save
// failed.
bool vqNewsChannelOrder::Store(const std::vector<Slot>& slots) {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    if (!settings)
        return false;
    settings->setString(kSettingKey, Text(slots).c_str());
    return GetSettingsDocumentServices().SaveUserSettingsDocument();
}

// With slots 7, 12 and all-news in list order, "12,0,7," gives them ranks 2, 0 and 1, which become
// their positions.
void vqNewsChannelOrder::Apply(const std::string& stored, std::vector<Slot>* slots) {
    const size_t unnamed = slots->size();
    std::vector<size_t> rank(slots->size(), unnamed);
    size_t next = 0;
    for (const std::optional<int>& part : partsOf(stored)) {
        // An unreadable part uses up no rank.
        if (!part)
            continue;
        for (size_t i = 0; i < slots->size(); ++i) {
            const std::optional<int>& channel = (*slots)[i].channelId;
            // Named again, a slot moves to its later place.
            if (!channel || *channel == *part) {
                rank[i] = next++;
                break;
            }
        }
    }
    for (size_t index : byPosition(*slots))
        if (rank[index] == unnamed)
            rank[index] = next++;
    // Ranks can have gaps after a repeated id, so a second sort closes them. With slots 7, 12 and
    // all-news, "7,12,7," leaves ranks 2, 1 and 3, hence positions 1, 0 and 2.
    std::vector<size_t> order(slots->size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&rank](size_t a, size_t b) { return rank[a] < rank[b]; });
    for (size_t place = 0; place < order.size(); ++place)
        (*slots)[order[place]].position = static_cast<int>(place);
}

// The comma after the last id is needed, because partsOf ignores whatever follows the final comma.
std::string vqNewsChannelOrder::Text(const std::vector<Slot>& slots) {
    std::string text;
    for (size_t index : byPosition(slots))
        text += std::to_string(slots[index].channelId.value_or(kAllNewsId)) + ",";
    return text;
}
