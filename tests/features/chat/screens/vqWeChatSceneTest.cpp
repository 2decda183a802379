/*
 * Runs the chat home screen against a test server and checks which rows it shows, in what order
 * and with what text. Tests that need rows put messages on the server with addToServer, bring them
 * into the local store with synced, and then open the screen through openHome. Later changes reach
 * the open screen through announce or a global event, after which the harness is stepped or pumped
 * until the rows agree. Boxes, toasts and contact calls are recorded, so the effect of a press is
 * read as a difference in counts.
 */
#include "features/chat/screens/vqWeChatScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingContacts.h"
#include "testing/RecordingNames.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using chattest::ChatScreenFixture;

// A session as the store keeps it, without a list.
vqIMSessionItemInfo* sessionOf(const char* id, int64_t lastTs) {
    vqJson json;
    json.setString("session_id", id);
    json.setInt64("last_ts", lastTs);
    json.setInt64("last_id", 1);
    return vqIMSessionItemInfo::create(nullptr, &json);
}

TEST(ChatHomeOrder, OnTopLaterFirstThenAnyOnTopThenTheNewest) {
    vqIMSessionItemInfo* older = sessionOf("3-5", 1000);
    vqIMSessionItemInfo* newer = sessionOf("3-6", 2000);
    // A stick value tells when a session was put on top, with 0 for one that is not. A sign of -1
    // puts a before b, 1 puts it after.
    struct Case {
        const char* what;
        int64_t stickA;
        int64_t stickB;
        vqIMSessionItemInfo* a;
        vqIMSessionItemInfo* b;
        int sign;
    };
    // In the third row a has stick 5 and b has 0, so a leads although its last message is from
    // 1000 and b's from 2000. In the fourth both are on top and 9 beats 5, so b leads with the
    // older message.
    const Case cases[] = {
        {"newer message first", 0, 0, newer, older, -1},
        {"older message after", 0, 0, older, newer, 1},
        {"on top before a newer message", 5, 0, older, newer, -1},
        {"put on top later first", 5, 9, newer, older, 1},
        {"a missing session has no order", 0, 0, nullptr, older, 0},
    };
    for (const Case& c : cases) {
        const int result = vqWeChatScene::compareSessions(c.stickA, c.stickB, c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.what;
    }
}

class ChatHome : public ChatScreenFixture {
protected:
    // Gives null when the scene could not be made or another screen is running, so callers assert
    // on the result before using it.
    vqWeChatScene* openHome() {
        cocos2d::CCScene* scene = vqWeChatScene::scene();
        // An ASSERT macro returns without a value and cannot stand in a function that returns a
        // pointer; hence EXPECT and a separate null check.
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // pushScene only sets the next scene and the director switches to it in a later frame, so
        // without this step the home screen would not be running yet.
        harness.step();
        return runningScreen<vqWeChatScene>();
    }
    std::string summaryOf(vqWeChatScene* home, const std::string& key) {
        CLCBase* row = home->rowOf(key);
        auto* field = row ? dynamic_cast<CLCText*>(row->FindByName("TextField_52")) : nullptr;
        return field ? field->GetDisplayText() : std::string("(no row)");
    }
};

TEST_F(ChatHome, RowsAreNewestFirstWithUnreadSummariesAndATapOpensTheConversation) {
    // 3-7 is the key of the chat with user 7. The number given to synced equals the messages added
    // for that key, here 1 for 3-7 and 2 for 3-8.
    addToServer("3-7", 7, "Please see me after class.", kMe);
    addToServer("3-8", 8, "First", kMe);
    addToServer("3-8", 8, "Second", kMe);
    ASSERT_TRUE(synced("3-7", 1));
    ASSERT_TRUE(synced("3-8", 2));
    service()->sessionList()->getOrCreate("3-9");  // nothing stored: no row
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->shownKeys(), (std::vector<std::string>{"3-8", "3-7"}));
    EXPECT_EQ(summaryOf(home, "3-8"), "[2]Second");
    // Without a mention the summary takes the hidden mark's place, and keeps it when the row is refreshed.
    for (int refresh = 0; refresh < 2; ++refresh) {
        // The first round checks the row as it was built, the second after the announce that ends
        // the first. Row and children are looked up anew each round, so no pointer is kept over a
        // refresh.
        CLCBase* row = home->rowOf("3-8");
        ASSERT_NE(row, nullptr);
        CLCBase* mark = row->FindByName("_UserSchool");
        CLCBase* summary = row->FindByName("TextField_52");
        ASSERT_TRUE(mark && summary);
        EXPECT_FALSE(mark->isVisible());
        EXPECT_FLOAT_EQ(summary->getPositionX(), mark->getPositionX());
        announce("3-8");
        harness.step();
    }

    tap(home->rowOf("3-7"));
    harness.step();
    vqWeChatDetailScene* conversation = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(conversation, nullptr);
    EXPECT_EQ(conversation->session()->getSessionId(), "3-7");
}

