/*
 * Exercises the friend, label and friend request records, first alone and then through the manager
 * that loads, merges and saves them. The manager tests place JSON files in a temporary home folder
 * or script replies on a fake server, start a call, and step the engine until the callback has
 * stored its result. Hooks count what the manager asks of the rest of the program. The fixture's
 * userId decides whose files are used, so changing it in the middle of a test plays a change of
 * user.
 */
#include "app/friends/vqFriends.h"

#include "app/public/CFriendLabelInfo.h"
#include "app/friends/CFriendQueryBegInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A parse failure is reported with the text, but the object is still returned, so callers never
// get a null pointer.
std::unique_ptr<vqJson> parsed(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

TEST(FriendRecords, ParseRulesAndRoundTrips) {
    // Records made with new start with a reference that belongs to the test, which is why each one
    // is released by hand.
    auto* user = new CFriendUserInfo();
    EXPECT_FALSE(user->ParseJson(parsed("{\"uname\":\"Ann\"}").get()));
    // The uid alone is enough for a user record; without a name, both the name and the initials
    // stay empty.
    EXPECT_TRUE(user->ParseJson(parsed("{\"uid\":5}").get()));
    EXPECT_EQ(user->m_strUserName, "");
    EXPECT_EQ(user->m_strInitials, "");
    EXPECT_TRUE(user->ParseJson(parsed("{\"uid\":5,\"uname\":\"bo 7\",\"rel_mode\":201,\"class_id\":9}").get()));
    // Letters are upper-cased, the space gives an A and the digit stays, so "bo 7" becomes "BOA7".
    EXPECT_EQ(user->m_strInitials, "BOA7");
    EXPECT_EQ(user->m_nRelMode, 201);
    user->release();

    auto* label = new CFriendLabelInfo();
    EXPECT_FALSE(label->ParseJson(parsed("{\"label_id\":5,\"label_name\":\"\"}").get()));
    // The id is stored before the empty name makes the parse fail, so a record that was refused
    // can still be partly filled.
    EXPECT_EQ(label->m_nLabelId, 5);
    EXPECT_FALSE(label->ParseJson(parsed("{\"label_name\":\"x\"}").get()));
    ASSERT_TRUE(label->ParseJson(parsed("{\"label_id\":6,\"label_name\":\"x\",\"label_lm\":[1,\"2\",3]}").get()));
    // The member "2" is a string and not a number, so it is skipped without failing the whole
    // label.
    EXPECT_EQ(label->m_members, (std::vector<int>{1, 3}));
    vqJson saved;
    label->ToJson(&saved);
    auto* again = new CFriendLabelInfo();
    ASSERT_TRUE(again->ParseJson(&saved));
    EXPECT_EQ(again->m_members, label->m_members);
    EXPECT_EQ(again->m_strLabelName, "x");
    label->release();
    again->release();

    auto* ask = new CFriendQueryBegInfo();
    ask->ParseJson(parsed("{\"ask_id\":1,\"user_id\":2,\"opp_user_id\":3,\"ask_type\":4,\"ask_state\":5,"
                          "\"remark\":\"hi\",\"tag\":6,\"in_time\":7}")
                       .get());
    vqJson askJson;
    ask->ToJson(&askJson);
    std::string text;
    askJson.toString(&text);
    // Comparing the whole text also fixes the order of the members, not just their values.
    EXPECT_EQ(text, "{\"ask_id\":1,\"user_id\":2,\"opp_user_id\":3,\"ask_type\":4,\"ask_state\":5,\"remark\":\"hi\","
                    "\"tag\":6,\"in_time\":7}");
    ask->release();
}

class FriendsTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        vqFriendsHooks hooks;
        // An entry without a uid is recorded as 0, which makes it visible in storedUsers.
        hooks.storeUser = [this](vqJson* user) {
            storedUsers.push_back(user->getInt("uid", 0));
            return true;
        };
        hooks.refreshOwnLogos = [this] { ++ownLogoRefreshes; };
        hooks.refreshCounters = [this] { ++counterRefreshes; };
        friends = new vqFriends(sharedHost, hooks);
    }
    // The manager was built on the base fixture's host, so it is released before the base fixture
    // is torn down.
    void TearDown() override {
        friends->release();
        ZoneTestFixture::TearDown();
    }
    std::string fileOf(int user, const std::string& name) {
        return "quillan/share/user/" + std::to_string(user) + "/" + name;
    }
    // The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
    static std::string person(int uid, const std::string& name, int relMode = 0) {
        return "{\"uid\":" + std::to_string(uid) + ",\"uname\":\"" + name +
               "\",\"rel_mode\":" + std::to_string(relMode) + "}";
    }
    std::vector<int> friendIds() {
        std::vector<int> ids;
        for (CFriendUserInfo* info : friends->Friends())
            ids.push_back(info->m_nUserId);
        return ids;
    }
    std::vector<int> requestIds() {
        std::vector<int> ids;
        for (CFriendQueryBegInfo* info : friends->FriendRequests())
            ids.push_back(info->m_nAskId);
        return ids;
    }
    // Returns the result passed to the callback, or -99 when none arrived, which cannot be
    // confused with the 0 and -1 the tests expect. Old results are cleared first, because the wait
    // ends as soon as the list is not empty.
    int readRequestsAndWait() {
        caller.results.clear();
        EXPECT_TRUE(friends->ReadFriendRequests(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult)));
        EXPECT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
        return caller.results.empty() ? -99 : caller.results[0];
    }

    vqFriends* friends = nullptr;
    std::vector<int> storedUsers;
    int ownLogoRefreshes = 0;
    int counterRefreshes = 0;
};

