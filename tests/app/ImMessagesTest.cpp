/*
 * Feeds notices, chat messages, connection exceptions and socket events into a signed-in shell,
 * then checks the badges, counters, files, sounds, boxes and outgoing messages that follow.
 * Notices go straight to OnNoticeMsg, while chat messages are wrapped in a CJsonMsg and enter
 * through OnIMMsg. The results are read from the shell's counters, from files in the user's
 * directories and from the lists the fixture's fakes collect. Time is manual: s_nowMs decides
 * whether a sound may ring again, and deferred work runs when harness.step() is called.
 */
#include "app/assets/vqAssets.h"
#include "app/shell/AppDelegate.h"
#include "testing/StudentShellApp.h"
#include "app/shell/CChatRecClient.h"
#include "app/shell/vqAppList.h"
#include "app/shell/vqShellObject.h"
#include "app/counters/CSubNotice.h"
#include "app/start/CDirMng.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqJson.h"
#include "runtime/im/CJsonMsg.h"
#include "testing/RecordingPopMsg.h"
#include "testing/ScopedService.h"
#include "testing/SignedInShellFixture.h"
#include "ui/common/vqUiClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The notices written as literal JSON below spell this user as 42, as do the stored share keys, so
// a change of the fixture's id must reach them too.
constexpr int kOwnId = vqtest::SignedInShellFixture::kUserId;

// Kept at namespace scope because the clock source is a plain function, which has no fixture
// object to read the time from.
int64_t s_nowMs = 0;
int64_t manualNowMs() {
    return s_nowMs;
}

// The shell's application object with the chat records it makes kept.
class RecordingAppDelegate : public vqtest::StudentShellApp {
public:
    std::vector<int> recordFlags;

    // The flags are noted before the call to the base, so the list holds them as the record
    // arrived, whatever the base does with it afterwards.
    bool OnChatRecordArrived(CChatRecClient* record) override {
        recordFlags.push_back(record->m_nFlags);
        return AppDelegate::OnChatRecordArrived(record);
    }
};

// A text that does not parse marks the test as failed but still yields a message, because EXPECT
// does not leave the function. The callers pass the result straight to OnIMMsg and never release
// it themselves.
CJsonMsg* imMessage(const char* command, const std::string& json) {
    vqJson body;
    EXPECT_TRUE(body.parse(json.c_str())) << json;
    CJsonMsg* message = CJsonMsg::create();
    message->Set(command, nullptr, &body, nullptr);
    return message;
}

// A chat message whose body is the given JSON text.
std::string chatText(int from, int to, int zone, const std::string& body) {
    // The body goes in as a string, so JSON inside it is escaped once more when the message is
    // written out. The ts and cb_id are the same in every message; tests that send several rely on
    // none being dropped as a repeat.
    vqJson message;
    message.setInt("from", from);
    message.setInt("to", to);
    message.setInt("zone_id", zone);
    message.setInt64("ts", 1700000000);
    message.setString("cb_id", "cb-1");
    message.setStdString("body", body);
    std::string text;
    message.toString(&text);
    return text;
}

// A signed-in pupil with the apps 1001 and 1054 on the home grid.
class ImMessages : public vqtest::SignedInShellFixture {
protected:
    void SetUp() override {
        // The clock is set and installed before the sign-in, so that whatever reads the UI time
        // while the shell starts already gets the manual value.
        s_nowMs = 1700000000000;
        SetUiNowMsSource(&manualNowMs);
        startSignedIn(R"({"result":0,"app":[{"app_id":1001,"app_name":"Homework","uri":"http://h/hw/"},)"
                      R"({"app_id":1054,"app_name":"Moments","uri":"http://h/moments/"}]})",
                      std::make_unique<RecordingAppDelegate>());
        // A fatal failure in SetUp keeps the test body from running. That matters for the record
        // of 1001, which tile() and several tests dereference without a check.
        ASSERT_TRUE(app->IsLoggedIn());
        ASSERT_NE(shell.FindAppInfo(1001), nullptr);
    }
    // Without this, manualNowMs would stay installed for the tests that run later in the same
    // process.
    void TearDown() override { SetUiNowMsSource(nullptr); }

