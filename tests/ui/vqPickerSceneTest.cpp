/*
 * Runs a picker scene in the test engine, drives it with taps and typed text, and checks the rows
 * it shows, the nodes it marks and the ids it hands over. TreeDelegate is the data source: a test
 * fills its map, the scene pulls items from it through loadItems, and the delegate records the
 * loads, validations and results. The fixture's helpers go from a node in the scene's tree to its
 * row by the node's attachment, tap there and let time pass. A node exists only once its parent's
 * items were loaded, so a test opens a branch, or flags it expanded, before it looks at the nodes
 * below.
 */
#include "ui/scene/vqPickerScene.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingDialogs.h"
#include "testing/PickerRows.h"
#include "testing/ScopedService.h"
#include "ui/scene/vqPickerTree.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using cocos2d::CCArray;
using cocos2d::CCPoint;

struct Item {
    int id;
    std::string name;
    int flags = 0;
};

// An in-memory tree handed out level by level: children[(level, id)] are the node's items. Nodes listed in
// later arrive only when the test says so.
class TreeDelegate : public vqPickerDelegate {
public:
    bool isSingleSelect() override { return single; }
    // A node listed in later counts as having children although none can be given yet; this lets a
    // test open it and trigger the fetch.
    bool hasChildren(vqPickerScene*, int level, int id) override {
        return children.count({level, id}) > 0 || later.count({level, id}) > 0 || level < openDepth;
    }
    // The call is recorded before the early return, so loads also lists requests that got no
    // items. A late node leaves out empty, and the scene hears of the items through the notifier
    // kept here. Items come out one level below the node asked for: those of (1, 1) get level 2.
    void loadItems(vqPickerScene* scene, int level, int id, CCArray* out) override {
        loads.push_back({level, id});
        notifier = scene;
        if (later.count({level, id}))
            return;
        for (const Item& item : children[{level, id}])
            out->addObject(vqPickerObject::create(level + 1, item.id, item.name.c_str(), item.flags));
    }
    // The ids are recorded whether or not they are accepted, so a test can see what was offered in
    // a refused choice.
    bool validateSelection(vqPickerScene*, const std::vector<int>& ids) override {
        validated.push_back(ids);
        return accept;
    }
    void onSelected(vqPickerScene*, const std::vector<int>& ids) override { selected.push_back(ids); }
    // The comparison matters when one test opens two pickers: the delegate keeps only the scene
    // that loaded last, and an older scene going away must not wipe out the newer one's entry.
    void ForgetNotifier(vqPickerNotifier* gone) override {
        if (notifier == gone)
            notifier = nullptr;
    }
    // A fetch finished: the items are here now.
    void Arrive(int level, int id) {
        // The node leaves later before the scene is told, because a loadItems call made in answer
        // to OnItemsLoaded would otherwise still take the early return and deliver nothing.
        later.erase({level, id});
        if (notifier)
            notifier->OnItemsLoaded(level, id);
    }

    // Keyed by (level, id), with the root at (0, 0). The level is part of the key, so the same id
    // may be used again on another level.
    std::map<std::pair<int, int>, std::vector<Item>> children;
    std::set<std::pair<int, int>> later;
    int openDepth = 0;
    bool single = false;
    bool accept = true;
    vqPickerNotifier* notifier = nullptr;
    // One entry per loadItems call in call order, repeats included, so a second request for the
    // same node would show up here.
    std::vector<std::pair<int, int>> loads;
    std::vector<std::vector<int>> validated;
    std::vector<std::vector<int>> selected;
};

class Picker : public ::testing::Test {
protected:
    Picker() : harness(cocos2d::CCSize(1080, 1920), 160) {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        // Resources are read from res/ below VQ_SOURCE_DIR, or below the working directory when
        // the variable is not set. This has to be in place before a picker scene is made.
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        // An empty scene runs at the bottom of the stack, so a picker pushed on top has something
        // to return to when it is popped.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        // Schools 1 and 2 with their classes; class 12 is fixed and chosen beforehand.
        tree.children[{0, 0}] = {{1, "Green Hill School"}, {2, "River School"}};
        tree.children[{1, 1}] = {{11, "Class 1"}, {12, "Class 2", vqPickerObject::kFixed | vqPickerObject::kSelected}};
        tree.children[{1, 2}] = {{21, "Class 1"}, {22, "Class 2"}};
    }
    // The destructor body runs before the members are destroyed, so the file utilities are purged
    // while the harness still exists.
    ~Picker() override { vqtest::EngineHarness::purgeFileUtils(); }

