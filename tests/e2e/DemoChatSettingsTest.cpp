#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/chat/binding/vqWeChatBinding.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatBannListScene.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatScene.h"
#include "features/chat/screens/vqWeChatSearchResultScene.h"
#include "features/chat/screens/vqWeChatSearchScene.h"
#include "features/chat/screens/vqWeChatSettingsScene.h"
#include "features/chat/vqChatFeature.h"
#include "features/chat/vqImServiceObject.h"
#include "runtime/CURI.h"
#include "tests/e2e/DemoShellFixture.h"
#include "tools/demo-server/im/DemoImServer.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the codes of the binding's events.
class BindingEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* result, void*, void*) {
        events.push_back(std::to_string(id) + ":" +
                         std::to_string(static_cast<vqJson*>(result)->getInt("code", -1)));
        return true;
    }
    std::vector<std::string> events;
};

int64_t g_uiNowMs = 5'000'000;
int64_t HeldUiNow() {
    return g_uiNowMs;
}

// Keeps the answers of a zone's reads.
class ZoneReads : public cocos2d::CCObject {
public:
    void OnRead(int result, int) { results.push_back(result); }
    std::vector<int> results;
};

constexpr const char* kTexts = R"({"RscStrings":{"chat_history_result_count":"%d messages containing \"%s\"",
    "chat_history_count":"%d related messages","chat_banned_alltime":"until lifted"}})";

// The chat's search, a one-to-one chat's settings, the muted members list and the binding to the messaging
// service on the demo platform, with the real chat feature and its screens.
class DemoChatSettings : public vqtest::DemoPlatformShell {
protected:
    template <typename Screen>
    Screen* runningScreen() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    void SetUp() override {
        DemoPlatformShell::SetUp();
        SetUiNowMsSource(HeldUiNow);
    }
    // A finger's tap in the middle of the node a second after the last one (sooner is a double tap), and a
    // frame.
    void tap(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        g_uiNowMs += 1000;
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // Waits until the session's messages came from the platform into the store.
    bool synced(const char* key) {
        return harness.stepUntil([&] {
            vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(key);
            return session && session->m_nLocalLastId != 0;
        });
    }
    vqWeChatScene* openChatTab() {
        if (!app->SwitchHomeTab(1))
            return nullptr;
        harness.step();
        return runningScreen<vqWeChatScene>();
    }
    // Taps the session's row on the chat tab and answers the conversation it opened.
    vqWeChatDetailScene* openFromHome(vqWeChatScene* home, const char* key) {
        if (home->rowOf(key) == nullptr)
            return nullptr;
        tap(home->rowOf(key));
        vqWeChatDetailScene* chat = runningScreen<vqWeChatDetailScene>();
        return chat && chat->session()->getSessionId() == key ? chat : nullptr;
    }

    static std::string summaryOf(vqWeChatScene* home, const char* key) {
        CLCBase* row = home->rowOf(key);
        auto* field = row ? dynamic_cast<CLCText*>(row->FindByName("TextField_52")) : nullptr;
        return field ? field->GetDisplayText() : std::string("(no row)");
    }

    void TearDown() override {
        SetUiNowMsSource(nullptr);
        if (CVQEvent* event = realChat.GetWeChatBindingEvent())
            event->ClearHandler();
        vqWeChatBinding::DestroyInstance();
    }
    std::string boundOpenId() {
        return platform.db().selectOne(
            "SELECT open_id FROM wechat_bindings WHERE user_id = (SELECT id FROM users WHERE login_name = ?)",
            {std::string("pupil01")}, "(none)");
    }
    vqtest::ScopedSourceResources resources;
    vqChatFeature realChat;
    vqtest::ScopedService<vqChatServices> realChatRegistered{realChat};
    BindingEvents listener;
};

// The class teacher looks for "ea" from the chat tab: the class chat's two messages holding it share one row,
// which lists them newest first; the older one opens the class chat at it.
TEST_F(DemoChatSettings, ATeacherFindsClassMessagesAndOpensTheClassChatAtOne) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    installTextTables(kTexts);
    ASSERT_TRUE(synced("602"));
    vqWeChatScene* home = openChatTab();
    ASSERT_NE(home, nullptr);
    tap(home->FindControl("search"));
    auto* search = runningScreen<vqWeChatSearchScene>();
    ASSERT_NE(search, nullptr);
    search->searchField()->Focus();
    harness.typeText("ea");
    ASSERT_TRUE(harness.stepUntil([&] { return search->searchText() == "ea"; }))
        << search->searchField()->GetText();
    size_t at = search->rows().size();
    for (size_t i = 0; i < search->rows().size(); ++i)
        if (search->rows()[i].sessionKey == "602")
            at = i;
    ASSERT_LT(at, search->rows().size());
    ASSERT_EQ(search->foundRecords().at("602").size(), 2u);
    CListViewCellInfo* cell = search->resultList()->listView->GetCellAt(static_cast<int>(at));
    ASSERT_NE(cell, nullptr);
    tap(cell->GetNode());

