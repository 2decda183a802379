/*
 * Drives the account selection sheet in two ways: as a bare screen object, and as a scene pushed
 * on a running director. The bare tests fill the list with AddEntry, and those about geometry then
 * call LayoutCells, which must come after the entries because the cells and the view's height are
 * read from its result. The scene test needs a page running beneath the sheet, since closing the
 * sheet is seen by that page running again. The fixture points the resource root at the source
 * tree before any screen is created.
 */
#include "features/login/signin/vqSelectAccount.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/AppTestFixture.h"
#include "testing/ScopedService.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class SelectAccount : public vqtest::AppTestFixture {
protected:
    // The resource root comes from VQ_SOURCE_DIR, or from the current directory when that is
    // unset, so without the variable the tests depend on where they are started.
    SelectAccount() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
};

// A user id seen again merges into its entry (the larger kind wins, so a child saved here opens as the
// saved account); a login name seen again is dropped; the eleventh entry finds no room.
TEST_F(SelectAccount, EntriesMergeByUserIdDropRepeatedLoginNamesAndStopAtTen) {
    vqSelectAccount* screen = vqSelectAccount::create();
    ASSERT_NE(screen, nullptr);
    struct Add {
        int kind;
        int userId;
        const char* name;
        const char* loginName;
        bool added;
    } adds[] = {
        {vqSelectAccount::kKindChild, 2001, "Ada", "", true},
        {1, 2001, "", "pupil01", false},
        {vqSelectAccount::kKindRelation, 3001, "Linked", "", true},
        {2, 0, "Saved", "PUPIL01", false},
        {3, 0, "", "", true},
        {4, 0, "Other", "other", true},
    };
    // The second add brings login name "pupil01" to user 2001 and returns false because it merged.
    // "PUPIL01" is then refused, so login names compare without regard to case. User id 0 and an
    // empty login name do not count as repeats: the entries of kind 3 and 4 both have id 0 and
    // both stay, which leaves four.
    for (const Add& add : adds)
        EXPECT_EQ(screen->AddEntry(add.kind, add.userId, add.name, add.loginName), add.added) << add.kind;
    const std::vector<vqSelectAccount::Entry>& entries = screen->GetEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].kind, 1);
    EXPECT_EQ(entries[0].name, "Ada");
    EXPECT_EQ(entries[0].loginName, "pupil01");

    // Four entries are there already, so i = 0 to 5 fill places five to ten and i = 6 is refused.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(screen->AddEntry(5, 5000 + i, "n", "login" + std::to_string(i)), i < 6) << i;
    EXPECT_EQ(screen->GetEntries().size(), vqSelectAccount::kMaxEntries);
}

// Five columns to a row on the portrait layout: six entries take two rows, the first a cell higher; no
// entry hides the row.
TEST_F(SelectAccount, MoreEntriesThanColumnsUseTwoRows) {
    struct Case {
        int entries;
        float height;
        float firstRowY;
    } cases[] = {{0, 0, 0}, {5, 260, 0}, {6, 520, 260}};
    // A row is 260 high. Y grows upwards, so with six entries the first row stands at 260 and the
    // last at 0.
    for (const Case& c : cases) {
        vqSelectAccount* screen = vqSelectAccount::create();
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < c.entries; ++i)
            screen->AddEntry(1, 100 + i, "name", "login" + std::to_string(i));
        screen->LayoutCells();
        CLCBase* view = screen->GetScrollView();
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->getContentSize().height, c.height) << c.entries;
        EXPECT_EQ(view->isVisible(), c.entries > 0) << c.entries;
        ASSERT_EQ(screen->GetCells().size(), static_cast<size_t>(c.entries));
        // With no entries there are no cells, and front() or back() on an empty vector is
        // undefined.
        if (c.entries == 0)
            continue;
        EXPECT_FLOAT_EQ(screen->GetCells().front()->getPositionY(), c.firstRowY) << c.entries;
        EXPECT_FLOAT_EQ(screen->GetCells().back()->getPositionY(), 0) << c.entries;
        // The column is the index modulo five, at 216 a column: the fifth entry stands at 4 * 216
        // = 864, the sixth is back at 0.
        EXPECT_FLOAT_EQ(screen->GetCells().back()->getPositionX(), (c.entries - 1) % 5 * 216) << c.entries;
    }
}

// The grid stands in the sheet's middle: one row of avatars keeps as much room to the title above as to
// the sign-out button below, and two rows still end below the title.
TEST_F(SelectAccount, TheGridStandsBetweenTheTitleAndTheSignOutButton) {
    // Converts both corners to world space, so nodes with different parents and scales can be
    // compared; the content size alone would ignore the scaling.
    const auto box = [](cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPointZero);
        const cocos2d::CCPoint high = node->convertToWorldSpace(cocos2d::CCPoint(size.width, size.height));
        return cocos2d::CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    // One entry makes a single row, ten make two full ones. The first cell is therefore in the top
    // row and the last in the bottom row, which is why one is held against the title and the other
    // against the button.
    for (const int entries : {1, 10}) {
        vqSelectAccount* screen = vqSelectAccount::create();
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < entries; ++i)
            screen->AddEntry(1, 100 + i, "name", "login" + std::to_string(i));
        screen->LayoutCells();
        CLCBase* root = CLCBase::AsControl(screen->FindControl(nullptr));
        ASSERT_NE(root, nullptr);
        CLCBase* title = root->FindByName("Label_title");
        CLCBase* signOut = root->FindByName("Button_4");
        ASSERT_TRUE(title && signOut);
        const float ceiling = box(title).getMinY();
        const float floor = box(signOut).getMaxY();
        const cocos2d::CCRect first = box(screen->GetCells().front());
        const cocos2d::CCRect last = box(screen->GetCells().back());
        EXPECT_LE(first.getMaxY(), ceiling) << entries;
        EXPECT_GE(last.getMinY(), floor) << entries;
        if (entries == 1) {
            // The gaps above and below may differ by a tenth of the cell's height.
            EXPECT_NEAR(ceiling - first.getMaxY(), first.getMinY() - floor, 0.1f * first.size.height);
        }
    }
}

// Cancel and the back key close the sheet over the page beneath.
TEST_F(SelectAccount, CancelAndTheBackKeyCloseTheSheet) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey);
        cocos2d::CCScene* page = cocos2d::CCScene::create();
        harness.director().runWithScene(page);
        // The page has to be running before the sheet is pushed over it; the scene change itself
        // is then awaited by stepping frames.
        harness.step();
        cocos2d::CCScene* sheet = vqSelectAccount::scene();
        ASSERT_NE(sheet, nullptr);
        harness.director().pushScene(sheet);
        ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == sheet; }));
        if (backKey) {
            EXPECT_TRUE(harness.backKey());
        } else {
            // The scene carries its screen object as user data, which gives access to the
            // controls.
            auto* screen = static_cast<vqSelectAccount*>(sheet->getUserData());
            CLCBase* cancel = CLCBase::AsControl(screen->FindControl("Button_2"));
            ASSERT_NE(cancel, nullptr);
            const cocos2d::CCSize size = cancel->getContentSize();
            // The tap needs world coordinates, so the button's own centre is converted first.
            harness.tap(cancel->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        }
        EXPECT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == page; }));
    }
}

}  // namespace
