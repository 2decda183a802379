#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatSettingsScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "features/chat/screens/IWeChatContent.h"
#include "features/chat/screens/vqChatTexts.h"
#include "features/chat/screens/vqWeChatBannedScene.h"
#include "features/chat/screens/vqWeChatDetailRemindScene.h"
#include "features/chat/screens/vqWeChatMessageDetailScene.h"
#include "features/chat/screens/vqWeChatPinnedMessage.h"
#include "testing/RecordingNames.h"
#include "ui/common/vqUiClock.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "features/chat/screens/vqRichEditTaskNode.h"
#include "engine/core/CCLabelTTF.h"
#include "features/chat/screens/vqWeChatVoiceNode.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/views/CEmote.h"
#include "ui/widgets/views/CEmoteListView.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using chattest::ChatScreenFixture;
constexpr int kTeacher = 7;
constexpr const char* kPair = "3-7";

class Conversation : public ChatScreenFixture {
protected:
    // The conversation with the teacher, pushed through the entry operation, its first load shown.
    vqWeChatDetailScene* open() {
        EXPECT_TRUE(vqChatEntry::OpenChatWithUser(kTeacher));
        harness.step();
        return runningScreen<vqWeChatDetailScene>();
    }
    // The newest row whole at the bottom of the view, the view filled with built rows and each bubble
    // inside its row.
    static void expectNewestWholeAtTheBottom(vqWeChatDetailScene* screen) {
        CListView* list = screen->messageList()->listView;
        const float view = list->getViewSize().height;
        float lowest = view;
        float highest = 0;
        for (int i = list->GetFirstVisible(); i < list->GetLastVisible(); ++i) {
            cocos2d::CCNode* cell = list->GetCellAt(i)->GetNode();
            ASSERT_NE(cell, nullptr) << "row " << i << " in view is built";
            const float bottom =
                list->convertToNodeSpace(cell->convertToWorldSpace(cocos2d::CCPoint(0, 0))).y;
            lowest = std::min(lowest, bottom);
            highest = std::max(highest, bottom + cell->getContentSize().height);
            cocos2d::CCNode* bubble = cell->getChildByTag(vqWeChatMessageCell::kContentTag);
            ASSERT_NE(bubble, nullptr);
            const cocos2d::CCRect box = bubble->boundingBox();
            EXPECT_GE(box.getMinY(), 0) << "row " << i;
            EXPECT_LE(box.getMaxY(), cell->getContentSize().height) << "row " << i;
        }
        EXPECT_LT(list->GetFirstVisible(), list->GetLastVisible()) << "rows are in view";
        EXPECT_EQ(list->GetLastVisible(), list->GetCellCount()) << "the newest row is in view";
        EXPECT_GE(lowest, 0) << "whole";
        EXPECT_TRUE(highest >= view || list->GetFirstVisible() == 0) << "rows fill the view";
        EXPECT_TRUE(lowest < 1 || list->GetFirstVisible() == 0)
            << "a longer list rests on its newest row";
    }
    static std::vector<std::string> speakBodies(vqtest::FakeImServer& server) {
        std::vector<std::string> bodies;
        for (const auto& frame : server.framesNamed("Chat.Speak"))
            bodies.push_back(frame.body);
        return bodies;
    }
    // The bubble of the record shown newest.
    static IWeChatContent* newestBubble(vqWeChatDetailScene* screen) {
        CListView* list = screen->messageList()->listView;
        for (int i = list->GetCellCount() - 1; i >= 0; --i) {
            if (IWeChatContent* content = vqWeChatMessageCell::contentOf(list->GetCellAt(i)->GetNode()))
                return content;
        }
        return nullptr;
    }
    static std::vector<std::string> shownTexts(vqWeChatDetailScene* screen) {
        std::vector<std::string> texts;
        CListView* list = screen->messageList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            cocos2d::CCNode* cell = list->GetCellAt(i)->GetNode();
            if (auto* text = cell ? dynamic_cast<vqRichEditTaskNode*>(
                                        cell->getChildByTag(vqWeChatMessageCell::kContentTag))
                                  : nullptr)
                texts.push_back(text->text());
        }
        return texts;
    }
    // The sender names shown above the bubbles.
    static std::vector<std::string> shownNames(vqWeChatDetailScene* screen) {
        std::vector<std::string> names;
        CListView* list = screen->messageList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<CLCBase*>(list->GetCellAt(i)->GetNode());
            auto* name = cell ? dynamic_cast<CLCText*>(cell->FindByName("Label_11")) : nullptr;
            if (name && name->isVisible() && !name->text.empty())
                names.push_back(name->text);
        }
        return names;
    }
};

