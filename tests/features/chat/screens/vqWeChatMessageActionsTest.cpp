/*
 * Exercises what a user can do with chat messages: the long-press menu, copying, multi-select,
 * deleting and withdrawing, pinned texts, muting, forwarding and pasting. The first two tests
 * check decision functions against tables of cases; the others run real screens against a fake
 * chat server, canned platform replies and recorded dialogs. A typical test puts messages on the
 * server, waits until they are synced, opens a conversation, taps controls by name and pumps until
 * the frames or requests it expects have gone out. Touches and clicks run on one millisecond value
 * that the tests move by hand, while mute ends are compared with vq_now. MuteSetting, Forwarding
 * and Pasting derive from MessageActions, so its clock, group folder and default pinned reply hold
 * for them too.
 */
#include "app/public/CGroupInfo.h"
#include "app/public/CResourceRef.h"
#include "app/public/vqDownloadDirCopies.h"
#include "app/public/CGroupUserInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqClock.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/screens/vqWeChatBannedScene.h"
#include "features/chat/screens/vqRichEditTaskNode.h"
#include "features/chat/screens/vqWeChatDownloadImageNode.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "features/chat/screens/vqWeChatCommandNode.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatForwardScene.h"
#include "features/chat/screens/vqWeChatMessageMenu.h"
#include "features/chat/screens/vqWeChatMutedState.h"
#include "features/chat/screens/vqWeChatPinnedMessage.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/viewers/CImageClipScene.h"
#include "engine/core/CCImage.h"
#include "base/vqJson.h"
#include "testing/RecordingExamScores.h"
#include "features/rewards/pickers/vqSelectUserScene.h"
#include "features/rewards/pickers/vqUserPickerProvider.h"
#include "app/public/CFriendUserInfo.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeResourcePlaces.h"
#include "testing/RecordingPlatform.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using chattest::ChatScreenFixture;
using Menu = vqWeChatMessageMenu;
using Kind = vqWeChatContentBaseInfor;
// These ids must agree with the member JSON that addGroup and addGroupAwaitingMembers produce: 7
// is Ms Wang with role 32, 8 is Tom with role 1, and the user appears there as 3.
constexpr int kTeacher = 7;
constexpr int kPupil = 8;
constexpr int kGroup = 602;
// Key of the one-to-one conversation between users 3 and 7, with both ids joined by a dash; it has
// to follow kTeacher if that changes.
constexpr const char* kPair = "3-7";

// Which actions a long-pressed message offers.
TEST(MessageMenuFlags, FollowKindOwnerAgeAndManagement) {
    // A fixed time keeps the ages exact, so the withdraw limit can be tested to the second.
    constexpr int64_t kNow = 1'000'000;
    struct Case {
        const char* what;
        int kind;
        bool own;
        // Seconds between sending and now. A negative age is a message stamped ahead of this
        // computer's clock: -30 gives a sent time of 1,000,030.
        int64_t age;
        bool numbered;
        bool manage;
        bool senderMutable;
        int flags;
    };
    // What a text offers to anybody. The cases add to this set, so a flag that appears unasked
    // fails the comparison just as a missing one does.
    const int text = Menu::kCopy | Menu::kForward | Menu::kDelete | Menu::kMore;
    // A voice can be neither copied nor forwarded, and its delete is a flag of its own.
    const int voice = Menu::kDeleteOther | Menu::kMore;
    // The rows come in pairs around each rule. Withdrawing needs an own message, numbered by the
    // server and less than 120 s old: 119 passes, 120 does not. A manager may pin a text but not a
    // voice, and muting is offered only for another person's message whose sender can be muted, so
    // the manager's own text lacks kBanned although senderMutable is true. Commands and unknown
    // kinds offer nothing, whatever the other facts say.
    const Case cases[] = {
        {"own text 119 s old", Kind::kText, true, 119, true, false, false, text | Menu::kWithdraw},
        {"own text 120 s old", Kind::kText, true, 120, true, false, false, text},
        {"own text from the future", Kind::kText, true, -30, true, false, false, text | Menu::kWithdraw},
        {"own text the server has not numbered", Kind::kText, true, 10, false, false, false, text},
        {"others' text", Kind::kText, false, 10, true, false, false, text},
        {"own voice", Kind::kVoice, true, 10, true, false, false, voice | Menu::kWithdraw},
        {"others' voice, manager", Kind::kVoice, false, 10, true, true, true,
         voice | Menu::kTeacherDelete | Menu::kBanned},
        {"manager on another manager's text", Kind::kText, false, 500, true, true, false,
         text | Menu::kStick | Menu::kTeacherDelete},
        {"manager on own old text", Kind::kText, true, 500, true, true, true,
         text | Menu::kStick | Menu::kTeacherDelete},
        {"video", Kind::kVideo, false, 10, true, false, false,
         Menu::kDeleteOther | Menu::kForward | Menu::kMore},
        {"picture", Kind::kPicture, false, 10, true, false, false, text},
        {"share", Kind::kShare, false, 10, true, false, false, text},
        {"command", Kind::kCommand, true, 1, true, true, true, 0},
        {"unknown kind", Kind::kNoKind, true, 1, true, true, true, 0},
    };
    // Each row is turned into a fresh Facts, so no value is carried over from the row before.
    for (const Case& c : cases) {
        Menu::Facts facts;
        facts.kind = c.kind;
        facts.own = c.own;
        facts.nowSeconds = kNow;
        facts.sentSeconds = kNow - c.age;
        facts.numbered = c.numbered;
        facts.canManage = c.manage;
        facts.senderMutable = c.senderMutable;
        EXPECT_EQ(Menu::FlagsFor(facts), c.flags) << c.what;
    }
}

// The spaces around "d" and "h" belong to the strings, so a length is joined without adding any:
// "0" + " d " + "1" + " h " + "30" + " min" reads "0 d 1 h 30 min".
constexpr const char* kTexts = R"({"RscStrings":{"common_day":" d ","common_hour":" h ","common_min":" min",
    "chat_banned_info":"Muted for %s.","chat_banned_infoall":"Muted.","chat_banned_usercount":"%d chosen"},
    "MsgStrings":{"msg_relay_sendconfirm":"Send to %s?","msg_relay_sendok":"Sent.","msg_share_sendok":"Shared.",
    "msg_share_issharelink":"Share as a link?","msg_share_issharefile":"Send this file?",
    "msg_share_filenotexist":"The file is gone."}})";

// Needs the text tables only; no conversation or screen is opened.
class MutedNotice : public vqtest::AppTestFixture {
protected:
    void SetUp() override { installTextTables(kTexts); }
};

// The expected notices are put together from the same table the code reads, so the test checks the
// split into days, hours and minutes rather than the wording.
TEST_F(MutedNotice, ReadsTheTimeLeftOrWithoutEnd) {
    const std::string day = GetRscString("@common_day", "");
    const std::string hour = GetRscString("@common_hour", "");
    const std::string minute = GetRscString("@common_min", "");
    std::string ninety;
    // 90 minutes are 5400 s, which split into 0 days, 1 hour and 30 minutes: "Muted for 0 d 1 h 30
    // min."
    FormatRscString(&ninety, "@chat_banned_info", ("0" + day + "1" + hour + "30" + minute).c_str());
    std::string fiveYears;
    // 1825 days are five times 365. This is the longest mute that is still shown with its length.
    FormatRscString(&fiveYears, "@chat_banned_info", ("1825" + day + "0" + hour + "0" + minute).c_str());
    const std::string forever = GetRscString("@chat_banned_infoall", "");
    // 1,700,000,040 is 28,333,334 times 60.
    constexpr int64_t kNow = 1'700'000'040;  // a whole minute
    struct Case {
        int64_t until;
        std::string notice;
    };
    // The limit kLongMuteSeconds itself still counts as a length, and one second more reads as
    // endless, as does -1. An end equal to now is already over, and 0 stands for no mute, so both
    // give an empty notice.
    const Case cases[] = {
        {kNow + 90 * 60, ninety},
        {kNow + vqWeChatMutedState::kLongMuteSeconds, fiveYears},
        {kNow + vqWeChatMutedState::kLongMuteSeconds + 1, forever},
        {-1, forever},
        {kNow, ""},
        {kNow - 5, ""},
        {0, ""},
    };
    // If this text were missing from the table, the endless cases would expect the same empty
    // string as the unmuted ones and prove nothing.
    ASSERT_FALSE(forever.empty());
    for (const Case& c : cases)
        EXPECT_EQ(vqWeChatMutedState::NoticeFor(c.until, kNow), c.notice) << c.until;
}

// The time both UI clocks report. Tests only add to it and it is not set back between them, so UI
// time never runs backwards within one run of the program.
int64_t g_nowMs = 5'000'000;
// Reads the variable on each call, so a test changes the UI's time by changing g_nowMs and need
// not register the source again.
int64_t heldNow() {
    return g_nowMs;
}

