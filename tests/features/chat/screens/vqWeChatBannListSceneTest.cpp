/*
 * Drives the list of muted members and its search through real touches, with a group read from a
 * member file on disk. The fixture writes that file and holds the clock still before a test opens
 * the list, so the time left can be compared as exact text. From the list, tests slide rows open,
 * unmute, tap through to the mute screen and scroll by the index bar. Results are read back from
 * the rows shown, the commands the test server received and the session's member records. Tests
 * that need other members rewrite the file before opening the screen.
 */
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqClock.h"
#include "features/chat/screens/vqWeChatBannListScene.h"
#include "features/chat/screens/vqWeChatBannedScene.h"
#include "features/chat/screens/vqWeChatSearchBannScene.h"
#include "runtime/vqTextTables.h"
#include "testing/AppTestFixture.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cocos2d::CCPoint;
constexpr int kGroup = 602;
constexpr int kTom = 8;
constexpr int kAnna = 9;
constexpr int64_t kNow = 1'700'000'040;  // a whole minute
// The spaces inside these texts matter: 5 minutes reads "0 d 0 h 5 min". The endless text has a
// leading space here, but the tests expect it without one.
constexpr const char* kTexts = R"({"RscStrings":{"common_day":" d ","common_hour":" h ","common_min":" min",
    "chat_banned_alltime":" until lifted","chat_banned_usercount":"%d chosen"}})";

// A fixed time, so stepping frames does not change the minutes left.
int64_t HeldNow() {
    return kNow;
}

// The head teacher (the user) of a group where Tom is muted for five minutes, Anna and Amy without end
// and Bob's mute is over.
class MutedMembers : public chattest::ChatScreenFixture {
protected:
    MutedMembers() {
        // The host is in place before SetUp adds the zone. The folder is captured by value, so
        // that lambda holds its own copy of the path.
        auto host = std::make_shared<vqSessionStoreHost>();
        const std::string folder = groups.string() + "/";
        host->groupFolder = [folder] { return folder; };
        host->userId = [] { return kMe; };
        host->now = [] { return kNow; };
        session.host = host;
    }
    void SetUp() override {
        ChatScreenFixture::SetUp();
        installTextTables(kTexts);
        vq_set_now_source(HeldNow);
        std::filesystem::create_directories(groups);
        // Named after the group's id and written before any screen opens. Tom's end is 300 seconds
        // ahead, -1 stands for no end, and Bob's end lies one second back. Mia has no block time
        // and so never appears in the list.
        std::ofstream(groups / (std::to_string(kGroup) + ".json"))
            << R"({"Version":0,"result":0,"zm":[{"user_id":3,"uname":"Mia","edu_role":32},)"
               R"({"user_id":8,"uname":"Tom","edu_role":1,"block_time":)" +
                   std::to_string(kNow + 300) +
                   R"(},)"
                   R"({"user_id":9,"uname":"Anna","edu_role":1,"block_time":-1},)"
                   R"({"user_id":10,"uname":"Amy","edu_role":1,"block_time":-1},)"
                   R"({"user_id":11,"uname":"Bob","edu_role":1,"block_time":)" +
                   std::to_string(kNow - 1) + "}]}";
        // 0x20 is the 32 that Mia, user 3, has as edu_role in the file; the zone and the member
        // record must agree on the user's role.
        session.addZone(kGroup, 201)->m_nEduRole = 0x20;
    }
    void TearDown() override {
        // The time source is global, so it is put back here; otherwise later tests would still run
        // on the held time.
        vq_set_now_source(nullptr);
        ChatScreenFixture::TearDown();
    }
    vqWeChatBannListScene* open() {
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value. Callers therefore check the returned screen for null themselves.
        EXPECT_TRUE(vqChatEntry::PushMutedMembers(kGroup));
        harness.step();
        return runningScreen<vqWeChatBannListScene>();
    }
    // The list's rows from the top: "#X" for a letter header, else the shown name and time left.
    static std::vector<std::string> rows(vqWeChatBannListScene* screen) {
        std::vector<std::string> out;
        CListView* list = screen->list()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
            // A place in the list may have no control to read; it is left out rather than reported
            // as a row.
            if (row == nullptr)
                continue;
            auto* name = dynamic_cast<CLCText*>(row->FindByName("_UserNickName"));
            auto* left = dynamic_cast<CLCText*>(row->FindByName("_UserSchool"));
            // A row with both text fields is a member. Otherwise it is a header, whose letter is
            // stored as a number in the user data pointer itself, not behind it.
            out.push_back(name && left ? name->text + " | " + left->text
                                       : "#" + std::string(1, static_cast<char>(reinterpret_cast<intptr_t>(
                                                                  row->getUserData()))));
        }
        return out;
    }
    static CCPoint middleOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        // Touches are given in world coordinates, so the middle is converted from the node's own
        // space.
        return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }
    void drag(cocos2d::CCNode* row, float dx) {
        // Taken once before the touch starts, because the row moves along with the finger.
        const CCPoint from = middleOf(row);
        harness.touchBegin(from);
        // A positive dx slides to the left in four equal moves: 40 gives 10, 20, 30 and 40. The
        // time advanced afterwards lets the row settle open or spring back.
        for (int i = 1; i <= 4; ++i)
            harness.touchMove(CCPoint(from.x - dx * i / 4, from.y));
        harness.touchEnd(CCPoint(from.x - dx, from.y));
        harness.advance(0.3f);
    }
    std::vector<std::string> banCommands() {
        std::vector<std::string> bodies;
        // Reads what reached the test server, so a match proves the command was sent and not
        // merely that the screen changed.
        for (const auto& frame : server.framesNamed("Chat.ZoneSpeak"))
            if (frame.body.find("BanUser") != std::string::npos)
                bodies.push_back(frame.body);
        return bodies;
    }
    // Gives an empty list both when nobody is chosen and when the mute screen is not running, so a
    // test that expects nobody must first check that the screen is there.
    std::vector<int> chosen() {
        std::vector<int> ids;
        if (auto* mute = runningScreen<vqWeChatBannedScene>())
            for (const auto& candidate : mute->candidates())
                if (candidate.selected)
                    ids.push_back(candidate.userId);
        return ids;
    }

    // Uses the harness of the base class, which is built earlier, and is itself ready before the
    // constructor body reads it.
    std::filesystem::path groups = harness.home().dataRoot() / "groups";
};

