/*
 * Checks the two builders that turn a flat list of JSON items into a tree: vqOutlineIndex::Rebuild
 * places an item by its chapter, section, part and part2 numbers, vqKnowledgeTree::Build by its
 * level and parent_id. Items parses the list from text and keeps it alive during the build, and
 * Tree flattens the result into one string to compare.
 */
#include "features/homework/outline/vqOutlineIndex.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/outline/vqKnowledgeTree.h"
#include "features/homework/outline/vqOutlineBaseItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The subtree as "id name[children]" joined by ";".
std::string Tree(const vqOutlineBaseItem& node) {
    // The node passed in isn't printed itself, so a node without children gives an empty string.
    // Chapter 3 with section 5 below it gives "3 C[5 S]".
    std::string out;
    for (const auto& child : node.getChildren()) {
        if (!out.empty())
            out += ";";
        out += std::to_string(child->getId()) + " " + child->getName();
        if (!child->getChildren().empty())
            out += "[" + Tree(*child) + "]";
    }
    return out;
}

// The items of a reply's "data" array given as JSON text.
struct Items {
    explicit Items(const std::string& array) {
        // The array is wrapped in an object because getArray looks it up by key. The pointers
        // collected below are taken from json's nodes, so the Items object has to outlive every
        // use of them.
        EXPECT_TRUE(json.parse(("{\"data\":" + array + "}").c_str())) << array;
        std::vector<vqJsonNode*>* data = json.getArray("data");
        for (size_t i = 0; data && i < data->size(); ++i)
            items.push_back((*data)[i]->getObject());
    }
    vqJson json;
    std::vector<vqJson*> items;
};

std::string Index(int chapter, int section, int part, int part2, const char* name) {
    // The last number that isn't 0 is the item's own id and fixes its level; those before it name
    // its ancestors. So 3, 5, 2, 0 is small section 2 below section 5 of chapter 3. The index_id
    // is the same everywhere because Tree doesn't show it.
    return R"({"chapter":)" + std::to_string(chapter) + R"(,"section":)" + std::to_string(section) + R"(,"part":)" +
           std::to_string(part) + R"(,"part2":)" + std::to_string(part2) + R"(,"index_id":1,"name":")" + name + "\"}";
}