    // Returns the picker with its list already built: the delegate and the index mode are set
    // before the scene is pushed, and a tenth of a second passes before the caller reads any rows.
    // Tests change the tree's data before calling this, except where a late arrival is the point.
    vqPickerScene* open(bool alphabetic = false) {
        cocos2d::CCScene* scene = vqPickerScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        auto* picker = static_cast<vqPickerScene*>(scene->getUserData());
        picker->SetDelegate(&tree);
        picker->SetAlphabeticIndex(alphabetic);
        harness.director().pushScene(scene);
        harness.advance(0.1f);
        return picker;
    }
    vqPickerNode* node(vqPickerScene* picker, int level, int id) { return picker->GetRoot()->Find(level, id); }
    // Gives null when any link is missing: the node is not loaded, has no attachment yet, or its
    // cell holds no control. The attachment is cast without a check, so it must be the list's node
    // data.
    CLCBase* rowOf(vqPickerScene* picker, int level, int id) {
        vqPickerNode* found = node(picker, level, id);
        auto* data = found ? static_cast<vqListViewCellNodeData*>(found->attachment) : nullptr;
        CListViewCellInfo* cell = data ? data->GetCellInfo() : nullptr;
        return cell ? CLCBase::AsControl(cell->GetNode()) : nullptr;
    }
    std::vector<std::string> shown(vqPickerScene* picker) { return vqtest::PickerRowNames(picker); }
    // Taps at half the node's height and at the given fraction of its width. The assertion leaves
    // only this helper, so after a null node the test itself goes on with the failure recorded.
    void tapAt(cocos2d::CCNode* node, float xFraction = 0.5f) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize& size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(CCPoint(size.width * xFraction, size.height / 2)));
        // Long enough that the next tap is no double tap.
        harness.advance(0.4f);
    }
    // On the row's name, away from its arrow and box; a second tap on the same row elsewhere, or the list
    // takes the two for a double tap.
    void tapRow(vqPickerScene* picker, int level, int id, float xFraction = 0.8f) {
        tapAt(rowOf(picker, level, id), xFraction);
    }
    void tapArrow(vqPickerScene* picker, int level, int id) {
        CLCBase* row = rowOf(picker, level, id);
        ASSERT_NE(row, nullptr);
        // In a row, CheckBox_63 is the arrow that opens and closes the branch, while CheckBox_126
        // is the box that shows whether the row is chosen.
        tapAt(row->FindByName("CheckBox_63"));
    }
    void confirm(vqPickerScene* picker) {
        picker->FindControl("upload");
        auto* upload = CLCBase::AsControl(picker->FindControl("upload"));
        ASSERT_NE(upload, nullptr);
        // The click is fired on the button's event directly, so confirming does not depend on
        // where the button lies or on the double-tap timing.
        upload->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        harness.steps(2);
    }
    // Setting the text and firing the change event together make one keystroke as the scene sees
    // it. The step has zero length, so the scene handles the change while no time passes; tests
    // rely on this to see that an emptied field restores the list only after a further advance.
    void type(vqPickerScene* picker, const char* text) {
        auto* search = dynamic_cast<CLCEdit*>(picker->FindControl("search"));
        ASSERT_NE(search, nullptr);
        search->SetPlainText(text);
        search->event.Fire(CLCEdit::kEventChanged, nullptr, nullptr);
        harness.step(0);
    }
    // Reads the node without a null check, so the node must have been loaded. It looks at the
    // tree's state, not at the row's box, and works for hidden rows too.
    bool selected(vqPickerScene* picker, int level, int id) { return node(picker, level, id)->selected; }

    // The delegate outlives the scenes, which the harness ends.
    TreeDelegate tree;
    vqtest::EngineHarness harness;
    vqtest::RecordingDialogs dialogs;
    // Holds a reference to dialogs and is declared after it, so the registration ends before the
    // object it points to is destroyed.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
};

