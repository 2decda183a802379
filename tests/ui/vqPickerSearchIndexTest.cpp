/*
 * Runs queries against a small node tree and reads back the marks that the search leaves on the
 * nodes: matched for a hit, and HasMatchInBranch for a node that is a hit or has one below. The
 * tree and the index live through all queries of a test, so marks left over from an earlier query,
 * or nodes that have since been added or removed, would show in the results.
 */
#include "ui/scene/vqPickerSearchIndex.h"

#include "engine/core/CCAutoreleasePool.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// root: 1 "Green Hill" {11 "Class 1", 12 "Class 2"}, 2 "River" {21 "Class 1"}
class PickerSearchIndex : public ::testing::Test {
protected:
    PickerSearchIndex() {
        root = vqPickerNode::CreateNode(0, 0, "root", 0);
        // The tree is held by this one reference, which the destructor gives back; the parents
        // hold their children.
        root->retain();
        add(root, 1, 1, "Green Hill");
        add(root->Find(1, 1), 2, 11, "Class 1");
        add(root->Find(1, 1), 2, 12, "Class 2");
        add(root, 1, 2, "River");
        add(root->Find(1, 2), 2, 21, "Class 1");
        // Emptying the pool drops the references it still has on the new nodes, so from here on a
        // node lives only as long as the tree keeps it.
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
    ~PickerSearchIndex() override { root->release(); }
    static void add(vqPickerNode* parent, int level, int id, const char* name) {
        parent->AddChild(vqPickerNode::CreateNode(level, id, name, 0));
    }
    // The names that matched and the names whose branch holds a match, as the scene reads them.
    std::vector<std::string> matched() const { return collect(root, false); }
    std::vector<std::string> inBranch() const { return collect(root, true); }
    // Lists names parent first, in tree order. Level 2 names get their id, as "Class 1" occurs
    // under both schools: "Class 1@11" and "Class 1@21".
    static std::vector<std::string> collect(const vqPickerNode* node, bool branch) {
        std::vector<std::string> names;
        for (unsigned i = 0; i < node->ChildCount(); ++i) {
            const vqPickerNode* child = node->ChildAt(i);
            if (branch ? vqPickerTree::HasMatchInBranch(child) : child->matched)
                names.push_back(child->name + (child->level == 2 ? "@" + std::to_string(child->id) : ""));
            for (const std::string& below : collect(child, branch))
                names.push_back(below);
        }
        return names;
    }

    vqPickerNode* root = nullptr;
    vqPickerSearchIndex index;
};

TEST_F(PickerSearchIndex, MarksMatchesAndTheirBranchesAndClearsThemForTheNextQuery) {
    const struct {
        const char* query;
        std::vector<std::string> matched;
        std::vector<std::string> inBranch;
    } cases[] = {
        {"2", {"Class 2@12"}, {"Green Hill", "Class 2@12"}},
        {"class 1", {"Class 1@11", "Class 1@21"}, {"Green Hill", "Class 1@11", "River", "Class 1@21"}},
        {"HILL", {"Green Hill"}, {"Green Hill"}},
        {"river", {"River"}, {"River"}},
        {"none", {}, {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        index.Search(root, c.query);
        EXPECT_EQ(matched(), c.matched);
        EXPECT_EQ(inBranch(), c.inBranch);
    }
}

TEST_F(PickerSearchIndex, NodesAddedOrTakenAfterASearchAreSearchedAsTheyAreNow) {
    index.Search(root, "3");
    EXPECT_TRUE(matched().empty());
    add(root->Find(1, 2), 2, 23, "Class 3");
    index.Search(root, "3");
    EXPECT_EQ(matched(), std::vector<std::string>{"Class 3@23"}) << "a node loaded after the last search";
    EXPECT_EQ(inBranch(), (std::vector<std::string>{"River", "Class 3@23"}));
    root->Find(1, 2)->RemoveAllChildren();
    // Without this the pool could keep removed nodes alive. The query "1" would match class 21 if
    // the index still read it.
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    index.Search(root, "1");
    EXPECT_EQ(matched(), std::vector<std::string>{"Class 1@11"}) << "the removed nodes are no longer read";
    EXPECT_EQ(inBranch(), (std::vector<std::string>{"Green Hill", "Class 1@11"}));
}

}  // namespace