// The text part of a summary keeps its first 40 characters; a line still wider than the room up to the
// time ends in the cut mark, a line that fits is shown whole.
TEST_F(ChatHome, ASummaryWiderThanItsRoomEndsInTheCutMark) {
    // Each pass adds one character of three UTF-8 bytes, which gives 40 characters in 120 bytes.
    // That is just within the character limit, so whatever is missing on the screen was cut for
    // its width.
    std::string wide;
    for (int i = 0; i < 40; ++i)
        wide += "\xe6\xbc\xa2";
    addToServer("3-7", 7, wide.c_str(), kMe);
    addToServer("3-8", 8, "Could you take my class on Friday?", kMe);
    ASSERT_TRUE(synced("3-7", 1));
    ASSERT_TRUE(synced("3-8", 1));
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    auto shown = [&](const char* key) {
        auto* field = dynamic_cast<CLCText*>(home->rowOf(key)->FindByName("TextField_52"));
        auto* label = field ? field->GetLabel() : nullptr;
        return label ? std::string(label->getString()) : std::string("(no label)");
    };
    const std::string cut = shown("3-7");
    // Keeps size() - 2 below from wrapping around, as the size is unsigned.
    ASSERT_GE(cut.size(), 2u);
    EXPECT_EQ(cut.substr(cut.size() - 2), "..");
    // The whole line would be 3 + 120 = 123 bytes. Dropping one character and adding the two dots
    // already gives 122.
    EXPECT_LT(cut.size(), std::string("[1]").size() + wide.size());
    EXPECT_EQ(shown("3-8"), "[1]Could you take my class on Friday?");
}

TEST_F(ChatHome, ANewMessageMovesItsSessionToTheTop) {
    addToServer("3-7", 7, "Old", kMe);
    addToServer("3-8", 8, "Newer", kMe);
    ASSERT_TRUE(synced("3-7", 1));
    ASSERT_TRUE(synced("3-8", 1));
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->shownKeys(), (std::vector<std::string>{"3-8", "3-7"}));
    // The message is at first only on the server; announce makes the client notice it. The rows
    // may change some time later, so the test pumps for the new order instead of stepping once.
    addToServer("3-7", 7, "Newest", kMe);
    announce("3-7");
    ASSERT_TRUE(pump([&] { return home->shownKeys() == std::vector<std::string>{"3-7", "3-8"}; }));
    EXPECT_EQ(summaryOf(home, "3-7"), "[2]Newest");
}

TEST_F(ChatHome, RemovingAGroupTakesItsRowAwayAndKeepsTheSession) {
    // A group's session key is the bare group id without a prefix. The message has 0 where a chat
    // between two users has kMe, and the group id as a further argument.
    addToServer(std::to_string(kClass), 7, "Class news", 0, kClass);
    addToServer("3-7", 7, "Hi", kMe);
    ASSERT_TRUE(synced(std::to_string(kClass).c_str(), 1));
    ASSERT_TRUE(synced("3-7", 1));
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->shownKeys().size(), 2u);
    cocos2d::CCScene* before = running();
    EXPECT_TRUE(chat.OpenGroupSession(kClass));
    EXPECT_EQ(home->shownKeys(), (std::vector<std::string>{"3-7"}));
    EXPECT_NE(vqChatEntry::FindChatSession(std::to_string(kClass)), nullptr);
    EXPECT_EQ(running(), before);
}

TEST_F(ChatHome, AnEmptySessionListSaysSoAndHasNoRows) {
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->sessionList()->listView->GetCellCount(), 0);
    EXPECT_EQ(dialogs.toastTexts().size(), 1u);
}