class MutedTimeLeft : public vqtest::AppTestFixture {};

TEST_F(MutedTimeLeft, ReadsWholeMinutesOrUntilLifted) {
    struct Case {
        int64_t until;
        const char* shown;
    };
    // Minutes are rounded down: 299 seconds read as 4. 1440 * 60 + 61 * 60 is one day, one hour
    // and one minute. An end already past gives zeros instead of negative numbers, while -1 is
    // taken as endless before any subtraction.
    const Case cases[] = {
        {-1, "until lifted"},          {kNow + 300, "0 d 0 h 5 min"},
        {kNow + 299, "0 d 0 h 4 min"}, {kNow + 1440 * 60 + 61 * 60, "1 d 1 h 1 min"},
        {kNow - 600, "0 d 0 h 0 min"},
    };
    installTextTables(kTexts);
    for (const Case& c : cases)
        EXPECT_EQ(vqWeChatBannListScene::TimeLeftText(c.until, kNow), c.shown) << c.until;
}

TEST_F(MutedMembers, ListsTheMutedUnderTheirLettersWithTheTimeLeft) {
    vqWeChatBannListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Groups go by letter, but within "A" Anna comes before Amy, as in the member file, so a group
    // is not sorted by full name.
    const std::vector<std::string> expected = {"#A", "Anna | until lifted", "Amy | until lifted", "#T",
                                               "Tom | 0 d 0 h 5 min"};
    EXPECT_EQ(rows(screen), expected) << "Bob's mute is over";
    EXPECT_EQ(screen->indexLetters(), "AT");
}