    // The cast holds because SetUp hands startSignedIn a RecordingAppDelegate as the application
    // object.
    RecordingAppDelegate& recording() { return static_cast<RecordingAppDelegate&>(*app); }
    // Delivers a notice as the notice list would. The ASSERT leaves only this helper, so after a
    // text that does not parse the test goes on without the notice having been delivered.
    void notice(const std::string& json, bool fromStore = false) {
        vqJson message;
        ASSERT_TRUE(message.parse(json.c_str())) << json;
        app->OnNoticeMsg(&message, fromStore);
    }
    // Works only for apps on the home grid, here 1001 and 1054, since the record found is not
    // checked for null.
    int tile(int appId) { return shell.FindAppInfo(appId)->GetCount(); }
    // A counter that was never made reads as 0, so a test can ask for a name that should not have
    // been counted.
    int subNotice(int appId, const char* name) {
        CSubNotice* counter = stores().Assets().GetSubNotice(appId, name, false);
        return counter ? counter->GetCount() : 0;
    }
    // Another three seconds: the next message may ring again.
    void later() { s_nowMs += 3000; }

    // Declared before its registration: members are destroyed in reverse order, so the service is
    // unregistered while the recorder still exists. Both are built before SetUp runs, so the
    // pop-up service is there during the sign-in.
    vqtest::RecordingPopMsg popMsg;
    vqtest::ScopedService<vqPopMsgServices> popMsgRegistered{popMsg};
};