// Marking a read chat unread puts its read time a second before its last message, so it counts one
// unread; the server hears the read time. Deleting asks first and only takes the row away here: the chat
// comes back with its next message.
TEST_F(ChatHome, RowsAreMarkedUnreadAndDeletedLocally) {
    addToServer("3-7", 7, "Hi", kMe);
    ASSERT_TRUE(synced("3-7", 1));
    vqIMSessionItemInfo* session = vqChatEntry::FindChatSession("3-7");
    // The read time is set to that of the last message and recountUnread brings the unread count
    // into line with it, so the chat starts as read.
    const int64_t lastTs = session->getRecordList()->records().back()->m_nTs;
    session->m_nLastRead = lastTs;
    session->recountUnread(false);
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    // Frames may have been sent before the click, so they are counted first and only a further one
    // proves that the click was reported.
    const size_t readMarks = server.framesNamed("Chat.SetLastRead").size();
    click(home->rowOf("3-7")->FindByName("CheckBox_tag"));
    EXPECT_EQ(session->m_nLastRead, lastTs - vqWeChatScene::kUnreadShiftMs);
    EXPECT_EQ(session->m_nUnread, 1);
    auto* readBox = dynamic_cast<CLCCheckButton*>(home->rowOf("3-7")->FindByName("CheckBox_tag"));
    ASSERT_NE(readBox, nullptr);
    EXPECT_TRUE(readBox->checked);
    cocos2d::CCNode* picture = readBox->GetShownPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getScaleX(), picture->getScaleY()) << "the square box is drawn square";
    ASSERT_TRUE(pump([&] { return server.framesNamed("Chat.SetLastRead").size() > readMarks; }));

    click(home->rowOf("3-7")->FindByName("button_delete_friends"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(home->shownKeys().size(), 1u) << "nothing goes before the answer";
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_TRUE(home->shownKeys().empty());
    EXPECT_NE(vqChatEntry::FindChatSession("3-7"), nullptr);

    addToServer("3-7", 7, "Back again", kMe);
    announce("3-7");
    ASSERT_TRUE(pump([&] { return home->shownKeys() == std::vector<std::string>{"3-7"}; }));
}

TEST_F(ChatHome, AGroupsChangedDataRenamesItsRow) {
    vqtest::RecordingNames names;
    // The registration is declared after the object it refers to, so it is undone first when the
    // test ends.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    names.NameArrived(kClass, true, "Class 1");
    addToServer(std::to_string(kClass), 7, "Class news", 0, kClass);
    ASSERT_TRUE(synced(std::to_string(kClass).c_str(), 1));
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    // This field is kept across the event below, so the test relies on the refresh rewriting its
    // text and not building a new row.
    auto* name = dynamic_cast<CLCText*>(home->rowOf(std::to_string(kClass))->FindByName("_UserNickName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetDisplayText(), "Class 1");
    names.NameArrived(kClass, true, "Class 1 (Maths)");
    // The group id travels in the pointer argument itself, widened to pointer size first. It is a
    // number and not an address, so a handler must not dereference it.
    CGlobalEvent::Fire(vqEvents::kMembersChanged, reinterpret_cast<void*>(static_cast<intptr_t>(kClass)),
                       nullptr);
    harness.step();
    EXPECT_EQ(name->GetDisplayText(), "Class 1 (Maths)");
}

// Rows scrolled up pass under the title bar: a tap on the bar is the bar's, not the row's beneath it.
TEST_F(ChatHome, ATapOnTheTitleBarOverScrolledRowsOpensNothing) {
    for (int other = 7; other < 27; ++other)
        addToServer("3-" + std::to_string(other), other, "Hello", kMe);
    for (int other = 7; other < 27; ++other)
        ASSERT_TRUE(synced(("3-" + std::to_string(other)).c_str(), 1)) << other;
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    home->sessionList()->listView->ScrollToEnd(false);
    harness.step();
    tap(named("panel_11", home));
    harness.step();
    EXPECT_EQ(runningScreen<vqWeChatDetailScene>(), nullptr);
    // The screen is a child of the scene that was pushed, so its parent is what must still be
    // running.
    EXPECT_EQ(running(), home->getParent());
}

// The time source is a plain function that captures nothing, so the time it reports lives outside
// the test.
int64_t g_steadyMs = 1'000'000;
int64_t steadyNow() {
    return g_steadyMs;
}

// The open add menu lies over the search bar and the rows: its items take their taps, and a press
// anywhere else on it only closes it.
TEST_F(ChatHome, TheOpenAddMenuTakesTheTapsBeforeTheSearchAndTheRows) {
    // Each round taps the add button again: past its guard against double clicks.
    struct SteadyClock {
        SteadyClock() { SetUiSteadyMsSource(steadyNow); }
        // A failed ASSERT leaves the test early; the destructor still takes the source away, so
        // later tests do not run on this stopped clock.
        ~SteadyClock() { SetUiSteadyMsSource(nullptr); }
    } steady;
    vqtest::RecordingContacts contacts;
    vqtest::ScopedService<vqContactsServices> contactsRegistered{contacts};
    addToServer("3-7", 7, "Hi", kMe);
    ASSERT_TRUE(synced("3-7", 1));
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    vqApp::GetLoginUserInfo()->m_nUserType = 1;  // a pupil: a group chat is refused in a box
    cocos2d::CCNode* menu = named("Panel_9", home);
    ASSERT_NE(menu, nullptr);
    // boxes and searches are the increases that one press may cause, not totals. The press is a
    // callable, so its row or button is looked up when the round runs.
    struct Case {
        const char* what;
        std::function<void()> press;
        size_t boxes;
        int searches;
    } cases[] = {
        {"group chat, over the search bar", [&] { tap(named("Button_group_chat", home)); }, 1, 0},
        {"add friend", [&] { tap(named("Button_add_ friend", home)); }, 0, 1},
        {"beside the items, over a row", [&] { tap(home->rowOf("3-7")); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t boxes = dialogs.boxes.size();
        const int searches = contacts.friendSearches;
        g_steadyMs += 1000;
        tap("Button_add");
        ASSERT_TRUE(menu->isVisible());
        c.press();
        harness.step();
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(dialogs.boxes.size() - boxes, c.boxes);
        EXPECT_EQ(contacts.friendSearches - searches, c.searches);
        EXPECT_EQ(runningScreen<vqWeChatDetailScene>(), nullptr) << "no conversation opened";
        if (c.boxes > 0)
            dialogs.press(vqtest::DialogAnswer::Ok);
        // A screen opened by the press is popped, so that the next round starts from the home
        // screen again.
        if (running() != home->getParent()) {
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
    }
}

// The add menu: group chats are for teachers; friends are not for pupils in a class of the province that
// forbids it; the new group's conversation opens when the picker made it.
TEST_F(ChatHome, TheAddMenuKeepsItsRules) {
    vqtest::RecordingContacts contacts;
    vqtest::ScopedService<vqContactsServices> contactsRegistered{contacts};
    // A row holds user type and province, the button, and the expected number of new boxes,
    // pickers and searches. Type 1 with 440000 is refused in a box, while type 1 with 110000 and
    // type 3 with 440000 both reach the search, so both conditions are needed for the refusal.
    struct Case {
        int userType;
        int province;
        const char* button;
        int boxes;
        int pickers;
        int searches;
    };
    const Case cases[] = {
        {1, 0, "Button_group_chat", 1, 0, 0},          {2, 0, "Button_group_chat", 1, 0, 0},
        {3, 0, "Button_group_chat", 0, 1, 0},          {1, 440000, "Button_add_ friend", 1, 0, 0},
        {1, 110000, "Button_add_ friend", 0, 0, 1},   {3, 440000, "Button_add_ friend", 0, 0, 1},
    };
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    for (const Case& c : cases) {
        vqApp::GetLoginUserInfo()->m_nUserType = c.userType;
        session.FindZone(kClass)->m_nProvince = c.province;
        const size_t boxes = dialogs.boxes.size();
        const int pickers = contacts.groupPickers;
        const int searches = contacts.friendSearches;
        // The button is clicked without opening the menu through Button_add first, so only the
        // rules are tested here.
        click(dynamic_cast<CLCBase*>(named(c.button, home)));
        EXPECT_EQ(dialogs.boxes.size() - boxes, static_cast<size_t>(c.boxes)) << c.button << " " << c.userType;
        EXPECT_EQ(contacts.groupPickers - pickers, c.pickers) << c.button << " " << c.userType;
        EXPECT_EQ(contacts.friendSearches - searches, c.searches) << c.button << " " << c.userType;
        if (running() != home->getParent()) {
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
    }
    // The callback is there once the type 3 row has opened the picker. Calling it with 888 plays a
    // group that was made, and the conversation's key is that bare id.
    ASSERT_TRUE(contacts.groupCreated);
    contacts.groupCreated(888);
    harness.step();
    vqWeChatDetailScene* conversation = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(conversation, nullptr);
    EXPECT_EQ(conversation->session()->getSessionId(), "888");
}

}  // namespace
