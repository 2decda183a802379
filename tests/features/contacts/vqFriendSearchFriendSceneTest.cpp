/*
 * Tests the search among the user's own friends and zones, first the matching alone and then the
 * whole screen. The matching tests hand candidates to vqMatchContacts and read back the score and
 * the last-match mark it writes into them. The screen tests fill the signed-in session, push the
 * scene, type into its search box and read the list's state and row kinds. Row taps are followed
 * to their end: a friend to the personPage hook, a zone to the registered chat service.
 */
#include "features/contacts/search/vqFriendSearchFriendScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqChatServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/search/CSearchMatchInfo.h"
#include "features/contacts/search/vqFriendSearchFriendListView.h"
#include "features/contacts/vqContactScreens.h"
#include "runtime/vqTextUtilities.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using View = vqFriendSearchFriendListView;

// The text holds name and remark together, while their initials are kept apart: "Ann" with the
// remark "Desk" gives the text "Ann(Desk)" and two separate initials strings. Without a remark the
// remark's initials stay empty.
CSearchMatchInfo Candidate(const std::string& name, const std::string& remark = "") {
    CSearchMatchInfo match;
    match.text = remark.empty() ? name : name + "(" + remark + ")";
    match.nameInitials = GetPinyinInitialsUtf8(name, '#');
    match.remarkInitials = remark.empty() ? "" : GetPinyinInitialsUtf8(remark, '#');
    return match;
}

bool Matches(const CSearchMatchInfo& candidate, const std::string& text) {
    // The matcher writes its result into the candidates, so it gets a copy and the caller's
    // candidate stays as it was. A score above zero counts as found.
    std::vector<CSearchMatchInfo> candidates{candidate};
    vqMatchContacts(&candidates, text);
    return candidates[0].score > 0;
}

TEST(ContactMatching, CharactersInitialsAndRemarksMatchInTurn) {
    const std::string liu = "\xE5\x88\x98";  // 刘, initial L
    const std::string de = "\xE5\xBE\xB7";   // 德, initial D
    // Typed characters must be found in order but not side by side: "ar" matches "amber" and "ax"
    // does not. Characters and initials do not combine within one text: "LD" is found through the
    // initials alone, but a first character followed by "D" is not, and neither is "kl", whose "k"
    // is in the text and whose "l" is only an initial.
    struct Case {
        const char* what;
        CSearchMatchInfo candidate;
        std::string text;
        bool found;
    } cases[] = {
        {"a letter of the name", Candidate("kite"), "k", true},
        {"case does not count", Candidate("kite"), "KiTe", true},
        {"letters in turn", Candidate("amber"), "ar", true},
        {"a letter that follows none", Candidate("amber"), "ax", false},
        {"an empty text", Candidate("amber"), "", false},
        {"both initials", Candidate(liu + de), "LD", true},
        {"the first initial", Candidate(liu + de), "l", true},
        {"the first character", Candidate(liu + de), liu, true},
        {"a character, then an initial", Candidate(liu + de), liu + "D", false},
        {"the remark's initials", Candidate("Ann", liu + de), "LD", true},
        {"the remark's characters", Candidate("Ann", "Desk"), "desk", true},
        {"the text track takes the initial's place", Candidate("kit" + liu), "kl", false},
        {"a name that ends in a broken sequence", Candidate("kit\xE5\x88"), "kit", true},
        {"a typed broken sequence", Candidate("kite"), "k\xE5", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Matches(c.candidate, c.text), c.found) << c.what;
}

TEST(ContactMatching, OnlyTheLastMatchIsMarked) {
    // "al" stands behind the last match, so a mark set simply on the last candidate would fail.
    // Both "kate" and "kim" match, and only "kim", at index 2, may carry it.
    std::vector<CSearchMatchInfo> candidates{Candidate("kate"), Candidate("bob"), Candidate("kim"),
                                             Candidate("al")};
    vqMatchContacts(&candidates, "k");
    std::vector<bool> marks;
    for (const CSearchMatchInfo& match : candidates)
        marks.push_back(match.lastMatch);
    EXPECT_EQ(marks, (std::vector<bool>{false, false, true, false}));
}

// Records the session ids it is asked to open and reports success, without showing a chat.
class ChatOpener : public vqChatServices {
public:
    bool OpenChatBySessionId(int sessionId, bool, int) override {
        opened.push_back(sessionId);
        return true;
    }
    std::vector<int> opened;
};

class ContactSearch : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom")));
        // The ids run from 100 in this order, so Bob is 104. He is the only one without an "a",
        // which makes "a" match four friends, one more than the overview shows.
        const char* names[] = {"Ada", "Alan", "Amy", "Anna", "Bob"};
        for (int i = 0; i < 5; ++i)
            session.addFriend(100 + i, 0)->m_strUserName = names[i];
        // All four names begin with "A", so nothing but the form can keep Archive and Atlas out of
        // the results.
        const struct {
            int id;
            const char* name;
            int form;
        } zones[] = {
            {601, "Art club", 302}, {602, "Astronomy", 302}, {603, "Archive", 210}, {604, "Atlas", 310}};
        for (const auto& z : zones)
            session.addZone(z.id, z.form)->m_strZoneName = z.name;
    }
    // A plain scene runs first, so that the pushed search scene has one below it to fall back to
    // when it closes. The screen itself is the scene's user object.
    vqFriendSearchFriendScene* open() {
        runScene();
        cocos2d::CCScene* scene = vqFriendSearchFriendScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendSearchFriendScene*>(scene->getUserObject());
    }
    // Calls the change handler directly after setting the text. The tests read the list right
    // afterwards, with no harness step in between.
    static void type(vqFriendSearchFriendScene* screen, const char* text) {
        screen->GetSearchBox()->SetText(text);
        screen->OnSearchTextEvent(CLCEdit::kEventChanged, screen->GetSearchBox(), nullptr, nullptr);
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    ChatOpener chat;
    // Declared after chat, which it refers to: members are destroyed in reverse order, so the
    // registration goes before the service does.
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
};