// A conversation with the teacher, or of a class group whose members are cached on this computer.
class MessageActions : public ChatScreenFixture {
protected:
    // The host is handed to the session here rather than in SetUp, so it is in place before
    // ChatScreenFixture::SetUp runs. The members with initialisers, such as groups, are already
    // built when this body starts.
    MessageActions() {
        auto host = std::make_shared<vqSessionStoreHost>();
        const std::string folder = groups.string() + "/";
        // The lambda holds its own copy of the folder string, because the host is shared and may
        // outlive this constructor's locals.
        host->groupFolder = [folder] { return folder; };
        host->apiClient = [] { return GetApiServerServices().GetApiClient(); };
        host->userId = [] { return kMe; };
        session.host = host;
        // Default answer for the pinned text, which a group asks for when it is opened. Tests that
        // need another answer register the same path again.
        api.on("POST", vqWeChatPinnedMessage::kPath,
               vqtest::jsonReply(R"({"result":0,"data":[{"top_info":"Bring your atlas."}]})"));
    }
    void SetUp() override {
        ChatScreenFixture::SetUp();
        installTextTables(kTexts);
        // Both sources get the same value, so the wall clock and the steady clock of the UI cannot
        // drift apart in a test.
        SetUiNowMsSource(heldNow);
        SetUiSteadyMsSource(heldNow);
    }
    void TearDown() override {
        // Both sources are cleared so that tests of other fixtures in the same program do not go
        // on with the held time.
        SetUiNowMsSource(nullptr);
        SetUiSteadyMsSource(nullptr);
        ChatScreenFixture::TearDown();
    }
    // eduRole: the user's role in the group (0x20 a head teacher, who manages it).
    CGroupInfo* addGroup(int eduRole, const std::string& blockTime = "0", int zoneId = kGroup) {
        // An output stream does not create missing folders; without this the member file would
        // silently not be written.
        std::filesystem::create_directories(groups);
        // The file is named after the group, for example 602.json, in the folder that
        // host->groupFolder returns. eduRole and blockTime are spliced in as bare JSON numbers, so
        // blockTime must be the text of a number: "0" for no mute, "-1" for an endless one,
        // otherwise the second it ends. The stream is a temporary and closes at the end of this
        // statement, so the file is complete before the group is added.
        std::ofstream(groups / (std::to_string(zoneId) + ".json"))
            << R"({"Version":0,"result":0,"zm":[{"user_id":3,"uname":"Mia","edu_role":)" +
                   std::to_string(eduRole) + R"(,"block_time":)" + blockTime +
                   R"(},{"user_id":7,"uname":"Ms Wang","edu_role":32},)"
                   R"({"user_id":8,"uname":"Tom","edu_role":1}]})";
        CGroupInfo* zone = session.addZone(zoneId, 201);
        // The role is kept on the group as well as in the member list; both must say the same, or
        // the two sources would disagree about who manages the group.
        zone->m_nEduRole = eduRole;
        return zone;
    }
    // The group with no members on this computer yet: the platform's answer waits for api.release().
    CGroupInfo* addGroupAwaitingMembers(int eduRole) {
        // The same three members as addGroup writes, but as a network answer and without a block
        // time.
        vqtest::CannedReply reply = vqtest::jsonReply(
            R"({"result":0,"zm":[{"user_id":3,"uname":"Mia","edu_role":)" + std::to_string(eduRole) +
            R"(},{"user_id":7,"uname":"Ms Wang","edu_role":32},)"
            R"({"user_id":8,"uname":"Tom","edu_role":1}]})");
        // Holding the answer back lets a test act while the group is known and its members are
        // not.
        reply.holdUntilReleased = true;
        api.on("GET", "/rest/zone/" + std::to_string(kGroup) + "/all", reply);
        CGroupInfo* zone = session.addZone(kGroup, 201);
        zone->m_nEduRole = eduRole;
        return zone;
    }
    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. The
    // caller must check the result for null before using it. The step lets the director make the
    // new scene the running one.
    vqWeChatDetailScene* openGroup() {
        EXPECT_TRUE(vqChatEntry::OpenChatBySessionId(kGroup, false, 0));
        harness.step();
        return runningScreen<vqWeChatDetailScene>();
    }
    // Opens by the other user's id, not by the key kPair; the same null check is up to the caller.
    vqWeChatDetailScene* openPair() {
        EXPECT_TRUE(vqChatEntry::OpenChatWithUser(kTeacher));
        harness.step();
        return runningScreen<vqWeChatDetailScene>();
    }
    // Rows with a message bubble (composed commands show as lines without one).
    static int bubbles(vqWeChatDetailScene* screen) {
        CListView* list = screen->messageList()->listView;
        int count = 0;
        // A withdrawn message leaves a command's note, which is no bubble.
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // contentOf gives null for a row that holds no message content, so the result is
            // tested before it is used.
            IWeChatContent* content = vqWeChatMessageCell::contentOf(list->GetCellAt(i)->GetNode());
            // The condition binds before the question mark: a row adds 1 when it has content and
            // that content is not a command node, otherwise 0.
            count += content != nullptr && dynamic_cast<vqWeChatCommandNode*>(content) == nullptr ? 1 : 0;
        }
        return count;
    }
    // The bubble belongs to its row. When the rows are built again the old pointer no longer
    // stands for the message, so call this again after a reload instead of keeping the result.
    static cocos2d::CCNode* bubbleAt(vqWeChatDetailScene* screen, int row) {
        cocos2d::CCNode* cell = screen->messageList()->listView->GetCellAt(row)->GetNode();
        return cell ? cell->getChildByTag(vqWeChatMessageCell::kContentTag) : nullptr;
    }
    // Holds a finger on the node past the long-press time.
    void hold(cocos2d::CCNode* node) {
        // The middle of the node, turned into world coordinates because touches are given in
        // those.
        const cocos2d::CCPoint at = node->convertToWorldSpace(
            cocos2d::CCPoint(node->getContentSize().width / 2, node->getContentSize().height / 2));
        harness.touchBegin(at);
        // The held clock does not move by itself. The time has to pass between touch begin and
        // touch end, and the steps after it let the screen notice that the press has become a long
        // one.
        g_nowMs += 700;
        harness.steps(3);
        harness.touchEnd(at);
        harness.step();
        // Time also moves on after the finger is lifted, so that the next tap does not fall in the
        // same millisecond.
        g_nowMs += 100;
        harness.step();
    }
    // Keeps the buttons' order, so comparing the result checks their sequence as well as their
    // presence.
    static std::vector<std::string> names(const std::vector<CLCBase*>& buttons) {
        std::vector<std::string> shown;
        for (CLCBase* button : buttons)
            shown.push_back(button->name);
        return shown;
    }
    // Tells commands from spoken messages by the word "Message" in the body, as in DeleteMessage.
    // The match is case sensitive and covers the whole body, so a test text containing that word
    // would be counted as a command.
    std::vector<std::string> commandBodies(const char* frame) {
        std::vector<std::string> bodies;
        for (const auto& f : server.framesNamed(frame)) {
            if (f.body.find("Message") != std::string::npos)
                bodies.push_back(f.body);
        }
        return bodies;
    }

    // Only the path is formed here; the folder comes into being when addGroup first needs it.
    std::filesystem::path groups = harness.home().dataRoot() / "groups";
    vqtest::FakeResourcePlaces places;
    // Must be declared before platformRegistered, which refers to it. Members are destroyed in
    // reverse order, so the registration ends before the object it points to.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

// Follows one message through the whole road: long press, menu, delete, and the command that tells
// the server. The message is the teacher's, so no withdraw button is expected.
TEST_F(MessageActions, HoldingATextOpensItsMenuAndDeleteRemovesTheCell) {
    addToServer(kPair, kTeacher, "See me after class.", kMe);
    // The message must have reached the local records before the conversation is opened, or row 0
    // would not exist.
    ASSERT_TRUE(synced(kPair, 1));
    vqWeChatDetailScene* screen = openPair();
    ASSERT_NE(screen, nullptr);
    hold(bubbleAt(screen, 0));
    ASSERT_TRUE(screen->menu().isOpen());
    EXPECT_EQ(names(screen->menu().page(1)),
              (std::vector<std::string>{"Button_copy", "Button_forward", "Button_delete", "Button_more"}));
    tap("Button_delete", screen->menu().bar());
    EXPECT_FALSE(screen->menu().isOpen());
    // The row goes at once; the command to the server needs pumping and is therefore checked
    // afterwards.
    EXPECT_EQ(bubbles(screen), 0);
    ASSERT_TRUE(pump([&] { return !commandBodies("Chat.Speak").empty(); }));
    EXPECT_NE(commandBodies("Chat.Speak")[0].find("DeleteMessage"), std::string::npos);
}

// Copies three records of different kinds directly, without opening a screen.
TEST_F(MessageActions, CopyPutsTextsWithWindowsLineEndsAndVoicesNothing) {
    server.withHistory([&](vqtest::FakeChatHistory& history) {
        history.add(kPair, kTeacher, R"({"Type":"text","Text":"one\ntwo"})", kMe, 0);
        history.add(kPair, kTeacher, R"({"Type":"voice","Name":"a.mp3","Duration":3000})", kMe, 0);
        history.add(kPair, kTeacher, R"({"Type":"image","Name":"p.jpg","Width":4,"Height":3})", kMe, 0);
    });
    ASSERT_TRUE(synced(kPair, 3));
    for (vqIMRecordItemInfo* record :
         service()->sessionList()->getOrCreate(kPair)->getRecordList()->records())
        vqWeChatDetailScene::copyRecord(record);
    // Three records give two clipboard entries, because the voice is skipped without leaving an
    // empty one.
    ASSERT_EQ(platform.clipboard.size(), 2u);
    // The \n in the raw JSON is an escape, so the stored text holds one line feed, which becomes a
    // carriage return and a line feed.
    EXPECT_EQ(platform.clipboard[0], "one\r\ntwo");
    // A picture is copied as the prefix "copyimage:" followed by its message body unchanged. The
    // Pasting tests feed cards of this form back into the editor.
    EXPECT_EQ(platform.clipboard[1], R"(copyimage:{"Type":"image","Name":"p.jpg","Width":4,"Height":3})");
}