TEST_F(Picker, AsksForANodesItemsWhenItIsFirstOpenedAndNotAgain) {
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Green Hill School", "River School"}));
    tapArrow(picker, 1, 1);
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Green Hill School", "Class 1", "Class 2", "River School"}));
    tapArrow(picker, 1, 1);
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Green Hill School", "River School"}));
    tapArrow(picker, 1, 1);
    // Three taps opened, closed and reopened school 1, yet there is a single load for (1, 1) after
    // the one for the root.
    EXPECT_EQ(tree.loads, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
    EXPECT_FALSE(selected(picker, 2, 11)) << "the arrow opens and closes without choosing";
    EXPECT_FALSE(selected(picker, 1, 1));
}

TEST_F(Picker, ARootWithoutChildrenGivesAnEmptyListAndLevelSevenShowsNoChildren) {
    // With no entry for (0, 0), hasChildren answers false for the root itself.
    tree.children.clear();
    vqPickerScene* empty = open();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(shown(empty).empty());
    // The empty picker is popped and a frame is run before the tree is refilled, so the second
    // picker starts from the base scene.
    harness.director().popScene();
    harness.step();

    // A chain down to level 8: everything is expanded from the start.
    const int expanded = vqPickerObject::kExpanded;
    // Each node in the chain has its level as its id: (1, 1) holds 2, (2, 2) holds 3, and so on
    // until (7, 7) holds 8. Item l8 is therefore offered by the delegate, and its absence from the
    // list is what the last check is about.
    tree.children[{0, 0}] = {{1, "l1", expanded}};
    for (int level = 1; level <= 7; ++level)
        tree.children[{level, level}] = {{level + 1, "l" + std::to_string(level + 1), expanded}};
    vqPickerScene* deep = open();
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(shown(deep), (std::vector<std::string>{"l1", "l2", "l3", "l4", "l5", "l6", "l7"}));
}

TEST_F(Picker, MultipleSelectionFollowsParentsChildrenAndFixedNodes) {
    // Both schools start expanded, so all four classes are loaded and have rows without any arrow
    // being tapped.
    tree.children[{0, 0}][0].flags = vqPickerObject::kExpanded;
    tree.children[{0, 0}][1].flags = vqPickerObject::kExpanded;
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    CLCBase* fixedRow = rowOf(picker, 2, 12);
    ASSERT_NE(fixedRow, nullptr);
    auto* fixedBox = dynamic_cast<CLCCheckButton*>(fixedRow->FindByName("CheckBox_126"));
    EXPECT_TRUE(fixedBox->checked && fixedBox->disabled) << "a fixed chosen node shows a disabled ticked box";

    // The steps build on each other and must keep their order. At the start only class 12 is
    // chosen. Tapping 11 completes school 1; tapping school 2 adds 21 and 22 and so completes the
    // root; tapping 22 takes school 2 and the root away again. The last tap clears school 1 and
    // class 11 while class 12 stays.
    struct Step {
        const char* what;
        int level, id;  // the row tapped
        std::vector<bool> after;  // schools 1, 2, classes 11, 12, 21, 22, root
    } steps[] = {
        {"the last child chooses its parent", 2, 11, {true, false, true, true, false, false, false}},
        {"a parent chooses its children", 1, 2, {true, true, true, true, true, true, true}},
        {"one child unchooses its ancestors", 2, 22, {true, false, true, true, true, false, false}},
        {"a fixed node ignores taps", 2, 12, {true, false, true, true, true, false, false}},
        {"unchoosing a parent leaves the fixed child", 1, 1, {false, false, false, true, true, false, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // No row is tapped twice in the table, so the default position is enough to avoid a double
        // tap.
        tapRow(picker, step.level, step.id);
        const std::vector<bool> now = {selected(picker, 1, 1),  selected(picker, 1, 2),  selected(picker, 2, 11),
                                       selected(picker, 2, 12), selected(picker, 2, 21), selected(picker, 2, 22),
                                       picker->GetRoot()->selected};
        EXPECT_EQ(now, step.after);
        // The select-all box follows the root's state, which is true only after the second step.
        EXPECT_EQ(picker->GetSelectAllBox()->checked, picker->GetRoot()->selected);
    }
    auto* box = dynamic_cast<CLCCheckButton*>(rowOf(picker, 2, 21)->FindByName("CheckBox_126"));
    EXPECT_TRUE(box->checked) << "the box shows the state";
}

// The box takes its own tap: the row changes once, as a tap on its name changes it.
TEST_F(Picker, ATapOnTheBoxChoosesAndUnchoosesTheRowOnce) {
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    for (bool onTheBox : {true, false}) {
        SCOPED_TRACE(onTheBox ? "on the box" : "on the name");
        // Starts anew in each pass and is lowered before use, so the two taps on the name land at
        // 0.6 and 0.4 of the row's width.
        float onTheName = 0.8f;
        auto tap = [&] {
            if (onTheBox)
                tapAt(rowOf(picker, 1, 2)->FindByName("CheckBox_126"));
            else
                tapRow(picker, 1, 2, onTheName -= 0.2f);  // elsewhere each time: no double tap
        };
        tap();
        EXPECT_TRUE(selected(picker, 1, 2));
        auto* box = dynamic_cast<CLCCheckButton*>(rowOf(picker, 1, 2)->FindByName("CheckBox_126"));
        EXPECT_TRUE(box->checked);
        tap();
        // The box found before this tap is read again after it, so the check also needs the row to
        // stay the same object when its state changes.
        EXPECT_FALSE(selected(picker, 1, 2));
        EXPECT_FALSE(box->checked);
    }
}

TEST_F(Picker, SelectAllChoosesEveryNodeButTheFixedOnesKeepTheirState) {
    // Class 12 loses its kSelected flag here and is fixed in the unchosen state.
    tree.children[{1, 1}][1].flags = vqPickerObject::kFixed;
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    // School 1 is opened first so that its classes are loaded when everything is chosen. School 2
    // stays closed and has no child nodes.
    tapArrow(picker, 1, 1);
    tapAt(picker->GetSelectAllBox());
    EXPECT_TRUE(selected(picker, 1, 1) && selected(picker, 1, 2) && selected(picker, 2, 11));
    EXPECT_FALSE(selected(picker, 2, 12));
    confirm(picker);
    // School 1 is marked chosen, but class 12 below it is not, so its chosen descendant 11 is
    // handed over instead of 1. School 2 has no loaded child to contradict it and gives its own
    // id.
    ASSERT_EQ(tree.selected.size(), 1u);
    EXPECT_EQ(tree.selected[0], (std::vector<int>{11, 2})) << "a branch with an unchosen fixed node is not whole";
}

TEST_F(Picker, ChildrenOpenedUnderAChosenParentComeUpChosen) {
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    // The classes of school 2 are not loaded yet at this tap; they arrive with the arrow tap below
    // and have to take over the state of their parent.
    tapRow(picker, 1, 2);
    tapArrow(picker, 1, 2);
    EXPECT_TRUE(selected(picker, 2, 21) && selected(picker, 2, 22));
    confirm(picker);
    // The whole branch is chosen, so only the school's id comes out and not 21 and 22 as well.
    EXPECT_EQ(tree.selected.at(0), std::vector<int>{2});
}

TEST_F(Picker, SingleSelectionChoosesOneLeafAtATime) {
    tree.single = true;
    tree.children[{0, 0}][0].flags = vqPickerObject::kExpanded;
    tree.children[{0, 0}][1].flags = vqPickerObject::kExpanded;
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->FindControl("panel_a_0")->isVisible());
    EXPECT_FALSE(rowOf(picker, 1, 1)->FindByName("CheckBox_126")->isVisible());
    tapRow(picker, 1, 1);
    EXPECT_FALSE(selected(picker, 1, 1)) << "inner nodes cannot be chosen";
    // Choosing 21 and then 11, which lies in the other school, shows that the earlier choice is
    // dropped across branches and not just among siblings.
    tapRow(picker, 2, 21);
    tapRow(picker, 2, 11);
    EXPECT_TRUE(selected(picker, 2, 11));
    EXPECT_FALSE(selected(picker, 2, 21));
    EXPECT_TRUE(selected(picker, 2, 12)) << "a fixed choice stays";
    // This is the second tap on the same row, so it lands at 0.6 instead of 0.8 to avoid counting
    // as a double tap.
    tapRow(picker, 2, 11, 0.6f);
    EXPECT_FALSE(selected(picker, 2, 11)) << "a second tap clears the choice";
}

TEST_F(Picker, ConfirmingHandsTheIdsOverOnlyWhenTheDelegateAccepts) {
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    // Kept only to compare addresses. After the accepted choice the scene may be gone, so the
    // pointer must not be followed there.
    cocos2d::CCNode* scene = picker->getParent();
    tree.accept = false;
    confirm(picker);
    // One call with an empty list, not zero calls. Class 12 is flagged as chosen, but school 1 was
    // never opened, so its node does not exist and adds no id.
    EXPECT_EQ(tree.validated, (std::vector<std::vector<int>>{{}}));
    EXPECT_TRUE(tree.selected.empty());
    EXPECT_EQ(harness.director().getRunningScene(), scene) << "a refused choice keeps the scene";
    tree.accept = true;
    tapRow(picker, 1, 1);
    confirm(picker);
    EXPECT_EQ(tree.selected, (std::vector<std::vector<int>>{{1}}));
    EXPECT_NE(harness.director().getRunningScene(), scene);
}

TEST_F(Picker, SearchShowsMatchesWithTheirAncestorsAndEmptyingItRestoresTheList) {
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    tapArrow(picker, 1, 1);
    // Opening and closing school 2 loads its classes and leaves the branch shut, which gives the
    // search something to find in a closed branch.
    tapArrow(picker, 1, 2);
    tapArrow(picker, 1, 2);
    type(picker, "2");
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Green Hill School", "Class 2", "River School", "Class 2"}))
        << "a closed branch with matches opens";
    // A query may run across a space: "River School" contains "er sc" when case is ignored, and
    // "Green Hill School" does not.
    type(picker, "er sc");
    EXPECT_EQ(shown(picker), std::vector<std::string>{"River School"});
    type(picker, "");
    EXPECT_EQ(shown(picker), std::vector<std::string>{"River School"}) << "restored a moment later";
    harness.advance(0.02f);
    // School 2 is closed again although the search had opened it, while school 1 is still open as
    // the user left it.
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Green Hill School", "Class 1", "Class 2", "River School"}));
}

// Each keystroke shows and hides only the rows whose answer changed: over a random tree and a run of
// queries, what is shown stays what a search from scratch shows, also after the user closes a branch of the
// results and after the field is emptied.
TEST_F(Picker, SearchesOneAfterAnotherShowWhatASearchFromScratchShows) {
    const char* const pieces[] = {"a", "B", "1", "\xE5\x88\x98", "\xE7\x8E\x8B", " "};
    // The fixed seed and plain remainders give the same tree on every run and platform; the
    // standard library's distributions may differ between implementations.
    std::mt19937 random(5);
    auto name = [&] {
        std::string text;
        for (int i = 0, n = 1 + static_cast<int>(random() % 4); i < n; ++i)
            text += pieces[random() % std::size(pieces)];
        return text;
    };
    tree.children.clear();
    int nextId = 1;
    // Gives each node two to four children, down to level 4. Levels 1 to 3 are flagged expanded,
    // so the complete tree is shown at the start. The ids come from one counter and never repeat.
    // It is a std::function because the lambda calls itself.
    std::function<void(int, int)> fill = [&](int level, int id) {
        for (int i = 0, n = 2 + static_cast<int>(random() % 3); i < n; ++i) {
            const int child = nextId++;
            tree.children[{level, id}].push_back({child, name(), level < 3 ? vqPickerObject::kExpanded : 0});
            if (level < 3)
                fill(level + 1, child);
        }
    };
    fill(0, 0);
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    const std::vector<std::string> everything = shown(picker);
    // The smallest possible tree, with two children everywhere, has 2 + 4 + 8 + 16 = 30 rows.
    ASSERT_GT(everything.size(), 30u);

    // The rows a search from scratch shows: a node whose branch holds a match, in tree order.
    auto expected = [&](const std::string& query) {
        std::vector<std::string> rows;
        std::function<bool(const vqPickerNode*, std::vector<std::string>&)> walk =
            [&](const vqPickerNode* node, std::vector<std::string>& out) {
                std::vector<std::string> below;
                bool any = false;
                // The recursive call stands before "|| any" on purpose: the other way round, the
                // first match would stop the remaining children from being visited and their rows
                // would be lacking.
                for (unsigned i = 0; i < node->ChildCount(); ++i)
                    any = walk(node->ChildAt(i), below) || any;
                // The root has level 0 and is neither matched nor listed. A node that matches by
                // itself is listed without its children unless they hold matches too.
                const bool match = node->level > 0 && vqPickerTree::Matches(node->name, node->initials, query);
                if (match || any) {
                    if (node->level > 0)
                        out.push_back(node->name);
                    out.insert(out.end(), below.begin(), below.end());
                }
                return match || any;
            };
        walk(picker->GetRoot(), rows);
        return rows;
    };
    // The order lengthens a query, shortens it and jumps to unrelated ones, so rows have to be
    // both hidden and brought back. No name piece contains "w" or "l", so these can match only
    // through the initials of the multi-byte characters. "B" and "b" must give the same rows.
    const char* const queries[] = {"a", "ab", "a", "b1", "\xE5\x88\x98", "\xE5\x88\x98\xE7\x8E\x8B",
                                   "w", "l", "1 ", "zz", "B", "b"};
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        type(picker, query);
        EXPECT_EQ(shown(picker), expected(query));
    }
    // Closing a branch of the results hides it until the next keystroke, which shows all results again.
    type(picker, "a");
    vqPickerNode* first = picker->GetRoot()->ChildAt(0);
    // The branch must be visible among the results of "a" and have children, or closing it would
    // prove nothing.
    ASSERT_TRUE(vqPickerTree::HasMatchInBranch(first) && first->ChildCount() > 0);
    tapArrow(picker, 1, first->id);
    EXPECT_LT(shown(picker).size(), expected("a").size());
    type(picker, "ab");
    EXPECT_EQ(shown(picker), expected("ab"));
    // Emptied: the open branches, the closed one without its rows.
    type(picker, "");
    harness.advance(0.02f);
    std::vector<std::string> open;
    // Goes down only into expanded nodes. The branch closed among the results is listed by its own
    // name alone, because that closing outlasts the search.
    std::function<void(const vqPickerNode*)> walk = [&](const vqPickerNode* node) {
        for (unsigned i = 0; i < node->ChildCount(); ++i) {
            open.push_back(node->ChildAt(i)->name);
            if (node->ChildAt(i)->expanded)
                walk(node->ChildAt(i));
        }
    };
    walk(picker->GetRoot());
    EXPECT_EQ(shown(picker), open);
    EXPECT_LT(open.size(), everything.size());
    // A search again from the restored list, and one after the closed branch was opened again meanwhile.
    type(picker, "a");
    EXPECT_EQ(shown(picker), expected("a"));
    type(picker, "");
    harness.advance(0.02f);
    tapArrow(picker, 1, first->id);
    type(picker, "b");
    EXPECT_EQ(shown(picker), expected("b"));
}

// Rows outlive a search and the closing of their branch: the same row comes back, showing the choices made
// while it was hidden.
TEST_F(Picker, RowsShownAgainAreTheSameRowsWithTheChoicesMadeMeanwhile) {
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    tapArrow(picker, 1, 1);
    // The attachment's address is kept to tell later whether the row is the same object or was
    // built anew.
    cocos2d::CCObject* classRow = node(picker, 2, 11)->attachment;
    ASSERT_NE(rowOf(picker, 2, 11), nullptr);
    tapArrow(picker, 1, 1);
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Green Hill School", "River School"}));
    // School 1 is closed at this point, so class 11 changes its state while its row is hidden.
    tapAt(picker->GetSelectAllBox());
    tapArrow(picker, 1, 1);
    EXPECT_EQ(node(picker, 2, 11)->attachment, classRow) << "the row was kept, not made again";
    CLCBase* row = rowOf(picker, 2, 11);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(dynamic_cast<CLCCheckButton*>(row->FindByName("CheckBox_126"))->checked);
    EXPECT_TRUE(dynamic_cast<CLCCheckButton*>(rowOf(picker, 1, 1)->FindByName("CheckBox_63"))->checked)
        << "the arrow shows the branch open";

    type(picker, "river");
    EXPECT_EQ(shown(picker), std::vector<std::string>{"River School"});
    // Select-all had chosen school 2, so this tap clears it.
    tapRow(picker, 1, 2);
    type(picker, "");
    harness.advance(0.02f);
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Green Hill School", "Class 1", "Class 2", "River School"}));
    EXPECT_EQ(node(picker, 2, 11)->attachment, classRow);
    EXPECT_TRUE(selected(picker, 1, 1));
    EXPECT_FALSE(selected(picker, 1, 2)) << "the tap during the search counted";

    // A first search from the whole list too shows a row hidden meanwhile with the choices made since.
    CLCBase* kept = rowOf(picker, 2, 11);
    tapArrow(picker, 1, 1);
    // The root is not chosen since school 2 was cleared, so the first tap chooses everything and
    // the second clears it. Class 11 ends up unchosen while its hidden row still shows a tick, and
    // the assertion below makes sure of that difference before the search brings the row back.
    tapAt(picker->GetSelectAllBox());
    tapAt(picker->GetSelectAllBox());
    const bool chosen = selected(picker, 2, 11);
    ASSERT_NE(chosen, dynamic_cast<CLCCheckButton*>(kept->FindByName("CheckBox_126"))->checked);
    type(picker, "class");
    ASSERT_EQ(rowOf(picker, 2, 11), kept) << "the row kept its node";
    EXPECT_EQ(dynamic_cast<CLCCheckButton*>(kept->FindByName("CheckBox_126"))->checked, chosen);
}

TEST_F(Picker, TheAlphabeticIndexGivesEachFirstLetterOneHeaderAndOneImage) {
    tree.children[{0, 0}] = {{1, "Bay"}, {2, "apple"}, {3, "\xE5\x8C\x97\xE4\xBA\xAC"}, {4, "3rd school"},
                             {5, "Avon"}, {6, "!"}};
    vqPickerScene* picker = open(true);
    ASSERT_NE(picker, nullptr);
    // Names go by the first letter of their initials, without regard to case. Those starting with
    // no letter share "#", which comes first, and the multi-byte name is filed under B.
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"#", "!", "3rd school", "A", "apple", "Avon", "B", "Bay",
                                                       "\xE5\x8C\x97\xE4\xBA\xAC"}));
    // The backdrop, then one image per letter.
    ASSERT_EQ(picker->GetIndexImages().size(), 4u);
    const auto& images = picker->GetIndexImages();
    EXPECT_GT(images[1]->getPositionY(), images[2]->getPositionY());
    EXPECT_GT(images[2]->getPositionY(), images[3]->getPositionY());
    // "Bay" stays because it contains an "a", so the headers A and B remain. "#" loses both of its
    // names, and its header and image go with them.
    type(picker, "a");
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"A", "apple", "Avon", "B", "Bay"}));
    EXPECT_EQ(picker->GetIndexImages().size(), 3u);
}