TEST_F(Conversation, AKeyThatNamesNoSessionPushesNothing) {
    cocos2d::CCScene* before = running();
    vqChatEntry::SetCurrentSessionKey("no-such-session");
    EXPECT_FALSE(vqChatEntry::PushCurrentConversation());
    harness.step();
    EXPECT_EQ(running(), before);
}

// Typing "hello" and pressing send makes the server hear one "Chat.Speak" with the text as its body; the
// bubble waits until the acknowledgement and is done after it.
TEST_F(Conversation, TypedTextIsSpokenOnceAndTheBubbleTurnsDoneOnTheAcknowledgement) {
    addToServer(kPair, kTeacher, "Please see me after class.", kMe);
    ASSERT_TRUE(synced(kPair, 1));
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownTexts(screen), (std::vector<std::string>{"Please see me after class."}));

    screen->editor()->Focus();
    harness.typeText("hello");
    harness.step();
    tap("Button_send");
    IWeChatContent* bubble = newestBubble(screen);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->resourceState(), IWeChatContent::kRunning);
    EXPECT_STREQ(screen->editor()->GetText(), "");

    vqIMRecordItemInfo* sent = screen->session()->getRecordList()->records().back();
    ASSERT_TRUE(pump([&] {
        IWeChatContent* shown = newestBubble(screen);
        return sent->m_nStatus == vqIMRecordItemInfo::kDelivered && shown &&
               shown->resourceState() == IWeChatContent::kDone;
    }));
    const std::vector<std::string> bodies = speakBodies(server);
    ASSERT_EQ(bodies.size(), 1u);
    vqJson envelope;
    ASSERT_TRUE(envelope.parse(bodies[0].c_str()));
    vqJson body;
    ASSERT_TRUE(body.parse(envelope.getString("body", "")));
    EXPECT_STREQ(body.getString("Type", ""), "text");
    EXPECT_STREQ(body.getString("Text", ""), "hello");
    EXPECT_EQ(shownTexts(screen), (std::vector<std::string>{"Please see me after class.", "hello"}));
}

TEST_F(Conversation, BlanksAloneAreNotSentAndTheEditorIsCleared) {
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->editor()->SetPlainText(" \n\t \n");
    screen->sendEditorText();
    EXPECT_STREQ(screen->editor()->GetText(), "");
    pump([] { return false; }, 20);
    EXPECT_TRUE(speakBodies(server).empty());
}

TEST_F(Conversation, ATextWithoutAServiceIsKeptAndTheUserTold) {
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->retain();
    chat.StopImService();
    screen->editor()->SetPlainText("still here");
    screen->sendEditorText();
    EXPECT_STREQ(screen->editor()->GetText(), "still here");
    EXPECT_EQ(dialogs.toastTexts().size(), 1u);
    screen->release();
}

// Message texts are characters, never markup or editor keys: control characters go, the rest shows as
// it stands.
TEST_F(Conversation, OthersTextShowsAsPlainCharacters) {
    addToServer(kPair, kTeacher, "<b>bold</b> \\u0004\\u0016 @key", kMe);
    ASSERT_TRUE(synced(kPair, 1));
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownTexts(screen), (std::vector<std::string>{"<b>bold</b>  @key"}));
}

// Absurd bodies give no cell or a cut one, never a crash.
TEST_F(Conversation, BadBodiesGiveNoCellOrACutOne) {
    const std::string huge(30000, 'x');
    server.withHistory([&](vqtest::FakeChatHistory& history) {
        history.add(kPair, kTeacher, R"({"Type":"text","Text":")" + huge + "\"}", kMe);
        history.add(kPair, kTeacher, R"({"Type":"text","Text":17})", kMe);
        history.add(kPair, kTeacher, R"({"Type":"no such kind"})", kMe);
        history.add(kPair, kTeacher, R"(not json at all)", kMe);
        history.add(kPair, kTeacher, R"({"Type":"image","Name":"a.png","Width":-5,"Height":99999999})", kMe);
    });
    ASSERT_TRUE(synced(kPair, 5));
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    harness.steps(3);
    const std::vector<std::string> texts = shownTexts(screen);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().size(), static_cast<size_t>(vqChatTexts::kMaxShownChars));
}

