#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class vqJson;
class vqOutlineBaseItem;

// The knowledge points of one stage and subject, as a tree built level by level from the "/base/knowledge"
// items: level 1 at the top, each item of level n below every node of level n - 1 whose id is its
// "parent_id". An item whose parent is missing is dropped, and building stops after an empty level (or
// at a depth or size no catalogue reaches).
class vqKnowledgeTree {
public:
    vqKnowledgeTree(int appId, uint64_t stage, uint64_t subject);
    ~vqKnowledgeTree();

    void Build(const std::vector<vqJson*>& items, int64_t now);
    // {"stage", "subject", "data": the level-1 points with all their descendants}.
    std::unique_ptr<vqJson> toJson() const;

    uint64_t GetStage() const { return stage; }
    uint64_t GetSubject() const { return subject; }
    // 0 until built.
    int64_t GetFetchTime() const { return fetchTime; }
    // The level-1 points are its children.
    const vqOutlineBaseItem& GetItems() const { return *items; }

private:
    const uint64_t stage;
    const uint64_t subject;
    int64_t fetchTime = 0;
    std::unique_ptr<vqOutlineBaseItem> items;
};
