/*
 * Checks how the contacts screen turns friends, notices, the user's role and the zones into rows,
 * and how taps, the index bar, refills and returning to the screen treat those rows. A row is a
 * record with a kind, an id, a mark and an order, so the content tests compare records and load
 * cells where the visible row matters. The shared fixture opens the screen and supplies the
 * session, shell, chat and dialogs. Data is put in place before open(), or followed by a reload or
 * refresh, because the list does not watch it. Scroll offsets also serve as evidence: a rebuilt
 * list returns to its top, an untouched one stays where it was put.
 */
#include "features/contacts/vqFriendListScene.h"

#include "tests/features/contacts/ContactListFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCScene.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "features/contacts/vqFriendPanelItem.h"
#include "features/contacts/vqFriendQuickBar.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNodeGeometry.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingChat.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "base/vqJson.h"
#include "engine/core/ui/Label.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using contactstest::ContactList;
using contactstest::Friend;
using contactstest::Kind;
using contactstest::Row;

TEST_F(ContactList, FillsTheSectionsFromTheFriendList) {
    const int A = 'A', B = 'B', hash = '#';
    // An expected row pairs a kind with an id: the character code for a letter heading, the user
    // id for a friend, 0 for the star and service headings.
    struct Case {
        const char* what;
        // A friend is an id and its initials, then optionally a relation and a star. Relation 201
        // also lists the friend in the section under the star heading, 1001 moves it to customer
        // service.
        std::vector<Friend> friends;
        // The last friend of a letter and the last of the whole list have kinds of their own, and
        // the latter wins. With AA, AB, BA friend 2 closes A and friend 3 closes the list. The #
        // section is the exception: its last friend stays an ordinary row when a letter follows.
        std::vector<Row> rows;
    } cases[] = {
        {"no friends", {}, {}},
        {"digits under one # heading, the last before A of kind 12",
         {{1, "1X"}, {2, "9Y"}, {3, "AB"}},
         {{Kind::kLetterHeading, hash},
          {Kind::kFriend, 1},
          {Kind::kFriend, 2},
          {Kind::kLetterHeading, A},
          {Kind::kFriendLast, 3}}},
        {"the very last friend of # is 16",
         {{1, "1X"}},
         {{Kind::kLetterHeading, hash}, {Kind::kFriendLast, 1}}},
        {"the last of a letter is 15",
         {{1, "AA"}, {2, "AB"}, {3, "BA"}},
         {{Kind::kLetterHeading, A},
          {Kind::kFriend, 1},
          {Kind::kFriendLastOfLetter, 2},
          {Kind::kLetterHeading, B},
          {Kind::kFriendLast, 3}}},
        {"stars and class friends listed twice",
         {{1, "AA", 0, 1}, {2, "BA", 201}},
         {{Kind::kStarHeading, 0},
          {Kind::kFriend, 1},
          {Kind::kFriend, 2},
          {Kind::kLetterHeading, A},
          {Kind::kFriendLastOfLetter, 1},
          {Kind::kLetterHeading, B},
          {Kind::kFriendLast, 2}}},
        {"customer service only in its section, and in the stars with a star",
         {{1, "KF", 1001}, {2, "KG", 1001, 1}, {3, "MA"}},
         {{Kind::kServiceHeading, 0},
          {Kind::kFriend, 1},
          {Kind::kFriend, 2},
          {Kind::kStarHeading, 0},
          {Kind::kFriend, 2},
          {Kind::kLetterHeading, 'M'},
          {Kind::kFriendLast, 3}}},
        {"punctuation and empty initials fall under #",
         {{1, ""}, {2, "!A"}},
         {{Kind::kLetterHeading, hash}, {Kind::kFriend, 1}, {Kind::kFriendLast, 2}}},
    };
    for (const Case& c : cases) {
        // The session lives through all cases, so the friends of the case before are taken out
        // first.
        clearFriends();
        addFriends(c.friends);
        vqFriendListScene* screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(sections(screen->List()), c.rows) << c.what;
        ASSERT_NE(screen->QuickBar(), nullptr);
        // Without friends there is no letter to jump to, and the bar is hidden.
        EXPECT_EQ(screen->QuickBar()->isVisible(), !c.friends.empty()) << c.what;
    }
}

// A window half the design's size: the layout and its row templates are scaled down by half.
class ContactListInASmallWindow : public ContactList {
protected:
    ContactListInASmallWindow() : ContactList(cocos2d::CCSize(540, 960)) {}
};