// An unread voice shows its length and the unplayed dot; one without its length gets no bubble.
TEST_F(Conversation, AnUnreadVoiceShowsItsLengthAndTheUnplayedDot) {
    server.withHistory([&](vqtest::FakeChatHistory& history) {
        history.add(kPair, kTeacher, R"({"Type":"voice","Name":"v1.mp3","Duration":3400})", kMe);
        history.add(kPair, kTeacher, R"({"Type":"voice","Name":"v2.mp3"})", kMe);
    });
    ASSERT_TRUE(synced(kPair, 2));
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    std::vector<vqWeChatVoiceNode*> voices = bubbles<vqWeChatVoiceNode>(screen);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_STREQ(voices[0]->lengthLabel()->getString(), "3.4\"");
    EXPECT_NE(voices[0]->unplayedDot(), nullptr);
}

int64_t g_holdNowMs = 5'000'000;
int64_t holdNow() {
    return g_holdNowMs;
}

// Holding another member's avatar in a group mentions the member, the name never acting as keys.
TEST_F(Conversation, HoldingAMembersAvatarMentionsTheMember) {
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    names.NameArrived(kTeacher, false, "Ms\x04\x16\x04\nWang");
    const std::string group = std::to_string(kClass);
    addToServer(group, kTeacher, "Class news", 0, kClass);
    ASSERT_TRUE(synced(group.c_str(), 1));
    ASSERT_TRUE(vqChatEntry::OpenChatBySessionId(kClass, false, 0));
    harness.step();
    vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(screen, nullptr);
    cocos2d::CCNode* cell = screen->messageList()->listView->GetCellAt(0)->GetNode();
    ASSERT_NE(cell, nullptr);
    auto* avatar = dynamic_cast<CLCBase*>(cell)->FindByName("_userImage");
    ASSERT_NE(avatar, nullptr);
    const cocos2d::CCPoint at = avatar->convertToWorldSpace(
        cocos2d::CCPoint(avatar->getContentSize().width / 2, avatar->getContentSize().height / 2));
    SetUiNowMsSource(holdNow);
    harness.touchBegin(at);
    g_holdNowMs += 700;
    harness.steps(3);
    harness.touchEnd(at);
    harness.step();
    SetUiNowMsSource(nullptr);
    EXPECT_STREQ(screen->editor()->GetText(), "@Ms Wang ");
    EXPECT_EQ(runningScreen<vqWeChatDetailScene>(), screen) << "no picker for an inserted mention";
}

TEST_F(Conversation, TheTitleNamesTheOtherUserAndOneToOneChatsShowTheSettingsButton) {
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->title()->IsNickNameMode());
    EXPECT_FALSE(named("Button_group_member")->isVisible());
    EXPECT_TRUE(named("Button_group_member_2")->isVisible());
}

// A group button without a group page to open never does nothing: the tap says it is not in this version.
TEST_F(Conversation, TheGroupInfoButtonWithoutAPageSaysSoAndTheSettingsButtonOpensTheSettings) {
    ASSERT_NE(open(), nullptr);
    CLCBase* groupInfo = CLCBase::AsControl(named("Button_group_member"));
    ASSERT_NE(groupInfo, nullptr);
    const size_t before = dialogs.boxTexts().size();
    groupInfo->event.Fire(CLCButton::kEventClicked, groupInfo, nullptr);
    EXPECT_EQ(dialogs.boxTexts().size(), before + 1);
    CLCBase* settings = CLCBase::AsControl(named("Button_group_member_2"));
    ASSERT_NE(settings, nullptr);
    settings->event.Fire(CLCButton::kEventClicked, settings, nullptr);
    harness.step();
    EXPECT_NE(runningScreen<vqWeChatSettingsScene>(), nullptr);
}

TEST_F(Conversation, BackInMultiSelectLeavesTheModeAndASecondBackPops) {
    cocos2d::CCScene* before = running();
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->enterMultiSelect();
    ASSERT_TRUE(screen->isMultiSelect());
    screen->keyBackClicked();
    harness.step();
    EXPECT_FALSE(screen->isMultiSelect());
    EXPECT_EQ(runningScreen<vqWeChatDetailScene>(), screen);
    screen->keyBackClicked();
    harness.step();
    EXPECT_EQ(running(), before);
}

// Nothing that the chat keeps (the session's listener, the bubbles' callbacks) holds a popped screen.
TEST_F(Conversation, APoppedScreenIsReleased) {
    addToServer(kPair, kTeacher, "One", kMe);
    ASSERT_TRUE(synced(kPair, 1));
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->retain();
    vqIMSessionItemInfo* session = screen->session();
    screen->keyBackClicked();
    harness.steps(3);
    EXPECT_EQ(session->listener().target(), nullptr);
    EXPECT_EQ(screen->retainCount(), 1u);
    screen->release();
}