TEST_F(FriendsTest, TheListIsSortedByInitialsKeepingFileOrderForPrefixes) {
    home.writeFile(fileOf(1001, "friendlist.json"),
                   "{\"uis\":[" + person(1, "b") + "," + person(2, "ab", 201) + "," + person(3, "a") + "," +
                       person(4, "a", 201) + ",{\"uname\":\"nobody\"}," + person(1001, "me") + "]}");
    ASSERT_TRUE(friends->LoadFriendListFromCache(true, false, false));
    // Initials compare as equal when one is a prefix of the other, and equal entries keep their
    // file order. So AB (2), A (3) and A (4) stay as they were in the file, ahead of B (1) and ME
    // (1001). A plain text comparison would put A before AB.
    EXPECT_EQ(friendIds(), (std::vector<int>{2, 3, 4, 1, 1001}));
    // Users 2 and 4 are the ones with rel_mode 201.
    EXPECT_EQ(friends->ClassFriendCount(), 2);
    EXPECT_EQ(friends->GetFirstRelMode201FriendId(), 2);
    EXPECT_TRUE(friends->IsFriendRelMode201(4));
    EXPECT_FALSE(friends->IsFriendRelMode201(3));
    // Users are handed to the hook in file order, before sorting. The entry without a uid reaches
    // the hook as 0 but does not enter the friend list.
    EXPECT_EQ(storedUsers, (std::vector<int>{1, 2, 3, 4, 0, 1001}));
    // The list contains user 1001, who is also the current user, and that leads to one refresh of
    // the own logos.
    EXPECT_EQ(ownLogoRefreshes, 1);
    // A load from the cache leaves the counters alone, unlike the server reply in the next test.
    EXPECT_EQ(counterRefreshes, 0);
}

TEST_F(FriendsTest, AGoodReplyIsCachedAnnouncedAndRefreshesTheCounters) {
    int announced = 0;
    // Counts events through a pointer to a local variable of the test, so it must not be called
    // after the test returns.
    struct Listener : cocos2d::CCObject {
        int* count;
        void on(int, void*, void*, void*) { ++*count; }
    };
    auto* listener = new Listener();
    listener->count = &announced;
    CGlobalEvent::AddListener(vqEvents::kFriendListChanged, 0, listener,
                              (SEL_GlobalEventHandler)(&Listener::on), nullptr);
    replyAt("GET", "/rest/userinfo/closefriend2.ashx", 200, "{\"code\":0,\"uis\":[" + person(7, "z") + "]}");
    caller.results.clear();
    ASSERT_TRUE(friends->ReadFriendList(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), false));
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
    EXPECT_EQ(caller.results[0], 0);
    EXPECT_EQ(friendIds(), std::vector<int>{7});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(counterRefreshes, 1);
    EXPECT_NE(home.readFile(fileOf(1001, "friendlist.json")).find("\"uid\":7"), std::string::npos);

    // The code says success but there is no "uis" member, and that must count as a failure.
    replyAt("GET", "/rest/userinfo/closefriend2.ashx", 200, "{\"code\":0}");
    caller.results.clear();
    ASSERT_TRUE(friends->ReadFriendList(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), false));
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
    EXPECT_EQ(caller.results[0], -1) << "a reply without a list";
    // The listener is taken off the event list before its reference is given up, so no later event
    // can reach a deleted object.
    CGlobalEvent::RemoveListenersOf(listener);
    listener->release();
}