TEST_F(MutedMembers, ASlidRowUnmutesByItsButtonAndATouchOnTheOpenRowOnlyClosesIt) {
    vqWeChatBannListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    drag(screen->rowOf(kTom), 40);
    // openRow() gives the member's id, or 0 when no row is open.
    EXPECT_EQ(screen->openRow(), 0) << "a short slide springs back";
    EXPECT_EQ(runningScreen<vqWeChatBannListScene>(), screen) << "a slide is no tap";
    drag(screen->rowOf(kTom), 300);
    ASSERT_EQ(screen->openRow(), kTom);
    // The touch lands on the open row away from its button. It is spent on closing the row, so no
    // mute screen may follow.
    harness.tap(middleOf(screen->rowOf(kTom)) + CCPoint(-300, 0));
    harness.advance(0.3f);
    EXPECT_EQ(screen->openRow(), 0);
    EXPECT_EQ(runningScreen<vqWeChatBannListScene>(), screen) << "closing opened nothing";

    // The tap above closed the row, so it has to be slid open again before its button can be used.
    drag(screen->rowOf(kTom), 300);
    ASSERT_EQ(screen->openRow(), kTom);
    harness.tap(middleOf(screen->rowOf(kTom)->FindByName("button_delete_friends")));
    // The command reaches the server some frames after the tap, so the test waits for it before
    // looking at the body.
    ASSERT_TRUE(pump([&] { return !banCommands().empty(); }));
    EXPECT_NE(banCommands()[0].find("[8]"), std::string::npos) << banCommands()[0];
    EXPECT_EQ(screen->rowOf(kTom), nullptr);
    // Unmuting also clears the time in the session's own member record, which other screens read.
    EXPECT_EQ(session.findZone(kGroup)->FindMember(kTom)->m_nBlockTime, 0);
    EXPECT_EQ(rows(screen).back(), "#T") << "the header stays until the next entry";
}

TEST_F(MutedMembers, ATapOnARowOrAFoundMemberOpensTheMuteScreenWithThatMember) {
    vqWeChatBannListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // Taken while the list is on top. Later checks compare with it after each return, so a mute
    // screen pushed twice would show as depth + 2.
    const unsigned int depth = director->getSceneStackCount();
    harness.tap(middleOf(screen->rowOf(kAnna)));
    harness.step();
    ASSERT_NE(runningScreen<vqWeChatBannedScene>(), nullptr);
    EXPECT_EQ(director->getSceneStackCount(), depth + 1) << "one mute screen per tap";
    EXPECT_EQ(chosen(), std::vector<int>{kAnna});
    cocos2d::CCDirector::sharedDirector()->popScene();
    // The pop takes effect on the next frame; without this step the next tap would not reach the
    // list.
    harness.step();

    tap("Button_add");
    ASSERT_NE(runningScreen<vqWeChatBannedScene>(), nullptr);
    EXPECT_EQ(director->getSceneStackCount(), depth + 1);
    EXPECT_TRUE(chosen().empty()) << "the add button starts with nobody";
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    tap("search");
    auto* search = runningScreen<vqWeChatSearchBannScene>();
    ASSERT_NE(search, nullptr);
    search->search("To");
    // The results get a frame to be laid out before the position of the first one is read.
    harness.step();
    CCPoint first = middleOf(search->resultList()->listView->GetNodeAt(0));
    harness.tap(first);
    harness.step();
    EXPECT_EQ(chosen(), std::vector<int>{kTom});
}

