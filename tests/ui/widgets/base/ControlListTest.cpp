/*
 * Exercises text controls as rows of a CListView: when they build and drop their content, how a
 * rebuilt row changes the layout, and how rows are sorted and removed by their order keys.
 * MakeList fills the list with rows that count their builds and releases, reloads it and runs a
 * frame. The tests then scroll or change rows, step the harness so that the list can react, and
 * read the counters and cell positions. The rows are kept in texts in the order of creation, which
 * gives the tests a fixed reference after the list has been reordered.
 */
#include "base/vqJson.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// A content text that counts how often it built and was released by its list.
class CountedText : public CLCText {
public:
    // Supplies the static create() that MakeList uses; the new object starts with both counters at
    // 0.
    CREATE_FUNC(CountedText);
    bool BuildContent() override {
        ++builds;
        return CLCText::BuildContent();
    }
    bool ReleaseContent(bool fromParent) override {
        // Releases passed down from a parent are left out, so that the counter covers those made
        // for the row itself and can be compared with builds.
        releases += fromParent ? 0 : 1;
        return CLCText::ReleaseContent(fromParent);
    }
    // The built flag alone is not enough, because a row can stay built while its content has been
    // released. The flag and the content node are therefore checked as well.
    bool HoldsContent() const { return built && !contentReleased && contentNode; }

    int builds = 0;
    int releases = 0;
};

class ControlListTest : public UiSceneTest {
protected:
    static constexpr float kViewHeight = 800;

    // Appends to texts without emptying it, so a test that makes a second list must clear texts
    // first or its indexes will point at rows of the old list. The closing step lets the list
    // build the rows in view before a test looks at them.
    void MakeList(int rows) {
        list = CListView::create();
        list->InitWithViewSize(CCSize(1080, kViewHeight), CListView::kDirectionVertical, 0);
        scene->addChild(list);
        for (int i = 0; i < rows; ++i) {
            vqJson item;
            ASSERT_TRUE(item.parse(("{\"type\":1,\"text\":\"Row " + std::to_string(i) + "\"}").c_str()));
            CountedText* text = CountedText::create();
            ASSERT_TRUE(text->InitFromJson(&item, 1080));
            texts.push_back(text);
            list->AddNode(text);
        }
        list->Reload();
        harness.step();
    }

    // The visible range is half open: GetLastVisible is one past the last row in view. With 0 and
    // 5, rows 0 to 4 are visible and their number is simply 5 - 0.
    bool InView(int row) const { return row >= list->GetFirstVisible() && row < list->GetLastVisible(); }

    // Moves the view by a share of its height and lets the release passes run.
    void ScrollBy(float dy) {
        list->setContentOffset(list->getContentOffset() + CCPoint(0, dy), false);
        // The clock moves by 700 ms before the frame runs, because releasing content depends on
        // time as well as on the scroll position.
        advanceMs(700);
        harness.step();
    }

    vqtest::FakeScreenApp app;
    CListView* list = nullptr;
    std::vector<CountedText*> texts;
};

TEST_F(ControlListTest, LazyRowsBuildInViewReleaseOutOfViewAndShowTheirContentAgain) {
    MakeList(200);
    EXPECT_EQ(texts[0]->builds, 1);
    EXPECT_TRUE(texts[0]->HoldsContent());
    EXPECT_EQ(texts[199]->builds, 0);  // not measured before the list needs it

    // Half a view, 400 units, per move means that consecutive views overlap, so no row is jumped
    // over on the way to the end and back.
    const float page = kViewHeight / 2;
    while (list->getContentOffset().y < list->maxContainerOffset().y)
        ScrollBy(page);
    while (list->getContentOffset().y > list->minContainerOffset().y)
        ScrollBy(-page);
    // Four more passes without movement give the list time to release rows that have just left the
    // view; otherwise the counts below could be taken too early.
    for (int i = 0; i < 4; ++i)
        ScrollBy(0);

    int holding = 0;
    for (int row = 0; row < 200; ++row) {
        const CountedText* text = texts[row];
        EXPECT_GE(text->builds, 1) << row;
        if (InView(row)) {
            EXPECT_TRUE(text->HoldsContent()) << row;
            // A visible row has one build more than it has releases. Row 0, for example, is built,
            // released once while scrolled away and built again, which gives 2 and 1. A row out of
            // view has equal counts.
            EXPECT_EQ(text->builds, text->releases + 1) << row;  // shown again after each release
        } else {
            EXPECT_FALSE(text->HoldsContent()) << row;
            EXPECT_EQ(text->builds, text->releases) << row;
        }
        holding += text->HoldsContent();
    }
    EXPECT_EQ(holding, list->GetLastVisible() - list->GetFirstVisible());
    EXPECT_GE(texts[0]->builds, 2);
}

