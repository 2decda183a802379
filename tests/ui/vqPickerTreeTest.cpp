/*
 * Checks the name and id rules of vqPickerTree and the node tree they work on, without a scene.
 * Names are turned into initials, and a search then compares a query with the name and its
 * initials together. The id tests mark nodes in a three-level tree as selected and check which ids
 * stand for that selection.
 */
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerTree.h"

#include "engine/core/CCAutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PickerNames, GiveOneUpperCaseInitialPerCharacterAndHashWhereThereIsNone) {
    struct Case {
        const char* name;
        const char* initials;
    } cases[] = {
        {"\xE5\x8C\x97\xE4\xBA\xAC", "BJ"},           // Beijing
        {"\xE9\x87\x8D\xE5\xBA\x86", "CQ"},           // Chongqing reads "chong" here
        {"\xE9\x87\x8D\xE5\xBA\x86\xE5\xB8\x82", "ZQS"},  // only the city's own name does
        {"abc", "ABC"},
        {"a-1", "A#1"},
        {"\xFF\xFE", "##"},                           // not UTF-8
        {"\xF0\x9F\x98\x80", "#"},                    // no GBK code
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initials);
        EXPECT_EQ(vqPickerTree::GetNameInitials(c.name), c.initials);
    }
    EXPECT_EQ(vqPickerTree::IndexLetter("BJ"), 'B');
    // Only the first character counts: "1A" goes under '#' although a letter follows, and empty
    // initials do too.
    for (const char* initials : {"#", "1A", "", "-"})
        EXPECT_EQ(vqPickerTree::IndexLetter(initials), '#') << initials;
}

TEST(PickerSearch, MatchesRunsOfCharactersByThemselvesOrLettersByTheirInitials) {
    const std::string beijing = "\xE5\x8C\x97\xE4\xBA\xAC";  // BJ
    // Latin letters are their own initials, so "gh" would need a g directly followed by an h and
    // does not find the heads of two words. In a mixed query each character is compared on its
    // own: the first may match the name and the next one an initial.
    struct Case {
        std::string name;
        std::string query;
        bool matches;
    } cases[] = {
        {"Green Hill", "hill", true},  {"Green Hill", "HILL", true},     {"Green Hill", "gh", false},
        {beijing, "bj", true},         {beijing, "J", true},             {beijing, "jb", false},
        {beijing, "\xE4\xBA\xAC", true}, {beijing, "\xE5\x8C\x97j", true}, {"Class 3", "3", true},
        {"Class 3", "4", false},       {"", "a", false},                 {"abc", "abcd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.query);
        EXPECT_EQ(vqPickerTree::Matches(c.name, vqPickerTree::GetNameInitials(c.name), c.query), c.matches);
    }
    EXPECT_FALSE(vqPickerTree::Matches("abc", "", "a")) << "without initials nothing matches";
}

// root: 10 {11, 12}, 20 {21 fixed, 22}, 0 {31, 32}
class PickerIds : public ::testing::Test {
protected:
    PickerIds() {
        root = vqPickerNode::CreateNode(0, 0, "root", 0);
        root->retain();
        for (int branch : {10, 20, 0}) {
            vqPickerNode* node = vqPickerNode::CreateNode(1, branch, "b", 0);
            root->AddChild(node);
            for (int leaf : {1, 2}) {
                // Leaves are numbered from their branch, and the branch with id 0 counts from 30,
                // giving 11, 12, 21, 22, 31 and 32.
                const int id = (branch ? branch : 30) + leaf;
                node->AddChild(vqPickerNode::CreateNode(2, id, "l", id == 21 ? vqPickerObject::kFixed : 0));
            }
        }
    }
    ~PickerIds() override {
        root->release();
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
    // Takes level and id in turn: {1, 10, 2, 11} selects node 10 on level 1 and node 11 on level
    // 2. Each pair must exist, as the result of Find is not checked.
    void select(std::vector<int> levelIds) {
        for (size_t i = 0; i + 1 < levelIds.size(); i += 2)
            root->Find(levelIds[i], levelIds[i + 1])->selected = true;
    }
    std::vector<int> collect() {
        std::vector<int> ids;
        vqPickerTree::CollectSelectedIds(root, ids);
        return ids;
    }
    vqPickerNode* root;
};

TEST_F(PickerIds, AWholeBranchGivesItsTopIdAndOtherwiseItsSelectedDescendants) {
    struct Case {
        const char* what;
        std::vector<int> selected;  // level, id pairs
        std::vector<int> ids;
    } cases[] = {
        {"nothing", {}, {}},
        {"a whole branch", {1, 10, 2, 11, 2, 12}, {10}},
        {"a selected branch with an unselected child", {1, 10, 2, 11}, {11}},
        {"an unselected fixed node under a selected parent", {1, 20, 2, 22}, {22}},
        {"a node with id 0", {1, 0, 2, 31, 2, 32}, {31, 32}},
        {"a leaf alone", {2, 12}, {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one tree, so the selection of the case before is cleared on both levels
        // first.
        for (int branch : {10, 20, 0}) {
            vqPickerNode* node = root->Find(1, branch);
            node->selected = false;
            for (unsigned i = 0; i < node->ChildCount(); ++i)
                node->ChildAt(i)->selected = false;
        }
        select(c.selected);
        EXPECT_EQ(collect(), c.ids);
    }
}

TEST_F(PickerIds, FindsANodeByLevelAndIdAndOnlyTakesChildrenOneLevelBelow) {
    EXPECT_EQ(root->Find(2, 22)->parent, root->Find(1, 20));
    // Id 22 exists on level 2 only, so asking for it on another level finds nothing.
    EXPECT_EQ(root->Find(1, 22), nullptr);
    EXPECT_EQ(root->Find(3, 22), nullptr);
    vqPickerNode* branch = root->Find(1, 10);
    // The branch is on level 1 and accepts only level 2. Both nodes are turned away, and the count
    // stays at the two leaves it had.
    branch->AddChild(vqPickerNode::CreateNode(3, 99, "too deep", 0));
    branch->AddChild(vqPickerNode::CreateNode(1, 98, "a sibling", 0));
    EXPECT_EQ(branch->ChildCount(), 2u);
}

}  // namespace