// ... and shows it inside its bounds: a row's border once lifted every template half a row above its top,
// so the search box hid under the title bar.
TEST_F(ContactListInASmallWindow, EveryRowIsAsTallAsWhatItShowsAndShowsItInside) {
    addFriends({{1, "AA"}, {2, "AB"}, {3, "BA"}});
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    int checked = 0;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        const int kind = list->RecordAt(i)->kind;
        // Spacers are left out because they show no panel whose height could be compared.
        if (kind == Kind::kSpacer)
            continue;
        // Loads rows outside the window too, so kinds further down the list are measured as well.
        list->LoadCellAt(i);
        auto* row = dynamic_cast<vqFriendPanelItem*>(list->GetNodeAt(i));
        ASSERT_NE(row, nullptr) << "row " << i;
        ASSERT_NE(row->content, nullptr) << "row " << i;
        EXPECT_FLOAT_EQ(row->getContentSize().height, row->content->getContentSize().height)
            << "kind " << kind;
        // With equal heights, a position other than 0 would still move the content out of its row.
        EXPECT_FLOAT_EQ(row->content->getPositionY(), 0) << "kind " << kind;
        ++checked;
    }
    // Keeps the test from passing on a list that holds nothing but spacers.
    EXPECT_GT(checked, 0);
}

TEST_F(ContactList, RecordsOnlyTheFirst32LettersButListsEveryHeading) {
    // Filled completely before the friends take c_str() pointers; a vector that grew later could
    // move its strings and leave those pointers dangling.
    std::vector<std::string> initials;
    // A and B alternate, so each friend starts a new section: 40 friends give 40 headings.
    for (int i = 0; i < 40; ++i)
        initials.push_back(std::string(1, static_cast<char>(i % 2 ? 'B' : 'A')));
    std::vector<Friend> friends;
    for (int i = 0; i < 40; ++i)
        friends.push_back({100 + i, initials[i].c_str()});
    addFriends(friends);
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // The record of letters stops at its limit while the rows go on, so the two counts differ.
    EXPECT_EQ(screen->List()->LetterCount(), vqFriendListView::kMaxLetters);
    int headings = 0;
    for (const Row& row : sections(screen->List()))
        headings += row.kind == Kind::kLetterHeading;
    EXPECT_EQ(headings, 40);
    // The bar shows each letter once, with the magnifier.
    EXPECT_EQ(screen->QuickBar()->EntryCount(), 3);
}

// Role 3 gets the organisation entry, roles 1 and 4 do not. The new-friends entry has three kinds,
// for no notice, one notice and several.
TEST_F(ContactList, TopEntriesFollowTheRoleAndTheNotices) {
    struct Case {
        int role;
        std::vector<vqFriendNotice> notices;
        std::vector<int> kinds;
    } cases[] = {
        {3,
         {},
         {Kind::kSearch, Kind::kNewFriends, Kind::kOrganisation, Kind::kGroups, Kind::kClasses,
          Kind::kLabels}},
        {1,
         {{5, 1, 0, "hi"}},
         {Kind::kSearch, Kind::kNewFriendsOne, Kind::kGroups, Kind::kClasses, Kind::kLabels}},
        {4,
         {{5, 1, 0, "hi"}, {6, 2, 0, "hello"}},
         {Kind::kSearch, Kind::kNewFriendsMany, Kind::kGroups, Kind::kClasses, Kind::kLabels}},
    };
    for (const Case& c : cases) {
        // Role and notices are set before opening, since the top entries are chosen when the list
        // is filled.
        vqApp::GetLoginUserInfo()->m_nUserRole = c.role;
        shell.notices = c.notices;
        vqFriendListScene* screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(topKinds(screen->List()), c.kinds) << "role " << c.role;
    }
}

// An accepted request from a user who is no friend yet reads the friend list once, then the entry changes.
// The add-friend button and the classes entry's title follow the role and the zones; the region's
// province is a setting.
TEST_F(ContactList, TheRoleAndTheZonesDecideTheAddButtonAndTheClassesTitle) {
    struct Case {
        const char* what;
        int role;
        int zoneForm;
        int province;
        int classZones;
        // For roles 1 and 2 the button hides when the zone's province equals the rule's. A pupil
        // in 110000 sees it under rule 440000 and loses it once the rule names 110000. Role 3
        // keeps it in either case.
        bool addShown;
        const char* classesTitle;
        int ruleProvince = 440000;
    } cases[] = {
        {"a pupil of a class in the region", 1, 201, 440000, 1, false, "Classes"},
        {"a pupil of a class elsewhere", 1, 201, 110000, 1, true, "Classes"},
        {"a parent with a zone of form 302 in the region", 2, 302, 440000, 0, false, "Classes"},
        {"a teacher of a class in the region", 3, 201, 440000, 1, true, "Classes"},
        {"role 5 without a class", 5, 0, 0, 0, true, "Groups I am in"},
        {"role 5 with a class", 5, 201, 110000, 1, true, "Classes"},
        {"a pupil of a class in the province the settings name", 1, 201, 110000, 1, false, "Classes", 110000},
    };
    installTextTables(
        R"({"RscStrings":{"contacts_classes":"Classes","friendlist_group_title":"Groups I am in"}})");
    for (const Case& c : cases) {
        // Clearing the vector drops pointers alone; the reference held on each zone has to be
        // given back first.
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        // Form 0 stands for a user without any zone.
        if (c.zoneForm != 0)
            session.addZone(900, c.zoneForm)->m_nProvince = c.province;
        session.classZoneCount = c.classZones;
        // Written for every case, so the province of one case does not carry over into the next.
        app.GetShareSettings()->setChildInt("setting", "RegionRuleProvince", c.ruleProvince);
        vqApp::GetLoginUserInfo()->m_nUserRole = c.role;
        vqFriendListScene* screen = open();
        ASSERT_NE(screen, nullptr);
        cocos2d::CCNode* add = named("upload", screen);
        ASSERT_NE(add, nullptr) << c.what;
        EXPECT_EQ(add->isVisible(), c.addShown) << c.what;
        // The title is read from the classes entry's template, so no row has to be loaded.
        auto* title =
            dynamic_cast<cocos2d::ui::Label*>(vqFindWidget(screen->TemplateOf(Kind::kClasses), "class"));
        ASSERT_NE(title, nullptr) << c.what;
        EXPECT_STREQ(title->getStringValue(), c.classesTitle) << c.what;
    }
}