    auto* related = runningScreen<vqWeChatSearchResultScene>();
    ASSERT_NE(related, nullptr);
    EXPECT_EQ(related->countLabel()->text, "2 messages containing \"ea\"");
    ASSERT_EQ(related->records().size(), 2u);
    EXPECT_EQ(related->records()[0]->getContent()->getText(), "Please bring one book each.");
    const std::string older = related->records()[1]->cbId();
    EXPECT_EQ(older, "seed-15");
    CListViewCellInfo* olderRow = related->list()->listView->GetCellAt(1);
    ASSERT_NE(olderRow, nullptr);
    tap(olderRow->GetNode());
    vqWeChatDetailScene* chat = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        chat = runningScreen<vqWeChatDetailScene>();
        return chat && chat->recordList().contains(older);
    }));
    EXPECT_EQ(chat->session()->getSessionId(), "602");
}

// The teacher puts the chat with a colleague on top from its settings: a newer class message does not move
// it down; taken off the top, the chat goes back below the class chat, by time.
TEST_F(DemoChatSettings, AChatPutOnTopStaysFirstUntilTakenOff) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_TRUE(synced("602"));
    ASSERT_TRUE(synced("1001-1002"));
    vqWeChatScene* home = openChatTab();
    ASSERT_NE(home, nullptr);
    auto toggleOnTop = [&] {
        vqWeChatDetailScene* chat = openFromHome(home, "1001-1002");
        ASSERT_NE(chat, nullptr);
        tap(chat->FindControl("Button_group_member_2"));
        auto* settings = runningScreen<vqWeChatSettingsScene>();
        ASSERT_NE(settings, nullptr);
        tap(settings->FindControl("CheckBox_46"));
        settings->keyBackClicked();
        harness.step();
        runningScreen<vqWeChatDetailScene>()->keyBackClicked();
        harness.step();
        ASSERT_EQ(runningScreen<vqWeChatScene>(), home);
    };
    toggleOnTop();
    EXPECT_NE(vqApp::GetSessionStickTime("1001-1002"), 0);

    // A colleague writes to the class after the chat with the teacher's colleague got its last message.
    ASSERT_TRUE(
        platform.db().run("INSERT INTO chats(session_id, zone_id, from_id, to_id, ts, cb_id, body) VALUES"
                          "('602', 602, 1003, 0, 1699991380000, 'e2e-newer', "
                          "'{\"Type\":\"text\",\"Text\":\"Books on Monday\"}')"));
    const std::string id = platform.db().selectOne("SELECT id FROM chats WHERE cb_id = 'e2e-newer'", {});
    platform.server().im().push({1002}, "Chat.SessionUpt",
                                R"({"session_id":"602","msg_id":)" + id + R"(,"ts":1699991380000,"recv":1})");
    ASSERT_TRUE(
        harness.stepUntil([&] { return vqChatEntry::FindChatSession("602")->m_nLastTs == 1699991380000; }));
    ASSERT_TRUE(harness.stepUntil([&] {
        const std::vector<std::string> keys = home->shownKeys();
        return keys.size() >= 2 && keys[0] == "1001-1002" && keys[1] == "602";
    })) << ::testing::PrintToString(home->shownKeys());

    toggleOnTop();
    EXPECT_EQ(vqApp::GetSessionStickTime("1001-1002"), 0);
    ASSERT_TRUE(harness.stepUntil([&] {
        const std::vector<std::string> keys = home->shownKeys();
        return keys.size() >= 2 && keys[0] == "602" && keys[1] == "1001-1002";
    })) << ::testing::PrintToString(home->shownKeys());
}