TEST(OutlineIndex, EachItemFindsItsLevelBelowTheFirstNodeOfItsParentsId) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::string tree;
    };
    // A parent is looked up by its whole path: 3, 9, 2, 0 is dropped because chapter 3 has no
    // section 9. With two chapters numbered 3 both nodes stay, but section 5 hangs below A alone.
    // An item may come before its parent in the list.
    const Case cases[] = {
        {"a chapter", {Index(3, 0, 0, 0, "C")}, "3 C"},
        {"a section of chapter 3", {Index(3, 0, 0, 0, "C"), Index(3, 5, 0, 0, "S")}, "3 C[5 S]"},
        {"a small section of section 5",
         {Index(3, 0, 0, 0, "C"), Index(3, 5, 0, 0, "S"), Index(3, 5, 2, 0, "M")},
         "3 C[5 S[2 M]]"},
        {"a tiny section of small section 2",
         {Index(3, 0, 0, 0, "C"), Index(3, 5, 0, 0, "S"), Index(3, 5, 2, 0, "M"), Index(3, 5, 2, 7, "T")},
         "3 C[5 S[2 M[7 T]]]"},
        {"lower levels before their parents in the reply",
         {Index(3, 5, 2, 7, "T"), Index(3, 5, 2, 0, "M"), Index(3, 5, 0, 0, "S"), Index(3, 0, 0, 0, "C")},
         "3 C[5 S[2 M[7 T]]]"},
        {"an item of no chapter is dropped", {Index(3, 0, 0, 0, "C"), Index(4, 5, 0, 0, "S")}, "3 C"},
        {"an item set aside and not taken is dropped", {Index(3, 0, 0, 0, "C"), Index(3, 9, 2, 0, "M")}, "3 C"},
        {"a repeated chapter takes nothing", {Index(3, 0, 0, 0, "A"), Index(3, 0, 0, 0, "B"), Index(3, 5, 0, 0, "S")},
         "3 A[5 S];3 B"},
        {"children keep the reply's order",
         {Index(3, 0, 0, 0, "C"), Index(3, 6, 0, 0, "Six"), Index(3, 5, 0, 0, "Five")},
         "3 C[6 Six;5 Five]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string array = "[";
        for (size_t i = 0; i < c.items.size(); ++i)
            array += (i ? "," : "") + c.items[i];
        Items items(array + "]");
        std::unique_ptr<vqOutlineBaseItem> root = vqOutlineBaseItem::CreateRoot(7);
        vqOutlineBaseItem* volume = root->addChild(vqOutlineBaseItem::kVolume, 31, 310, "Book");
        // No expected tree contains chapter 99: Rebuild has to replace the volume's old children,
        // not add to them.
        volume->addChild(vqOutlineBaseItem::kChapter, 99, 0, "stale");
        vqOutlineIndex::Rebuild(volume, items.items);
        EXPECT_EQ(Tree(*volume), c.tree);
    }
}

TEST(KnowledgeTree, PointsHangBelowEveryPointOfTheLevelAboveWithTheirParentsId) {
    struct Case {
        const char* name;
        std::string items;
        std::string tree;
    };
    // Parents are sought only in the level directly above. A point of level 2 naming itself
    // therefore finds no parent and can't form a loop, and point 3 of level 3 is lost although
    // point 1 exists, because level 2 is empty. Unlike the index, where the first match takes the
    // item, two parents with the same id get a copy each.
    const Case cases[] = {
        {"two levels",
         R"([{"knowledge_id":1,"name":"A","level":1},{"knowledge_id":2,"name":"B","level":2,"parent_id":1}])",
         "1 A[2 B]"},
        {"a missing parent drops the point",
         R"([{"knowledge_id":1,"name":"A","level":1},{"knowledge_id":2,"name":"B","level":2,"parent_id":5}])", "1 A"},
        {"building stops after an empty level",
         R"([{"knowledge_id":1,"name":"A","level":1},{"knowledge_id":3,"name":"C","level":3,"parent_id":1}])", "1 A"},
        {"a point that names itself as its parent",
         R"([{"knowledge_id":1,"name":"A","level":1},{"knowledge_id":2,"name":"B","level":2,"parent_id":2}])", "1 A"},
        {"one point below each parent of its id",
         R"([{"knowledge_id":1,"name":"A","level":1},{"knowledge_id":1,"name":"A2","level":1},)"
         R"({"knowledge_id":2,"name":"B","level":2,"parent_id":1}])",
         "1 A[2 B];1 A2[2 B]"},
        {"no level 1", R"([{"knowledge_id":2,"name":"B","level":2,"parent_id":1}])", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Items items(c.items);
        vqKnowledgeTree tree(0, 2, 11);
        tree.Build(items.items, 500);
        EXPECT_EQ(Tree(tree.GetItems()), c.tree);
        EXPECT_EQ(tree.GetFetchTime(), 500);
    }
}

TEST(KnowledgeTree, LevelsBeyondAnyCatalogueAreNotFollowed) {
    std::string array = "[";
    // Builds one unbroken chain: point 2 has parent 1, point 3 has parent 2, and so on. No missing
    // parent or empty level can end the build early.
    for (int level = 1; level <= 1000; ++level)
        array += (level > 1 ? "," : "") + std::string(R"({"knowledge_id":)") + std::to_string(level) +
                 R"(,"name":"L","level":)" + std::to_string(level) + R"(,"parent_id":)" + std::to_string(level - 1) +
                 "}";
    Items items(array + "]");
    vqKnowledgeTree tree(0, 2, 11);
    tree.Build(items.items, 1);
    int depth = 0;
    // Goes down by the first child and counts the levels below the root, which itself isn't
    // counted.
    for (const vqOutlineBaseItem* node = &tree.GetItems(); !node->getChildren().empty();
         node = node->getChildren().front().get())
        ++depth;
    // Every one of the 1000 points has a valid parent, so only a limit on depth can stop the tree
    // at 32 levels.
    EXPECT_EQ(depth, 32);
    std::string written;
    EXPECT_TRUE(tree.toJson()->toString(&written));
}

}  // namespace