// A manager has seven actions on a pupil's text, too many for one page, so each page carries an
// arrow button besides its actions.
TEST_F(MessageActions, AManagerGetsTwoPagesAndTheArrowKeysTurnThem) {
    addGroup(0x20);
    const std::string group = std::to_string(kGroup);
    addToServer(group, kPupil, "Can I hand in tomorrow?", 0, kGroup);
    ASSERT_TRUE(synced(group.c_str(), 1));
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->canManage());
    hold(bubbleAt(screen, 0));
    ASSERT_TRUE(screen->menu().isOpen());
    const std::vector<std::string> first = names(screen->menu().page(1));
    const std::vector<std::string> second = names(screen->menu().page(2));
    // The lines below take front() and begin() + 1 of this page, which would be undefined on an
    // empty one.
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(first.back(), "Button_left");
    EXPECT_EQ(second.front(), "Button_right");
    // Drops the arrow at the end of the first page and the one at the start of the second. What
    // remains must be the seven actions in order, wherever the page break falls.
    std::vector<std::string> all(first.begin(), first.end() - 1);
    all.insert(all.end(), second.begin() + 1, second.end());
    EXPECT_EQ(all, (std::vector<std::string>{"Button_copy", "Button_forward", "Button_delete", "Button_stick",
                                             "Button_banned", "Button_teacher_delete", "Button_more"}));
    // Others' messages: the bar starts at the bubble, with its arrow within it.
    cocos2d::CCNode* bar = screen->menu().bar();
    const float bubbleLeft = bubbleAt(screen, 0)->convertToWorldSpace(cocos2d::CCPoint(0, 0)).x;
    EXPECT_NEAR(bar->convertToWorldSpace(cocos2d::CCPoint(0, 0)).x, bubbleLeft, 0.5f);
    const float arrowX = screen->menu().arrow()->getPositionX();
    EXPECT_GE(arrowX, 0.0f);
    // The arrow must also stay clear of the bar's right end; the extra 1 leaves room for rounding.
    EXPECT_LE(arrowX, bar->getContentSize().width - vqWeChatMessageMenu::kArrowInset + 1);
    // The button named "left" closes the first page and leads forward to page 2, and the one named
    // "right" leads back. Turning a page must not close the menu.
    tap("Button_left");
    EXPECT_EQ(screen->menu().shownPage(), 2);
    EXPECT_TRUE(named("Button_right")->isVisible());
    EXPECT_FALSE(named("Button_copy")->isVisible());
    tap("Button_right");
    EXPECT_EQ(screen->menu().shownPage(), 1);
    EXPECT_TRUE(screen->menu().isOpen());
}

// The members come while a finger holds a message: the rows, which show their names, are built again only
// once the press and the menu it opened are over.
TEST_F(MessageActions, MembersComingUnderAHeldMessageKeepItsPressAndItsMenu) {
    // The group is kept so that the test can see on it when the members have arrived.
    CGroupInfo* zone = addGroupAwaitingMembers(0x20);
    const std::string group = std::to_string(kGroup);
    addToServer(group, kPupil, "Can I hand in tomorrow?", 0, kGroup);
    ASSERT_TRUE(synced(group.c_str(), 1));
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    // The request must be under way before the release below. Exactly one is expected, so opening
    // the group does not ask twice.
    ASSERT_TRUE(pump([&] { return api.requestsTo("/rest/zone/" + group + "/all").size() == 1; }));
    // Looks the label up from the list on each call, because the row it sits in is replaced during
    // the test.
    auto senderShown = [&] {
        auto* name = dynamic_cast<CLCText*>(
            dynamic_cast<CLCBase*>(screen->messageList()->listView->GetCellAt(0)->GetNode())
                ->FindByName("Label_11"));
        return name ? name->text : std::string();
    };
    // Guards the end of the test: if the name were already known here, finding "Tom" later would
    // not show that the rows were built again.
    ASSERT_NE(senderShown(), "Tom");

    // Kept on purpose, to prove further down that the row under the finger is still the very same
    // node.
    cocos2d::CCNode* bubble = bubbleAt(screen, 0);
    const cocos2d::CCPoint at = bubble->convertToWorldSpace(
        cocos2d::CCPoint(bubble->getContentSize().width / 2, bubble->getContentSize().height / 2));
    const float bubbleLeft = bubble->convertToWorldSpace(cocos2d::CCPoint(0, 0)).x;
    // The touch comes first and the answer second, so the members arrive in the middle of the
    // press. Time is moved only after that, which makes the long press come due when the members
    // are already known. The hold helper cannot be used, since it runs the whole press in one go.
    harness.touchBegin(at);
    api.release();
    ASSERT_TRUE(pump([&] { return !zone->Members().empty(); }));
    g_nowMs += 700;
    harness.steps(3);
    harness.touchEnd(at);
    harness.step();
    ASSERT_TRUE(screen->menu().isOpen()) << "the press outlived the members' answer";
    // The same pointer means the rows were not rebuilt, although the members are there.
    EXPECT_EQ(bubbleAt(screen, 0), bubble);
    // The second page is placed by the bubble the menu was opened on.
    tap("Button_left");
    EXPECT_EQ(screen->menu().shownPage(), 2);
    EXPECT_NEAR(screen->menu().bar()->convertToWorldSpace(cocos2d::CCPoint(0, 0)).x, bubbleLeft, 0.5f);

    // The first Back closes the menu and leaves the conversation open, so the rows can still be
    // looked at.
    screen->keyBackClicked();
    harness.step();
    EXPECT_FALSE(screen->menu().isOpen());
    EXPECT_EQ(senderShown(), "Tom") << "the rows were built again once the menu closed";
}

// In the teacher-only view the members' answer loads the rows again, the teacher's older one now above the
// user's own: the open menu moves down with its message.
TEST_F(MessageActions, TheMenuFollowsItsMessageWhenTheRowsLoadAgain) {
    // The view is switched before the conversation is opened, so the first load is already
    // filtered.
    addGroupAwaitingMembers(0x20)->m_nTeacherOnly = 1;
    const std::string group = std::to_string(kGroup);
    addToServer(group, kTeacher, "From the teacher", 0, kGroup);
    addToServer(group, kMe, "Mine", 0, kGroup);
    ASSERT_TRUE(synced(group.c_str(), 2));
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    // Only the user's own message passes the filter. The teacher's is on this computer too, but
    // without the members nobody counts as staff.
    ASSERT_EQ(bubbles(screen), 1) << "staff is not known yet";
    // The pinned text takes the top of the list: it comes first.
    ASSERT_TRUE(pump([&] { return screen->pinned()->isShown(); }));
    // Above the bubble, or as high as the list shows.
    auto barFollows = [&](cocos2d::CCNode* bubble) {
        CListView* list = screen->messageList()->listView;
        cocos2d::CCNode* bar = screen->menu().bar();
        // World coordinates grow upwards here, so adding the view's height gives the list's upper
        // edge.
        const float viewTop = list->convertToWorldSpace(cocos2d::CCPoint(0, list->getViewSize().height)).y;
        const float top = bubble->convertToWorldSpace(cocos2d::CCPoint(0, bubble->getContentSize().height)).y;
        // With the list's top at 600 and a bar 60 high, a bubble whose top is at 500 has the bar
        // at 500, while one whose top is at 580 has it at 540, where the bar just fits.
        const float expected = std::min(top, viewTop - bar->getContentSize().height);
        return std::fabs(bar->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y - expected) < 0.5f;
    };
    hold(bubbleAt(screen, 0));
    ASSERT_TRUE(screen->menu().isOpen());
    ASSERT_TRUE(barFollows(bubbleAt(screen, 0)));
    // Height of the user's message before the reload; the check below shows that it really moved
    // down, without which following it would mean nothing.
    const float before = bubbleAt(screen, 0)->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y;

    api.release();
    // Two bubbles mean that the member list has come and the teacher's older message has been let
    // in above, so the user's own is now row 1.
    ASSERT_TRUE(pump([&] { return bubbles(screen) == 2; }));
    ASSERT_TRUE(screen->menu().isOpen());
    ASSERT_LT(bubbleAt(screen, 1)->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y, before);
    EXPECT_TRUE(barFollows(bubbleAt(screen, 1)));
}

TEST_F(MessageActions, AOneToOneChatNeverAsksForAPinnedText) {
    vqWeChatDetailScene* screen = openPair();
    ASSERT_NE(screen, nullptr);
    // The condition never holds, so pump runs to its limit and gives an unwanted request the time
    // to go out.
    pump([] { return false; }, 20);
    EXPECT_TRUE(api.requestsTo(vqWeChatPinnedMessage::kPath).empty());
    EXPECT_FALSE(screen->pinned()->isShown());
}