// The shell may make the contacts screen, and a link or a notice reach it, before it was ever shown.
TEST_F(ContactList, GroupLinksAndNoticesBeforeTheFirstEntryWaitForIt) {
    session.addZone(301, 201);
    shell.notices = {{5, 1, 0, "hi"}};
    cocos2d::CCScene* scene = vqFriendListScene::scene();
    ASSERT_NE(scene, nullptr);
    auto* screen = dynamic_cast<vqFriendListScene*>(scene->getUserObject());
    ASSERT_NE(screen, nullptr);
    // Making the scene does not build the list; that happens on entering. The calls below
    // therefore have to work without one.
    ASSERT_EQ(screen->List(), nullptr);
    EXPECT_TRUE(screen->RefreshNewFriends());
    // The notice is already counted here, although no row exists yet that could show it.
    EXPECT_EQ(screen->NewFriendsMode(), 2);
    // Group 301 is among the user's zones, so its chat opens directly. The null result means there
    // is no scene to show, not that the call failed.
    EXPECT_EQ(screen->OpenGroup(301, 3, 301, 4), nullptr);
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"301 push 0"});
    runScene(scene);
    harness.step();
    ASSERT_NE(screen->List(), nullptr);
    // The list built on entering uses the state set before it, so the entry has its one-notice
    // kind from the start.
    EXPECT_NE(rowIndexOfKind(screen->List(), Kind::kNewFriendsOne), -1);
}

// Friend lists come from the server through cache files: whatever their records hold, every row builds.
TEST_F(ContactList, AnyFriendRecordTheServerSendsBuildsItsRow) {
    // An empty name, a very long one, bytes that are not valid UTF-8, an unusual rel_mode, an id
    // sent twice and a remark starting with a null character.
    std::vector<std::string> records = {
        R"({"uid":1,"uname":""})",
        R"({"uid":2,"uname":")" + std::string(1000, 'z') + R"("})",
        "{\"uid\":3,\"uname\":\"\xff\xfe\xE5\x88\"}",
        R"({"uid":4,"uname":"!bang","rel_mode":777})",
        R"({"uid":4,"uname":"again"})",
        R"({"uid":5,"uname":"9lives","star":1,"remark":"\u0000x"})",
    };
    // Ten thousand ordinary friends follow, so the odd records are also handled in a list of
    // realistic bulk.
    for (int i = 0; i < 10000; ++i)
        records.push_back(R"({"uid":)" + std::to_string(10000 + i) + R"(,"uname":"n)" + std::to_string(i) +
                          R"("})");
    for (const std::string& text : records) {
        vqJson record;
        auto* info = new CFriendUserInfo();
        ASSERT_TRUE(record.parse(text.c_str()) && info->ParseJson(&record)) << text.substr(0, 40);
        session.friends.push_back(info);
    }
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    // Every heading the bar can show is a letter or "#".
    for (int i = 0; i < list->LetterCount(); ++i) {
        const char letter = list->Letters()[i];
        EXPECT_TRUE(letter == '#' || (letter >= 'A' && letter <= 'Z')) << static_cast<int>(letter);
    }
    // Building a sample is enough here: a step of 997 over some ten thousand rows loads about ten
    // of them, spread from top to bottom.
    for (int i = 0; i < list->GetCellCount(); i += 997) {
        list->LoadCellAt(i);
        EXPECT_NE(list->GetNodeAt(i), nullptr) << i;
    }
    // The odd records are listed and their rows build.
    for (int id : {1, 2, 3, 4, 5}) {
        // A friend's row has one of three kinds depending on its place in the section, so they are
        // tried in turn and the first hit is kept.
        int index = -1;
        for (int kind : {Kind::kFriend, Kind::kFriendLastOfLetter, Kind::kFriendLast})
            index = index >= 0 ? index : rowIndexOfKind(list, kind, id);
        ASSERT_GE(index, 0) << id;
        list->LoadCellAt(index);
        EXPECT_NE(list->GetNodeAt(index), nullptr) << id;
    }
}