// A page of ten means more may be there: a full first load keeps "ShowPrev" on; a shorter one does not.
TEST_F(Conversation, AFullFirstLoadOffersOlderMessages) {
    struct Case {
        int stored;
        bool older;
    };
    const Case cases[] = {{9, false}, {10, true}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.stored; ++i)
            addToServer("3-" + std::to_string(20 + c.stored), 20 + c.stored, "m" + std::to_string(i), kMe);
    }
    for (const Case& c : cases) {
        const std::string pair = "3-" + std::to_string(20 + c.stored);
        ASSERT_TRUE(synced(pair.c_str(), static_cast<size_t>(c.stored)));
        ASSERT_TRUE(vqChatEntry::OpenChatWithUser(static_cast<uint32_t>(20 + c.stored)));
        harness.step();
        vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->hasOlder(), c.older) << c.stored;
        screen->keyBackClicked();
        harness.step();
    }
}

// "@" typed in a group opens the mention picker; its answer replaces the "@" by "@", the name (shown, never
// acting as keys) and a blank. Pasted text ending in "@", and "@" in a one-to-one chat, open nothing.
TEST_F(Conversation, TypingAnAtSignInAGroupOpensTheMentionPicker) {
    struct Case {
        bool group;
        const char* typed;
        bool opens;
    };
    for (const Case& c : {Case{true, "@", true}, Case{true, "hi@", false}, Case{false, "@", false}}) {
        ASSERT_TRUE(c.group ? vqChatEntry::OpenChatBySessionId(kClass, false, 0) : vqChatEntry::OpenChatWithUser(kTeacher));
        harness.step();
        vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
        ASSERT_NE(screen, nullptr);
        screen->editor()->Focus();
        harness.typeText(c.typed);
        harness.step();
        auto* picker = runningScreen<vqWeChatDetailRemindScene>();
        EXPECT_EQ(picker != nullptr, c.opens) << c.typed << (c.group ? " in a group" : " one to one");
        if (picker) {
            screen->onRemindPicked("Ann\x04\x16\x04\nLee");
            picker->keyBackClicked();
            harness.step();
            EXPECT_STREQ(screen->editor()->GetText(), "@Ann Lee ");
        }
        screen->keyBackClicked();
        harness.step();
    }
}

// A new message scrolls into view while the user is at the newest end, and leaves the list where it is
// while the user reads older ones.
TEST_F(Conversation, NewMessagesAreFollowedOnlyAtTheNewestEnd) {
    for (int i = 0; i < 30; ++i)
        addToServer(kPair, kTeacher, "m" + std::to_string(i), kMe);
    ASSERT_TRUE(synced(kPair, 30));
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    CListView* list = screen->messageList()->listView;
    ASSERT_GT(list->getContentSize().height, list->getViewSize().height);
    auto atNewestEnd = [list] { return std::fabs(list->getContentOffset().y) < 1; };
    EXPECT_TRUE(atNewestEnd());

    addToServer(kPair, kTeacher, "new at the end", kMe);
    announce(kPair);
    ASSERT_TRUE(pump([&] { return screen->recordList().size() == 31; }));
    harness.step();
    EXPECT_TRUE(atNewestEnd());

    list->ScrollToBeginning(false);
    harness.step();
    // How far the view is from the oldest message.
    auto fromTop = [list] {
        return list->getContentOffset().y + list->getContentSize().height - list->getViewSize().height;
    };
    const float reading = fromTop();
    addToServer(kPair, kTeacher, "while reading", kMe);
    announce(kPair);
    ASSERT_TRUE(pump([&] { return screen->recordList().size() == 32; }));
    harness.step();
    EXPECT_NEAR(fromTop(), reading, 0.5f);
}