TEST_F(ControlListTest, AControlThatRebuildsAsksItsListToLayOutAgain) {
    MakeList(3);
    CountedText* middle = texts[1];
    middle->text = "A text long enough to wrap over more than one line of the row, and then some more words";
    middle->relayoutOnRebuild = true;
    // Changing the text alone does not rebuild the row. This flag asks for the rebuild in the next
    // frame, and relayoutOnRebuild makes the row tell its list about its new height.
    middle->needsRebuild = true;
    harness.step();
    const float grown = middle->getContentSize().height;
    // The first step rebuilds the row and a second one follows before the cell is checked, so the
    // list may take one more frame to adopt the new height.
    harness.step();
    EXPECT_GT(grown, texts[0]->getContentSize().height);
    EXPECT_FLOAT_EQ(list->GetCellAt(1)->GetSize().height, grown);
    // The row below moved down out of the grown row's way.
    const float belowTop = texts[2]->convertToWorldSpace(CCPoint(0, texts[2]->getContentSize().height)).y;
    EXPECT_LE(belowTop, texts[1]->convertToWorldSpace(CCPoint(0, 0)).y + 0.01f);
}

TEST_F(ControlListTest, SortsRowsByTheirControlsOrderKeys) {
    MakeList(4);
    // Keys are compared from left to right, and a later one counts only when the earlier ones are
    // equal. Row 0 comes last because 2 is greater than 1; among the others 2 comes before 5, and
    // rows 1 and 2 are separated by 0 and -1. That gives the order 3, 2, 1, 0.
    const int keys[][3] = {{2, 0, 0}, {1, 5, 0}, {1, 5, -1}, {1, 2, 9}};
    for (int i = 0; i < 4; ++i)
        texts[i]->SetLayoutOrder(keys[i][0], keys[i][1], keys[i][2]);
    list->SortCells(&CompareControlOrder);
    const std::vector<int> expected = {3, 2, 1, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->GetNodeAt(i), texts[expected[i]]) << i;
    CCNode* a = texts[1];
    CCNode* b = texts[0];
    CCNode* plain = CCNode::create();
    // The function receives the addresses of the node pointers, as a sort callback does. A node
    // that is no control has no keys to compare, so it counts as equal.
    EXPECT_EQ(CompareControlOrder(&a, &b), -1);
    EXPECT_EQ(CompareControlOrder(&a, &plain), 0);
}

TEST_F(ControlListTest, RemovesRowsByKeyGroupOrByGroupAndId) {
    struct Case {
        const char* name;
        int group;
        int id;  // -99: the whole group
        std::vector<int> left;
    } const cases[] = {
        {"the whole group", 200, -99, {0, 4}},
        {"one id of the group: a cell and its separator", 200, 1, {0, 1, 4}},
        {"an id of another group is no match", 7, 1, {0, 1, 2, 3, 4}},
        {"a group nobody has", 300, -99, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texts.clear();
        MakeList(5);
        // Rows 1 to 3 form group 200, and rows 2 and 3 share id 1 and differ just in the third
        // key, which removal ignores. Removing group 200 with id 1 therefore leaves rows 0, 1 and
        // 4. Row 4 has group 7 but id 2, so asking for 7 and 1 removes nothing.
        const int keys[][3] = {{0, 0, 0}, {200, 0, 0}, {200, 1, 0}, {200, 1, 1}, {7, 2, 0}};
        for (int i = 0; i < 5; ++i)
            texts[i]->SetLayoutOrder(keys[i][0], keys[i][1], keys[i][2]);
        // A row that is no control has no key and always stays.
        CCNode* plain = CCNode::create();
        plain->setContentSize(CCSize(10, 10));
        list->AddNode(plain);
        const bool removed = c.id == -99 ? list->RemoveCellsOfGroup(c.group) : list->RemoveCellsOfKey(c.group, c.id);
        // The return value tells whether a row was removed, so it is false for the cases that
        // leave the five rows in place.
        EXPECT_EQ(removed, c.left.size() != 5);
        ASSERT_EQ(list->GetCellCount(), static_cast<int>(c.left.size()) + 1);
        for (size_t i = 0; i < c.left.size(); ++i)
            EXPECT_EQ(list->GetNodeAt(static_cast<int>(i)), texts[c.left[i]]) << i;
        EXPECT_EQ(list->GetNodeAt(static_cast<int>(c.left.size())), plain);
        // Takes this case's list out of the scene so that the next one starts without it.
        list->removeFromParent();
    }
}

}  // namespace