// What each message does to the badges, counters, sounds and pop-ups, one message at a time.
TEST_F(ImMessages, EachMessageRaisesItsOwnCountersBadgesAndSound) {
    // Serves both as a snapshot of totals and as the expected difference. The snapshot is filled
    // by position and the cases use designated initializers, so the order of the members matters
    // to both. With the zero defaults, an expected {} means that nothing may change.
    struct Effects {
        int homework = 0, moments = 0, share = 0, classMoments = 0, flowers = 0, friends = 0, sounds = 0;
        int popMsgs = 0, groupChats = 0;
    };
    struct Case {
        const char* what;
        const char* command;  // null: a notice of the notice list
        std::string message;
        bool fromStore;
        Effects expected;
    };
    // The content is JSON inside a string, and chatText wraps the whole text in a further string,
    // so the shell has to parse three levels. The type is in lower case here, while
    // SendFriendNotify writes "FriendNotify"; the tests expect both spellings to count.
    const std::string friendNotice =
        R"({"Type":"sysNotice","app_id":9,"content":"{\"type\":\"friendnotify\",\"BegID\":5,\"nUserID\":7,\"nTag\":1,\"msg\":\"hi\"}"})";
    // The chat to open is taken from nTag: groupid is 0 here, and 77 is the session expected in
    // groupSessions at the end.
    const std::string groupOpen =
        R"({"Type":"sysNotice","app_id":9,"content":"{\"type\":\"groupNotify\",\"groupid\":0,\"nTag\":77}"})";
    // The app id of a notice is not always the tile it raises. 105 with zone_id 3 raises tile 1054
    // and the counter of class 3, while 102 and 1060 raise counters of their own and neither tile.
    // Pop-ups, friend requests and group openings are expected without a sound.
    const Case cases[] = {
        {"a notice of an app on the grid",
         nullptr,
         R"({"app_id":1001,"from":7,"msg":"new homework"})",
         false,
         {.homework = 1, .sounds = 1}},
        {"the own notice of an app on the grid",
         nullptr,
         R"({"app_id":1001,"from":42,"msg":"x"})",
         false,
         {}},
        {"an app the user does not have", nullptr, R"({"app_id":2002,"from":7})", false, {}},
        {"red flowers without their app",
         nullptr,
         R"({"app_id":1060,"from":7})",
         false,
         {.flowers = 1, .sounds = 1}},
        {"a like of a shared item",
         nullptr,
         R"({"app_id":102,"from":7,"sub_id":1,"msg":"{\"obj_id\":5}"})",
         false,
         {.share = 1, .sounds = 1}},
        {"a like without a sender",
         nullptr,
         R"({"app_id":102,"from":0,"sub_id":1,"msg":"{\"obj_id\":5}"})",
         false,
         {}},
        {"a class moment",
         nullptr,
         R"({"app_id":105,"from":7,"sub_id":1,"zone_id":3})",
         false,
         {.moments = 1, .classMoments = 1, .sounds = 1}},
        {"an announcement in JSON",
         nullptr,
         R"({"app_id":103,"msg":"{\"poptype\":1}"})",
         false,
         {.popMsgs = 1}},
        {"an announcement replayed from the store",
         nullptr,
         R"({"app_id":103,"msg":"{\"poptype\":1}"})",
         true,
         {}},
        {"a system app's notice", nullptr, R"({"app_id":9,"from":7})", false, {}},
        {"a pushed notice",
         "Push.Notification",
         R"({"app_id":1001,"from":7})",
         false,
         {.homework = 1, .sounds = 1}},
        {"a chat message to the user",
         "Chat.MessageArrived",
         chatText(7, kOwnId, 0, R"({"Type":"text","t":"hi"})"),
         false,
         {.sounds = 1}},
        {"the user's own chat message",
         "Chat.MessageArrived",
         chatText(kOwnId, 7, 0, R"({"Type":"text"})"),
         false,
         {}},
        {"a chat command",
         "Chat.MessageArrived",
         chatText(7, kOwnId, 0, R"({"Type":"cmd"})"),
         false,
         {.sounds = 1}},
        {"a friend request as a system message",
         "Chat.MessageArrived",
         chatText(7, kOwnId, 0, friendNotice),
         false,
         {.friends = 1}},
        {"a group to open as a system message",
         "Chat.MessageArrived",
         chatText(7, kOwnId, 0, groupOpen),
         false,
         {.groupChats = 1}},
        {"a lobby pop-up as a system message",
         "Chat.MessageArrived",
         chatText(7, kOwnId, 0, R"({"Type":"sysNotice","app_id":11,"content":"{\"poptype\":1}"})"),
         false,
         {.popMsgs = 1}},
        {"a chat body that is no JSON",
         "Chat.MessageArrived",
         chatText(7, kOwnId, 0, "not json {"),
         false,
         {}},
        {"a chat message without receiver or zone",
         "Chat.MessageArrived",
         chatText(7, 0, 0, R"({"Type":"text"})"),
         false,
         {}},
    };
    vqShellObject& counters = shell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three seconds pass before each case, so a missing sound is due to the message itself and
        // not to the ring of the case before.
        later();
        // The shell is not reset between cases and its counters keep growing, so each case is
        // judged by the difference from this snapshot. The values must stand in the member order
        // of Effects.
        const Effects before{tile(1001),
                             tile(1054),
                             counters.GetShareNotice().GetCount(),
                             counters.GetClassMomentNotice().GetClassCount(3),
                             counters.GetRedFlowerNotice().GetCount(),
                             counters.GetFriendlistNotice().GetCount(),
                             static_cast<int>(platformServices.played.size()),
                             static_cast<int>(popMsg.shown.size()),
                             static_cast<int>(chat.groupSessions.size())};
        // OnIMMsg is expected to answer false for every command in the table, including messages
        // that had an effect.
        if (c.command)
            EXPECT_FALSE(app->OnIMMsg(imMessage(c.command, c.message)));
        else
            notice(c.message, c.fromStore);
        EXPECT_EQ(tile(1001) - before.homework, c.expected.homework);
        EXPECT_EQ(tile(1054) - before.moments, c.expected.moments);
        EXPECT_EQ(counters.GetShareNotice().GetCount() - before.share, c.expected.share);
        EXPECT_EQ(counters.GetClassMomentNotice().GetClassCount(3) - before.classMoments,
                  c.expected.classMoments);
        EXPECT_EQ(counters.GetRedFlowerNotice().GetCount() - before.flowers, c.expected.flowers);
        EXPECT_EQ(counters.GetFriendlistNotice().GetCount() - before.friends, c.expected.friends);
        EXPECT_EQ(static_cast<int>(platformServices.played.size()) - before.sounds, c.expected.sounds);
        EXPECT_EQ(static_cast<int>(popMsg.shown.size()) - before.popMsgs, c.expected.popMsgs);
        EXPECT_EQ(static_cast<int>(chat.groupSessions.size()) - before.groupChats, c.expected.groupChats);
    }
    EXPECT_EQ(platformServices.played.front(), app->GetSoundFile(AppDelegateBase::kSoundNewMsg));
    // The whole list is compared, which also shows that no other case opened a group chat.
    EXPECT_EQ(chat.groupSessions, std::vector<int>{77});
}