// The new-friends entry rebuilds the list only when its look changes, or when it counts several notices.
TEST_F(ContactList, TheNewFriendsEntryReloadsOnlyWhenItsLookOrItsCountCanChange) {
    addAlphabet();
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    const float top = list->getContentOffset().y;
    // An offset a refresh would not produce by itself. A rebuild returns the list to top, so the
    // offset afterwards tells whether one took place.
    const float scrolled = list->minContainerOffset().y + 600;
    // If the two offsets were equal, the cases below could not tell a rebuild from none.
    ASSERT_NE(top, scrolled);
    struct Case {
        const char* what;
        std::vector<vqFriendNotice> notices;
        // Going from none to one changes the entry's look and rebuilds. Another single notice
        // looks the same and does not. With two notices a refresh rebuilds even for the same two,
        // as the entry shows their number.
        bool reloads;
    } cases[] = {
        {"still no notice", {}, false},
        {"the first notice", {{5, 1, 0, "hi"}}, true},
        {"another single notice", {{6, 2, 0, "hello"}}, false},
        {"two notices", {{5, 1, 0, "hi"}, {6, 2, 0, "hello"}}, true},
        {"the same two again", {{5, 1, 0, "hi"}, {6, 2, 0, "hello"}}, true},
    };
    for (const Case& c : cases) {
        // Scrolled away again for each case, because a rebuild in the case before left the list at
        // its top.
        list->setContentOffset(cocos2d::CCPoint(0, scrolled), false);
        shell.notices = c.notices;
        screen->RefreshNewFriends();
        EXPECT_FLOAT_EQ(list->getContentOffset().y, c.reloads ? top : scrolled) << c.what;
    }
}

// A refill keeps the rows that stand where they stood: what it lists must be what a new list lists.
TEST_F(ContactList, ARefillListsWhatANewListOfTheSameFriendsLists) {
    // Ten first letters, C to L, times ten second ones, A to J, give the hundred extra friends.
    std::vector<std::string> many;
    for (char letter = 'C'; letter <= 'L'; ++letter)
        for (char second = 'A'; second <= 'J'; ++second)
            many.push_back(std::string(1, letter) + second);
    struct Case {
        const char* what;
        std::vector<Friend> after;
        // Initials of friends added behind those in after; they push the change past what is
        // handled row by row.
        std::vector<std::string> moreInitials;
    } cases[] = {
        {"the same friends", {{1, "AA"}, {2, "AB"}, {3, "BA"}}, {}},
        {"a friend more within a letter", {{1, "AA"}, {2, "AB"}, {4, "AC"}, {3, "BA"}}, {}},
        {"the last of its letter gone with its heading", {{1, "AA"}, {2, "AB"}}, {}},
        {"the first gone", {{2, "AB"}, {3, "BA"}}, {}},
        {"a friend starred", {{1, "AA", 0, 1}, {2, "AB"}, {3, "BA"}}, {}},
        {"a hundred friends more than moved one by one", {{1, "AA"}, {2, "AB"}, {3, "BA"}}, many},
        {"nobody left", {}, {}},
    };
    for (const Case& c : cases) {
        // Run twice: once for the refill and once for the new list. Both are filled from newly
        // made friend objects, so rows kept by the refill must not depend on the old ones.
        const auto befriend = [&] {
            clearFriends();
            addFriends(c.after);
            addWithInitials(c.moreInitials, 500);
        };
        clearFriends();
        // Every case starts from the same three listed friends, so the refill has rows it can
        // keep, move or drop.
        addFriends({{1, "AA"}, {2, "AB"}, {3, "BA"}});
        vqFriendListScene* screen = open();
        ASSERT_NE(screen, nullptr);
        vqFriendListView* list = screen->List();
        befriend();
        list->ReloadContactList();
        harness.step();
        // Copied out before the friends are replaced again for the new list.
        const std::vector<Row> refilled = sections(list);
        const int refilledCount = list->GetCellCount();
        // Kept rows may have moved, so their order must be renumbered to match their index.
        for (int i = 0; i < refilledCount; ++i)
            EXPECT_EQ(list->RecordAt(i)->order, i) << c.what;
        befriend();
        vqFriendListScene* fresh = open();
        ASSERT_NE(fresh, nullptr);
        // The new list is the measure: a refill may save work but not give different sections.
        EXPECT_EQ(refilled, sections(fresh->List())) << c.what;
        EXPECT_EQ(refilledCount, fresh->List()->GetCellCount()) << c.what;
    }
}

TEST_F(ContactList, ARowKeptByARefillShowsTheFriendsNameAsItNowStands) {
    addFriends({{1, "AA"}, {2, "AB"}});
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    // Friend 2 ends the list, hence the kind. The index stays valid after the reload because no
    // row is added or removed.
    const int index = rowIndexOfKind(list, Kind::kFriendLast, 2);
    ASSERT_GE(index, 0);
    // Loads the cell anew on each call, so it reads the row as it would be shown at that moment.
    const auto shownName = [&] {
        list->LoadCellAt(index);
        auto* row = dynamic_cast<vqFriendPanelItem*>(list->GetNodeAt(index));
        auto* name = row ? FindChildAs<CLCText>(row->content, "_UserNickName") : nullptr;
        return name ? name->GetDisplayText() : std::string("(no name shown)");
    };
    EXPECT_EQ(shownName(), "user2");
    // The name changes in the same friend object. The row's kind and id stay equal, which lets the
    // refill keep the row, and a kept row must still take the new name.
    session.friends.back()->m_strUserName = "Zed";
    list->ReloadContactList();
    harness.step();
    EXPECT_EQ(shownName(), "Zed");
}