// One drawer at a time under the input bar; the emoji grid types its emotes into the editor and its delete
// key takes one character back.
TEST_F(Conversation, TheDrawersOpenOneAtATimeAndTheEmojiGridTypes) {
    using Drawer = vqWeChatDetailScene::Drawer;
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    click(dynamic_cast<CLCBase*>(named("CheckBox_expression")));
    EXPECT_EQ(screen->openDrawer(), Drawer::Emoji);
    ASSERT_NE(screen->emojiGrid(), nullptr);
    EXPECT_TRUE(named("Panel_88")->isVisible());
    harness.advance(0.5f);
    EXPECT_FLOAT_EQ(named("Panel_88_0")->getPositionY(), 0);

    auto* grid = dynamic_cast<CVQEvent*>(screen->emojiGrid());
    ASSERT_NE(grid, nullptr);
    CEmoteItem smile{"hi", "", ""};
    screen->editor()->Focus();
    grid->Fire(CEmoteListView::kEventEmote, &smile, nullptr);
    grid->Fire(CEmoteListView::kEventEmote, &smile, nullptr);
    grid->Fire(CEmoteListView::kEventEmote, nullptr, nullptr);
    EXPECT_STREQ(screen->editor()->GetText(), "hih");

    click(dynamic_cast<CLCBase*>(named("CheckBox_add")));
    EXPECT_EQ(screen->openDrawer(), Drawer::Attachments);
    EXPECT_FALSE(named("Panel_88")->isVisible());
    EXPECT_TRUE(named("Panel_87")->isVisible());
    click(dynamic_cast<CLCBase*>(named("Button_cancel")));
    EXPECT_EQ(screen->openDrawer(), Drawer::None);
    EXPECT_LT(named("Panel_88_0")->getPositionY(), 0) << "only the input bar shows";
}

// Each item of the "+" drawer shows a picture of its own, drawn square, with its name below it rather
// than across it.
TEST_F(Conversation, TheAttachmentDrawersItemsShowTheirOwnPictures) {
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    click(dynamic_cast<CLCBase*>(named("CheckBox_add")));
    ASSERT_EQ(screen->openDrawer(), vqWeChatDetailScene::Drawer::Attachments);
    std::set<std::string> pictures;
    for (const char* name : {"Button_picture", "Button_photograph", "Button_screenshots", "Button_accessory",
                             "Button_connect", "Button_video"}) {
        SCOPED_TRACE(name);
        auto* item = dynamic_cast<CLCButton*>(named(name));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->normalSprite, nullptr) << "the item shows a picture";
        ASSERT_NE(item->normalSprite->getTexture(), nullptr) << item->normalImagePath;
        EXPECT_TRUE(item->normalSprite->isVisible());
        EXPECT_FLOAT_EQ(item->normalSprite->getScaleX(), item->normalSprite->getScaleY());
        EXPECT_TRUE(pictures.insert(item->normalImagePath).second) << "another item shows the same picture";
        EXPECT_TRUE(item->title.empty()) << "the name is a label below the picture";
    }
}

int64_t g_nowMs = 1'000'000;
int64_t manualNow() {
    return g_nowMs;
}

// The unread messages of thirty: the tip names the oldest, which is out of view; tapping it shows that one
// at the top with the ten that follow it.
TEST_F(Conversation, TheUnreadTipJumpsToTheOldestUnreadMessage) {
    for (int i = 0; i < 30; ++i)
        addToServer(kPair, kTeacher, "m" + std::to_string(i), kMe);
    ASSERT_TRUE(synced(kPair, 30));
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->unreadTip(), nullptr);
    const std::string oldest = screen->firstUnreadKey();
    ASSERT_EQ(screen->recordList().indexOf(oldest), 29);
    tap(screen->unreadTip());
    harness.step();
    EXPECT_EQ(screen->unreadTip(), nullptr);
    EXPECT_EQ(screen->recordList().size(), 10);
    ASSERT_NE(screen->recordList().objectAt(9), nullptr);
    EXPECT_EQ(*screen->recordList().objectAt(9), oldest);
}

// Opening a chat with unread messages reads them up to the newest the server delivered: the session
// keeps that time, counts nothing unread and tells the server.
TEST_F(Conversation, OpeningReadsUpToTheNewestDeliveredMessage) {
    addToServer(kPair, kTeacher, "one", kMe);
    addToServer(kPair, kTeacher, "two", kMe);
    ASSERT_TRUE(synced(kPair, 2));
    vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(kPair);
    const int64_t newest = session->getRecordList()->records().back()->m_nTs;
    ASSERT_EQ(session->m_nUnread, 2);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(session->m_nLastRead, newest);
    EXPECT_EQ(session->m_nUnread, 0);
    ASSERT_TRUE(pump([&] {
        for (const auto& frame : server.framesNamed("Chat.SetLastRead")) {
            if (frame.body.find(std::to_string(newest)) != std::string::npos)
                return true;
        }
        return false;
    }));
}

