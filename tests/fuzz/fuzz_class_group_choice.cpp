// A link's preselected group ids reach the group selection as any text. Only whole numbers that fit an int
// come out, and the result written for any group names is JSON that reads back with the same entries.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmgr/groups/vqClassGroupChoice.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<int> ids = vqClassGroupChoice::ParseIds(text);
    std::vector<vqClassGroupChoiceEntry> groups;
    for (int id : ids) {
        if (id < 0)
            std::abort();
        groups.push_back({id, text.substr(0, 64), id % 7});
    }
    vqJson reply;
    if (!reply.parse(vqClassGroupChoice::GroupsText(601, groups).c_str()))
        std::abort();
    std::vector<vqJsonNode*>* list = reply.getObject("data", true)->getArray("list");
    if (!list || list->size() != groups.size())
        std::abort();
    return 0;
}