// The picker's zone fillings: friends marked when they are members, or the members by initials without
// the signed-in user; a zone outside the zone list marks and lists nobody.
TEST_F(ContactList, ZoneFillingsMarkMembersOrListThemByInitials) {
    addFriends({{40, "BB"}, {31, "ZED"}});
    const std::string folder = ::testing::TempDir() + "contact-zone-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(folder);
    session.readMembersFromApi(7, folder);
    CGroupInfo* zone = session.addZone(660001, 301);
    // The answer includes user 7, who is signed in and must not be listed. User 31 is both a
    // friend and a member; 32 and 33 are members alone.
    server.on(
        "GET", "/rest/zone/660001/all",
        vqtest::jsonReply(R"({"result":0,"zm":[{"user_id":7,"uname":"Tom"},{"user_id":31,"uname":"Zed"},)"
                          R"({"user_id":32,"uname":"amy"},{"user_id":33,"uname":"9ine"}]})"));
    zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
    // Marks and member rows come from the loaded members, so the list is not filled before they
    // have arrived.
    ASSERT_TRUE(harness.stepUntil([&] { return zone->MembersLoaded(); }));
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    // The shared Row type is compared by kind and id; this one adds the mark, which is the point
    // of the friend filling.
    struct Marked {
        int kind, id, mark;
        bool operator==(const Marked& o) const { return kind == o.kind && id == o.id && mark == o.mark; }
    };
    struct Case {
        const char* what;
        // Mode 0 lists the friends and marks members: 31 gets mark 1 and 40 gets 0. Mode 1 lists
        // the members: "9ine" falls under #, "amy" under A, "Zed" under Z, and user 7 is left out.
        // These fillings use the ordinary friend kind for the last rows too.
        int zoneId, mode;
        std::vector<Marked> rows;
    } cases[] = {
        {"friends, members marked",
         660001,
         0,
         {{Kind::kLetterHeading, 'B', 0},
          {Kind::kFriend, 40, 0},
          {Kind::kLetterHeading, 'Z', 0},
          {Kind::kFriend, 31, 1}}},
        {"friends of a zone not held",
         999,
         0,
         {{Kind::kLetterHeading, 'B', 0},
          {Kind::kFriend, 40, 0},
          {Kind::kLetterHeading, 'Z', 0},
          {Kind::kFriend, 31, 0}}},
        {"members by initials",
         660001,
         1,
         {{Kind::kLetterHeading, '#', 0},
          {Kind::kFriend, 33, 0},
          {Kind::kLetterHeading, 'A', 0},
          {Kind::kFriend, 32, 0},
          {Kind::kLetterHeading, 'Z', 0},
          {Kind::kFriend, 31, 0}}},
        {"members of a zone not held", 999, 1, {}},
    };
    for (const Case& c : cases) {
        // The same list is filled again each time, so the final case also proves that the rows of
        // the one before are gone.
        list->ReloadZone(c.zoneId, c.mode);
        std::vector<Marked> rows;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            vqFriendObject* row = list->RecordAt(i);
            // Spacers are layout and not part of the filling, so they are skipped.
            if (row->kind != Kind::kSpacer)
                rows.push_back({row->kind, row->id, row->mark});
        }
        EXPECT_TRUE(rows == c.rows) << c.what << ": " << rows.size() << " rows";
    }
}

// Members sort by initials byte by byte; a name whose initials begin another's, and equal initials,
// keep the order the zone lists them in.
TEST_F(ContactList, MembersWithEqualOrPrefixInitialsKeepTheZonesOrder) {
    const std::string folder = ::testing::TempDir() + "contact-order-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(folder);
    session.readMembersFromApi(7, folder);
    CGroupInfo* zone = session.addZone(660002, 301);
    server.on("GET", "/rest/zone/660002/all",
              vqtest::jsonReply(R"({"result":0,"zm":[{"user_id":41,"uname":"Abe"},{"user_id":42,"uname":"Ab"},)"
                                R"({"user_id":43,"uname":"ab"},{"user_id":44,"uname":"Aa"}]})"));
    zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
    // The sort works on the loaded members; filling earlier would find none.
    ASSERT_TRUE(harness.stepUntil([&] { return zone->MembersLoaded(); }));
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    list->ReloadZone(660002, 1);
    std::vector<int> ids;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        vqFriendObject* row = list->RecordAt(i);
        if (row->kind == Kind::kFriend)
            ids.push_back(row->id);
    }
    // "Aa" sorts first. "Abe", "Ab" and "ab" tie because a prefix counts as equal, so they keep
    // the server's order 41, 42, 43. A plain string comparison would put "Ab" before "Abe".
    EXPECT_EQ(ids, (std::vector<int>{44, 41, 42, 43}));
    std::filesystem::remove_all(folder);
}

TEST_F(ContactList, OnlyTheFirstEntryLoadsTheFriendLabelsFromTheirCache) {
    ASSERT_NE(open(), nullptr);
    // Covering the screen with an empty scene and popping it makes the contacts screen enter a
    // second time; the count below must not grow with it.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "load friend labels"), 1);
}

