/*
 * Drives the news column-order screen as a user would. OpenList shows columns A, B and C with ids
 * 11, 12 and 13, of which 12 is selected; Drag turns row names into touch points through Centre
 * and plays a long-press drag on the fixture's clock. Tests then read the row labels back from the
 * tree. Confirming must store the ids from the top row down, while the back button must leave the
 * stored order alone.
 */
#include "engine/core/CCScene.h"
#include "features/news/vqColumnListScene.h"
#include "features/news/vqNewsColumnOrder.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;
using ColumnList = vqNewsVqzoHomeScene::vqColumnListScene;

class NewsColumnList : public NewsFixture {
protected:
    explicit NewsColumnList(cocos2d::CCSize frameSize = cocos2d::CCSize(1080, 1920))
        : NewsFixture(frameSize) {}
    void SetUp() override {
        NewsFixture::SetUp();
        OpenList();
    }
    // Also called from a test body, since confirming closes the screen. A failed ASSERT here
    // returns from this method alone, so such a caller wraps the call in ASSERT_NO_FATAL_FAILURE.
    void OpenList() {
        cocos2d::CCScene* scene = ColumnList::scene({{11, "A"}, {12, "B"}, {13, "C"}}, 12);
        ASSERT_NE(scene, nullptr);
        // Held without a reference of its own, so it is good only while the list scene lives.
        screen = dynamic_cast<ColumnList*>(scene->getUserObject());
        harness.director().pushScene(scene);
        harness.step();
    }
    std::vector<CLCBase*> Rows() {
        auto* list = dynamic_cast<CLCListView*>(named("ListView_45"));
        return list ? ListRows(list->listView) : std::vector<CLCBase*>{};
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (CLCBase* row : Rows())
            if (auto* label = dynamic_cast<CLCText*>(named("Label_83", row)))
                names.push_back(label->text);
        return names;
    }
    // The world centre of the row showing the name.
    cocos2d::CCPoint Centre(const std::string& name) {
        for (CLCBase* row : Rows())
            if (auto* label = dynamic_cast<CLCText*>(named("Label_83", row)); label && label->text == name)
                return centreOf(row);
        ADD_FAILURE() << "no row " << name;
        return {};
    }
    void Drag(const std::vector<std::string>& over) {
        // The centres are all taken before the finger goes down, so the path runs over the places
        // the rows had at the start and does not follow rows that swap on the way.
        std::vector<cocos2d::CCPoint> points;
        for (const std::string& name : over)
            points.push_back(Centre(name));
        longPressDrag(clock, points);
    }

    UiTestClock clock;
    ColumnList* screen = nullptr;
};

TEST_F(NewsColumnList, ConfirmStoresTheRowsFromTheTopDown) {
    struct Case {
        std::vector<std::string> drag;
        std::vector<std::string> shown;
        std::string stored;
    } cases[] = {
        {{}, {"A", "B", "C"}, "11,12,13,"},
        // Each row passed over changes places with the dragged one.
        {{"C", "B", "A"}, {"C", "A", "B"}, "13,11,12,"},
        {{"C", "A"}, {"C", "B", "A"}, "13,12,11,"},
        // Over its own place only the copy moves.
        {{"B", "B"}, {"A", "B", "C"}, "11,12,13,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // SetUp has opened the list for the first case; the later ones need a new one because
        // confirming closed the last.
        if (&c != cases) {
            ASSERT_NO_FATAL_FAILURE(OpenList());
        }
        // A reopened list starts from the columns given to scene(), not from the order the case
        // before it stored.
        ASSERT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
        if (!c.drag.empty())
            Drag(c.drag);
        EXPECT_EQ(Names(), c.shown);
        // The copy is gone and every row shows again.
        EXPECT_EQ(screen->getChildrenCount(), 1u) << harness.dumpTree(screen);
        for (CLCBase* row : Rows())
            EXPECT_TRUE(row->isVisible());
        clock.advance(1000);
        tap("Button_22");
        EXPECT_EQ(vqNewsColumnOrder::Stored(), c.stored);
        // The scene left running carries no screen object, which shows that the list scene was
        // popped.
        EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), nullptr);
    }
}

// Each drag picks up the row under the finger, also after earlier drags have moved the rows.
TEST_F(NewsColumnList, ASecondDragTakesTheRowWhereItNowStands) {
    Drag({"C", "B", "A"});
    ASSERT_EQ(Names(), (std::vector<std::string>{"C", "A", "B"}));
    clock.advance(1000);
    // From C, A, B the finger takes B in the third place: passing A gives C, B, A and passing C
    // gives B, C, A.
    Drag({"B", "A", "C"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "A"}));
    clock.advance(1000);
    Drag({"A", "C"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A", "C"}));
}

// A window smaller than the design: the finger still picks up the row under it.
class NewsColumnListSmallWindow : public NewsColumnList {
protected:
    NewsColumnListSmallWindow() : NewsColumnList(cocos2d::CCSize(540, 960)) {}
};

TEST_F(NewsColumnListSmallWindow, TheRowUnderTheFingerIsPickedUp) {
    // One swap from the second place to the first gives B, A, C; picking up another row would end
    // in a different order.
    Drag({"B", "A"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(NewsColumnList, BackLeavesWithoutStoring) {
    Drag({"C", "A"});
    tap("Button_back");
    EXPECT_EQ(vqNewsColumnOrder::Stored(), "");
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), nullptr);
}

TEST_F(NewsColumnList, OnlyTheSelectedColumnKeepsTheHighlight) {
    std::vector<cocos2d::ccColor3B> colours;
    for (CLCBase* row : Rows())
        colours.push_back(dynamic_cast<CLCText*>(named("Label_83", row))->textColor);
    ASSERT_EQ(colours.size(), 3u);
    // The channels are unsigned, so a sum of 0 means that all three are 0.
    EXPECT_EQ(colours[0].r + colours[0].g + colours[0].b, 0);
    // Index 1 is B, whose id 12 was passed as the selected column.
    EXPECT_EQ(colours[1].r, 254);
    EXPECT_EQ(colours[2].r + colours[2].g + colours[2].b, 0);
}

}  // namespace
