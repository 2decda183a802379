/*
 * Exercises the comment panel of an interaction bar: editor, send button, comment rows, reply
 * links, avatars and paging. The fixture builds an open panel under the test scene and hooks it to
 * an event recorder; tests then call the bar's tap handlers directly and check the recorded ids
 * and pointers, or search the node tree for what is on screen. Fakes supply the clock, names,
 * session user, pictures and person pages, so texts and colours can be compared exactly. Recorded
 * events pile up over a whole test, so a test with several steps clears the ids between them.
 */
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Button.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeScreenApp.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CNickNameLabel.h"
#include "ui/layers/CPageListLayer.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCInteractionComment.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using cocos2d::CCNode;

namespace {

// Eleven hours before today's midnight is 13:00 yesterday, and five minutes more make it 13:05, so
// a comment of this time is marked "昨天", yesterday.
constexpr int64_t kYesterdayAfternoon = vqtest::PinnedLocalTime::kTodayStart - 11 * 3600 + 5 * 60;
constexpr int kMe = 7;

// Serves as the clock: now is 12 hours into the pinned day, so yesterday's comments stay
// yesterday's whenever the tests run.
int64_t Noon() {
    return vqtest::PinnedLocalTime::kTodayStart + 12 * 3600;
}

// Stores the panel's events in order. Each stored event adds one entry to ids, first and second,
// so equal indexes belong together until a test clears ids alone; first and second then keep their
// old entries.
class PanelEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void* p2, void*) {
        // Lower ids are answered with false and not stored, so exact comparisons of ids see just
        // the events from kEventPanelClosed up.
        if (id < CLCInteraction::kEventPanelClosed)
            return false;
        ids.push_back(id);
        first.push_back(p1);
        second.push_back(p2);
        // The send event's first pointer is the comment text. It is copied during the call, so the
        // later check does not need the pointer to stay valid.
        if (id == CLCInteraction::kEventSend)
            sent = static_cast<const char*>(p1);
        return true;
    }
    std::vector<int> ids;
    std::vector<void*> first, second;
    std::string sent;
};

// Every node below root, depth first.
void Walk(CCNode* root, const std::function<void(CCNode*)>& visit) {
    // A parent comes before its children and siblings keep their child order, which lets the tests
    // take index 0 as the first comment's row.
    visit(root);
    cocos2d::CCArray* children = root->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        Walk(static_cast<CCNode*>(children->objectAtIndex(i)), visit);
}

template <class Node>
std::vector<Node*> Find(CCNode* root) {
    std::vector<Node*> found;
    Walk(root, [&](CCNode* node) {
        if (auto* match = dynamic_cast<Node*>(node))
            found.push_back(match);
    });
    return found;
}

class InteractionPanelTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"labeltxt_common_reply":"Reply","labeltxt_share_reply":"Re",)"
                      R"("labeltxt_common_commentother":"%d more","labeltxt_common_send":"Send",)"
                      R"("labeltxt_common_deletebbs":"Delete","labeltxt_common_userinfo":"About",)"
                      R"("btntxt_common_comment":"Comments","cancel":"Cancel","btntxt_common_ok":"OK"},)"
                      R"("MsgStrings":{"msg_share_too_short_comment":"At least %d",)"
                      R"("msg_share_too_long_comment":"At most %d"}})");
        names.names[names.Key(12, false)] = "Ann";
        user.userId = kMe;
    }
    // An open panel with `loaded` comments by user 12 out of `total`.
    CLCInteraction* Make(int loaded, int total, bool paged) {
        CLCInteraction* bar = CLCInteraction::create();
        scene->addChild(bar);
        bar->lrBorderGap = 0;
        bar->gap = 20;
        bar->fontSize = 20;
        // The third argument is the comment count and the fourth starts with the panel open; the
        // counts of -1 keep the other actions out of the row.
        bar->InitInteraction(0, 0, total, true, -1, -1, 0, -1, -1, -1, true, paged, false, false, 0, false, false,
                             1000);
        // Ten comments to a page, rounded up: 25 give (25 + 9) / 10 = 3 pages, 10 give 1 and 0
        // give 0.
        bar->commentPageCount = (total + 9) / 10;
        for (int i = 0; i < loaded; ++i)
            bar->AddComment(CLCInteractionComment::create(kYesterdayAfternoon, 12, "comment " + std::to_string(i)));
        // Set before Build, so a panel event fired while building would be recorded too and upset
        // the id lists the tests compare.
        bar->event.SetHandler(&events, event_selector(PanelEvents::OnEvent), nullptr);
        EXPECT_TRUE(bar->Build());
        return bar;
    }

    vqtest::PinnedLocalTime pinned{Noon};
    vqtest::FakeScreenApp app;
    vqtest::RecordingNames names;
    vqtest::RecordingSessionUser user;
    vqtest::FakeDownloadImageNodes pictures;
    vqtest::RecordingPersonInfo pages;
    vqtest::ScopedService<vqPersonInfoServices> pagesRegistered{&pages};
    PanelEvents events;
};