// Goes through the life of a pinned text: read on opening, replaced by a manager, then removed.
// Each change must show at once on the screen and then reach the platform as one request.
TEST_F(MessageActions, AGroupReadsItsPinnedTextAndAManagerPinsAndUnpins) {
    addGroup(0x20);
    const std::string group = std::to_string(kGroup);
    addToServer(group, kPupil, "Pin me", 0, kGroup);
    ASSERT_TRUE(synced(group.c_str(), 1));
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    // Measured before the pinned reply has been pumped in, so this is the list's height without
    // the panel.
    const float fullList = screen->messageList()->getContentSize().height;
    ASSERT_TRUE(pump([&] { return screen->pinned()->isShown(); }));
    std::vector<vqtest::RecordedRequest> requests = api.requestsTo(vqWeChatPinnedMessage::kPath);
    ASSERT_EQ(requests.size(), 1u);
    // "2" is the act that reads; pinning and unpinning both use "1" and differ only in msg.
    EXPECT_EQ(requests[0].formValue("act"), "2");
    EXPECT_EQ(requests[0].formValue("zone_id"), group);
    EXPECT_EQ(screen->pinned()->text(), "Bring your atlas.");
    EXPECT_TRUE(named("Button__expand_stick")->isVisible()) << "managers may unpin";
    const float panel = screen->pinned()->panel()->getContentSize().height;
    EXPECT_LT(panel, 140.0f) << "a short text shrinks the panel";
    // What the panel takes is exactly what the list gives up, so they neither overlap nor leave a
    // gap.
    EXPECT_FLOAT_EQ(screen->messageList()->getContentSize().height, fullList - panel);

    hold(bubbleAt(screen, 0));
    tap("Button_stick");
    // The panel changes without waiting for the platform's answer.
    EXPECT_EQ(screen->pinned()->text(), "Pin me");
    // The pin reaches the platform before the unpin is tapped, as a user's two taps would.
    ASSERT_TRUE(pump([&] { return api.requestsTo(vqWeChatPinnedMessage::kPath).size() >= 2; }));
    tap("Button__expand_stick");
    EXPECT_FALSE(screen->pinned()->isShown());
    // With the panel gone the list has its first height again, to the same value as before the
    // panel came.
    EXPECT_FLOAT_EQ(screen->messageList()->getContentSize().height, fullList);
    ASSERT_TRUE(pump([&] { return api.requestsTo(vqWeChatPinnedMessage::kPath).size() >= 3; }));
    requests = api.requestsTo(vqWeChatPinnedMessage::kPath);
    // One read, one pin and one unpin, in that order; the indexes below rely on it.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].formValue("act"), "1");
    EXPECT_EQ(requests[1].formValue("msg"), "Pin me");
    EXPECT_EQ(requests[2].formValue("act"), "1");
    // The form's pairs are walked so that a field which is present and empty is told from one that
    // is absent.
    bool hasMsg = false;
    for (const auto& [name, value] : requests[2].form)
        hasMsg = hasMsg || (name == "msg" && value.empty());
    EXPECT_TRUE(hasMsg) << "unpinning sends an empty msg, not a missing one";
}

// The pinned text and the grown input bar each take their part of the list's height, whichever comes or
// goes first: unpinning while the input is grown gives back the panel's part only, so the list never
// reaches under the bar.
TEST_F(MessageActions, ThePinnedTextAndTheGrownInputEachTakeTheirPartOfTheList) {
    addGroup(0x20);
    const std::string group = std::to_string(kGroup);
    addToServer(group, kPupil, "Pin me", 0, kGroup);
    ASSERT_TRUE(synced(group.c_str(), 1));
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    CListView* list = screen->messageList()->listView;
    ASSERT_TRUE(pump([&] { return screen->pinned()->isShown(); }));
    const float panel = screen->pinned()->panel()->getContentSize().height;
    // The starting point for the sums below. With a view of 400, a panel of 60 and a growth of 40,
    // the view goes to 360 while typing, to 420 after unpinning and to 460 once the text is sent.
    const float withPanel = list->getViewSize().height;
    // Typed text goes to the control that has the focus.
    screen->editor()->Focus();
    harness.typeText("a\nb\nc\nd");
    harness.step();
    // One line is the bar's resting height, so only what goes beyond it is taken from the list.
    const float grown = screen->inputGrowth().height() - screen->inputGrowth().lineHeight();
    // If the bar had not grown, the remaining checks would pass without testing the two parts
    // together.
    ASSERT_GT(grown, 0);
    EXPECT_FLOAT_EQ(list->getViewSize().height, withPanel - grown);
    tap("Button__expand_stick");
    EXPECT_FALSE(screen->pinned()->isShown());
    EXPECT_FLOAT_EQ(list->getViewSize().height, withPanel - grown + panel) << "the panel's part only";
    // Sending empties the editor, so the bar shrinks back to one line and returns its part.
    screen->sendEditorText();
    harness.step();
    EXPECT_FLOAT_EQ(list->getViewSize().height, withPanel + panel) << "all of it back";
}

TEST_F(MessageActions, ALongPinnedTextIsCutAtTheListsHeightAndPupilsCannotUnpin) {
    // Replaces the short text of the fixture. It has to be registered before the group is opened,
    // because the text is read then.
    api.on("POST", vqWeChatPinnedMessage::kPath,
           vqtest::jsonReply(R"({"result":0,"data":[{"top_info":")" + std::string(3000, 'w') + R"("}]})"));
    addGroup(1);
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pump([&] { return screen->pinned()->isShown(); }));
    // The panel stops growing at 140 however long the text is; the short text of the earlier test
    // stays below that.
    EXPECT_FLOAT_EQ(screen->pinned()->panel()->getContentSize().height, 140.0f);
    EXPECT_FALSE(named("Button__expand_stick")->isVisible());
}

// Each reply breaks another assumption about the answer: data that is no array, an empty array, an
// entry that is no object, an error result without data, and a body that is not JSON. In all five
// cases the panel stays hidden.
TEST_F(MessageActions, OddPinnedRepliesChangeNothing) {
    for (const char* reply : {R"({"result":0,"data":"x"})", R"({"result":0,"data":[]})",
                              R"({"result":0,"data":[7]})", R"({"result":3})", "not json"}) {
        api.on("POST", vqWeChatPinnedMessage::kPath, vqtest::jsonReply(reply));
        addGroup(1);
        vqWeChatDetailScene* screen = openGroup();
        ASSERT_NE(screen, nullptr);
        pump([] { return false; }, 20);
        EXPECT_FALSE(screen->pinned()->isShown()) << reply;
        // Leaves the conversation, so the next round opens it anew and asks again with the next
        // reply.
        screen->keyBackClicked();
        harness.step();
    }
}

// In a one-to-one chat the plain bar is shown and none of the managers' buttons. The second half
// checks that messages are selected in the order in which they were ticked.
TEST_F(MessageActions, MultiSelectShowsTheBarOfTheUsersRoleAndKeepsTheCheckingOrder) {
    addToServer(kPair, kTeacher, "one", kMe);
    addToServer(kPair, kTeacher, "two", kMe);
    ASSERT_TRUE(synced(kPair, 2));
    vqWeChatDetailScene* screen = openPair();
    ASSERT_NE(screen, nullptr);
    screen->enterMultiSelect();
    // The search is limited to Panel_19, so that a button of the same name elsewhere on the screen
    // cannot answer for it.
    EXPECT_TRUE(named("Button_delete", named("Panel_19"))->isVisible());
    EXPECT_TRUE(named("Button_share", named("Panel_19"))->isVisible());
    EXPECT_FALSE(named("Button_delete2")->isVisible());
    // The space inside this name belongs to it; the control is not found without it.
    EXPECT_FALSE(named("Button_ teacher_delete")->isVisible());
    EXPECT_FALSE(named("Panel_88_0")->isVisible());
    tap("Button_delete", named("Panel_19"));
    EXPECT_TRUE(screen->isMultiSelect()) << "nothing checked: delete does nothing";
    CListView* list = screen->messageList()->listView;
    ASSERT_EQ(list->GetCellCount(), 2);
    // The rows are ticked from the bottom up. Had the selection followed the order on the screen,
    // the older message would be first in it and the check below would fail.
    for (int row : {1, 0}) {
        cocos2d::CCNode* check = named("Choice_0_0", list->GetCellAt(row)->GetNode());
        ASSERT_NE(check, nullptr);
        ASSERT_TRUE(check->isVisible());
        tap(check);
    }
    ASSERT_EQ(screen->selection().selection().size(), 2u);
    // Row 1 is the newer message, the list's first.
    EXPECT_EQ(screen->selection().selection()[0], *screen->recordList().objectAt(0));
    g_nowMs += 1000;  // a button takes no second click at once
    tap("Button_delete", named("Panel_19"));
    EXPECT_FALSE(screen->isMultiSelect());
    EXPECT_EQ(bubbles(screen), 0);
    // The panel hidden during the selection is back once the mode has ended.
    EXPECT_TRUE(named("Panel_88_0")->isVisible());
}

// A manager gets another bar than the plain user. Withdrawing from it keeps the mode open, unlike
// deleting, so that more messages can be chosen.
TEST_F(MessageActions, AManagersWithdrawKeepsTheModeWithNothingChecked) {
    addGroup(0x20);
    const std::string group = std::to_string(kGroup);
    addToServer(group, kPupil, "oops", 0, kGroup);
    ASSERT_TRUE(synced(group.c_str(), 1));
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    screen->enterMultiSelect();
    EXPECT_TRUE(named("Button_delete2")->isVisible());
    EXPECT_TRUE(named("Button_forwarding")->isVisible());
    EXPECT_TRUE(named("Button_ teacher_delete")->isVisible());
    tap(named("Choice_0_0", screen->messageList()->listView->GetCellAt(0)->GetNode()));
    // Withdraws at once: unlike the menu's button of nearly the same name, this one opens no
    // question first.
    tap("Button_ teacher_delete");
    EXPECT_TRUE(screen->isMultiSelect());
    // The withdrawn message must leave the selection as well as the list, or a later action would
    // still hold a record that is gone.
    EXPECT_TRUE(screen->selection().selection().empty());
    EXPECT_EQ(bubbles(screen), 0);
    ASSERT_TRUE(pump([&] { return !commandBodies("Chat.ZoneSpeak").empty(); }));
    // The command is spelled this way in the frame, so the search has to use the same spelling.
    EXPECT_NE(commandBodies("Chat.ZoneSpeak")[0].find("CancleMessage"), std::string::npos);
}

