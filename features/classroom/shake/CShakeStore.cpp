/*
 * Writes the shake batches of a class into the settings and reads them back while they are recent.
 * Save rebuilds the class's object from nothing and stamps it; Load judges that stamp first and
 * then takes the rows one by one, passing over rows that do not read. Both use the class id as
 * text for the key, so classes do not touch each other's batches.
 */
#include "features/classroom/shake/CShakeStore.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <string>

namespace {

constexpr const char* kKey = "shake";

}  // namespace

// A save at time 1000 loads until 3699 and is refused from 3700 on; a missing stamp reads as 0 and
// so counts as old.
std::vector<CShakePicker::Batch> CShakeStore::Load(vqJson& settings, int classId, int64_t now) {
    std::vector<CShakePicker::Batch> batches;
    const std::string key = std::to_string(classId);
    vqJson* kept = settings.getObjectPath(kKey, key.c_str(), false);
    if (!kept)
        return batches;
    // A save stamped later than now (the clock was set back) still counts as recent.
    if (now - kept->getInt64("time", 0) >= kKeepSeconds)
        return batches;
    std::vector<vqJsonNode*>* list = kept->getArray("list");
    if (!list)
        return batches;
    for (vqJsonNode* node : *list) {
        CShakePicker::Batch batch;
        if (batches.size() >= kMaxRead || !node || !node->getIntVector(&batch))
            continue;
        if (batch.size() > kMaxRead)
            batch.resize(kMaxRead);
        batches.push_back(std::move(batch));
    }
    return batches;
}

void CShakeStore::Save(vqJson& settings, int classId, const std::vector<CShakePicker::Batch>& batches,
                       int64_t now) {
    vqJson* all = settings.getObject(kKey, true);
    const std::string key = std::to_string(classId);
    all->remove(key.c_str(), true);
    vqJson* kept = all->getObject(key.c_str(), true);
    kept->setEmptyArray("list");
    for (const CShakePicker::Batch& batch : batches) {
        auto* row = new vqJsonNode();
        for (int id : batch) {
            if (id <= 0)
                continue;
            auto* item = new vqJsonNode();
            item->setInt(id);
            row->appendNode(item);
        }
        // An appended row belongs to the list; a row that got no ids is freed here.
        if (row->getArray() && !row->getArray()->empty())
            kept->appendArrayNode("list", row);
        else
            delete row;
    }
    kept->setInt64("time", now);
}