TEST_F(ContactList, AnAcceptedRequestReadsTheFriendListOnceBeforeTheEntryChanges) {
    // Friend list reads now stay in session.waiting until answerAll(), so the state between
    // request and answer can be looked at.
    session.holding = true;
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Mode 1 stands for no notice, 2 for one and 3 for several.
    EXPECT_EQ(screen->NewFriendsMode(), 1);
    // The third value, 1, marks an accepted request; user 9 is not in the friend list yet.
    shell.notices = {{9, 3, 1, "accepted"}};
    screen->RefreshNewFriends();
    EXPECT_EQ(session.waiting.size(), 1u);
    // The entry holds its old look until the list has been read, so it does not announce a friend
    // the list still lacks.
    EXPECT_EQ(screen->NewFriendsMode(), 1);
    // Added while the read is held back, as if the answer brought the new friend.
    addFriends({{9, "NF"}});
    session.answerAll();
    EXPECT_EQ(screen->NewFriendsMode(), 2);
    EXPECT_NE(rowIndexOfKind(screen->List(), Kind::kFriendLast, 9), -1);
    // A notice whose user still is no friend is not read for again.
    shell.notices = {{9, 3, 1, "accepted"}, {11, 4, 1, "forged"}};
    // User 11 stays a stranger even after a read. A refresh that asked again for such a notice
    // would send a request each time; after the answers are in, the next refresh leaves nothing
    // waiting.
    screen->RefreshNewFriends();
    session.answerAll();
    screen->RefreshNewFriends();
    EXPECT_EQ(session.waiting.size(), 0u);
    EXPECT_EQ(screen->NewFriendsMode(), 3);
}

TEST_F(ContactList, TapsOpenTheScreenOfTheirRow) {
    addFriends({{21, "AA"}, {22, "KF", 1001}});
    std::vector<std::string> pushed;
    vqContactScreens screens;
    // The factories note which screen was asked for and return an empty scene to push in its
    // place.
    auto record = [&pushed](std::string what) {
        pushed.push_back(what);
        return cocos2d::CCScene::create();
    };
    screens.contactSearch = [&] { return record("search"); };
    screens.friendRequests = [&] { return record("requests"); };
    screens.organisationHome = [&] { return record("organisation"); };
    screens.groupList = [&](int mode) { return record("groups " + std::to_string(mode)); };
    screens.labelList = [&] { return record("labels"); };
    // The id is part of the noted text, so opening the wrong person shows up too.
    screens.personPage = [&](int userId) { return record("person " + std::to_string(userId)); };
    vqScopedContactScreens scoped(screens);
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        int kind;
        int id;
        // Empty for a row that opens nothing, such as a letter heading.
        std::string pushed;
    } cases[] = {
        {Kind::kSearch, -1, "search"},
        {Kind::kNewFriends, -1, "requests"},
        {Kind::kOrganisation, -1, "organisation"},
        {Kind::kGroups, -1, "groups 0"},
        {Kind::kClasses, -1, "groups 1"},
        {Kind::kLabels, -1, "labels"},
        {Kind::kFriendLast, 21, "person 21"},
        {Kind::kLetterHeading, 'A', ""},
    };
    for (const Case& c : cases) {
        pushed.clear();
        // An id of -1 is used where the kind alone identifies the row.
        const int index = rowIndexOfKind(screen->List(), c.kind, c.id);
        ASSERT_NE(index, -1) << c.kind;
        tapRow(screen->List(), index);
        EXPECT_EQ(pushed, c.pushed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pushed})
            << c.kind;
        // Popped just when something was pushed; otherwise the contacts screen itself would be
        // taken away.
        if (!c.pushed.empty()) {
            harness.director().popScene();
            harness.step();
        }
    }
    // The customer-service friend opens its window, not a person page.
    pushed.clear();
    // Friend 22 has relation 1001 and stands in the service section.
    tapRow(screen->List(), rowIndexOfKind(screen->List(), Kind::kFriend, 22));
    EXPECT_EQ(shell.serviceWindows, 1);
    EXPECT_TRUE(pushed.empty());
    // After the index bar was used, one tap is ignored.
    screen->SetIgnoreNextTap(true);
    // The ignored tap uses the flag up, so the same row opens its screen on the next one.
    tapRow(screen->List(), rowIndexOfKind(screen->List(), Kind::kSearch));
    EXPECT_TRUE(pushed.empty());
    tapRow(screen->List(), rowIndexOfKind(screen->List(), Kind::kSearch));
    EXPECT_EQ(pushed, std::vector<std::string>{"search"});
}