TEST_F(InteractionPanelTest, SendsOnlyCommentsOfFourTo256Characters) {
    // The limits count characters, not bytes: 255 x and a two-byte é are 257 bytes but 256
    // characters and are sent, while 257 x are refused. A null message means that no box may open.
    struct Case {
        std::string text;
        bool sent;
        const char* message;
    } cases[] = {
        {"abc", false, "At least 4"},
        {"abcd", true, nullptr},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", false, "At least 4"},  // six bytes, three characters
        {"abc\xe4\xb8", false, "At least 4"},               // a cut-short character does not count
        {std::string(255, 'x') + "\xc3\xa9", true, nullptr},
        {std::string(257, 'x'), false, "At most 256"},
        {"", false, "At least 4"},
    };
    CLCInteraction* bar = Make(0, 0, false);
    ASSERT_NE(bar->GetCommentEditor(), nullptr);
    for (const Case& c : cases) {
        events.ids.clear();
        // A box left open by an earlier case would spoil the check for exactly one box.
        for (CMsgBox* box : CMsgBox::GetOpenBoxes())
            box->removeFromParent();
        bar->GetCommentEditor()->SetText(c.text.c_str());
        // Read back from the editor instead of taken from the case, so the checks hold whatever
        // the editor does with a cut-short last character.
        const std::string typed = bar->GetCommentEditor()->GetPlainText();
        bar->OnSendTapped();
        EXPECT_EQ(bar->GetCommentEditor()->GetPlainText(), typed);  // the text stays in the editor
        if (c.sent) {
            EXPECT_EQ(events.ids, std::vector<int>{CLCInteraction::kEventSend}) << c.text.size();
            EXPECT_EQ(events.sent, typed);
            EXPECT_TRUE(CMsgBox::GetOpenBoxes().empty());
        } else {
            EXPECT_TRUE(events.ids.empty()) << c.text.size();
            ASSERT_EQ(CMsgBox::GetOpenBoxes().size(), 1u) << c.text.size();
            EXPECT_EQ(CMsgBox::GetOpenBoxes().back()->message, c.message);
        }
    }
}

// The send button's title is dark on its light picture, so it can be read.
TEST_F(InteractionPanelTest, TheSendButtonsTitleStandsOutFromItsPicture) {
    CLCInteraction* bar = Make(0, 0, false);
    cocos2d::ui::Button* send = nullptr;
    for (cocos2d::ui::Button* button : Find<cocos2d::ui::Button>(bar))
        if (std::string(button->getTitleText()) == "Send")
            send = button;
    ASSERT_NE(send, nullptr);
    const cocos2d::ccColor3B title = send->getTitleColor();
    for (int channel : {title.r, title.g, title.b})
        EXPECT_LE(channel, 128) << "the picture is near white";
}

TEST_F(InteractionPanelTest, ACommentRowThatCannotBeMadeLeavesThePanelAndItsEditorStanding) {
    // Without an avatar picture the row cannot be made. Make is not used here because it expects
    // Build to succeed; this test leaves Build's result unchecked and looks at the editor.
    pictures.failCreate = true;
    CLCInteraction* bar = CLCInteraction::create();
    scene->addChild(bar);
    bar->InitInteraction(0, 0, 2, true, -1, -1, 0, -1, -1, -1, true, false, false, false, 0, false, false,
                         1000);
    bar->AddComment(CLCInteractionComment::create(kYesterdayAfternoon, 12, "comment"));
    bar->Build();
    CRichEdit* editor = bar->GetCommentEditor();
    ASSERT_NE(editor, nullptr);
    // An editor kept alive by the pool alone would be gone after this step, so the walk up its
    // parents must find it attached below the bar.
    harness.step();  // the autorelease pool runs
    bool inBar = false;
    for (cocos2d::CCNode* node = editor; node; node = node->getParent())
        inBar = inBar || node == bar;
    EXPECT_TRUE(inBar) << "the editor the bar hands out is on screen";
    EXPECT_EQ(editor->GetPlainText(), "");
}