TEST_F(ContactSearch, TheOverviewShowsThreeOfEachKindAndTheMoreRowsTheRest) {
    vqFriendSearchFriendScene* screen = open();
    ASSERT_NE(screen, nullptr);
    View* list = screen->GetList();
    ASSERT_NE(list, nullptr);
    type(screen, "a");
    EXPECT_EQ(list->FriendsMatched(), 4);
    EXPECT_EQ(list->ZonesMatched(), 2) << "zones of forms 210 and 310 are never found";
    // Four friends matched, so three rows and a "more" row stand for them. The two zones fit
    // without one, and the last of them has a row kind of its own.
    EXPECT_EQ(list->RowKinds(), (std::vector<int>{View::kFriendsHeader, View::kFriendRow, View::kFriendRow,
                                                  View::kFriendRow, View::kMoreFriends, View::kSeparator,
                                                  View::kZonesHeader, View::kZoneRow, View::kLastZoneRow}));
    // Row 4 is kMoreFriends, counting the friends' header as row 0.
    harness.tap(list->GetNodeAt(4)->convertToWorldSpace(cocos2d::CCPoint(100, 40)));
    harness.advance(0.5f);
    EXPECT_EQ(list->GetState(), View::kAllFriends);
    // One row for each matched friend: the full list has neither a header nor a "more" row.
    EXPECT_EQ(list->RowKinds().size(), 4u);
    screen->keyBackClicked();
    EXPECT_EQ(list->GetState(), View::kOverview) << "back returns to the overview while zones matched";

    // Only Bob matches and no zone does, so the friend list is shown directly, without an
    // overview.
    type(screen, "bo");
    EXPECT_EQ(list->GetState(), View::kAllFriends);
    EXPECT_EQ(list->RowKinds(), std::vector<int>{View::kLastFriendRow});
    type(screen, "zz");
    EXPECT_TRUE(list->RowKinds().empty());
    type(screen, "a");
    // The "a" just before brings the overview back, so the emptied box has rows and a state to
    // clear.
    type(screen, "");
    EXPECT_EQ(list->GetState(), View::kAllFriends) << "an emptied box";
    EXPECT_TRUE(list->RowKinds().empty());
    cocos2d::CCScene* own = harness.director().getRunningScene();
    screen->keyBackClicked();
    harness.step();
    EXPECT_NE(harness.director().getRunningScene(), own) << "nothing to go back to: the screen closes";
}

TEST_F(ContactSearch, AFriendOpensThePersonPageAndAZoneItsChat) {
    std::vector<int> pages;
    // Starts from the current hooks, so that only personPage differs while the scoped object is in
    // place.
    vqContactScreens screens = vqContactScreens::Get();
    screens.personPage = [&](int userId) {
        pages.push_back(userId);
        return cocos2d::CCScene::create();
    };
    vqScopedContactScreens scoped(screens);
    vqFriendSearchFriendScene* screen = open();
    ASSERT_NE(screen, nullptr);
    View* list = screen->GetList();
    // Astronomy alone has "a", "s" and "t" in that order among the names that can be found. A
    // single result is also the last one, hence the one kLastZoneRow at index 0.
    type(screen, "ast");
    ASSERT_EQ(list->RowKinds(), std::vector<int>{View::kLastZoneRow});
    harness.tap(list->GetNodeAt(0)->convertToWorldSpace(cocos2d::CCPoint(300, 75)));
    harness.advance(0.5f);
    EXPECT_EQ(chat.opened, std::vector<int>{602});

    type(screen, "bob");
    // Elsewhere on the row, so that the list does not take it for a double tap.
    harness.tap(list->GetNodeAt(0)->convertToWorldSpace(cocos2d::CCPoint(700, 75)));
    harness.advance(0.5f);
    EXPECT_EQ(pages, std::vector<int>{104});
}

}  // namespace