// The counter files a burst of messages changes are written at the end of its frame, each with every
// change of the burst.
TEST_F(ImMessages, CounterFilesOfABurstAreWrittenAtTheEndOfItsFrame) {
    const std::string share = app->GetUserShareDir();
    notice(R"({"app_id":1001,"from":7})");
    notice(R"({"app_id":105,"from":7,"sub_id":1,"zone_id":3})");
    notice(R"({"app_id":102,"from":7,"sub_id":1,"msg":"{\"obj_id\":5}"})");
    notice(R"({"app_id":102,"from":8,"sub_id":1,"msg":"{\"obj_id\":5}"})");
    vqJson badges;
    // Before the frame ends the file may be missing or may hold an older count; both pass. Only a
    // file that already has the new count fails.
    EXPECT_FALSE(badges.loadFromFile((share + "noticecount.json").c_str()) && badges.getInt("1001", 0) == 1);
    harness.step();
    ASSERT_TRUE(badges.loadFromFile((share + "noticecount.json").c_str()));
    EXPECT_EQ(badges.getInt("1001", 0), 1);
    // The class moment came in as app 105, but its badge is stored under 1054, the tile that shows
    // it.
    EXPECT_EQ(badges.getInt("1054", 0), 1);
    vqJson shares;
    ASSERT_TRUE(shares.loadFromFile((share + "sharenotice.json").c_str()));
    std::string text;
    shares.toString(&text);
    // The key joins sender, user and object: a like from 7 to user 42 for obj_id 5 gives 7_42_5.
    // The second like of the same object, from 8, must have an entry of its own and not replace
    // the first.
    EXPECT_NE(text.find("7_42_5"), std::string::npos) << text;
    EXPECT_NE(text.find("8_42_5"), std::string::npos) << text;

    // Outside a burst a change is written at once.
    shell.FindAppInfo(1001)->Reset();
    // No frame is stepped between the reset and this load, so the zero can only come from a write
    // made during Reset itself. The default of 1 below makes a missing key fail.
    ASSERT_TRUE(badges.loadFromFile((share + "noticecount.json").c_str()));
    EXPECT_EQ(badges.getInt("1001", 1), 0);
}

// A chat record is unread unless its chat is on screen; a command's record carries the command flags.
TEST_F(ImMessages, ChatRecordsAreUnreadUnlessTheirChatIsOpen) {
    app->OnIMMsg(imMessage("Chat.MessageArrived", chatText(7, kOwnId, 0, R"({"Type":"text"})")));
    app->SetOpenChat(7, false);
    app->OnIMMsg(imMessage("Chat.MessageArrived", chatText(7, kOwnId, 0, R"({"Type":"text"})")));
    app->OnIMMsg(imMessage("Chat.MessageArrived", chatText(7, kOwnId, 0, R"({"Type":"cmd"})")));
    app->OnIMMsg(imMessage("Chat.MessageArrived", chatText(9, 0, 3, R"({"Type":"text"})")));
    // The first record arrives with no chat open and gets 3. With chat 7 open the unread bit 1 is
    // gone, which leaves 2, and the command adds 32 to that, giving 34. The last comes from 9 in
    // zone 3, which is not the open chat, so it is 3 again.
    EXPECT_EQ(recording().recordFlags, (std::vector<int>{3, 2, 34, 3}));
}