TEST_F(InteractionPanelTest, ACommentShowsItsAuthorTextAndTimeLiterally) {
    CLCInteraction* bar = Make(0, 2, false);
    bar->AddComment(CLCInteractionComment::create(kYesterdayAfternoon, 12, "100% sure %s"));
    bar->AddComment(CLCInteractionComment::create(kYesterdayAfternoon, kMe, "mine"));
    // Make built a panel without rows, so both comments appear with this second Build and the two
    // pictures counted below are theirs.
    ASSERT_TRUE(bar->Build());
    std::vector<CNickNameLabel*> texts = Find<CNickNameLabel>(bar);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_STREQ(texts[0]->getString(), "Ann: 100% sure %s(昨天)");
    EXPECT_TRUE(texts[0]->getColor() == cocos2d::ccColor3B({33, 33, 33}));
    EXPECT_TRUE(texts[1]->getColor() == cocos2d::ccColor3B({255, 64, 64}));
    ASSERT_EQ(pictures.made.size(), 2u);
    EXPECT_EQ(pictures.made[0]->initPath, "userlogo:12");
}

// A comment as long as a platform may send: its row is built with the whole text and the panel stays usable.
TEST_F(InteractionPanelTest, AMegabyteCommentStillBuildsItsRow) {
    std::string text;
    // The piece is 12 bytes, so the loop ends after 87,382 rounds with 1,048,584 bytes. Its
    // multi-byte characters and percent signs have to come through unchanged.
    while (text.size() < 1024 * 1024)
        text += "评论 100% ";
    CLCInteraction* bar = Make(0, 2, false);
    bar->AddComment(CLCInteractionComment::create(kYesterdayAfternoon, 12, text));
    bar->AddComment(CLCInteractionComment::create(kYesterdayAfternoon, 12, "short"));
    ASSERT_TRUE(bar->Build());
    std::vector<CNickNameLabel*> texts = Find<CNickNameLabel>(bar);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(std::string(texts[0]->getString()), "Ann: " + text + "(昨天)");
    EXPECT_STREQ(texts[1]->getString(), "Ann: short(昨天)");
}

TEST_F(InteractionPanelTest, AReplyPrefillsTheEditorWithTheAuthorsName) {
    CLCInteraction* bar = Make(1, 1, false);
    bar->AddComment(CLCInteractionComment::create(kYesterdayAfternoon, kMe, "mine"));
    ASSERT_TRUE(bar->Build());
    // One's own row has a reply link too. Find returns the links in row order, so replies[0]
    // belongs to Ann's comment and replies[1] to the user's own.
    std::vector<cocos2d::CCLabelTTF*> replies;
    for (cocos2d::CCLabelTTF* label : Find<cocos2d::CCLabelTTF>(bar)) {
        if (std::string(label->getString()) == "Reply")
            replies.push_back(label);
    }
    ASSERT_EQ(replies.size(), 2u);
    bar->OnReplyTapped(replies[1], kTouchNodeTapped);  // one's own comment
    EXPECT_TRUE(events.ids.empty());
    bar->OnReplyTapped(replies[0], kTouchNodeTapped);
    EXPECT_EQ(bar->GetCommentEditor()->GetPlainText(), "Re@Ann:");
    EXPECT_EQ(bar->replyToUser, 12);
    EXPECT_EQ(events.ids, std::vector<int>{CLCInteraction::kEventEditorPrefilled});
    EXPECT_EQ(events.first[0], bar->GetCommentEditor());
    // A reply passes the bar as second pointer; a page change fires the same event with null
    // there.
    EXPECT_EQ(events.second[0], bar);
}