TEST_F(MutedMembers, TheSearchMatchesUserNamesExactlyAndAnEmptyReturnListsEveryone) {
    ASSERT_NE(open(), nullptr);
    tap("search");
    auto* search = runningScreen<vqWeChatSearchBannScene>();
    ASSERT_NE(search, nullptr);
    struct Case {
        const char* text;
        std::vector<int> found;
    };
    // The text may stand anywhere in the name but its letter case counts: "a" finds Anna by her
    // last letter and misses Amy. Bob is a member, yet his mute is over, so his name finds nobody.
    // Empty text gives everyone still muted, in the list's order.
    const Case cases[] = {
        {"An", {kAnna}}, {"a", {kAnna}}, {"my", {10}}, {"", {kAnna, 10, kTom}}, {"Bob", {}}, {"zz", {}},
    };
    for (const Case& c : cases) {
        search->search(c.text);
        EXPECT_EQ(search->results(), c.found) << c.text;
        EXPECT_EQ(search->noResultLabel()->isVisible(), c.found.empty()) << c.text;
    }
    search->search("");
    harness.step();
    // The empty search above puts Anna first, so row 0 must show an endless mute.
    CLCBase* row = CLCBase::AsControl(search->resultList()->listView->GetNodeAt(0));
    ASSERT_NE(row, nullptr);
    auto* left = dynamic_cast<CLCText*>(row->FindByName("TextField_40"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->text, "until lifted");
}

TEST_F(MutedMembers, TheSearchShowsLongMutesAsUntilLiftedAndTheNewTimeAfterAChange) {
    ASSERT_NE(open(), nullptr);
    tap("search");
    auto* search = runningScreen<vqWeChatSearchBannScene>();
    ASSERT_NE(search, nullptr);
    CGroupUserInfo* tom = session.findZone(kGroup)->FindMember(kTom);
    struct Case {
        int64_t until;
        const char* shown;
    };
    // 157,680,000 seconds are 1825 days, or five years of 365 days, and still read as a time. One
    // second more reads as endless. The last case leaves Tom at five minutes, so the new mute of
    // an hour below is a visible change.
    const Case cases[] = {
        {kNow + 157'680'000, "1825 d 0 h 0 min"},
        {kNow + 157'680'001, "until lifted"},
        {-1, "until lifted"},
        {kNow + 300, "0 d 0 h 5 min"},
    };
    auto timeLeft = [&] {
        // Reloaded before reading, so the text comes from a row filled with the member's present
        // time and not from one made earlier.
        search->resultList()->listView->Reload();
        CLCBase* row = CLCBase::AsControl(search->resultList()->listView->GetNodeAt(0));
        auto* left = row ? dynamic_cast<CLCText*>(row->FindByName("TextField_40")) : nullptr;
        return left ? left->text : std::string("(no row)");
    };
    for (const Case& c : cases) {
        // The record is changed directly, without a command; the next search has to pick it up.
        tom->m_nBlockTime = c.until;
        search->search("Tom");
        EXPECT_EQ(timeLeft(), c.shown) << c.until;
    }

    // A new mute of an hour from the search's row shows when the search is shown again.
    harness.tap(middleOf(search->resultList()->listView->GetNodeAt(0)));
    harness.step();
    ASSERT_NE(runningScreen<vqWeChatBannedScene>(), nullptr);
    tap("button_new_friends_3");
    tap("determine");
    // Confirming must return to the very same search screen, not to a new one, with Tom still as
    // its first result.
    ASSERT_EQ(runningScreen<vqWeChatSearchBannScene>(), search);
    EXPECT_EQ(timeLeft(), "0 d 1 h 0 min");
}

TEST_F(MutedMembers, TheSearchInAOneToOneChatListsNobodyAndLeavesTheEmptyLabel) {
    ASSERT_NE(open(), nullptr);
    tap("search");
    auto* search = runningScreen<vqWeChatSearchBannScene>();
    ASSERT_NE(search, nullptr);
    // Run once with the empty label showing and once with it hidden, because keeping the state can
    // be told from setting it only if both are tried.
    for (const bool emptyShown : {true, false}) {
        // Set in every round, since the round before leaves the one-to-one key behind and the
        // search needs the group's key to find Tom.
        vqChatEntry::SetCurrentSessionKey(std::to_string(kGroup));
        search->search(emptyShown ? "nobody" : "Tom");
        ASSERT_EQ(search->noResultLabel()->isVisible(), emptyShown);
        vqChatEntry::SetCurrentSessionKey("3-8");
        // In the group this empty search would list three members; under the key "3-8" it must
        // clear the results and leave the label alone.
        search->search("");
        EXPECT_TRUE(search->results().empty());
        EXPECT_EQ(search->resultList()->listView->GetCellCount(), 0);
        EXPECT_EQ(search->noResultLabel()->isVisible(), emptyShown) << "the label keeps its state";
    }
}

// Thirty muted members under two letters: touching the index bar's second entry brings its header to the top.
TEST_F(MutedMembers, TouchingAnIndexEntryScrollsItsHeaderToTheTop) {
    // Replaces the fixture's members with ids 100 to 129: fifteen named Amy0 to Amy14, then
    // fifteen named Zed15 to Zed29, all muted without end. That makes the list long enough to
    // scroll.
    std::string members = R"({"Version":0,"result":0,"zm":[{"user_id":3,"uname":"Mia","edu_role":32})";
    for (int i = 0; i < 30; ++i)
        members += R"(,{"user_id":)" + std::to_string(100 + i) + R"(,"uname":")" + (i < 15 ? "Amy" : "Zed") +
                   std::to_string(i) + R"(","edu_role":1,"block_time":-1})";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the screen reads it.
    std::ofstream(groups / (std::to_string(kGroup) + ".json"), std::ios::trunc) << members + "]}";
    vqWeChatBannListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->indexLetters(), "AZ");
    EXPECT_EQ(screen->indexBar()->getChildrenCount(), 2u) << "the layout's own pictures leave the bar";
    CListView* list = screen->list()->listView;
    const int header = 16;  // "#A", fifteen rows, "#Z"
    ASSERT_GT(list->GetCellCount(), header);
    cocos2d::CCNode* entry = nullptr;
    cocos2d::CCArray* entries = screen->indexBar()->getChildren();
    for (unsigned int i = 0; entries && i < entries->count(); ++i) {
        auto* child = static_cast<cocos2d::CCNode*>(entries->objectAtIndex(i));
        // Index entries carry their letter in the user data just as headers do, so the entry is
        // found by letter and not by its position.
        if (reinterpret_cast<intptr_t>(child->getUserData()) == 'Z')
            entry = child;
    }
    ASSERT_NE(entry, nullptr);
    harness.touchBegin(middleOf(entry));
    harness.touchEnd(middleOf(entry));
    harness.step();
    cocos2d::CCNode* zHeader = list->GetNodeAt(header);
    ASSERT_NE(zHeader, nullptr);
    EXPECT_EQ(reinterpret_cast<intptr_t>(zHeader->getUserData()), 'Z');
    // The header and the list have different parents, so their top edges are compared in world
    // coordinates, with a little room for rounding.
    const float headerTop = zHeader->convertToWorldSpace(CCPoint(0, zHeader->getContentSize().height)).y;
    const float listTop = list->convertToWorldSpace(CCPoint(0, list->getViewSize().height)).y;
    EXPECT_NEAR(headerTop, listTop, 2.0f);
    EXPECT_TRUE(list->isTouchEnabled()) << "the list takes touches again once the finger is up";
}