TEST_F(FriendsTest, RequestsMergeByIdAndOnlyNewDataRefreshesTheFriendList) {
    // The cache holds request 1 at time 900 and request 2 at 950, with 1000 as the time of the
    // last update. The reply brings a newer request 1 and a new request 3.
    home.writeFile(fileOf(1001, "friendqueryBegInfolist.json"),
                   "{\"updatetime\":1000,\"data\":[{\"ask_id\":1,\"in_time\":900},{\"ask_id\":2,\"in_time\":950}]}");
    replyAt("POST", "/rest/relation/beglist.ashx", 200,
            "{\"result\":0,\"data\":[{\"ask_id\":1,\"ask_state\":2,\"in_time\":1200},{\"ask_id\":3,\"in_time\":1100}]}");
    EXPECT_EQ(readRequestsAndWait(), 0);
    // A request that arrives again leaves its old place and is appended in reply order: {1, 2}
    // loses 1, then gains 1 and 3, which gives {2, 1, 3}.
    EXPECT_EQ(requestIds(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(friends->FindFriendRequest(1)->m_nAskState, 2);
    // The update time comes from the latest in_time of the reply, here 1200 and not the 1100 of
    // the last entry, after taking off the local offset.
    EXPECT_EQ(friends->GetFriendRequestsUpdateTime(), static_cast<int>(vq_sub_local_offset(1200)));
    const auto sent = server.requests();
    ASSERT_FALSE(sent.empty());
    char from[kVqDateTextSize] = {0};
    // The query asks for changes since the cached updatetime of 1000, so the expected text is
    // built from that same number.
    int64_t fromTime = 1000;
    vq_format_date_time(from, &fromTime, true);
    EXPECT_EQ(sent[0].formValue("from_time"), from);
    EXPECT_EQ(sent[0].formValue("page_size"), "1000");
    waitForEarlierReplies();
    // Request 0 was the request list itself; the friend list follows at index 1 because the reply
    // contained data.
    EXPECT_EQ(server.requests().at(1).path, "/rest/userinfo/closefriend2.ashx") << "new data refreshes friends";

    const size_t before = server.requests().size();
    replyAt("POST", "/rest/relation/beglist.ashx", 200, "{\"result\":0,\"data\":[]}");
    EXPECT_EQ(readRequestsAndWait(), 0);
    waitForEarlierReplies();
    // A refresh of the friend list would have made it three.
    EXPECT_EQ(server.requests().size(), before + 2) << "the request and the marker only";
    EXPECT_EQ(requestIds(), (std::vector<int>{2, 1, 3}));

    replyAt("POST", "/rest/relation/beglist.ashx", 500, "");
    EXPECT_EQ(readRequestsAndWait(), -1);
    EXPECT_EQ(requestIds(), (std::vector<int>{2, 1, 3})) << "the cache stays";
}

TEST_F(FriendsTest, AClosedScreenIsNotCalledBackForItsRequests) {
    replyAt("POST", "/rest/relation/beglist.ashx", 200, "{\"result\":0,\"data\":[]}");
    auto* screen = new vqtest::ZoneCaller();
    ASSERT_TRUE(friends->ReadFriendRequests(screen, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult)));
    // One reference comes from new, the other is held for the running request.
    EXPECT_EQ(screen->retainCount(), 2u) << "held while the request runs";
    // From here the request holds the last reference, so the test must not touch the screen again.
    screen->release();
    waitForEarlierReplies();
}

TEST_F(FriendsTest, LabelsRoundTripAndALogoutOrAnotherUserEmptiesEverything) {
    home.writeFile(fileOf(1001, "friendlabellist.json"),
                   "{\"uis\":[{\"label_id\":4,\"label_name\":\"team\",\"label_lm\":[7,8]},{\"label_id\":0}]}");
    home.writeFile(fileOf(1001, "friendlist.json"), "{\"uis\":[" + person(7, "z") + "]}");
    ASSERT_TRUE(friends->LoadFriendLabels());
    // The entry with label_id 0 is dropped while loading, so one label of two remains.
    ASSERT_EQ(friends->FriendLabels().size(), 1u);
    // The lookup returns the held record itself, so the added member is part of the next save.
    friends->FindFriendLabel(4)->m_members.push_back(9);
    ASSERT_TRUE(friends->SaveFriendLabels());
    ASSERT_TRUE(friends->LoadFriendLabels());
    EXPECT_EQ(friends->FindFriendLabel(4)->m_members, (std::vector<int>{7, 8, 9}));
    friends->LoadFriendListFromCache(false, false, false);
    ASSERT_EQ(friendIds(), std::vector<int>{7});

    // No file exists for user 2002. The load must still drop what was held for user 1001, labels
    // included.
    userId = 2002;
    friends->LoadFriendListFromCache(false, false, false);
    EXPECT_TRUE(friendIds().empty()) << "another user sees none of the first user's friends";
    EXPECT_TRUE(friends->FriendLabels().empty());
    // With nothing held, the update time is written as 0 and the "data" member is left out.
    friends->SaveFriendRequests();
    EXPECT_EQ(home.readFile(fileOf(2002, "friendqueryBegInfolist.json")), "{\"updatetime\":0}");

    // The first user's list was emptied in memory only; its file is still there and loads again.
    userId = 1001;
    friends->LoadFriendListFromCache(false, false, false);
    ASSERT_EQ(friendIds(), std::vector<int>{7});
    friends->EndSession();
    EXPECT_TRUE(friendIds().empty());
}

std::vector<int> LabelIds(const std::vector<CFriendLabelInfo*>& labels) {
    std::vector<int> ids;
    for (CFriendLabelInfo* label : labels)
        ids.push_back(label->m_nLabelId);
    return ids;
}

TEST_F(FriendsTest, ASavedLabelMovesToTheEndAndARemovedOneLeavesOnlyItself) {
    home.writeFile(fileOf(1001, "friendlabellist.json"),
                   "{\"uis\":[{\"label_id\":1,\"label_name\":\"a\"},{\"label_id\":2,\"label_name\":\"b\"},"
                   "{\"label_id\":3,\"label_name\":\"c\"}]}");
    ASSERT_TRUE(friends->LoadFriendLabels());
    // The pointer passed in comes from the list that is being changed. The record must stay alive
    // while it is taken out and appended again, turning {1, 2, 3} into {2, 3, 1}.
    friends->PutFriendLabel(friends->FindFriendLabel(1));
    EXPECT_EQ(LabelIds(friends->FriendLabels()), (std::vector<int>{2, 3, 1})) << "the held record itself";

    // Records from create() are not released by the test, unlike those made with new.
    CFriendLabelInfo* copy = CFriendLabelInfo::create();
    copy->m_nLabelId = 2;
    copy->m_strLabelName = "renamed";
    friends->PutFriendLabel(copy);
    // The copy has the id of a held label, so it replaces that label and takes the last place
    // instead of adding a second label 2.
    EXPECT_EQ(LabelIds(friends->FriendLabels()), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(friends->FindFriendLabel(2)->m_strLabelName, "renamed");

    // An unknown id reports false and leaves the list alone, so removing 1 afterwards turns {3, 1,
    // 2} into {3, 2}.
    EXPECT_FALSE(friends->RemoveFriendLabel(9));
    EXPECT_TRUE(friends->RemoveFriendLabel(1));
    ASSERT_TRUE(friends->SaveFriendLabels());
    ASSERT_TRUE(friends->LoadFriendLabels());
    EXPECT_EQ(LabelIds(friends->FriendLabels()), (std::vector<int>{3, 2}));
}

TEST_F(FriendsTest, ALabelFileThatDoesNotParseIsKeptBesideAndReadAsEmpty) {
    home.writeFile(fileOf(1001, "friendlabellist.json"), "{\"uis\":[{\"label_id\":1,");
    // The load reports success although the text is cut off, and the damaged text is kept under a
    // second name before a later save can overwrite it.
    ASSERT_TRUE(friends->LoadFriendLabels());
    EXPECT_TRUE(friends->FriendLabels().empty());
    EXPECT_EQ(home.readFile(fileOf(1001, "friendlabellist.json.bad")), "{\"uis\":[{\"label_id\":1,");
    CFriendLabelInfo* label = CFriendLabelInfo::create();
    label->m_nLabelId = 5;
    label->m_strLabelName = "new";
    friends->PutFriendLabel(label);
    ASSERT_TRUE(friends->SaveFriendLabels());
    EXPECT_EQ(home.readFile(fileOf(1001, "friendlabellist.json.bad")), "{\"uis\":[{\"label_id\":1,")
        << "the save leaves the damaged file alone";
}

TEST_F(FriendsTest, AReplyForAUserWhoLeftIsNotStoredForTheNextOne) {
    vqtest::CannedReply held;
    held.contentType = "application/json";
    held.body = "{\"code\":0,\"uis\":[" + person(7, "z") + "]}";
    held.holdUntilReleased = true;
    server.on("GET", "/rest/userinfo/closefriend2.ashx", held);
    caller.results.clear();
    ASSERT_TRUE(friends->ReadFriendList(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), false));
    // The request has to reach the server while 1001 is still the user; only then does the change
    // below fall between request and reply.
    ASSERT_TRUE(server.waitForRequests(1));
    userId = 2002;
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
    // The reply itself is a good one, with code 0 and a list. It is refused because the user
    // changed while it was held back.
    EXPECT_EQ(caller.results[0], -1);
    EXPECT_FALSE(std::filesystem::exists(home.root() / fileOf(2002, "friendlist.json")));
    EXPECT_TRUE(friendIds().empty());
}

}  // namespace