TEST_F(MessageActions, TeacherDeleteAsksFirstAndOnlyOkWithdraws) {
    addGroup(0x20);
    const std::string group = std::to_string(kGroup);
    addToServer(group, kPupil, "rude", 0, kGroup);
    ASSERT_TRUE(synced(group.c_str(), 1));
    // The cancel round must come first: it leaves the one message in place, and the second round
    // needs it for the ok button to withdraw.
    for (const auto& [answer, left] : {std::pair{"button_cancel", 1}, std::pair{"button_determine", 0}}) {
        vqWeChatDetailScene* screen = openGroup();
        ASSERT_NE(screen, nullptr);
        hold(bubbleAt(screen, 0));
        tap("Button_teacher_delete", screen->menu().bar());
        ASSERT_NE(screen->teacherDeletePopup(), nullptr);
        EXPECT_EQ(bubbles(screen), 1) << "nothing happens before the answer";
        // The search starts at the popup, so only its own button can be hit.
        tap(answer, screen->teacherDeletePopup());
        EXPECT_EQ(screen->teacherDeletePopup(), nullptr);
        EXPECT_EQ(bubbles(screen), left) << answer;
        screen->keyBackClicked();
        harness.step();
    }
}

// In a group switched to the teacher-only view the conversation shows its staff's messages and the
// user's own, from the first load on and as they arrive; a pupil's message never comes in.
TEST_F(MessageActions, TheTeacherOnlyViewShowsStaffAndTheUsersOwnMessages) {
    // The members are cached on this computer, so it is known who is staff from the very first
    // load.
    addGroup(1)->m_nTeacherOnly = 1;
    const std::string group = std::to_string(kGroup);
    addToServer(group, kTeacher, "From the teacher", 0, kGroup);
    addToServer(group, 8, "From Tom", 0, kGroup);
    addToServer(group, kMe, "Mine", 0, kGroup);
    ASSERT_TRUE(synced(group.c_str(), 3));
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    // Collects the texts of the bubbles anew on each call, in the order of the list.
    auto texts = [&] {
        std::vector<std::string> shown;
        for (vqRichEditTaskNode* node : ChatScreenFixture::bubbles<vqRichEditTaskNode>(screen))
            shown.push_back(node->text());
        return shown;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"From the teacher", "Mine"}));

    // Tom's message is announced before the teacher's. Once the teacher's is shown, Tom's has had
    // its turn, so the exact comparison below proves that it was left out and not merely late.
    addToServer(group, 8, "Tom again", 0, kGroup);
    announce(group);
    addToServer(group, kTeacher, "Teacher again", 0, kGroup);
    announce(group);
    ASSERT_TRUE(pump([&] { return texts().size() == 3; }));
    EXPECT_EQ(texts(), (std::vector<std::string>{"From the teacher", "Mine", "Teacher again"}));
}

TEST_F(MessageActions, AMutedUserSeesWhyAndCannotSend) {
    // The spare 30 s keep the time left from dropping below 90 whole minutes while the test runs.
    // vq_now is used because the mute is not measured with the held UI clock.
    addGroup(1, std::to_string(vq_now() + 90 * 60 + 30));
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->mutedState().isMuted());
    // GetText may give null, and a std::string must not be built from that.
    const std::string shown = screen->editor()->GetText() ? screen->editor()->GetText() : "";
    // The notice stands in the editor itself. Only the hour is looked for, since the minutes
    // depend on how long the test has been running.
    EXPECT_NE(shown.find("1" + std::string(GetRscString("@common_hour", ""))), std::string::npos) << shown;
    screen->editor()->Focus();
    // Neither typing and sending nor the button for additions may get past the mute: no frame goes
    // out and no drawer opens.
    harness.typeText("hi");
    harness.step();
    tap("Button_send");
    pump([] { return false; }, 20);
    EXPECT_TRUE(server.framesNamed("Chat.ZoneSpeak").empty());
    EXPECT_EQ(screen->openDrawer(), vqWeChatDetailScene::Drawer::None);
    tap("CheckBox_add");
    EXPECT_EQ(screen->openDrawer(), vqWeChatDetailScene::Drawer::None);
}

}  // namespace

namespace {

class MuteSetting : public MessageActions {
protected:
    // The manager's conversation of the group with a message of Tom's, and the mute screen from its menu.
    vqWeChatBannedScene* openFromTomsMessage() {
        // Role 0x20 makes the user a manager, without which the menu would not offer the mute
        // button.
        addGroup(0x20);
        const std::string group = std::to_string(kGroup);
        addToServer(group, kPupil, "noise", 0, kGroup);
        EXPECT_TRUE(synced(group.c_str(), 1));
        vqWeChatDetailScene* screen = openGroup();
        EXPECT_NE(screen, nullptr);
        hold(bubbleAt(screen, 0));
        tap("Button_banned", screen->menu().bar());
        // Null if the tap did not bring up the mute screen; each test asserts on it.
        return runningScreen<vqWeChatBannedScene>();
    }
    // Picks the mute commands out of the group's frames, since spoken messages and withdrawals
    // travel under the same frame name.
    std::vector<std::string> banCommands() {
        std::vector<std::string> bodies;
        for (const auto& frame : server.framesNamed("Chat.ZoneSpeak"))
            if (frame.body.find("BanUser") != std::string::npos)
                bodies.push_back(frame.body);
        return bodies;
    }
};

TEST_F(MuteSetting, TheSenderComesChosenAndManagersAndTheUserAreNoCandidates) {
    vqWeChatBannedScene* mute = openFromTomsMessage();
    ASSERT_NE(mute, nullptr);
    // Of the three members, 3 is the user and 7 manages the group, which leaves only 8.
    ASSERT_EQ(mute->candidates().size(), 1u) << "not the user, not the head teacher";
    EXPECT_EQ(mute->candidates()[0].userId, kPupil);
    EXPECT_EQ(mute->chosenCount(), 1);
    EXPECT_EQ(mute->strip()->listView->GetCellCount(), 1);
    // Comes from the table's "%d chosen" with the count filled in.
    EXPECT_EQ(mute->countLabel()->text, "1 chosen");
    // The panel for adding members moves with the strip: with one member chosen it stands 170 to
    // the right of the strip's start.
    EXPECT_FLOAT_EQ(mute->addPanel()->getPositionX(), mute->strip()->getPositionX() + 170);
}

TEST_F(MuteSetting, WithoutAMemberToStartWithTheStripIsEmptyAndConfirmSendsNothing) {
    addGroup(0x20);
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    // Pushes the screen directly instead of coming from a message, so there is no sender to choose
    // beforehand. The group's conversation must already be open underneath.
    cocos2d::CCDirector::sharedDirector()->pushScene(vqWeChatBannedScene::scene());
    harness.step();
    vqWeChatBannedScene* mute = runningScreen<vqWeChatBannedScene>();
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->chosenCount(), 0);
    EXPECT_EQ(mute->countLabel()->text, "0 chosen");
    tap("determine");
    // Confirming with nobody chosen still closes the screen; it just sends no command.
    EXPECT_EQ(runningScreen<vqWeChatDetailScene>(), screen) << "confirm closes";
    pump([] { return false; }, 20);
    EXPECT_TRUE(banCommands().empty());
}

TEST_F(MuteSetting, ADurationStaysChosenAndConfirmMutesTheChosenMembers) {
    vqWeChatBannedScene* mute = openFromTomsMessage();
    ASSERT_NE(mute, nullptr);
    cocos2d::CCNode* third = named("button_new_friends_3");
    // The row and then its own check box are tapped. The second tap must not take the choice back,
    // since one duration always has to stay chosen.
    tap(third);
    tap(named("Choice", third));
    // Durations are counted from 0 and the rows from 1, so the third row is duration 2.
    EXPECT_EQ(mute->selectedDuration(), 2);
    int checked = 0;
    // Goes through all six rows, because the chosen one must also have cleared the others.
    for (int i = 1; i <= 6; ++i) {
        auto* choice = dynamic_cast<CLCCheckButton*>(
            named("Choice", named(("button_new_friends_" + std::to_string(i)).c_str())));
        ASSERT_NE(choice, nullptr);
        checked += choice->checked ? 1 : 0;
    }
    EXPECT_EQ(checked, 1);
    // The stored end is the time of confirming plus 3600 s. Taking the time before and after gives
    // a range that holds even if a second passes in between.
    const int64_t before = vq_now();
    tap("determine");
    EXPECT_NE(runningScreen<vqWeChatDetailScene>(), nullptr);
    ASSERT_TRUE(pump([&] { return !banCommands().empty(); }));
    const std::string command = banCommands()[0];
    EXPECT_NE(command.find("banned_user"), std::string::npos) << command;
    // The user ids travel as a list, here with Tom's id alone.
    EXPECT_NE(command.find("[8]"), std::string::npos) << command;
    EXPECT_NE(command.find("3600"), std::string::npos) << command;
    // The manager's own copy of the member must know the mute as well, not only the server.
    CGroupUserInfo* tom = session.findZone(kGroup)->FindMember(kPupil);
    ASSERT_NE(tom, nullptr);
    EXPECT_GE(tom->m_nBlockTime, before + 3600);
    EXPECT_LE(tom->m_nBlockTime, vq_now() + 3600);
}