// Rows scrolled under the top menu take no taps there; the list is the screen's published one.
TEST_F(ContactList, RowsTakeTapsOnlyBelowTheTopMenu) {
    addAlphabet();
    std::vector<int> pages;
    vqContactScreens screens;
    screens.personPage = [&pages](int userId) {
        pages.push_back(userId);
        return cocos2d::CCScene::create();
    };
    vqScopedContactScreens scoped(screens);
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    // The screen publishes its list under this name, and it has to be the list now on show.
    EXPECT_EQ(GetGlobalParam("curlistview"), list);
    // Moved 1200 away from the top, so that friend rows pass beneath the menu.
    list->setContentOffset(cocos2d::CCPoint(0, list->minContainerOffset().y + 1200), false);
    harness.step();
    cocos2d::CCPoint menuOrigin;
    cocos2d::CCSize menuSize;
    GetNodeScreenRect(screen->TopMenu(), &menuOrigin, &menuSize);
    // A friend row that reaches into the menu, and one wholly below it.
    int underMenu = -1, below = -1;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        // Rows away from the window may have no node, and these have no place on screen to test.
        if (!vqFriendObject::IsFriendRow(list->RecordAt(i)->kind) || !list->GetNodeAt(i))
            continue;
        const cocos2d::CCPoint bottom = list->GetNodeAt(i)->convertToWorldSpace(cocos2d::CCPointZero);
        const float height = list->GetNodeAt(i)->getContentSize().height;
        // The row's top lies more than 10 above the menu's lower edge, which leaves room for a tap
        // inside both.
        if (underMenu < 0 && bottom.y + height > menuOrigin.y + 10 &&
            bottom.y < menuOrigin.y + menuSize.height)
            underMenu = i;
        if (below < 0 && bottom.y + height < menuOrigin.y - 10 && bottom.y > 400)
            below = i;
    }
    ASSERT_GE(underMenu, 0);
    ASSERT_GE(below, 0);
    // Takes the lower of the menu's top and the row's top and goes 5 down, so the point is inside
    // the row as well as the menu. The max() below keeps it at least 5 above the menu's lower
    // edge.
    const float inMenu = std::min(menuOrigin.y + menuSize.height - 5,
                                  list->GetNodeAt(underMenu)->convertToWorldSpace(cocos2d::CCPointZero).y +
                                      list->GetNodeAt(underMenu)->getContentSize().height - 5);
    harness.tap(cocos2d::CCPoint(300, std::max(inMenu, menuOrigin.y + 5)));
    // Time passes before the check, so a tap that is handled with a delay would still be noticed.
    harness.advance(0.5f);
    EXPECT_TRUE(pages.empty());
    cocos2d::CCNode* row = list->GetNodeAt(below);
    // The same kind of tap on a row clear of the menu must work; without this the empty result
    // above would prove little.
    harness.tap(row->convertToWorldSpace(cocos2d::CCPoint(300, row->getContentSize().height / 2)));
    harness.advance(0.5f);
    EXPECT_EQ(pages, std::vector<int>{list->RecordAt(below)->id});
}

TEST_F(ContactList, AScreenNotBuiltYetTellsTheUserInsteadOfOpening) {
    // An empty set of factories leaves the label list without a screen to open.
    vqScopedContactScreens scoped(vqContactScreens{});
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    cocos2d::CCScene* running = harness.director().getRunningScene();
    EXPECT_FALSE(tapRow(screen->List(), rowIndexOfKind(screen->List(), Kind::kLabels)));
    harness.step();
    // The running scene is unchanged and one box was shown: the tap is answered, but nothing is
    // pushed.
    EXPECT_EQ(harness.director().getRunningScene(), running);
    EXPECT_EQ(dialogs.boxTexts().size(), 1u);
}

TEST_F(ContactList, OpenGroupChatsInAMembersGroupAndAsksToJoinAnother) {
    // Makes the user a member of group 301, and of no other.
    session.addZone(301, 201);
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->OpenGroup(301, 30, 301, 4), nullptr);
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"301 push 0"});
    vqAddGroupParam asked;
    vqContactScreens screens;
    screens.joinGroup = [&asked](const vqAddGroupParam& group) {
        asked = group;
        return cocos2d::CCScene::create();
    };
    vqScopedContactScreens scoped(screens);
    // Group 555 is not among the zones, so a join screen is returned. The four numbers all differ,
    // which would reveal two of them passed in the wrong order.
    EXPECT_NE(screen->OpenGroup(555, 12, 302, 2), nullptr);
    EXPECT_EQ((std::vector<int>{asked.groupId, asked.memberCount, asked.groupType, asked.openMode}),
              (std::vector<int>{555, 12, 302, 2}));
    // Zero and negative ids end with null and start no chat, which the unchanged count below
    // confirms.
    EXPECT_EQ(screen->OpenGroup(0, 1, 1, 1), nullptr);
    EXPECT_EQ(screen->OpenGroup(-4, 1, 1, 1), nullptr);
    EXPECT_EQ(chat.chatSessions.size(), 1u);
}

