// The parent program's application object files every arriving chat message into the signed-in user's
// record store, and only into it.
#include "app/shell/AppDelegate.h"
#include "app/shell/CChatTransaction.h"
#include "app/shell/vqChatRecordStore.h"
#include "app/shell/vqShellObject.h"
#include "base/vqEdition.h"
#include "testing/ChatArrival.h"
#include "testing/SignedInShellFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kOwnId = vqtest::SignedInShellFixture::kUserId;

// A signed-in parent client with an empty app list. Messages go in through the application object,
// and the tests read the results from the chat badge and the record store.
class ParentChatFiling : public vqtest::SignedInShellFixture {
protected:
    // The members below are destroyed before the base class is, so the application object has to
    // go here, while the store and the edition it works with still exist.
    ~ParentChatFiling() override { app.reset(); }
    void SetUp() override { startSignedIn(R"({"result":0,"app":[]})"); }

    void deliver(int from, int to, int zone, const std::string& cbId,
                 const char* body = R"({"Type":"text"})") {
        vqtest::DeliverChatMessage(*app, from, to, zone, cbId, body);
    }
    // -1 stands for a missing counter, so that it cannot pass for an empty one.
    int chatBadge() {
        CReminderObject* counter = shell.GetHomeCounter(vqShellObject::kChatCounter);
        return counter ? counter->GetCount() : -1;
    }
    CChatFile& file() { return store.get().GetChatFile(); }

    // Declared before the store, so the edition is already Parent when the store is built and
    // stays so until the store is gone.
    vqEdition::ScopedForTest edition{Edition::Parent};
    vqRegisteredProvider<vqChatRecordStore, vqChatRecordServices> store;
};

TEST_F(ParentChatFiling, MessagesBelongToTheSessionTheyArriveIn) {
    ASSERT_TRUE(file().IsOpen()) << "the main scene opened the user's store";
    deliver(7, kOwnId, 0, "a");
    deliver(7, 0, 300, "b");
    EXPECT_EQ(chatBadge(), 2);

    app->Logout(false, false, false);
    EXPECT_FALSE(file().IsOpen());
    EXPECT_EQ(chatBadge(), 0) << "nothing of the last user is counted for the next";
    deliver(7, kOwnId, 0, "c");
    EXPECT_EQ(chatBadge(), 0) << "nobody is signed in: the message is filed nowhere";

    ASSERT_TRUE(signIn());
    // Messages "a" and "b" return; "c" arrived between the sessions and is missing for good.
    EXPECT_EQ(chatBadge(), 2) << "the journal brought both records back";
    CChatTransaction* group = file().FindGroupConversation(300);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetRecords().size(), 1u);

    // A message that comes while the user's store is not open opens it first.
    store.get().CloseStore();
    // The badge reaches 3 because opening the store brings back two records before "d" is added.
    deliver(7, kOwnId, 0, "d");
    EXPECT_TRUE(file().IsOpen());
    EXPECT_EQ(chatBadge(), 3);
}

// Only a new group conversation for someone else's unread message, not on screen, joins the recent set.
TEST_F(ParentChatFiling, NewGroupConversationsOfOthersJoinTheRecentSet) {
    // The rows share one session, so each group row uses a number of its own to make its
    // conversation a new one.
    struct Case {
        const char* what;
        int from, zone;
        int openChat;  // -1: none
        bool recent;
    } cases[] = {
        {"another member's message", 7, 301, -1, true}, {"the user's own message", kOwnId, 302, -1, false},
        {"the group on screen", 7, 303, 303, false},    {"another group on screen", 7, 304, 9, true},
        {"a one-to-one message", 7, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->SetOpenChat(c.openChat, c.openChat > 100);
        // A group message is addressed to 0 and carries the group in its zone; a one-to-one
        // message has zone 0 and the user's id.
        deliver(c.from, c.zone ? 0 : kOwnId, c.zone, std::string("m-") + c.what);
        EXPECT_EQ(store.get().IsRecentGroup(c.zone), c.recent);
    }
}

}  // namespace