// The sixth row mutes without end. The same -1 goes into the command and into the member, and
// NoticeFor reads it as endless.
TEST_F(MuteSetting, WithoutEndStoresMinusOne) {
    vqWeChatBannedScene* mute = openFromTomsMessage();
    ASSERT_NE(mute, nullptr);
    tap(named("button_new_friends_6"));
    tap("determine");
    ASSERT_TRUE(pump([&] { return !banCommands().empty(); }));
    EXPECT_NE(banCommands()[0].find("-1"), std::string::npos);
    EXPECT_EQ(session.findZone(kGroup)->FindMember(kPupil)->m_nBlockTime, -1);
}

}  // namespace

namespace {

constexpr const char* kMutedPath = "/rest/muzzled/getmuzzled.ashx";

class Forwarding : public MessageActions {
protected:
    // By default the platform knows of no muted members, so a group picked as target can be
    // checked and does not fail on a missing answer.
    Forwarding() { api.on("POST", kMutedPath, vqtest::jsonReply(R"({"result":0,"data":[]})")); }
    // Spoken messages of the group only: withdrawals and deletions contain "Message", mutes
    // contain "BanUser". Texts used in these tests must avoid both words or they would not be
    // counted.
    std::vector<std::string> groupSpeaks() {
        std::vector<std::string> bodies;
        for (const auto& frame : server.framesNamed("Chat.ZoneSpeak"))
            if (frame.body.find("Message") == std::string::npos &&
                frame.body.find("BanUser") == std::string::npos)
                bodies.push_back(frame.body);
        return bodies;
    }
    // Counts boxes with exactly this text over the whole test, including those already answered;
    // compare with an earlier count where more than one may have come.
    size_t boxesSaying(const std::string& text) {
        const std::vector<std::string> texts = dialogs.boxTexts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }
    // The conversation with the teacher holding three messages, all checked and forwarded.
    vqWeChatForwardScene* forwardThree() {
        for (const char* text : {"one", "two", "three"})
            addToServer(kPair, kTeacher, text, kMe);
        EXPECT_TRUE(synced(kPair, 3));
        vqWeChatDetailScene* screen = openPair();
        EXPECT_NE(screen, nullptr);
        screen->enterMultiSelect();
        CListView* list = screen->messageList()->listView;
        // Ticks from the top row down, so the records are held as "one", "two", "three", the order
        // in which they must later be sent.
        for (int row = 0; row < list->GetCellCount(); ++row)
            tap(named("Choice_0_0", list->GetCellAt(row)->GetNode()));
        EXPECT_EQ(screen->selection().selection().size(), 3u);
        tap("Button_share", named("Panel_19"));
        return runningScreen<vqWeChatForwardScene>();
    }
};

TEST_F(Forwarding, ThreeRecordsToOneChatSendThreeMessagesAndOneSuccessBox) {
    addGroup(1);
    vqWeChatForwardScene* forward = forwardThree();
    ASSERT_NE(forward, nullptr);
    // The screen holds the contents of all three before any target has been picked.
    EXPECT_EQ(forward->heldBodies(), 3u);
    // The second argument says whether the id is a group's. Picking only raises the question;
    // nothing is sent until it is answered with ok.
    forward->onSearchResultPicked(kGroup, true);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(pump([&] { return groupSpeaks().size() >= 3; }));
    // Pumps on after the third message so that an unwanted fourth would be seen by the exact count
    // below.
    pump([] { return false; }, 10);
    const std::vector<std::string> bodies = groupSpeaks();
    ASSERT_EQ(bodies.size(), 3u);
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NE(bodies[i].find(std::vector<std::string>{"one", "two", "three"}[i]), std::string::npos)
            << bodies[i];
    // One box for the whole batch, not one for each message.
    EXPECT_EQ(boxesSaying("Sent."), 1u);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_NE(runningScreen<vqWeChatDetailScene>(), nullptr) << "the success box closes the screen";
}

// "Button_new_chat" opens the user picker over the user's friends (class relations left out); picking two
// users and a group sends every record to each of the two users only, with one success box after all.
TEST_F(Forwarding, PickedUsersGetTheRecordsAndPickedGroupsBesideThemNothing) {
    // Stands in for the real picker and notes what it is asked. It is declared before its
    // registration so that it outlives it.
    vqtest::RecordingExamScores picker;
    vqtest::ScopedService<vqExamScoresServices> pickerRegistered{picker};
    addGroup(1);
    // 21 is an ordinary friend and 22 a class relation, so only Lily may be offered as a
    // candidate.
    session.addFriend(21)->m_strUserName = "Lily";
    session.addFriend(22, CFriendUserInfo::kRelMode1001)->m_strUserName = "Class 3";
    vqWeChatForwardScene* forward = forwardThree();
    ASSERT_NE(forward, nullptr);
    tap("Button_new_chat");
    ASSERT_EQ(picker.requests, std::vector<int>{vqExamScoresServices::kForwardRequest});
    ASSERT_EQ(picker.candidates.size(), 1u);
    EXPECT_EQ(picker.candidates[0].uid, 21u);
    EXPECT_EQ(picker.candidates[0].name, "Lily");
    // 23 is not among the candidates, yet gets the records like 21: the answer of the picker is
    // taken as it comes.
    picker.pick({21, 23}, {kGroup});
    // Looks for the start of the number, so 21 would also match 210. The ids used here do not
    // begin with one another.
    auto speaksTo = [&](int user) {
        size_t count = 0;
        for (const auto& frame : server.framesNamed("Chat.Speak"))
            count += frame.body.find("\"to\":" + std::to_string(user)) != std::string::npos ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(pump([&] { return speaksTo(21) >= 3 && speaksTo(23) >= 3; }));
    EXPECT_TRUE(groupSpeaks().empty()) << "the group picked beside users gets nothing";
    EXPECT_EQ(boxesSaying("Sent."), 1u);
}

// The same road through the real user picker: the ticked friend gets the records once the pick is confirmed,
// and the picker is gone by then.
TEST_F(Forwarding, TheUserPickerSendsToTheTickedFriendAfterTheConfirmation) {
    vqUserPickerProvider pickers;
    vqtest::ScopedService<vqExamScoresServices> pickersRegistered{pickers};
    addGroup(1);
    session.addFriend(21)->m_strUserName = "Lily";
    session.addFriend(24)->m_strUserName = "Tom";
    vqWeChatForwardScene* forward = forwardThree();
    ASSERT_NE(forward, nullptr);
    tap("Button_new_chat");
    harness.steps(2);
    // The screen is kept in the scene's user data as an untyped pointer. It is first cast to
    // CCNode and then checked with dynamic_cast, which gives null if another screen is running.
    auto* picker = dynamic_cast<vqSelectUserScene*>(
        static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(picker, nullptr);
    CLCBase* lily = nullptr;
    // Stops at the first match. The row has to be found by the user id it carries, because its
    // place in the list is not fixed by the test.
    for (int i = 0; i < picker->list()->GetCellCount() && !lily; ++i) {
        auto* row = CLCBase::AsControl(picker->list()->GetNodeAt(i));
        auto* item = row ? static_cast<vqSelectUserItem*>(row->getUserData()) : nullptr;
        lily = item && item->userId == 21 ? row : nullptr;
    }
    ASSERT_NE(lily, nullptr);
    tap(lily);
    click(static_cast<CLCBase*>(named("upload")));
    // press below answers an open box, so there must be one; this is the confirmation that has to
    // come before anything is sent.
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    auto speaksTo = [&](int user) {
        size_t count = 0;
        for (const auto& frame : server.framesNamed("Chat.Speak"))
            count += frame.body.find("\"to\":" + std::to_string(user)) != std::string::npos ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(pump([&] { return speaksTo(21) >= 3; }));
    // Tom was listed but not ticked, and gets nothing.
    EXPECT_EQ(speaksTo(24), 0u);
    EXPECT_EQ(dynamic_cast<vqSelectUserScene*>(
                  static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData())),
              nullptr);
}

// The mute of the group the record comes from counts here, not that of the target: the teacher is
// not in a muted conversation, and still nothing is sent.
TEST_F(Forwarding, AUserMutedWithoutEndInTheGroupForwardsNowhere) {
    addGroup(1, "-1");
    const std::string group = std::to_string(kGroup);
    addToServer(group, kPupil, "look", 0, kGroup);
    ASSERT_TRUE(synced(group.c_str(), 1));
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    // The record is handed over as a global parameter that scene() picks up. It is removed right
    // afterwards, so that a forward screen opened later does not find it.
    SetGlobalParam("relayrec", screen->session()->getRecordList()->records().back());
    cocos2d::CCScene* scene = vqWeChatForwardScene::scene();
    RemoveGlobalParam("relayrec");
    ASSERT_NE(scene, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.step();
    vqWeChatForwardScene* forward = runningScreen<vqWeChatForwardScene>();
    ASSERT_NE(forward, nullptr);
    forward->onSearchResultPicked(kTeacher, false);
    dialogs.press(vqtest::DialogAnswer::Ok);
    pump([] { return false; }, 20);
    EXPECT_EQ(boxesSaying("Muted for %s."), 1u);
    EXPECT_TRUE(server.framesNamed("Chat.Speak").empty());
}

// Two picks on one screen: the refused one must leave the held records usable for the next.
TEST_F(Forwarding, AGroupWhereTheUserIsMutedNowRefusesAndAWithdrawnRecordIsNotSent) {
    addGroup(1, std::to_string(vq_now() + 3600));
    vqWeChatForwardScene* forward = forwardThree();
    ASSERT_NE(forward, nullptr);
    forward->onSearchResultPicked(kGroup, true);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(pump([&] { return boxesSaying("Muted for %s.") > 0; }));
    // Three records are refused with a single box.
    EXPECT_EQ(boxesSaying("Muted for %s."), 1u);
    EXPECT_TRUE(groupSpeaks().empty());
    // To the teacher instead, after one of the three went from the conversation.
    vqIMRecordList* list = service()->sessionList()->find(kPair)->getRecordList();
    // Deletes one of the three after the forward screen has already taken them, so the screen has
    // to look again at the time of sending.
    list->deleteRecords({list->records().front()->cbId()});
    forward->onSearchResultPicked(kTeacher, false);
    dialogs.press(vqtest::DialogAnswer::Ok);
    // Three frames are awaited, but one of them is a command with "Message" in it. Filtering that
    // out leaves the two records that still exist.
    ASSERT_TRUE(pump([&] { return server.framesNamed("Chat.Speak").size() >= 3; }));
    std::vector<std::string> texts;
    for (const auto& frame : server.framesNamed("Chat.Speak"))
        if (frame.body.find("Message") == std::string::npos)
            texts.push_back(frame.body);
    EXPECT_EQ(texts.size(), 2u);
}

// The group's muted list is asked for before the first check against it; a failed read sends nothing
// and claims no mute.
TEST_F(Forwarding, AGroupTargetIsCheckedAfterItsMutedListIsRead) {
    struct Case {
        const char* name;
        std::string blockTime;
        int status;
        // How many more messages and boxes this case adds to those of the earlier cases.
        size_t speaks;
        size_t mutedBoxes;
    } cases[] = {
        {"muted now", std::to_string(vq_now() + 3600), 200, 0, 1},
        {"read failed", "0", 500, 0, 0},
        {"not muted", "0", 200, 3, 0},
    };
    // One screen serves all the cases, which also shows that a refused or failed target does not
    // block the next one.
    vqWeChatForwardScene* forward = forwardThree();
    ASSERT_NE(forward, nullptr);
    int zoneId = kGroup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a group of its own, 603, 604 and 605, because a group remembers that its
        // muted list has been read and would not ask again.
        ++zoneId;
        api.on("POST", kMutedPath, vqtest::jsonReply(R"({"result":0,"data":[]})", c.status));
        CGroupInfo* zone = addGroup(1, c.blockTime, zoneId);
        // Requests, frames and boxes pile up over the cases, so the counts are taken before each
        // pick and compared as differences.
        const size_t asked = api.requestsTo(kMutedPath).size();
        const size_t spoken = groupSpeaks().size();
        const size_t muted = boxesSaying("Muted for %s.");
        forward->onSearchResultPicked(static_cast<uint32_t>(zoneId), true);
        dialogs.press(vqtest::DialogAnswer::Ok);
        // Waits until the list has been asked for, its answer has been dealt with and the expected
        // messages are out. Where none are expected the last part holds at once, so the reading
        // flag is what keeps the test from looking too early.
        ASSERT_TRUE(pump([&] {
            return api.requestsTo(kMutedPath).size() > asked && !zone->MutedReading() &&
                   groupSpeaks().size() >= spoken + c.speaks;
        }));
        EXPECT_EQ(api.requestsTo(kMutedPath).back().formValue("zone_id"), std::to_string(zoneId));
        EXPECT_EQ(groupSpeaks().size(), spoken + c.speaks);
        // The muted list is empty in all three cases; the box of the first one comes from the
        // block time in the member file.
        EXPECT_EQ(boxesSaying("Muted for %s."), muted + c.mutedBoxes);
        // After a failed read the list does not count as fetched, so an error is not taken for an
        // empty list.
        EXPECT_EQ(zone->MutedFetched(), c.status == 200);
    }
}

TEST_F(Forwarding, AGroupWhoseMembersAreBeingReadIsSentToWhenTheyArrive) {
    CGroupInfo* zone = addGroupAwaitingMembers(1);
    // Starts the read before anything is forwarded, so that the pick meets a group whose members
    // are still on their way.
    ASSERT_TRUE(zone->ReadMembers(nullptr, nullptr, 0, 0, false, false));
    vqWeChatForwardScene* forward = forwardThree();
    ASSERT_NE(forward, nullptr);
    forward->onSearchResultPicked(kGroup, true);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    // Already confirmed, but held back: whether the user may speak in the group is not known
    // before the members are there.
    EXPECT_TRUE(groupSpeaks().empty());
    api.release();
    ASSERT_TRUE(pump([&] { return groupSpeaks().size() >= 3; }));
    EXPECT_EQ(groupSpeaks().size(), 3u);
}

TEST_F(Forwarding, OnlyLinksOfTheSharedKindsWithAnAddressGiveAScreen) {
    struct Case {
        const char* share;
        bool screen;
    };
    // Types 0 and 5 give a screen and type 2 does not. An empty address is refused, and so is a
    // link without a type, which must not be taken for type 0.
    const Case cases[] = {
        {R"({"type":0,"url":"https://example.org/a","title":"A"})", true},
        {R"({"type":5,"url":"https://example.org/b"})", true},
        {R"({"type":2,"url":"https://example.org/c"})", false},
        {R"({"type":4,"url":""})", false},
        {R"({"url":"https://example.org/d"})", false},
    };
    for (const Case& c : cases) {
        vqJson share;
        ASSERT_TRUE(share.parse(c.share));
        // Null is how an unsuitable share is refused.
        cocos2d::CCScene* scene = vqWeChatForwardScene::sceneWithShare(&share);
        EXPECT_EQ(scene != nullptr, c.screen) << c.share;
    }
}

TEST_F(Forwarding, ASharedLinkIsSentOnceAsItsCard) {
    vqJson share;
    ASSERT_TRUE(
        share.parse(R"({"type":0,"url":"https://example.org/a","title":"Sports day","description":"Fri"})"));
    // Takes the way in that other parts of the program use, rather than building the scene itself.
    ASSERT_TRUE(chat.OpenForwardScreen(&share));
    harness.step();
    vqWeChatForwardScene* forward = runningScreen<vqWeChatForwardScene>();
    ASSERT_NE(forward, nullptr);
    forward->onSearchResultPicked(kTeacher, false);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(pump([&] { return !server.framesNamed("Chat.Speak").empty(); }));
    const std::string sent = server.framesNamed("Chat.Speak")[0].body;
    EXPECT_NE(sent.find("Sports day"), std::string::npos) << sent;
    EXPECT_NE(sent.find("https://example.org/a"), std::string::npos) << sent;
    // A shared link has its own success text, unlike forwarded records, which end with "Sent."
    EXPECT_EQ(boxesSaying("Shared."), 1u);
}

}  // namespace

namespace {

class Pasting : public MessageActions {
protected:
    vqWeChatDetailScene* screen = nullptr;
    // Each test starts with the teacher's conversation open. A failed ASSERT in SetUp keeps the
    // test body from running with a null screen.
    void SetUp() override {
        MessageActions::SetUp();
        screen = openPair();
        ASSERT_NE(screen, nullptr);
    }
    // The editor's paste report, as its rich editor gives it.
    bool paste(int event, const std::string& text) {
        // The interface takes a non-const pointer. It points into the caller's string, which lives
        // until the call is over. The result says whether the screen has dealt with the paste;
        // false leaves it to the editor.
        return screen->editor()->OnEditorEvent(event, const_cast<char*>(text.c_str()), nullptr);
    }
    std::string typed() { return screen->editor()->GetText() ? screen->editor()->GetText() : ""; }
};

TEST_F(Pasting, WebAddressesAskAndCancelInsertsTheTextAsTyped) {
    struct Case {
        const char* text;
        bool asked;
    };
    for (const Case& c : {Case{"www.example.org/a", true}, Case{"https://example.org/b", true},
                          Case{"file:///etc/passwd", false}}) {
        // Boxes stay in the record after they are answered, so each round compares with the count
        // it started from.
        const size_t boxes = dialogs.boxTexts().size();
        const bool taken = paste(CLCEdit::kEventPasteAddress, c.text);
        EXPECT_EQ(taken, c.asked) << c.text << ": a text not taken is inserted by the editor itself";
        EXPECT_EQ(dialogs.boxTexts().size(), boxes + (c.asked ? 1 : 0)) << c.text;
        // No box was opened, so there is none to answer.
        if (!c.asked)
            continue;
        EXPECT_EQ(dialogs.boxTexts().back(), "Share as a link?");
        EXPECT_FALSE(paste(CLCEdit::kEventFetchAddress, c.text)) << "the control fetches nothing itself";
        // Empties the editor, so that afterwards it holds only what the cancel has inserted.
        screen->editor()->SetPlainText("");
        dialogs.press(vqtest::DialogAnswer::Cancel);
        EXPECT_EQ(typed(), c.text);
    }
}

TEST_F(Pasting, CopiedFileCardsOfTheStoreAreOfferedAndEverythingElseIsRefused) {
    // The card's file is in the chat file store under its cache name.
    const std::string source = (harness.home().dataRoot() / "plan.docx").string();
    std::ofstream(source) << "plan";
    std::string name;
    int64_t size = 0;
    // Copies the file into the store and gives back the name it has there; cards refer to files by
    // that name, not by path.
    ASSERT_TRUE(DupFileToDownloadDir(source, &name, &size, "imfile", false));
    const std::string cached = CResourceRef(name.c_str()).GetCachePath(0);
    // The file must be there now, so that the last check of this test fails to find it only
    // because it was removed.
    ASSERT_TRUE(std::filesystem::exists(cached));
    const std::string good =
        R"(copyimage:{"Type":"image","Name":")" + name + R"(","action":2,"title":"Plan"})";
    // Each is refused without a box: an absolute path, a path climbing out of the store, a web
    // address, a card of the wrong type, text that is not JSON, and 100,000 nested brackets, which
    // must not exhaust the stack of a parser that calls itself for each level.
    const std::string cases[] = {
        R"(copyimage:{"Type":"image","Name":"/home/mia/.ssh/id_rsa","action":2,"title":"Plan"})",
        R"(copyimage:{"Type":"image","Name":"../../secret","action":2,"title":"Plan"})",
        R"(copyimage:{"Type":"image","Name":"http://evil/x","action":2,"title":"Plan"})",
        R"(copyimage:{"Type":"voice","Name":"plan.docx","action":2})",
        "copyimage:{not json",
        "copyimage:" + std::string(100000, '['),
    };
    for (const std::string& text : cases) {
        const size_t boxes = dialogs.boxTexts().size();
        // True although the card is refused: the paste counts as dealt with, otherwise the editor
        // would insert the raw card as text.
        EXPECT_TRUE(paste(CLCEdit::kEventPastePicture, text));
        // Shows only the start of the text on failure, as one of the cases is 100,000 characters
        // long.
        EXPECT_EQ(dialogs.boxTexts().size(), boxes) << text.substr(0, 80);
    }
    EXPECT_TRUE(paste(CLCEdit::kEventPastePicture, good));
    ASSERT_EQ(dialogs.boxTexts().back(), "Send this file?");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(pump([&] { return !server.framesNamed("Chat.Speak").empty(); }));
    const std::string sent = server.framesNamed("Chat.Speak")[0].body;
    EXPECT_NE(sent.find(name), std::string::npos) << sent;
    EXPECT_NE(sent.find("Plan"), std::string::npos) << sent;

    // The very same card is pasted again without its file, so the notice is due to the missing
    // file alone.
    std::filesystem::remove(cached);
    EXPECT_TRUE(paste(CLCEdit::kEventPastePicture, good));
    EXPECT_EQ(dialogs.boxTexts().back(), "The file is gone.");
}

// A copied photo opens the crop screen only when its size is known and its file of the store loads as a
// picture; confirming sends the photo under the pasted name and size, cancelling sends nothing.
TEST_F(Pasting, ACopiedPhotoOfTheStoreGoesThroughTheCropScreen) {
    const std::string source = (harness.home().dataRoot() / "board.png").string();
    // 8 by 6 pixels of 4 bytes each, 192 bytes in all. A real picture is needed because the crop
    // screen opens only for a file that loads.
    std::vector<unsigned char> rgba(8 * 6 * 4, 200);
    cocos2d::CCImage picture;
    ASSERT_TRUE(picture.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                          cocos2d::CCImage::kFmtRawData, 8, 6, 8));
    ASSERT_TRUE(picture.saveToFile(source.c_str(), false));
    // Named like a picture but holding plain text, so a check of the ending alone would let it
    // through.
    const std::string notPicture = (harness.home().dataRoot() / "notes.png").string();
    std::ofstream(notPicture) << "not a picture";
    std::string name;
    std::string broken;
    int64_t size = 0;
    ASSERT_TRUE(DupFileToDownloadDir(source, &name, &size, "imfile", false));
    ASSERT_TRUE(DupFileToDownloadDir(notPicture, &broken, &size, "imfile", false));
    // Builds the card as copying a photo writes it, with the size as bare numbers so that 0 and
    // negative values can be tried.
    auto copied = [](const std::string& n, int width, int height) {
        return R"(copyimage:{"Type":"image","Name":")" + n + R"(","Width":)" + std::to_string(width) +
               R"(,"Height":)" + std::to_string(height) + "}";
    };
    // The refused cards have a width of 0, a negative height, a file that does not load and a path
    // in place of a store name. The good one claims 80 by 60 for a picture of 8 by 6, so the end
    // of the test can tell which size was sent. It must stay last, as it leaves the crop screen
    // open.
    struct Case {
        std::string text;
        bool opens;
    } cases[] = {
        {copied(name, 0, 6), false},   {copied(name, 8, -1), false}, {copied(broken, 8, 6), false},
        {copied(source, 8, 6), false}, {copied(name, 80, 60), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each round has to begin on the conversation; a crop screen left by the round before
        // would spoil the next check.
        ASSERT_EQ(runningScreen<vqWeChatDetailScene>(), screen);
        EXPECT_TRUE(paste(CLCEdit::kEventPastePicture, c.text));
        harness.step();
        EXPECT_EQ(runningScreen<CImageClipScene>() != nullptr, c.opens);
    }
    // The crop screen opened by the last case is used for the cancel.
    CImageClipScene* crop = runningScreen<CImageClipScene>();
    ASSERT_NE(crop, nullptr);
    crop->Cancel();
    harness.step();
    ASSERT_EQ(runningScreen<vqWeChatDetailScene>(), screen);
    EXPECT_TRUE(paste(CLCEdit::kEventPastePicture, copied(name, 80, 60)));
    harness.step();
    crop = runningScreen<CImageClipScene>();
    ASSERT_NE(crop, nullptr);
    crop->Confirm();
    harness.step();
    ASSERT_TRUE(pump([&] { return !server.framesNamed("Chat.Speak").empty(); }));
    const std::vector<vqtest::FakeImServer::Frame> sent = server.framesNamed("Chat.Speak");
    ASSERT_EQ(sent.size(), 1u) << "the cancelled paste sent nothing";
    vqJson envelope;
    // The message travels as a JSON string inside the frame's JSON, so it has to be parsed twice.
    ASSERT_TRUE(envelope.parse(sent[0].body.c_str()));
    vqJson body;
    ASSERT_TRUE(body.parse(envelope.getString("body", "")));
    EXPECT_STREQ(body.getString("Name", ""), name.c_str());
    EXPECT_EQ(body.getInt("Width", 0), 80);
    EXPECT_EQ(body.getInt("Height", 0), 60);
    // The photo's bubble fetches its picture: the test ends once that is over.
    ASSERT_TRUE(pump([&] {
        std::vector<vqWeChatDownloadImageNode*> photos =
            ChatScreenFixture::bubbles<vqWeChatDownloadImageNode>(screen);
        return !photos.empty() && photos.back()->imageNode()->GetLastState() >= 2;
    }));
}

// A copied link card asks the platform for the address kept under its key (arriving whole) and offers
// it as a pasted address would be; only a web page is offered.
TEST_F(Pasting, ACopiedLinkCardAsksForTheAddressKeptUnderItsKey) {
    // The value the platform answers with decides, not the card: a web page is offered, a file
    // address and an empty value are not.
    struct Case {
        const char* value;
        bool asked;
    } cases[] = {{"https://news.example/trip", true}, {"file:///etc/passwd", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        api.on("GET", "/ssp/kv/pget.ashx",
               vqtest::jsonReply(std::string(R"({"result":0,"value":")") + c.value + "\"}"));
        const size_t asked = api.requestsTo("/ssp/kv/pget.ashx").size();
        const size_t boxes = dialogs.boxTexts().size();
        // Returns true at once, before the address is known, so the raw card does not land in the
        // editor.
        EXPECT_TRUE(paste(
            CLCEdit::kEventPastePicture,
            R"(copyimage:{"Type":"image","Name":"c.png","action":1,"key":"trip & more","title":"Trip"})"));
        // The request goes out in all three cases, because the value can only be judged after it
        // has come.
        ASSERT_TRUE(pump([&] { return api.requestsTo("/ssp/kv/pget.ashx").size() > asked; }));
        const vqtest::RecordedRequest request = api.requestsTo("/ssp/kv/pget.ashx").back();
        // The key holds spaces and an ampersand. Sent unescaped, the ampersand would end the
        // parameter after "trip ", so finding the whole key shows that it was escaped.
        EXPECT_NE(std::find(request.queryParams.begin(), request.queryParams.end(),
                            std::pair<std::string, std::string>("key", "trip & more")),
                  request.queryParams.end())
            << request.query;
        if (c.asked) {
            // The box depends on the answer and so comes later than the paste, unlike the one for
            // a pasted address.
            ASSERT_TRUE(pump([&] { return dialogs.boxTexts().size() > boxes; }));
            EXPECT_EQ(dialogs.boxTexts().back(), "Share as a link?");
            screen->editor()->SetPlainText("");
            dialogs.press(vqtest::DialogAnswer::Cancel);
            EXPECT_EQ(typed(), c.value);
        } else {
            // pump gives false when it reaches its limit with the condition still unmet, which
            // here means that no box came.
            EXPECT_FALSE(pump([&] { return dialogs.boxTexts().size() > boxes; }, 20));
        }
    }
}

}  // namespace