// Notice texts that are not ours to read as counters leave everything as it was.
TEST_F(ImMessages, SubCountersCountNamedNoticesOfAnApp) {
    notice(R"({"app_id":1001,"from":7,"sub_id":104,"msg":"essay"})");
    notice(R"({"app_id":1001,"from":7,"sub_id":104,"msg":"essay"})");
    notice(R"({"app_id":1001,"from":7,"sub_id":104,"msg":"{\"essay\":1}"})");
    notice(R"({"app_id":1001,"from":7,"sub_id":3,"msg":"maths"})");
    // Only the two plain "essay" texts with sub_id 104 count under the name; the JSON text and the
    // notice with sub_id 3 do not. The tile still counts all four.
    EXPECT_EQ(subNotice(1001, "essay"), 2);
    EXPECT_EQ(subNotice(1001, "maths"), 0);
    EXPECT_EQ(tile(1001), 4);
}

// The new-message sound rings at most once in two seconds, never over a sound already playing, and not
// when the user turned it off.
TEST_F(ImMessages, TheSoundRingsAtMostEveryTwoSeconds) {
    // The gap must be longer than two seconds: at exactly 2000 ms the second notice stays silent,
    // at 2001 ms it rings.
    struct Case {
        int64_t gapMs;
        int sounds;
    } cases[] = {{2000, 1}, {2001, 2}, {4000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapMs);
        later();
        platformServices.played.clear();
        notice(R"({"app_id":1001,"from":7})");
        s_nowMs += c.gapMs;
        notice(R"({"app_id":1001,"from":7})");
        EXPECT_EQ(static_cast<int>(platformServices.played.size()), c.sounds);
    }
    later();
    platformServices.played.clear();
    platformServices.mediaPlaying = true;
    notice(R"({"app_id":1001,"from":7})");
    platformServices.mediaPlaying = false;
    // The media flag is cleared first and the clock moved on afterwards, so for the second notice
    // the setting is the only reason left for silence.
    app->GetUserSettings()->setInt("NewMsgVoice", 0);
    later();
    notice(R"({"app_id":1001,"from":7})");
    EXPECT_TRUE(platformServices.played.empty());
}

// Every connection exception but a tip ends the session once per login; the platform's box tells the
// user once per run, and its OK signs out to the login screen.
TEST_F(ImMessages, ConnectionExceptionsEndTheSessionOnce) {
    // Kind 2 is the tip, the one kind that leaves the user logged in.
    struct Case {
        int kind;
        bool endsSession;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}};
    installTextTables(R"({"MsgStrings":{"error_invalidtoken":"Please sign in again."}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A case that ended the session leaves the user logged out, so the next one needs a fresh
        // login to have something to end. After the tip the login still stands and is kept.
        if (!app->IsLoggedIn()) {
            ASSERT_TRUE(signIn());
        }
        // The kind and its reason are stored first; OnIMEventExcept then acts on what was stored.
        app->SetIMException(c.kind, "closed by the server");
        app->OnIMEventExcept();
        EXPECT_EQ(app->IsLoggedIn(), !c.endsSession);
        EXPECT_EQ(app->IsSessionPending(), c.endsSession);
    }
    // Seven of the eight kinds ended a session, yet one box is expected for the whole run. It
    // shows the text from the table, not the reason passed to SetIMException.
    ASSERT_EQ(platformServices.boxes.size(), 1u);
    vqJson box;
    ASSERT_TRUE(box.parse(platformServices.boxes[0].c_str()));
    EXPECT_STREQ(box.getString("msg", ""), "Please sign in again.");
    EXPECT_NE(platformServices.boxes[0].find("\"id\":900"), std::string::npos);
}