// The class teacher opens the class's muted members from its chat: the pupil muted without end is listed;
// a slide and the revealed button lift the mute, which the platform takes from the teacher.
TEST_F(DemoChatSettings, ATeacherLiftsAPupilsMuteFromTheMutedList) {
    vqtest::LoginSessionStores stores;
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    installTextTables(kTexts);
    ASSERT_TRUE(synced("602"));
    vqWeChatScene* home = openChatTab();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(openFromHome(home, "602"), nullptr);
    // The class's information screen, which leads to the muted list, has read the class's members.
    stores->ReadZoneList();
    CGroupInfo* klass = nullptr;
    ASSERT_TRUE(
        harness.stepUntil([&] { return (klass = GetSessionDataServices().FindZone(602)) != nullptr; }));
    ZoneReads reads;
    ASSERT_TRUE(klass->ReadMembers(&reads, (SEL_vqCallBack)(&ZoneReads::OnRead), 0, 0, false, false));
    ASSERT_TRUE(harness.stepUntil([&] { return !reads.results.empty(); }));
    ASSERT_TRUE(klass->MembersLoaded());

    ASSERT_TRUE(realChat.OpenMutedMembers(602));
    harness.step();
    auto* muted = runningScreen<vqWeChatBannListScene>();
    ASSERT_NE(muted, nullptr);
    CLCBase* row = muted->rowOf(2017);
    ASSERT_NE(row, nullptr) << "Qiu Pupil is muted without end";
    EXPECT_EQ(muted->rowOf(2018), nullptr) << "Rui Pupil's mute is over";
    auto* left = dynamic_cast<CLCText*>(row->FindByName("_UserSchool"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->text, "until lifted");

    const cocos2d::CCSize size = row->getContentSize();
    const cocos2d::CCPoint from = row->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    harness.touchBegin(from);
    for (int i = 1; i <= 4; ++i)
        harness.touchMove(cocos2d::CCPoint(from.x - 75.0f * i, from.y));
    harness.touchEnd(cocos2d::CCPoint(from.x - 300, from.y));
    harness.advance(0.3f);  // the row's slide runs on the engine's clock
    ASSERT_EQ(muted->openRow(), 2017);
    tap(row->FindByName("button_delete_friends"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne("SELECT COUNT(*) FROM muted WHERE zone_id = 602 AND user_id = 2017",
                                       {}, "1") == "0";
    }));
    EXPECT_EQ(
        platform.db().selectOne("SELECT COUNT(*) FROM chats WHERE session_id = '602' AND from_id = 1002 AND "
                                "body LIKE '%BanUser%'",
                                {}, "0"),
        "1");
    EXPECT_EQ(muted->rowOf(2017), nullptr);
    EXPECT_EQ(klass->FindMember(2017)->m_nBlockTime, 0);
}

// The pupil binds the platform account to the messaging service through its subscription page and unbinds it.
TEST_F(DemoChatSettings, APupilBindsThroughTheSubscriptionPageAndUnbinds) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    CVQEvent* event = realChat.GetWeChatBindingEvent();
    ASSERT_NE(event, nullptr);
    event->SetHandler(&listener, event_selector(BindingEvents::OnEvent), nullptr);

    ASSERT_TRUE(realChat.RequestWeChatSubscribePage());
    ASSERT_TRUE(harness.stepUntil([&] { return !listener.events.empty(); }));
    ASSERT_EQ(listener.events, (std::vector<std::string>{"1000:0"}));
    ASSERT_FALSE(webViews.pages.empty());
    const std::string link = webViews.pages.back().url;
    EXPECT_NE(link.find("/thirdparty/weixin/vqzo/subscribe?scene="), std::string::npos) << link;
    const std::string scene = CURI(link.c_str()).GetParam("scene", "");
    ASSERT_FALSE(scene.empty());

    // The page hands its answer back as the bridge does; a stale scene is refused without a request.
    const std::string stale = R"({"action":"confirm","open_id":"oPupil01","scene":)" +
                              std::to_string(std::stoll(scene) == 1 ? 2 : 1) + "}";
    app->GetReturnBufs().PostReturnBuf(1100, 0, 0, 0, static_cast<int>(stale.size()), stale.data());
    ASSERT_TRUE(harness.stepUntil([&] { return listener.events.size() == 2; }));
    EXPECT_EQ(listener.events.back(), "1000:1");
    const std::string answer = R"({"action":"confirm","open_id":"oPupil01","scene":)" + scene + "}";
    app->GetReturnBufs().PostReturnBuf(1100, 0, 0, 0, static_cast<int>(answer.size()), answer.data());
    ASSERT_TRUE(harness.stepUntil([&] { return listener.events.size() == 3; }));
    EXPECT_EQ(listener.events.back(), "1000:0");
    EXPECT_EQ(boundOpenId(), "oPupil01");

    ASSERT_TRUE(realChat.RequestWeChatUnbind());
    ASSERT_TRUE(harness.stepUntil([&] { return listener.events.size() == 4; }));
    EXPECT_EQ(listener.events.back(), "1001:0");
    EXPECT_EQ(boundOpenId(), "(none)");
}

// What the user sends becomes the newest of its chat on the chat tab, as the platform tells the sender's
// own clients of it too.
TEST_F(DemoChatSettings, ASentMessageBecomesItsChatRowsSummary) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(synced("1001-2001"));
    vqWeChatScene* home = openChatTab();
    ASSERT_NE(home, nullptr);
    vqWeChatDetailScene* chat = openFromHome(home, "1001-2001");
    ASSERT_NE(chat, nullptr);
    chat->editor()->SetPlainText("See you on Monday");
    chat->sendEditorText();
    chat->keyBackClicked();
    harness.step();
    ASSERT_EQ(runningScreen<vqWeChatScene>(), home);
    EXPECT_TRUE(harness.stepUntil([&] {
        return summaryOf(home, "1001-2001").find("See you on Monday") != std::string::npos;
    })) << summaryOf(home, "1001-2001");
}

}  // namespace