// Odd member records: names without initials or starting with a digit get rows without a header of their own,
// a name of a megabyte is cut to its field, and a mute end beyond 32 bits is read as the server's 32-bit
// time.
TEST_F(MutedMembers, OddRecordsGiveRowsWithoutHeadersCutNamesAndReadableTimes) {
    const std::string huge = "Zed" + std::string(1 << 20, 'z');
    // Read as 32 bits, 99999999999 becomes 1215752191, which lies before the held time, so Ann's
    // mute counts as over. Abe's -5 is not the endless -1 and is a past time as well. The empty
    // name and "9lives" are muted without end but have no letter to stand under.
    std::ofstream(groups / (std::to_string(kGroup) + ".json"), std::ios::trunc)
        << R"({"Version":0,"result":0,"zm":[{"user_id":3,"uname":"Mia","edu_role":32},)"
           R"({"user_id":20,"uname":"","edu_role":1,"block_time":-1},)"
           R"({"user_id":21,"uname":"9lives","edu_role":1,"block_time":-1},)"
           R"({"user_id":22,"uname":")" +
               huge +
               R"(","edu_role":1,"block_time":-1},)"
               R"({"user_id":23,"uname":"Ann","edu_role":1,"block_time":99999999999},)"
               R"({"user_id":24,"uname":"Abe","edu_role":1,"block_time":-5}]})";
    vqWeChatBannListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Ann and Abe are not listed, so no "A" appears; the letter comes from the huge name alone.
    EXPECT_EQ(screen->indexLetters(), "Z") << "only letters head a group";
    EXPECT_EQ(screen->rowOf(23), nullptr) << "its end, read as 32 bits, has passed";
    EXPECT_EQ(screen->rowOf(24), nullptr);
    for (int id : {20, 21, 22})
        EXPECT_NE(screen->rowOf(id), nullptr) << id;
    auto* name = dynamic_cast<CLCText*>(screen->rowOf(22)->FindByName("_UserNickName"));
    ASSERT_NE(name, nullptr);
    // The name went in with over a million bytes. The bound shows that it was cut, and the next
    // check that its beginning was kept.
    EXPECT_LT(name->text.size(), 600u);
    EXPECT_EQ(name->text.substr(0, 3), "Zed");
}

}  // namespace