TEST_F(Conversation, AllReadShowsNoTip) {
    addToServer(kPair, kTeacher, "seen", kMe);
    ASSERT_TRUE(synced(kPair, 1));
    vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(kPair);
    session->m_nLastRead = session->getRecordList()->records().back()->m_nTs;
    const int64_t readTime = session->m_nLastRead;
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->unreadTip(), nullptr);
    EXPECT_TRUE(screen->firstUnreadKey().empty());
    EXPECT_EQ(session->m_nLastRead, readTime);
}

// A second tap on a text within half a second opens it full screen; a later one does not. (A second
// touch quicker than the list's own double tap is the list's, which reports it without a row.)
TEST_F(Conversation, ADoubleTapOnATextOpensItFullScreen) {
    addToServer(kPair, kTeacher, "Read me whole", kMe);
    ASSERT_TRUE(synced(kPair, 1));
    SetUiSteadyMsSource(manualNow);
    struct Case {
        int64_t gapMs;
        bool opens;
    };
    for (const Case& c : {Case{400, true}, Case{499, true}, Case{500, false}, Case{600, false}}) {
        vqWeChatDetailScene* screen = open();
        ASSERT_NE(screen, nullptr);
        cocos2d::CCNode* cell = screen->messageList()->listView->GetCellAt(0)->GetNode();
        ASSERT_NE(cell, nullptr);
        // The taps as the list reports them on its row.
        g_nowMs += 10'000;
        screen->messageList()->event.Fire(CListView::kOwnerTap, cell, nullptr);
        g_nowMs += c.gapMs;
        screen->messageList()->event.Fire(CListView::kOwnerTap, cell, nullptr);
        harness.step();
        auto* view = runningScreen<vqWeChatMessageDetailScene>();
        EXPECT_EQ(view != nullptr, c.opens) << c.gapMs;
        if (view) {
            view->keyBackClicked();
            harness.step();
            EXPECT_EQ(runningScreen<vqWeChatDetailScene>(), screen);
        }
        screen->keyBackClicked();
        harness.step();
    }
    SetUiSteadyMsSource(nullptr);
}

// A staff group opened before its members are known shows the teacher's message as anyone's; when the
// members come, it shows as staff's, as it does when the chat is opened later.
TEST_F(Conversation, MessagesShownBeforeTheMembersCameLookAgainWhenTheyCome) {
    constexpr int kStaffGroup = 880;
    addGroupWithMembers(kStaffGroup, R"({"result":0,"zm":[{"user_id":7,"edu_role":16}]})", true);
    const std::string group = std::to_string(kStaffGroup);
    addToServer(group, kTeacher, "Staff news", 0, kStaffGroup);
    ASSERT_TRUE(synced(group.c_str(), 1));
    ASSERT_TRUE(vqChatEntry::OpenChatBySessionId(kStaffGroup, false, 0));
    harness.step();
    vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(screen, nullptr);
    auto fill = [&] {
        auto* text = dynamic_cast<vqRichEditTaskNode*>(newestBubble(screen));
        return text && text->bubble() ? text->bubble()->getColor() : cocos2d::ccc3(0, 0, 0);
    };
    const cocos2d::ccColor3B before = fill();
    ASSERT_TRUE(
        harness.stepUntil([&] { return api.requestsTo("/rest/zone/" + group + "/all").size() == 1; }));
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] {
        const cocos2d::ccColor3B now = fill();
        return now.r != before.r || now.g != before.g || now.b != before.b;
    }));
}

// The class's members read was already under way when the conversation opened (the chat list started it):
// the screen hears that read's end, names the sender and asks for the muted list, once.
TEST_F(Conversation, AMembersReadUnderWayWhenTheScreenOpensReachesIt) {
    constexpr int kClass = 881;
    addGroupWithMembers(kClass, R"({"result":0,"zm":[{"user_id":7,"c_uname":"Mr Li","edu_role":16}]})", true);
    const std::string group = std::to_string(kClass);
    addToServer(group, kTeacher, "Class news", 0, kClass);
    ASSERT_TRUE(synced(group.c_str(), 1));
    CGroupInfo* zone = GetSessionDataServices().FindZone(kClass);
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->ReadMembers(nullptr, nullptr, 0, 0, false, false));
    ASSERT_TRUE(vqChatEntry::OpenChatBySessionId(kClass, false, 0));
    harness.step();
    vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return api.requestsTo("/rest/zone/" + group + "/all").size() == 1; }));
    EXPECT_TRUE(zone->MembersReading());
    const auto mutedReads = [&] { return api.requestsTo("/rest/muzzled/getmuzzled.ashx").size(); };
    EXPECT_EQ(mutedReads(), 0u);
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] {
        const std::vector<std::string> names = shownNames(screen);
        return std::find(names.begin(), names.end(), "Mr Li") != names.end();
    }));
    ASSERT_TRUE(harness.stepUntil([&] { return mutedReads() == 1 && !zone->MutedReading(); }));
    // Later members news of the class is no answer the screen still waits for.
    CGlobalEvent::Fire(vqEvents::kMembersChanged, reinterpret_cast<void*>(static_cast<intptr_t>(kClass)),
                       nullptr);
    EXPECT_FALSE(zone->MutedReading());
    EXPECT_EQ(api.requestsTo("/rest/zone/" + group + "/all").size(), 1u);
}

