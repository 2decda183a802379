/*
 * Drives a conversation's detail screen through two uses of its editor: mentioning a group member
 * and typing several lines. For mentions, the fixture writes a member file, opens the group, and
 * types "@" to bring up the picker, from which the search screen is reached; a pick there travels
 * back into the editor. The member file has to be written before the group is opened. The growth
 * test compares the list's geometry before typing, at full height and after sending.
 */
#include "app/public/CGroupInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCLabelTTF.h"
#include "features/chat/screens/vqWeChatDetailRemindScene.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatInputGrowth.h"
#include "features/chat/screens/vqWeChatSearchRemindScene.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using chattest::ChatScreenFixture;
constexpr int kTeacher = 7;
constexpr int kGroup = 602;

// A conversation of a class group whose members are cached on this computer.
class Mentions : public ChatScreenFixture {
protected:
    Mentions() {
        auto host = std::make_shared<vqSessionStoreHost>();
        const std::string folder = groups.string() + "/";
        // The lambda keeps its own copy of the path, because the local string is gone once the
        // constructor returns.
        host->groupFolder = [folder] { return folder; };
        host->userId = [] { return kMe; };
        session.host = host;
    }
    // Takes the member objects as comma-separated JSON without the enclosing brackets, and stores
    // them as "602.json" in the group folder.
    void cacheMembers(const std::string& members) {
        std::filesystem::create_directories(groups);
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the group is added to the session.
        std::ofstream(groups / (std::to_string(kGroup) + ".json"))
            << R"({"Version":0,"result":0,"zm":[)" + members + "]}";
        session.addZone(kGroup, 201);
    }
    vqWeChatDetailScene* openGroup() {
        EXPECT_TRUE(vqChatEntry::OpenChatBySessionId(kGroup, false, 0));
        harness.step();
        return runningScreen<vqWeChatDetailScene>();
    }
    // Text goes to the focused editor, so focus comes first; the step then lets the picker become
    // the running screen.
    vqWeChatDetailRemindScene* openPicker(vqWeChatDetailScene* screen) {
        screen->editor()->Focus();
        harness.typeText("@");
        harness.step();
        return runningScreen<vqWeChatDetailRemindScene>();
    }
    static int rowCount(CLCListView* list) { return list->listView->GetCellCount(); }

    // Initialised before the constructor's body runs although it is declared last, so the body can
    // already use it.
    std::filesystem::path groups = harness.home().dataRoot() / "groups";
};

// 61 members show 30, then 60, then 61 rows as the user reaches the end twice.
TEST_F(Mentions, ThePickerPagesTheMembersByThirty) {
    std::string members;
    // Gives ids 101 to 161; the comma goes before every member but the first, which keeps the
    // array valid JSON.
    for (int i = 1; i <= 61; ++i)
        members += (i > 1 ? "," : "") + std::string(R"({"user_id":)") + std::to_string(100 + i) +
                   R"(,"uname":"m)" + std::to_string(i) + "\"}";
    cacheMembers(members);
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    vqWeChatDetailRemindScene* picker = openPicker(screen);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(rowCount(picker->memberList()), 30);
    for (int expected : {60, 61}) {
        // Stands for the user reaching the end: the first event adds 30 rows, the second the one
        // member left.
        picker->memberList()->event.Fire(CListView::kShowNext, nullptr, nullptr);
        EXPECT_EQ(rowCount(picker->memberList()), expected);
    }
}