// The socket's close and tip events are handled a little later on the UI thread.
TEST_F(ImMessages, SocketEventsAreHandledAfterAMoment) {
    EXPECT_TRUE(app->OnSocketNotice("User.Tips", "maintenance at noon"));
    // An event name the shell has no handling for is also answered with true, and it must not end
    // the session.
    EXPECT_TRUE(app->OnSocketNotice("Other.Event", "x"));
    harness.step(0.5f);
    EXPECT_TRUE(app->IsLoggedIn());
    EXPECT_TRUE(app->OnSocketNotice("Net.Close", "the server closed the connection"));
    // Still logged in right after the call, because the close is only queued; the step of half a
    // second below lets it run.
    EXPECT_TRUE(app->IsLoggedIn());
    harness.step(0.5f);
    EXPECT_FALSE(app->IsLoggedIn());
    // One box in all, and it holds the close reason, so the tip before it put up none.
    ASSERT_EQ(platformServices.boxes.size(), 1u);
    EXPECT_NE(platformServices.boxes[0].find("the server closed the connection"), std::string::npos);
}

// Per-chat settings live in the user's settings under their session key; while the session is pending
// they are neither written nor read.
TEST_F(ImMessages, PerChatSettingsAreKeptBySessionKey) {
    EXPECT_TRUE(app->GetChatSettings().IsRingOn("u7"));
    app->GetChatSettings().SetRing("u7", false);
    app->GetChatSettings().SetStick("u7", true);
    app->GetChatSettings().SetChatBackground("u7", "sea.png");
    EXPECT_FALSE(app->GetChatSettings().IsRingOn("u7"));
    EXPECT_TRUE(app->GetChatSettings().IsRingOn("u8"));
    // The value is a number and not a flag, so the test only asks that it is above 0; a chat that
    // is not stuck reads as 0.
    EXPECT_GT(app->GetChatSettings().GetStick("u7"), 0);
    EXPECT_STREQ(app->GetChatSettings().GetChatBackground("u7"), "sea.png");
    EXPECT_EQ(app->GetChatSettings().GetChatBackground("u8"), nullptr);
    vqJson saved;
    ASSERT_TRUE(saved.loadFromFile(CDirMng::Get()->GetUserSettingsFile().c_str()));
    // The stored name is the setting's prefix followed by the session key, "Ring" and "u7". The
    // file is read without a frame step, so each setter must have saved at once.
    EXPECT_EQ(saved.getInt("Ringu7", 1), 0);
    EXPECT_STREQ(saved.getString("ChatBacku7", ""), "sea.png");

    // A ring switched off mutes the chat shown now.
    chat.currentSessionKey = "u7";
    later();
    app->OnIMMsg(imMessage("Chat.MessageArrived", chatText(7, kOwnId, 0, R"({"Type":"text"})")));
    EXPECT_TRUE(platformServices.played.empty());

    app->SetIMException(AppDelegate::kIMInvalidToken, "");
    app->OnIMEventExcept();
    app->GetChatSettings().SetRing("u9", false);
    // The ring of u7 was saved as off, so reading it as on shows that the pending session gives
    // the defaults instead of the stored values. The same holds for the stick value below.
    EXPECT_TRUE(app->GetChatSettings().IsRingOn("u7"));
    EXPECT_EQ(app->GetChatSettings().GetStick("u7"), 0);
}

