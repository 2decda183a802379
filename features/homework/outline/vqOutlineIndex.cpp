#include "features/homework/outline/vqOutlineIndex.h"

#include "base/vqJson.h"
#include "features/homework/outline/vqOutlineBaseItem.h"

#include <cstdint>
#include <map>
#include <utility>

namespace {

struct Item {
    uint64_t chapter, section, part, part2, indexId;
    const char* name;
};

Item Read(vqJson* json) {
    const auto id = [json](const char* key) { return static_cast<uint64_t>(json->getInt64(key, 0)); };
    return {id("chapter"), id("section"), id("part"), id("part2"), id("index_id"), json->getString("name", "")};
}

// The items set aside for one node's lower levels, in reply order.
using Waiting = std::map<vqOutlineBaseItem*, std::vector<const Item*>>;

// Hands each item waiting below a parent to the parent's first child whose id is the item's key: the
// child takes it when it is of the child's own level, else keeps it for its own children.
Waiting Place(const Waiting& waiting, uint64_t Item::*key, bool (*ownLevel)(const Item&), int childType,
              uint64_t Item::*childId) {
    Waiting below;
    for (const auto& [parent, items] : waiting) {
        std::map<uint64_t, vqOutlineBaseItem*> firstOfId;
        for (const auto& child : parent->getChildren())
            firstOfId.emplace(child->getId(), child.get());
        for (const Item* item : items) {
            const auto found = firstOfId.find(item->*key);
            if (found == firstOfId.end())
                continue;
            if (ownLevel(*item))
                found->second->addChild(childType, item->*childId, item->indexId, item->name);
            else
                below[found->second].push_back(item);
        }
    }
    return below;
}

}  // namespace

void vqOutlineIndex::Rebuild(vqOutlineBaseItem* volume, const std::vector<vqJson*>& json) {
    volume->clearChildren();
    std::vector<Item> items;
    items.reserve(json.size());
    for (vqJson* element : json)
        items.push_back(Read(element));
    Waiting rest;
    for (const Item& item : items) {
        if (item.chapter != 0 && item.section == 0)
            volume->addChild(vqOutlineBaseItem::kChapter, item.chapter, item.indexId, item.name);
        else
            rest[volume].push_back(&item);
    }
    // Sections below chapters, small sections below sections, tiny sections below small sections.
    Waiting forSections = Place(
        rest, &Item::chapter, [](const Item& i) { return i.part == 0 && i.section != 0; }, vqOutlineBaseItem::kSection,
        &Item::section);
    Waiting forSmall = Place(
        forSections, &Item::section, [](const Item& i) { return i.part2 == 0 && i.part != 0; },
        vqOutlineBaseItem::kSmallSection, &Item::part);
    Place(forSmall, &Item::part, [](const Item&) { return true; }, vqOutlineBaseItem::kTinySection, &Item::part2);
}