// The search finds "Anna" by "An" (letter case counts), and a member whose card name alone holds the
// text shows the card name with the match in colour; a pick inserts the member's user name and closes
// both screens.
TEST_F(Mentions, TheSearchFindsByNameOrCardNameAndAPickInsertsTheUserName) {
    // For "An", id 11 matches by user name, id 12 fails on its small "a", and id 13 matches only
    // through "Ann card".
    cacheMembers(R"({"user_id":11,"uname":"Anna","c_uname":"Mrs A"},{"user_id":12,"uname":"anna"},)"
                 R"({"user_id":13,"uname":"Bo","c_uname":"Ann card"})");
    vqWeChatDetailScene* screen = openGroup();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(openPicker(screen), nullptr);
    tap("search");
    auto* search = runningScreen<vqWeChatSearchRemindScene>();
    ASSERT_NE(search, nullptr);
    search->search("An");
    EXPECT_EQ(search->results(), (std::vector<int>{11, 13}));
    EXPECT_FALSE(search->noResultLabel()->isVisible());

    CListView* list = search->resultList()->listView;
    ASSERT_EQ(list->GetCellCount(), 2);
    // Row 1 is member 13, the one found by card name.
    cocos2d::CCNode* byCard = list->GetCellAt(1)->GetNode();
    ASSERT_NE(byCard, nullptr);
    cocos2d::CCNode* line = byCard->getChildByTag(vqWeChatSearchRemindScene::kMatchLineTag);
    ASSERT_NE(line, nullptr);
    // Tags 0, 1 and 2 hold the text before, in and after the match: "" + "An" + "n card" gives
    // "Ann card".
    auto* match = static_cast<cocos2d::CCLabelTTF*>(line->getChildByTag(1));
    EXPECT_STREQ(static_cast<cocos2d::CCLabelTTF*>(line->getChildByTag(0))->getString(), "");
    EXPECT_STREQ(match->getString(), "An");
    EXPECT_STREQ(static_cast<cocos2d::CCLabelTTF*>(line->getChildByTag(2))->getString(), "n card");
    EXPECT_EQ(match->getColor().r, 237);
    EXPECT_EQ(match->getColor().g, 46);
    EXPECT_EQ(match->getColor().b, 122);

    search->search("zz");
    EXPECT_TRUE(search->noResultLabel()->isVisible());
    // Searched again because "zz" left no rows to tap.
    search->search("An");
    search->resultList()->event.Fire(CListView::kOwnerTap,
                                     search->resultList()->listView->GetCellAt(0)->GetNode(), nullptr);
    harness.step();
    EXPECT_EQ(runningScreen<vqWeChatDetailScene>(), screen);
    // Member 11 also has the card name "Mrs A", yet the user name is inserted, and the "@" typed
    // earlier is not doubled.
    EXPECT_STREQ(screen->editor()->GetText(), "@Anna ");
}

// The editor grows with its lines to two at most and shrinks back when the text goes; the list gives up
// the room at its bottom and keeps its top and every message it scrolls.
TEST_F(Mentions, TheEditorGrowsToTwoLinesAtMost) {
    // More messages than the list shows at once.
    const std::string pair = std::to_string(kMe) + "-" + std::to_string(kTeacher);
    for (int i = 1; i <= 30; ++i)
        addToServer(pair, kTeacher, "Message " + std::to_string(i), kMe);
    ASSERT_TRUE(synced(pair.c_str(), 30));
    EXPECT_TRUE(vqChatEntry::OpenChatWithUser(kTeacher));
    harness.step();
    vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(screen, nullptr);
    const vqWeChatInputGrowth& growth = screen->inputGrowth();
    const float single = growth.lineHeight();
    ASSERT_GT(single, 0);
    CLCListView* list = screen->messageList();
    const float listHeight = list->listView->getViewSize().height;
    // The position is the list's bottom edge and y runs upwards, so the top is position plus
    // height.
    const float listTop = list->getPositionY() + listHeight;
    const float messagesHeight = list->listView->getContentSize().height;
    ASSERT_GT(messagesHeight, listHeight);
    screen->editor()->Focus();
    harness.typeText("a");
    harness.step();
    EXPECT_FLOAT_EQ(growth.height(), single);
    // Makes four lines, more than the editor grows to, so the height has to stop at its maximum.
    harness.typeText("\nb\nc\nd");
    harness.step();
    EXPECT_FLOAT_EQ(growth.height(), growth.maxHeight());
    // With a line of 20, a maximum of 40 and a list of 500, the list shrinks to 480 and its bottom
    // rises by 20, leaving the top in place.
    EXPECT_FLOAT_EQ(screen->messageList()->listView->getViewSize().height,
                    listHeight - (growth.maxHeight() - single))
        << "the list ends where the bar begins";
    EXPECT_FLOAT_EQ(list->getPositionY() + list->listView->getViewSize().height, listTop);
    EXPECT_FLOAT_EQ(list->listView->getContentSize().height, messagesHeight);
    // Its background covers its own frame, which would otherwise reach over the title bar.
    EXPECT_FLOAT_EQ(list->CCNode::getContentSize().height, list->listView->getViewSize().height);
    // Sending empties the editor, which should bring back the height and the list frame measured
    // at the start.
    screen->sendEditorText();
    harness.step();
    EXPECT_FLOAT_EQ(growth.height(), single);
    EXPECT_FLOAT_EQ(screen->messageList()->listView->getViewSize().height, listHeight);
    EXPECT_FLOAT_EQ(list->getPositionY() + listHeight, listTop);
}

}  // namespace
