#pragma once

#include <vector>

class vqJson;
class vqOutlineBaseItem;

// A volume's index from the items of its "/base/index" reply: an item with a "chapter" and no "section" is
// a chapter; then, below the first chapter of its id, one with a "section" and no "part" a section; below
// that one's first section of its id, one with a "part" and no "part2" a small section; below the first
// small section of its "part", any other a tiny section. Each item is used once, in reply order; items
// that find no place are dropped. The items are grouped by their parent in one pass per level.
class vqOutlineIndex {
public:
    static void Rebuild(vqOutlineBaseItem* volume, const std::vector<vqJson*>& items);
};