// System messages go out over the chat service as the user's chat messages; without a chat service
// nothing is sent.
TEST_F(ImMessages, SystemMessagesGoOutAsChatMessages) {
    EXPECT_TRUE(app->SendFriendNotify(7, 5, kOwnId, 1, "hello"));
    // A group notice without a text is accepted, and it goes out as Chat.ZoneSpeak instead of
    // Chat.Speak.
    EXPECT_TRUE(app->SendGroupNotify(30, true, 30, 2, nullptr));
    ASSERT_EQ(chat.sent.size(), 2u);
    // A copy and not a reference, since later sends add to chat.sent and may move its strings.
    const std::string person = chat.sent[0];
    ASSERT_EQ(person.rfind("Chat.Speak ", 0), 0u) << person;
    vqJson speak;
    // The fake records a command, one space and the JSON, so everything after the first space is
    // the message.
    ASSERT_TRUE(speak.parse(person.substr(person.find(' ') + 1).c_str()));
    EXPECT_EQ(speak.getInt("to", 0), 7);
    EXPECT_EQ(speak.getInt("zone_id", -1), 0);
    EXPECT_EQ(speak.getInt("from", 0), kOwnId);
    EXPECT_TRUE(app->IsSysNoticeMsg(&speak));
    vqJson body;
    ASSERT_TRUE(body.parse(speak.getString("body", "")));
    EXPECT_EQ(body.getInt("app_id", 0), 9);
    vqJson content;
    ASSERT_TRUE(content.parse(body.getString("content", "")));
    EXPECT_STREQ(content.getString("type", ""), "FriendNotify");
    EXPECT_EQ(content.getInt("BegID", 0), 5);
    EXPECT_STREQ(content.getString("msg", ""), "hello");
    EXPECT_EQ(chat.sent[1].rfind("Chat.ZoneSpeak ", 0), 0u) << chat.sent[1];

    // A receiving client takes the friend request.
    later();
    // The message is played back as sent, with this user as its sender. The friend request is
    // counted all the same, unlike an ordinary chat message of the user's own, which has no
    // effect.
    app->OnIMMsg(imMessage("Chat.MessageArrived", person.substr(person.find(' ') + 1)));
    EXPECT_EQ(shell.GetFriendlistNotice().GetCount(), 1);
    // One that a chat session's page brings is the shell's as well; a message of words is not.
    later();
    ASSERT_TRUE(app->SendFriendNotify(8, 6, kOwnId, 1, "hello again"));
    const std::string another = chat.sent.back();
    vqJson fromPage;
    ASSERT_TRUE(fromPage.parse(another.substr(another.find(' ') + 1).c_str()));
    // True means the shell took the message as its own, and the counter goes up just as it does
    // through OnIMMsg.
    EXPECT_TRUE(shell.ClaimSysNotice(&fromPage));
    EXPECT_EQ(shell.GetFriendlistNotice().GetCount(), 2);
    vqJson words;
    ASSERT_TRUE(words.parse(R"({"id":9,"to":7,"body":"{\"Type\":\"TEXT\",\"Text\":\"hi\"}"})"));
    EXPECT_FALSE(shell.ClaimSysNotice(&words));

    chat.starts = false;
    EXPECT_FALSE(app->SendFriendNotify(7, 5, kOwnId, 1, "hello"));
}

// An activity's URI from a message runs under a message's rules: a web page opens, a program never starts.
TEST_F(ImMessages, AnActivityUriRunsAsAMessagesUri) {
    // Builds the message from the inside out: the activity becomes the content string of a system
    // notice, which becomes the body string of a chat message. Writing each level with toString
    // takes care of the nested escaping.
    auto activity = [&](const char* url) {
        vqJson content;
        content.setInt("poptype", 1);
        content.setString("url", url);
        std::string text;
        content.toString(&text);
        vqJson body;
        body.setString("Type", "sysNotice");
        body.setInt("app_id", 20);
        body.setStdString("content", text);
        std::string bodyText;
        body.toString(&bodyText);
        app->OnIMMsg(imMessage("Chat.MessageArrived", chatText(7, kOwnId, 0, bodyText)));
    };
    activity("open://calc");
    // Neither way of starting something may have been used: not the launch of a companion program,
    // nor the platform's shell open.
    EXPECT_TRUE(platformServices.launchedApps.empty());
    EXPECT_TRUE(platformServices.shellOpened.empty());
}

}  // namespace