// Rows that came between two searches from the whole list, ahead of rows shown before, are searched too, and
// the rows after them keep their answers.
TEST_F(Picker, ASearchAfterItemsArrivedShowsTheirRowsAndKeepsTheOthers) {
    tree.later = {{1, 1}};
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    type(picker, "l");
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Green Hill School", "River School"}));
    type(picker, "");
    harness.advance(0.02f);
    // The arrow asks for the classes but gets none. They arrive afterwards and take the places
    // between the two schools, which moves River School from the second row to the fourth.
    tapArrow(picker, 1, 1);
    tree.Arrive(1, 1);
    harness.step();
    type(picker, "l");
    EXPECT_EQ(shown(picker),
              (std::vector<std::string>{"Green Hill School", "Class 1", "Class 2", "River School"}));
    type(picker, "Riv");
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"River School"}));
}

TEST_F(Picker, ItemsFetchedLaterFillTheOpenedNodeAndNeverReachAPickerThatWent) {
    tree.later = {{1, 2}};
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    tapArrow(picker, 1, 2);
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Green Hill School", "River School"}));
    tree.Arrive(1, 2);
    harness.step();
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Green Hill School", "River School", "Class 1", "Class 2"}));
    // The same arrival is reported twice; the second report must not add the two classes again.
    tree.Arrive(1, 2);
    EXPECT_EQ(shown(picker).size(), 4u) << "a node listed once keeps one row per child";
    // School 1 is asked for and left unanswered when the scene is popped. The steps let the scene
    // go, and it then has to take itself out of the delegate, so that a late Arrive would find no
    // notifier to call.
    tree.later = {{1, 1}};
    tapArrow(picker, 1, 1);
    harness.director().popScene();
    harness.steps(3);
    EXPECT_EQ(tree.notifier, nullptr);
}

}  // namespace