// A member screen opened over the class chat while the class's members are still being read lists them
// once that read ends, and starts no read of its own.
class MembersUnderWay : public Conversation {
protected:
    static constexpr int kClass = 882;
    void SetUp() override {
        Conversation::SetUp();
        addGroupWithMembers(
            kClass, R"({"result":0,"zm":[{"user_id":7,"uname":"Li"},{"user_id":8,"uname":"Bo"}]})", true);
        CGroupInfo* zone = GetSessionDataServices().FindZone(kClass);
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(zone->ReadMembers(nullptr, nullptr, 0, 0, false, true));
        ASSERT_TRUE(vqChatEntry::OpenChatBySessionId(kClass, false, 0));
        harness.step();
        ASSERT_NE(chat = runningScreen<vqWeChatDetailScene>(), nullptr);
    }
    void expectListedWhenTheReadEnds(const std::function<size_t()>& shown) {
        EXPECT_EQ(shown(), 0u);
        api.release();
        EXPECT_TRUE(harness.stepUntil([&] { return shown() == 2; }));
        EXPECT_EQ(api.requestsTo("/rest/zone/" + std::to_string(kClass) + "/all").size(), 1u);
    }
    vqWeChatDetailScene* chat = nullptr;
};

TEST_F(MembersUnderWay, TheMuteScreenOffersThem) {
    harness.director().pushScene(vqWeChatBannedScene::scene());
    harness.step();
    vqWeChatBannedScene* mute = runningScreen<vqWeChatBannedScene>();
    ASSERT_NE(mute, nullptr);
    expectListedWhenTheReadEnds([mute] { return mute->candidates().size(); });
}

TEST_F(MembersUnderWay, TheMentionPickerListsThem) {
    chat->editor()->Focus();
    harness.typeText("@");
    harness.step();
    vqWeChatDetailRemindScene* picker = runningScreen<vqWeChatDetailRemindScene>();
    ASSERT_NE(picker, nullptr);
    expectListedWhenTheReadEnds(
        [picker] { return static_cast<size_t>(picker->memberList()->listView->GetCellCount()); });
}

// A first open with many unread messages (the window then holds all of them) shows the newest whole at the
// bottom of the view, the view filled with built rows and each bubble inside its row, as the next open does.
TEST_F(Conversation, AFirstOpenWithManyUnreadShowsTheNewestAtTheBottom) {
    for (int i = 0; i < 300; ++i) {
        const bool mine = i % 4 == 0;
        server.withHistory([&](vqtest::FakeChatHistory& history) {
            history.add(kPair, mine ? kMe : kTeacher,
                        R"({"Type":"text","Text":"message )" + std::to_string(i) + "\"}",
                        mine ? kTeacher : kMe);
        });
    }
    ASSERT_TRUE(synced(kPair, 300));
    vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(kPair);
    for (int unread : {16, 30, 100}) {
        SCOPED_TRACE(unread);
        const std::vector<vqIMRecordItemInfo*>& records = session->getRecordList()->records();
        for (int i = static_cast<int>(records.size()) - 1, seen = 0; i >= 0 && seen <= unread; --i) {
            if (records[static_cast<size_t>(i)]->m_nFrom == kTeacher && ++seen > unread)
                session->m_nLastRead = records[static_cast<size_t>(i)]->m_nTs;
        }
        for (const char* which : {"first open", "second open"}) {
            SCOPED_TRACE(which);
            vqWeChatDetailScene* screen = open();
            ASSERT_NE(screen, nullptr);
            harness.steps(3);
            expectNewestWholeAtTheBottom(screen);
            EXPECT_EQ(shownTexts(screen).back(), "message 299");
            screen->keyBackClicked();
            harness.step();
        }
    }
}