TEST_F(InteractionPanelTest, MoreCommentsThanLoadedEndInAPageBarOrTheOtherCommentsLine) {
    CLCInteraction* paged = Make(10, 25, true);
    std::vector<CPageListLayer*> bars = Find<CPageListLayer>(paged);
    ASSERT_EQ(bars.size(), 1u);
    CCNode* page = CCNode::create();
    // The page number travels as an integer inside the user data pointer, unshifted: 2 selects
    // page 2.
    page->setUserData(reinterpret_cast<void*>(2));
    paged->OnCommentPageSelected(page, kTouchNodeTapped);
    EXPECT_EQ(events.ids, (std::vector<int>{CLCInteraction::kEventEditorPrefilled, CLCInteraction::kEventPanelOpened}));
    EXPECT_EQ(events.first[0], paged->GetCommentEditor());
    EXPECT_EQ(events.second[0], nullptr);
    EXPECT_EQ(events.second[1], paged);
    EXPECT_EQ(paged->currentCommentPage, 2);
    events.ids.clear();
    paged->OnCommentPageSelected(page, kTouchNodeTapped);  // the page shown
    EXPECT_TRUE(events.ids.empty());

    CLCInteraction* unpaged = Make(10, 25, false);
    EXPECT_TRUE(Find<CPageListLayer>(unpaged).empty());
    cocos2d::CCLabelTTF* other = nullptr;
    for (cocos2d::CCLabelTTF* label : Find<cocos2d::CCLabelTTF>(unpaged)) {
        // 25 comments in total less the 10 loaded leave 15.
        if (std::string(label->getString()) == "15 more")
            other = label;
    }
    ASSERT_NE(other, nullptr);
    unpaged->OnOtherCommentsTapped(other, kTouchNodeTapped);
    EXPECT_EQ(events.ids, std::vector<int>{CLCInteraction::kEventOtherComments});

    // Paging is on, but all 3 comments are loaded, so there is nothing to page through.
    CLCInteraction* all = Make(3, 3, true);
    EXPECT_TRUE(Find<CPageListLayer>(all).empty());
}

TEST_F(InteractionPanelTest, ARebuildKeepsTheUnsentComment) {
    CLCInteraction* bar = Make(0, 0, false);
    bar->GetCommentEditor()->SetText("half a thought");
    ASSERT_TRUE(bar->Build());
    // Fetched again because a rebuild may replace the editor; the text has to be carried over
    // either way.
    ASSERT_NE(bar->GetCommentEditor(), nullptr);
    EXPECT_EQ(bar->GetCommentEditor()->GetPlainText(), "half a thought");
}

TEST_F(InteractionPanelTest, AnAvatarOpensTheAuthorsPageOrTheCommentMenu) {
    CLCInteraction* bar = Make(1, 1, false);
    ASSERT_EQ(pictures.made.size(), 1u);
    bar->OnCommentAvatarTapped(pictures.made[0], kTouchNodeTapped);
    EXPECT_EQ(pages.opened, std::vector<int>{12});
    EXPECT_TRUE(Find<CLabelSelect>(scene).empty());

    // Changed after Build, so the right is looked up at the tap: the same tap now opens a menu.
    bar->canManageComments = true;
    bar->OnCommentAvatarTapped(pictures.made[0], kTouchNodeTapped);
    std::vector<CLabelSelect*> menus = Find<CLabelSelect>(scene);
    ASSERT_EQ(menus.size(), 1u);
    CCNode* deleteItem = CCNode::create();
    deleteItem->setUserData(reinterpret_cast<void*>(0));
    bar->OnCommentMenuChosen(CLabelSelect::kChosen, menus[0], deleteItem, nullptr);
    ASSERT_EQ(events.ids, std::vector<int>{CLCInteraction::kEventDeleteComment});
    EXPECT_EQ(events.first[0], bar->GetComments()[0]);

    // A choice for a comment the screen took away fires nothing.
    events.ids.clear();
    bar->OnCommentAvatarTapped(pictures.made[0], kTouchNodeTapped);
    bar->RemoveAllComments();
    bar->OnCommentMenuChosen(CLabelSelect::kChosen, menus[0], deleteItem, nullptr);
    EXPECT_TRUE(events.ids.empty());

    // A rebuild closes an open comment menu.
    bar->AddComment(CLCInteractionComment::create(kYesterdayAfternoon, 12, "again"));
    ASSERT_TRUE(bar->Build());
    // The list of pictures still holds those of earlier rows, so the rebuilt row's picture is the
    // last one.
    bar->OnCommentAvatarTapped(pictures.made.back(), kTouchNodeTapped);
    ASSERT_EQ(Find<CLabelSelect>(scene).size(), 1u);
    bar->Clear();
    EXPECT_TRUE(Find<CLabelSelect>(scene).empty());
}

}  // namespace
