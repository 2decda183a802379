/*
 * Checks the index bar beside the friend list: how its entries are stacked and placed, and how a
 * finger sliding over it drives the list. The layout test clears the friends and opens a new
 * screen for each case, then measures the entries in world coordinates. The slide tests share a
 * fixture that opens one screen with twelve letters, A to L, and keeps pointers to its list and
 * bar. They send touches through the harness and step it before they read the list's offset or
 * touch state.
 */
#include "features/contacts/vqFriendQuickBar.h"

#include "tests/features/contacts/ContactListFixture.h"

#include "engine/core/CCDirector.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using contactstest::ContactList;

// Entries are asked for by letter number, A being 0, or by the bar's own constants. The result is
// in world coordinates, so it serves both as a touch position and for comparing heights. The entry
// must be on the bar, as the node is used without a check.
cocos2d::CCPoint EntryCentre(vqFriendQuickBar* bar, int entry) {
    CLCBase* node = bar->Entry(entry);
    const cocos2d::CCSize size = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
}

// From the bottom: the letters (the last lowest), "#", the star, the magnifier. A short bar stands on the
// middle of the screen, a long one is centred.
TEST_F(ContactList, TheIndexBarStacksItsEntriesAndStandsByItsLength) {
    struct Case {
        const char* what;
        std::vector<std::string> initials;
        int starredId;
        // Letters keep their number in the alphabet however few are shown: a bar with only C holds
        // entry 2, not 0. The friend with initials "1X" comes under kHashEntry.
        std::vector<int> bottomToTop;
        bool centred;
    } cases[] = {
        {"two letters and a star",
         {"AX", "BX"},
         100,
         {1, 0, vqFriendQuickBar::kStarEntry, vqFriendQuickBar::kTopEntry},
         false},
        {"digits, no star",
         {"1X", "CX"},
         0,
         {2, vqFriendQuickBar::kHashEntry, vqFriendQuickBar::kTopEntry},
         false},
        {"seven entries",
         {"AX", "BX", "CX", "DX", "EX", "FX"},
         0,
         {5, 4, 3, 2, 1, 0, vqFriendQuickBar::kTopEntry},
         true},
    };
    const float screenHeight = cocos2d::CCDirector::sharedDirector()->getVisibleSize().height;
    for (const Case& c : cases) {
        clearFriends();
        addWithInitials(c.initials, 100);
        // starredId only switches the star on; the friend at the front of the session's list gets
        // it.
        if (c.starredId != 0)
            session.friends.front()->m_nStar = 1;
        vqFriendListScene* screen = open();
        ASSERT_NE(screen, nullptr);
        vqFriendQuickBar* bar = screen->QuickBar();
        // The loop below visits only the expected entries, so this count is what catches an extra
        // one.
        ASSERT_EQ(bar->EntryCount(), static_cast<int>(c.bottomToTop.size())) << c.what;
        float below = -1;
        for (int entry : c.bottomToTop) {
            ASSERT_NE(bar->Entry(entry), nullptr) << c.what << " entry " << entry;
            const float y = EntryCentre(bar, entry).y;
            EXPECT_GT(y, below) << c.what << " entry " << entry;
            below = y;
        }
        const float bottom = bar->getPositionY();
        // On a screen 1000 high, a centred bar 600 high has its bottom at 200, while a short bar
        // starts at 500 whatever its height.
        const float expected =
            c.centred ? (screenHeight - bar->getContentSize().height) / 2 : screenHeight / 2;
        EXPECT_FLOAT_EQ(bottom, expected) << c.what;
    }
}

class ContactListSlide : public ContactList {
protected:
    void SetUp() override {
        ContactList::SetUp();
        addWithInitials(letters, 100);
        screen = open();
        ASSERT_NE(screen, nullptr);
        list = screen->List();
        bar = screen->QuickBar();
    }
    // The list's offset when it is jumped to that letter.
    float offsetAt(char letter) {
        // The probe must leave no trace: it puts the old offset back without animation and takes
        // the ignore-next-tap flag, so that a flag found later comes from the slide under test and
        // not from this jump.
        const cocos2d::CCPoint before = list->getContentOffset();
        screen->JumpToIndex(letter - 'A');
        const float at = list->getContentOffset().y;
        list->setContentOffset(before, false);
        screen->TakeIgnoreNextTap();
        return at;
    }

    std::vector<std::string> letters{"AX", "BX", "CX", "DX", "EX", "FX", "GX", "HX", "IX", "JX", "KX", "LX"};
    vqFriendListScene* screen = nullptr;
    vqFriendListView* list = nullptr;
    vqFriendQuickBar* bar = nullptr;
};

// The finger goes over the letters: the list follows letter by letter and does not scroll by the finger
// itself; the touch's end opens no row, and the list takes touches again.
TEST_F(ContactListSlide, SlidingOverTheBarScrollsTheListLetterByLetter) {
    const float atC = offsetAt('C');
    const float atE = offsetAt('E');
    // If both letters gave the same offset, as in a list too short to scroll, the checks below
    // could not tell one jump from the other.
    ASSERT_NE(atC, atE);
    harness.touchBegin(EntryCentre(bar, 0));
    harness.touchMove(EntryCentre(bar, 2));
    harness.step();
    EXPECT_FALSE(list->isTouchEnabled());
    EXPECT_FLOAT_EQ(list->getContentOffset().y, atC);
    harness.touchMove(EntryCentre(bar, 4));
    harness.step();
    EXPECT_FLOAT_EQ(list->getContentOffset().y, atE);
    EXPECT_EQ(bar->Selected(), 4);
    harness.touchEnd(EntryCentre(bar, 4));
    harness.step();
    EXPECT_TRUE(list->isTouchEnabled());
    EXPECT_FLOAT_EQ(list->getContentOffset().y, atE);
    EXPECT_TRUE(screen->TakeIgnoreNextTap()) << "the tap that ends a slide opens no row";
}

// A slide that never ends in the usual way never leaves the list unable to scroll or take taps.
TEST_F(ContactListSlide, TheListTakesTouchesAgainHoweverASlideStops) {
    struct Case {
        const char* what;
        std::function<void()> stop;
    } cases[] = {
        {"the touch is cancelled", [this] { harness.touchCancel(EntryCentre(bar, 3)); }},
        {"a notice reloads the list mid-slide",
         [this] {
             shell.notices = {{5, 1, 0, "hi"}, {6, 2, 0, "hello"}};
             screen->RefreshNewFriends();
         }},
    };
    for (const Case& c : cases) {
        harness.touchBegin(EntryCentre(bar, 1));
        // From B to D: the list's touches have to be off before the stop is tried, or the check
        // after it would prove nothing.
        harness.touchMove(EntryCentre(bar, 3));
        harness.step();
        ASSERT_FALSE(list->isTouchEnabled()) << c.what;
        c.stop();
        harness.step();
        EXPECT_TRUE(list->isTouchEnabled()) << c.what;
        // The reload case leaves the finger down, so it is lifted here before the next case begins
        // a touch of its own. After the cancel case this is merely a second cancel.
        harness.touchCancel(cocos2d::CCPoint(0, 0));
        harness.step();
    }
}

}  // namespace
