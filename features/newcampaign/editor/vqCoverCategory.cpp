/*
 * Reads the ready-made covers out of a JSON reply. ReadAll walks the data array and Read turns
 * each element into one category, so a bad element is dropped without spoiling the others.
 */
#include "features/newcampaign/editor/vqCoverCategory.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <string_view>

bool vqCoverCategory::Read(vqJson& element, vqCoverCategory* out) {
    const std::string type = element.getString("type", "");
    if (type.empty())
        return false;
    const std::string_view files = element.getString("file", "");
    std::vector<std::string> covers;
    size_t start = 0;
    // "a||b" gives the pieces "a", "" and "b", hence two covers. A bar at the end gives one more
    // empty piece, and after the last piece start lies beyond the size, which ends the loop.
    while (start <= files.size() && covers.size() < kMaxCovers) {
        size_t end = files.find('|', start);
        if (end == std::string_view::npos)
            end = files.size();
        const std::string_view piece = files.substr(start, end - start);
        if (!piece.empty() && piece.size() <= kMaxReferenceBytes)
            covers.emplace_back(piece);
        start = end + 1;
    }
    if (covers.empty())
        return false;
    out->type = type;
    out->covers = std::move(covers);
    return true;
}

int vqCoverCategory::ReadAll(vqJson& reply, std::vector<vqCoverCategory>* out) {
    const std::vector<vqJsonNode*>* data = reply.getArray("data");
    int pictures = 0;
    for (size_t i = 0; data && i < data->size() && out->size() < kMaxCategories; ++i) {
        vqJson* element = (*data)[i] ? (*data)[i]->getObject() : nullptr;
        vqCoverCategory category;
        if (element && Read(*element, &category)) {
            pictures += static_cast<int>(category.covers.size());
            out->push_back(std::move(category));
        }
    }
    return pictures;
}