// A class chat first opened before its members and its pinned text are known: when they come (the names
// make the rows taller, a pinned text or none sets the list's height), the view still rests on the newest
// message, whole, however many were unread.
TEST_F(Conversation, AFirstClassOpenStaysOnTheNewestWhenTheMembersAndThePinnedTextCome) {
    struct Case {
        int unread;
        const char* pinned;
    };
    const Case cases[] = {{0, ""}, {16, ""}, {30, ""}, {100, ""}, {16, "Bring your atlas."}, {100, "Bring your atlas."}};
    int zone = 900;
    for (size_t i = 0; i < std::size(cases); ++i) {
        addGroupWithMembers(++zone, R"({"result":0,"zm":[{"user_id":7,"uname":"Ms Wang","edu_role":1}]})", true);
        for (int m = 0; m < 120; ++m)
            addToServer(std::to_string(zone), kTeacher, "class " + std::to_string(m), 0, zone);
    }
    zone = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unread) + " unread, pinned \"" + c.pinned + "\"");
        const std::string group = std::to_string(++zone);
        vqtest::CannedReply pinned =
            vqtest::jsonReply(R"({"result":0,"data":[{"top_info":")" + std::string(c.pinned) + R"("}]})");
        pinned.holdUntilReleased = true;
        api.on("POST", vqWeChatPinnedMessage::kPath, pinned);
        ASSERT_TRUE(synced(group.c_str(), 120));
        vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(group);
        ASSERT_NE(session, nullptr);
        const std::vector<vqIMRecordItemInfo*>& records = session->getRecordList()->records();
        session->m_nLastRead = records[records.size() - 1 - static_cast<size_t>(c.unread)]->m_nTs;
        const size_t pinnedAsked = api.requestsTo(vqWeChatPinnedMessage::kPath).size();
        ASSERT_TRUE(vqChatEntry::OpenChatBySessionId(zone, false, 0));
        harness.step();
        vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] {
            return api.requestsTo("/rest/zone/" + group + "/all").size() == 1 &&
                   api.requestsTo(vqWeChatPinnedMessage::kPath).size() > pinnedAsked;
        }));
        api.release();
        CListView* list = screen->messageList()->listView;
        ASSERT_TRUE(harness.stepUntil([&] {
            auto* cell = dynamic_cast<CLCBase*>(list->GetCellAt(list->GetCellCount() - 1)->GetNode());
            auto* name = cell ? dynamic_cast<CLCText*>(cell->FindByName("Label_11")) : nullptr;
            return name && name->GetDisplayText() == "Ms Wang";
        })) << "the members named the sender";
        harness.steps(5);
        expectNewestWholeAtTheBottom(screen);
        EXPECT_EQ(shownTexts(screen).back(), "class 119");
        screen->keyBackClicked();
        harness.step();
    }
}

// Each pull past the top brings the next older page above the rows shown, however many came before: a page
// that came in must not leave the list unable to be pulled again.
TEST_F(Conversation, EveryPullPastTheTopBringsTheNextOlderPage) {
    for (int i = 0; i < 60; ++i)
        addToServer(kPair, kTeacher, "m" + std::to_string(i), kMe);
    ASSERT_TRUE(synced(kPair, 60));
    vqChatEntry::FindChatSession(kPair)->m_nLastRead = INT64_MAX / 2;
    vqWeChatDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    CListView* list = screen->messageList()->listView;
    const cocos2d::CCSize view = list->getViewSize();
    const cocos2d::CCPoint middle = list->convertToWorldSpace(cocos2d::CCPoint(view.width / 2, view.height / 2));
    int rows = list->GetCellCount();
    ASSERT_GT(rows, 0);
    for (int pull = 0; pull < 3; ++pull) {
        SCOPED_TRACE(pull);
        // Up to the top, then well past it.
        for (int drag = 0; drag < 20 && list->GetCellCount() == rows; ++drag) {
            cocos2d::CCPoint finger(middle.x, middle.y + 300);
            harness.touchBegin(finger);
            for (int move = 0; move < 12; ++move) {
                finger.y -= 50;
                harness.touchMove(finger);
                harness.step();
            }
            harness.touchEnd(finger);
            harness.steps(20);
        }
        ASSERT_GT(list->GetCellCount(), rows);
        rows = list->GetCellCount();
    }
    // The top rows, in view, are the oldest of the three pages, in order.
    const std::vector<std::string> texts = shownTexts(screen);
    ASSERT_FALSE(texts.empty());
    EXPECT_LT(std::stoi(texts.front().substr(1)), 40);
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a.substr(1)) < std::stoi(b.substr(1));
    }));
}

}  // namespace
