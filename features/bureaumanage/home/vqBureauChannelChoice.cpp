/*
 * Copies the object entries of the reply's "data" list into plain records, then walks them for the
 * first one that names exactly as many of province, city and county as the area level asks. It
 * keeps no state between calls.
 */
#include "features/bureaumanage/home/vqBureauChannelChoice.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <vector>

namespace {

constexpr int kSchoolChannel = 3;

struct Channel {
    int id;
    int type;
    int province;
    int city;
    int county;
};

bool Fits(const Channel& c, int level) {
    if (c.type == kSchoolChannel)
        return false;
    switch (level) {
        case 1:
            return c.province != 0 && c.city == 0 && c.county == 0;
        case 2:
            return c.province != 0 && c.city != 0 && c.county == 0;
        default:
            return c.province != 0 && c.city != 0 && c.county != 0;
    }
}

}  // namespace

int vqBureauChannelChoice::Choose(vqJson* reply, int areaLevel) {
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data || areaLevel < 1 || areaLevel > 3)
        return 0;
    std::vector<Channel> channels;
    for (vqJsonNode* node : *data) {
        if (!node || node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        vqJson* entry = node->value.object;
        channels.push_back({entry->getInt("channel_id", 0), entry->getInt("channel_type", 0),
                            entry->getInt("province", 0), entry->getInt("city", 0), entry->getInt("county", 0)});
    }
    if (channels.empty())
        return 0;
    // Starting from the last record makes it the answer when none fits. The pointer goes into the
    // vector, so nothing may be added to channels from here on.
    const Channel* chosen = &channels.back();
    // For level 2 and records 5 (type 3, areas 1/2/0), 8 (type 1, 1/0/0) and 9 (type 1, 1/2/0), 5
    // drops out by type and 8 by its city 0, so 9 is chosen.
    for (const Channel& channel : channels) {
        if (Fits(channel, areaLevel)) {
            chosen = &channel;
            break;
        }
    }
    return chosen->id > 0 ? chosen->id : 0;
}