TEST_F(ContactList, ComingBackAfterTheZoneListChangedRebuildsAtTheSavedOffset) {
    addAlphabet();
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    list->setContentOffset(cocos2d::CCPoint(0, list->minContainerOffset().y + 600), false);
    // Remembered before leaving, as the place the list has to return to.
    const cocos2d::CCPoint left = list->getContentOffset();
    cocos2d::CCNode* tab = screen->getParent();
    // Another scene takes the tab's place below, which could free it; the extra reference keeps
    // the scene and its screen alive until they are shown again.
    tab->retain();
    screen->keyBackClicked();
    runScene();
    // Fired while the screen is away, so the change has to be remembered until it is entered
    // again.
    CGlobalEvent::Fire(vqEvents::kZoneListChanged, nullptr, nullptr);
    // Added after the event: the row for 300 appears only if the list is rebuilt on coming back,
    // not already when the event fires.
    addFriends({{300, "AY"}});
    runScene(static_cast<cocos2d::CCScene*>(tab));
    harness.step();
    EXPECT_NE(rowIndexOfKind(list, Kind::kFriendLast, 300), -1);
    // A rebuild by itself would end at the top, so the saved offset has to be put back after it.
    EXPECT_FLOAT_EQ(list->getContentOffset().y, left.y);
    // Gives back the reference taken above.
    tab->release();
}

}  // namespace

namespace {

// Entries from the bottom: B, A, the star, the magnifier. A touch a little above a boundary still selects
// the lower entry; from a tenth of an entry above it, the upper one.
TEST_F(ContactList, TheIndexBarSelectsByTenthsOfAnEntry) {
    addFriends({{1, "AA"}, {2, "BB", 0, 1}});
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqFriendQuickBar* bar = screen->QuickBar();
    ASSERT_EQ(bar->EntryCount(), 4);
    // Four entries share the height equally, so the cases can be written in multiples of one
    // entry.
    const float slot = bar->getContentSize().height / 4;
    struct Case {
        float y;
        // Letters are numbered from A as 0, so B is 1. At 1.05 entries the touch is within a tenth
        // above B's upper boundary and still selects B; at 1.15 it selects A. Heights below 0 or
        // above the bar give -1.
        int entry;
    } cases[] = {
        {slot * 0.5f, 1},
        {slot * 1.05f, 1},
        {slot * 1.15f, 0},
        {slot * 2.05f, 0},
        {slot * 2.5f, vqFriendQuickBar::kStarEntry},
        {slot * 3.5f, vqFriendQuickBar::kTopEntry},
        {-1, -1},
        {slot * 4 + 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar->EntryAtHeight(c.y), c.entry) << c.y / slot;
}

// The magnifier scrolls back to the search entry and the tap that ends the touch opens nothing.
TEST_F(ContactList, JumpsGoToHeadingsOnlyAndTheTopIgnoresTheNextTap) {
    std::vector<Friend> friends;
    // Complete before the friends point into it, so the c_str() pointers stay valid.
    std::vector<std::string> names;
    for (int i = 0; i < 26; ++i)
        names.push_back(std::string(1, static_cast<char>('A' + i)) + "Q");
    for (int i = 0; i < 26; ++i)
        friends.push_back({'M', names[i].c_str()});
    // A friend whose id is the code of "M", listed last, is never taken for the "M" heading.
    for (int i = 0; i < 25; ++i)
        friends[i].id = 500 + i;
    // Gives the last friend the id 77, the code of "M". A search by id alone could stop at this
    // row; the heading must be matched by kind as well.
    friends[25].id = 'M';
    addFriends(friends);
    vqFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    const float top = list->getContentOffset().y;
    // The bar counts letters from A, so "M" is passed as 12.
    screen->JumpToIndex('M' - 'A');
    // With the friend taken too, the list would end at the last row.
    const float atM = list->getContentOffset().y;
    // Offsets run from a negative value at the top up to 0 at the end of the list, so a jump into
    // the middle lies strictly between the two.
    EXPECT_GT(atM, top);
    EXPECT_LT(atM, 0.0f);
    harness.step();
    // The view runs under the top menu: the heading comes to rest right below the menu, its friend row
    // under it.
    ASSERT_NE(screen->TopMenu(), nullptr);
    // The local origin is the menu's lower left corner, so its world height is the menu's lower
    // edge.
    const float menuBottom = screen->TopMenu()->convertToWorldSpace(cocos2d::CCPointZero).y;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        if (list->RecordAt(i)->kind != vqFriendObject::kLetterHeading || list->RecordAt(i)->id != 'M')
            continue;
        cocos2d::CCNode* heading = list->GetNodeAt(i);
        ASSERT_NE(heading, nullptr);
        // A node's origin is at its bottom, so its height is added to get the upper edge that has
        // to meet the menu.
        const float headingTop =
            heading->convertToWorldSpace(cocos2d::CCPoint(0, heading->getContentSize().height)).y;
        EXPECT_NEAR(headingTop, menuBottom, 1.0f);
    }
    screen->JumpToIndex('N' - 'A');
    EXPECT_GT(list->getContentOffset().y, atM);
    // Jumping to a letter sets no flag; just the magnifier makes the screen ignore the tap that
    // follows.
    EXPECT_FALSE(screen->TakeIgnoreNextTap());
    screen->JumpToIndex(vqFriendQuickBar::kTopEntry);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, top);
    // Taking the flag is also how the screen learns that the tap ending the touch must not open
    // the search row now lying under the finger.
    EXPECT_TRUE(screen->TakeIgnoreNextTap());
}

}  // namespace
