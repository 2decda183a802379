/*
 * Reads group ids out of a text and writes the JSON answers of a group selection. Both answers
 * start from the same head, in which mode 0 stands for all pupils and mode 1 for a list of groups.
 */
#include "features/classmgr/groups/vqClassGroupChoice.h"

#include "base/vqJson.h"

#include <climits>
#include <memory>

namespace {

constexpr const char* kSeparators = ",; \r\n";

// INT_MAX, 2147483647, has ten digits, so the length limit keeps stoll within long long and the
// later comparison sorts out the rest: 2147483648 passes the first test and fails the second. A
// refused piece leaves *id untouched.
bool ParseId(const std::string& piece, int* id) {
    if (piece.empty() || piece.size() > 10 || piece.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long long value = std::stoll(piece);
    if (value > INT_MAX)
        return false;
    *id = static_cast<int>(value);
    return true;
}

std::unique_ptr<vqJson> ResultHead(int classId, int mode) {
    auto json = std::make_unique<vqJson>();
    json->setInt("result", 0);
    json->setInt("mode", mode);
    json->setInt("classid", classId);
    return json;
}

std::string TextOf(const vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

}  // namespace

std::vector<int> vqClassGroupChoice::ParseIds(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    // Neighbouring separators give empty pieces, which ParseId refuses: "3,,x,5" yields 3 and 5.
    // Duplicates stay in. The last piece sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find_first_of(kSeparators, start);
        if (end == std::string::npos)
            end = text.size();
        int id = 0;
        if (ParseId(text.substr(start, end - start), &id))
            ids.push_back(id);
        start = end + 1;
    }
    return ids;
}

std::string vqClassGroupChoice::AllPupilsText(int classId) {
    return TextOf(*ResultHead(classId, 0));
}

std::string vqClassGroupChoice::GroupsText(int classId, const std::vector<vqClassGroupChoiceEntry>& groups) {
    std::unique_ptr<vqJson> json = ResultHead(classId, 1);
    vqJson* data = json->getObject("data", true);
    // The list is created before the loop, so it is there as an array even without groups.
    data->setEmptyArray("list");
    for (const vqClassGroupChoiceEntry& group : groups) {
        auto* entry = new vqJson();
        entry->setInt("id", group.id);
        entry->setStdString("name", group.name);
        entry->setInt("count", group.count);
        data->appendObjectToArray("list", entry, true);
    }
    return TextOf(*json);
}
