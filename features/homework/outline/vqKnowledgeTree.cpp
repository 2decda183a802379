#include "features/homework/outline/vqKnowledgeTree.h"

#include "base/vqJson.h"
#include "features/homework/outline/vqOutlineBaseItem.h"

#include <map>
#include <string>
#include <unordered_map>

namespace {

// Knowledge trees have a handful of levels; deeper ones, or points repeated under many parents of one id,
// are not a tree the pages can use.
constexpr int64_t kMaxLevels = 32;
constexpr size_t kMaxPoints = 200000;

}  // namespace

vqKnowledgeTree::vqKnowledgeTree(int appId, uint64_t stage, uint64_t subject)
    : stage(stage), subject(subject), items(vqOutlineBaseItem::CreateRoot(appId)) {}

vqKnowledgeTree::~vqKnowledgeTree() = default;

void vqKnowledgeTree::Build(const std::vector<vqJson*>& json, int64_t now) {
    items->clearChildren();
    fetchTime = now;
    // The items of each level, in reply order.
    std::map<int64_t, std::vector<vqJson*>> levels;
    for (vqJson* item : json)
        levels[item->getInt64("level", 0)].push_back(item);
    std::unordered_multimap<uint64_t, vqOutlineBaseItem*> above;
    above.emplace(0, items.get());
    size_t points = 0;
    for (int64_t level = 1; level <= kMaxLevels; ++level) {
        const auto found = levels.find(level);
        if (found == levels.end())
            break;
        std::unordered_multimap<uint64_t, vqOutlineBaseItem*> made;
        for (vqJson* item : found->second) {
            const uint64_t id = static_cast<uint64_t>(item->getInt64("knowledge_id", 0));
            const std::string name = item->getString("name", "");
            // The top level hangs below the tree itself, whatever parent it names.
            const uint64_t parent = level == 1 ? 0 : static_cast<uint64_t>(item->getInt64("parent_id", 0));
            const auto parents = above.equal_range(parent);
            for (auto it = parents.first; it != parents.second && points < kMaxPoints; ++it, ++points)
                made.emplace(id, it->second->addChild(vqOutlineBaseItem::kKnowledgeItem, id, 0, name));
        }
        if (made.empty())
            break;
        above = std::move(made);
    }
}

std::unique_ptr<vqJson> vqKnowledgeTree::toJson() const {
    auto json = std::make_unique<vqJson>();
    json->setInt64("stage", static_cast<int64_t>(stage));
    json->setInt64("subject", static_cast<int64_t>(subject));
    items->appendChildrenJson(json.get(), true);
    return json;
}
