/*
 * Checks how live chat messages are classified, scaled and turned into list lines. The first two
 * tests run tables of cases through free functions; the others put a real vqLiveChatView on a
 * running scene. There a test calls make with a line limit, hands messages to addMessage and reads
 * the outcome back as texts, nodes and counts. The view is null until make has run, so make comes
 * first and its result is asserted. Uploads and gift animations are followed by stepping the
 * harness frame by frame, and what the view reports through its callback collects in the fixture.
 */
#include "features/live/vqLiveChatView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveChatMessage.h"
#include "tests/features/live/LiveFixture.h"
#include "testing/LiveChatTemplates.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/richtext/CRECIBase.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/richtext/CRichEditLabel.h"
#include "ui/widgets/views/CEmote.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using vqLiveVideoV2::vqLiveChatMessage;
using vqLiveVideoV2::vqLiveChatView;

namespace {

// The fallback is kText: unreadable JSON, an array, a numeric Type, an unlisted Type or one in the
// wrong case ("Gift") are shown as typed. An image record with action 2 is a document and needs no
// size. Without it the size decides: 640x480 is a picture, while a width of 0 or of 20000 turns
// the same record back into text.
TEST(LiveChatMessages, AreToldApartByTheirRecord) {
    struct Case {
        const char* text;
        vqLiveChatMessage::Kind kind;
    } cases[] = {
        {"hello", vqLiveChatMessage::kText},
        {R"({"Type":"image","action":2,"Name":"r/doc.pdf"})", vqLiveChatMessage::kDocument},
        {R"({"Type":"image","action":1,"Name":"r/p.png","Width":640,"Height":480})",
         vqLiveChatMessage::kPicture},
        {R"({"Type":"image","Name":"r/p.png","Width":640,"Height":480})", vqLiveChatMessage::kPicture},
        {R"({"Type":"image","Name":"r/p.png","Width":0,"Height":480})", vqLiveChatMessage::kText},
        {R"({"Type":"image","Name":"r/p.png","Width":20000,"Height":480})", vqLiveChatMessage::kText},
        {R"({"Type":"voice","Name":"r/v.amr","Duration":3000})", vqLiveChatMessage::kVoice},
        {R"({"Type":"gift","Name":"Rose","Gif":"https://cdn/r.gif","Display":1})", vqLiveChatMessage::kGift},
        {R"({"Type":"Gift"})", vqLiveChatMessage::kText},
        {R"({"Type":"video","Name":"r/v.mp4"})", vqLiveChatMessage::kText},
        {R"({"Type":7})", vqLiveChatMessage::kText},
        {R"([1,2,3])", vqLiveChatMessage::kText},
        {R"({"Type":"voice")", vqLiveChatMessage::kText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, vqLiveVideoV2::ClassifyLiveChatMessage(c.text).kind) << c.text;
}

// The scale is the limit divided by the longer side, and it is used only to shrink. With a limit
// of 320, 640x480 is halved to 320x240 and 200x800 is multiplied by 0.4 to give 80x320, while
// 300x200 already fits and keeps its size.
TEST(LiveChatMessages, PicturesShrinkToTheirLongestSide) {
    struct Case {
        int width, height;
        float shownWidth, shownHeight;
    } cases[] = {{640, 480, 320, 240}, {300, 200, 300, 200}, {200, 800, 80, 320}, {320, 320, 320, 320}};
    for (const Case& c : cases) {
        float width = 0, height = 0;
        vqLiveVideoV2::FitLiveChatPicture(c.width, c.height, 320, &width, &height);
        EXPECT_FLOAT_EQ(c.shownWidth, width) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(c.shownHeight, height) << c.width << "x" << c.height;
    }
}

// Gives each test a running scene and at most one chat view, which the test makes itself because
// the line limit differs from test to test.
class LiveChatView : public live_test::LiveFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp would only return from that function. The wrapper
        // makes this one stop too, before it uses a harness that is not ready.
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        // The gift template is what turns sender "Ann:" and gift "Rose" into "Ann: gave Rose" in
        // the tests below.
        installTextTables(R"({"RscStrings":{"livevideo_living_gift_msg":"%s gave %s"},"MsgStrings":{}})");
        scene = cocos2d::CCScene::create();
        cocos2d::CCDirector::sharedDirector()->runWithScene(scene);
        // One step lets the director take up the scene before a view is added to it.
        harness.step();
    }
    void TearDown() override {
        // A test that failed early, or whose create returned null, leaves no view to remove. The
        // view goes before the step and the base TearDown, while the engine it belongs to is still
        // up.
        if (view)
            view->removeFromParent();
        harness.step();
        LiveFixture::TearDown();
    }
    // Returns null when creation fails. ASSERT macros work only in functions returning void, so
    // the failure is noted with EXPECT here and the callers assert on the result.
    vqLiveChatView* make(int maxLines) {
        view = vqLiveChatView::create(
            vqtest::LiveChatLineTemplate(1050), vqtest::LiveChatLineTemplate(30), maxLines,
            [this](int result, const std::string& text) { reports.emplace_back(result, text); });
        EXPECT_NE(nullptr, view);
        if (!view)
            return nullptr;
        // The list is set up at 1080x800 before the view joins the scene, so it is ready for lines
        // as soon as addMessage is called.
        view->InitList(1, 0, "", cocos2d::CCPointZero, cocos2d::CCSize(1080, 800));
        scene->addChild(view);
        return view;
    }

    cocos2d::CCScene* scene = nullptr;
    // Not an owning pointer: once added, the view is kept alive by its parent. A test that takes
    // it out of the scene must retain it first.
    vqLiveChatView* view = nullptr;
    // Each call of the view's callback, in order, as its result code and the message text it was
    // about.
    std::vector<std::pair<int, std::string>> reports;
};

TEST_F(LiveChatView, KeepsItsLineLimitAndReusesTheLinesItDrops) {
    ASSERT_NE(nullptr, make(100));
    for (int i = 0; i < 100; ++i)
        view->addMessage("line " + std::to_string(i), "Ann:");
    EXPECT_EQ(100, view->lineCount());
    EXPECT_EQ("Ann:line 0", view->lineText(0));
    // Taken when the list is exactly full, so the later comparison counts only the layouts made
    // for the two extra lines.
    const int made = view->linesMade();
    view->addMessage("line 100", "Ann:");
    EXPECT_EQ(100, view->lineCount());
    EXPECT_EQ("Ann:line 1", view->lineText(0));
    view->addMessage("line 101", "Ann:");
    // The second extra line takes the layout the first one dropped.
    EXPECT_EQ(made + 1, view->linesMade());
    EXPECT_EQ("Ann:line 101", view->lineText(99));
}

// Lines come at the end and go at the start without the list being laid out again: they must lie where a
// whole layout puts them, the newest at the bottom even for a reader who had scrolled up.
TEST_F(LiveChatView, LinesComingAndGoingLieWhereAWholeLayoutPutsThemWithTheNewestAtTheBottom) {
    ASSERT_NE(nullptr, make(20));
    CListView* list = view->listView;
    ASSERT_NE(nullptr, list);
    // Long enough to wrap over several rows. Every third message uses it, so line heights differ
    // and a wrong shift after dropping a line would show up in the positions.
    const std::string wrapping(300, 'w');
    for (int i = 0; i < 30; ++i)
        view->addMessage(i % 3 ? "line " + std::to_string(i) : wrapping, "Ann:");
    // Moves the list 300 away from its end, as a reader scrolling up would. The assertion after it
    // proves the precondition; without it the test could pass on a list that never left the
    // bottom.
    list->setContentOffset(cocos2d::CCPoint(0, list->getContentOffset().y - 300));
    ASSERT_FALSE(list->IsShowingEnd());
    view->addMessage("the newest", "Ann:");
    EXPECT_TRUE(list->IsShowingEnd());

    // Measures in world space, so the scroll offset counts as well as the place inside the list.
    auto screenY = [](CListViewCellInfo* cell) { return cell->GetNode()->convertToWorldSpace({0, 0}).y; };
    CListViewCellInfo* newest = list->GetLayoutCell(list->GetLayoutCount() - 1);
    // A cell's node hangs in the list only while it is on show; without a parent its world
    // position would say nothing about the screen.
    ASSERT_NE(nullptr, newest->GetNode()->getParent());
    const float newestY = screenY(newest);
    // The positions are copied before Reload, which computes them afresh in the same cell objects.
    std::vector<cocos2d::CCPoint> positions;
    for (int i = 0; i < list->GetLayoutCount(); ++i)
        positions.push_back(list->GetLayoutCell(i)->position);
    const cocos2d::CCSize content = list->getContentSize();

    // The whole layout serves as the reference: content size, each cell's position and the newest
    // line's height on screen must all match what the step by step changes produced.
    list->Reload();
    // Scrolls without animation, so the final offset holds at once and can be compared without
    // stepping frames.
    list->ScrollToEnd(false);
    EXPECT_EQ(content, list->getContentSize());
    for (int i = 0; i < list->GetLayoutCount(); ++i)
        EXPECT_EQ(list->GetLayoutCell(i)->position, positions[static_cast<size_t>(i)]) << "line " << i;
    EXPECT_FLOAT_EQ(screenY(newest), newestY);
}

// A limit of 0 drops each line as soon as it is added. The first message makes a layout and the
// next four reuse it, hence one layout made for five messages.
TEST_F(LiveChatView, WithNoLinesAllowedTheListStaysEmpty) {
    ASSERT_NE(nullptr, make(0));
    for (int i = 0; i < 5; ++i)
        view->addMessage("hi", "Ann:");
    EXPECT_EQ(0, view->lineCount());
    EXPECT_EQ(1, view->linesMade());
}

// Other users' records that name an absolute path, such as /etc/passwd, are shown as their raw
// JSON and get no attachment node. A gift with Display 0 becomes a sentence, markup stays literal
// text, and an empty sender adds no prefix.
TEST_F(LiveChatView, ShowsEachKindOfMessageItsWay) {
    ASSERT_NE(nullptr, make(100));
    struct Case {
        const char* text;
        const char* sender;
        const char* shown;  // the line's text
        // Whether the line carries an attachment node besides its text.
        bool node;
    } cases[] = {
        {"hello", "Ann:", "Ann:hello", false},
        {R"({"Type":"video","Name":"r/v.mp4"})", "Ann:", R"(Ann:{"Type":"video","Name":"r/v.mp4"})", false},
        {R"({"Type":"gift","Name":"Rose","Display":0})", "Ann:", "Ann: gave Rose", false},
        {R"({"Type":"voice","Name":"/home/ann/v.amr","Duration":3000})",
         "Ann:", R"(Ann:{"Type":"voice","Name":"/home/ann/v.amr","Duration":3000})", false},
        {R"({"Type":"image","action":2,"Name":"/etc/passwd"})",
         "Ann:", R"(Ann:{"Type":"image","action":2,"Name":"/etc/passwd"})", false},
        {"<b>bold</b>", "", "<b>bold</b>", false},
    };
    for (const Case& c : cases) {
        // The lines pile up in one view, so the newest is read at lineCount() - 1.
        view->addMessage(c.text, c.sender);
        EXPECT_EQ(c.shown, view->lineText(view->lineCount() - 1)) << c.text;
        EXPECT_EQ(c.node, view->lineNode(view->lineCount() - 1) != nullptr) << c.text;
    }
}

// A line that the editor would show character by character is one picture; a line with an emote, a
// control character or an attachment stays in the editor, also when its layout drew the other kind before.
TEST_F(LiveChatView, PlainTextLinesAreOnePictureAndTheOthersStayInTheEditor) {
    // The editors read the program's emote table once; this test's table stands in for it meanwhile.
    CRichEdit::TakesAsPlainText("");
    harness.home().writeFile("res/emote/normal.json",
                             R"({"Type":0,"EmoteList":[{"Text":"\u263a","Preview":"smile.png"}]})");
    // A 16x16 picture at four bytes a pixel, 1024 bytes of 255, which is opaque white.
    std::vector<unsigned char> rgba(16 * 16 * 4, 255);
    cocos2d::CCImage picture;
    ASSERT_TRUE(picture.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                          cocos2d::CCImage::kFmtRawData, 16, 16, 8));
    // Ends in a slash because file names are appended to it directly and it also becomes a search
    // path.
    const std::string folder = (harness.home().root() / "res").string() + "/";
    std::filesystem::create_directories(folder + "emote/normal");
    ASSERT_TRUE(picture.saveToFile((folder + "emote/normal/smile.png").c_str(), false));
    // Must come before emotes.Load, which looks for the table and its picture under the search
    // paths.
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(folder);
    CEmote emotes;
    ASSERT_TRUE(emotes.Load(60, 60));
    // Puts the previous shared table back on any way out, including a failed ASSERT. It is
    // declared after emotes and so destroyed before it, which means the shared pointer never
    // refers to a dead table.
    struct Restore {
        CEmote* shipped = CEmote::Shared();
        ~Restore() { CEmote::SetShared(shipped); }
    } restore;
    CEmote::SetShared(&emotes);

    // The small limit forces reuse. The first three messages make layouts, and from the fourth on
    // each takes a dropped one: "two\nrows" needs the editor in the layout where "hello" was one
    // picture, and the gift needs one picture where "two\nrows" had the editor.
    ASSERT_NE(nullptr, make(2));
    // A tab in the message ends it there, so "a tab\tstops the typing" shows as "a tab". A tab in
    // the sender's name is kept, but it still sends the line to the editor.
    struct Case {
        const char* text;
        const char* sender;
        const char* shown;
        bool onePicture;
    } cases[] = {
        {"hello", "Ann:", "Ann:hello", true},
        {"\xE2\x98\xBA hi", "Ann:", "Ann:\xE2\x98\xBA hi", false},
        {"\xE8\xAF\xBE\xE5\xA0\x82\xEF\xBC\x8C\xE5\xA5\xBD",
         "Ann:", "Ann:\xE8\xAF\xBE\xE5\xA0\x82\xEF\xBC\x8C\xE5\xA5\xBD", true},
        {"two\nrows", "Ann:", "Ann:two\nrows", false},
        {"a tab\tstops the typing", "Ann:", "Ann:a tab", false},
        {"hello", "Bob\t:", "Bob\t:hello", false},
        {R"({"Type":"gift","Name":"Rose","Display":0})", "Ann:", "Ann: gave Rose", true},
        {R"({"Type":"voice","Name":"/home/ann/v.amr","Duration":3000})",
         "Ann:", R"(Ann:{"Type":"voice","Name":"/home/ann/v.amr","Duration":3000})", true},
        {"hello again", "Ann:", "Ann:hello again", true},
    };
    for (const Case& c : cases) {
        view->addMessage(c.text, c.sender);
        const int last = view->lineCount() - 1;
        EXPECT_EQ(c.shown, view->lineText(last)) << c.text;
        CRichEditLabel* label = view->lineLabel(last);
        CRichEdit* edit = view->lineEdit(last);
        // Exactly one of the two must exist: the nulls have to differ. It is fatal because the
        // lines below use whichever one is there.
        ASSERT_NE(label == nullptr, edit == nullptr) << c.text;
        EXPECT_EQ(c.onePicture, label != nullptr) << c.text;
        cocos2d::CCNode* shown = label ? static_cast<cocos2d::CCNode*>(label) : edit;
        EXPECT_TRUE(shown->isVisible()) << c.text;
        // The part the reused layout drew with before is hidden.
        for (int tag : {vqLiveChatView::kEditTag, vqLiveChatView::kLabelTag}) {
            // The other part is absent if this layout never drew that kind, and otherwise it must
            // be hidden, or two texts would lie over each other.
            cocos2d::CCNode* part = shown->getParent()->getChildByTag(tag);
            EXPECT_TRUE(!part || part == shown || !part->isVisible()) << c.text;
        }
    }
    // Items count characters and emotes alike: "Ann:" fills items 0 to 3, so the emote is item 4.
    view->addMessage("\xE2\x98\xBA", "Ann:");
    CRichEdit* edit = view->lineEdit(view->lineCount() - 1);
    ASSERT_NE(nullptr, edit);
    // The emote is a picture standing taller than the name's characters; the name keeps its colour.
    EXPECT_GT(edit->GetLine(0)->Item(4)->size.height, edit->GetLine(0)->Item(0)->size.height);
    // Here the space is item 5 and the "h" of "hi" is item 6. Comparing item 0 with item 6 shows
    // that the name and the message keep separate colours with an emote between them.
    view->addMessage("\xE2\x98\xBA hi", "Ann:");
    edit = view->lineEdit(view->lineCount() - 1);
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(136, static_cast<CRECIText*>(edit->GetLine(0)->Item(0))->color.r);
    EXPECT_EQ(34, static_cast<CRECIText*>(edit->GetLine(0)->Item(6))->color.r);
}

// A null sender marks a message of the user's own. The name comes from the session, so only the
// last five characters, ":mine", are compared; the size check keeps the subtraction from wrapping
// around.
TEST_F(LiveChatView, TheUsersOwnLinesStartWithTheUsersName) {
    ASSERT_NE(nullptr, make(100));
    view->addMessage("mine", nullptr);
    const std::string shown = view->lineText(0);
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(":mine", shown.substr(shown.size() - 5));
}

// The name counts towards the limit: "Ann:" and 400 letters make 404 items, and the whole line is
// cut to kMaxLineItems. With plain ASCII one item is one byte, so size() can be compared with it.
TEST_F(LiveChatView, ALineStopsAtItsItemLimit) {
    ASSERT_NE(nullptr, make(100));
    view->addMessage(std::string(400, 'x'), "Ann:");
    EXPECT_EQ(static_cast<size_t>(vqLiveChatView::kMaxLineItems), view->lineText(0).size());
}

// With a limit of 3, the user's message and "others 2" to "others 4" wait, four in all, while
// "others 0" and "others 1" are discarded. Flushing adds those four after "before", and the line
// limit then leaves only the last three.
TEST_F(LiveChatView, MessagesWaitWhileTheViewIsAwayAndComeInOrder) {
    ASSERT_NE(nullptr, make(3));
    view->addMessage("before", "Ann:");
    // Removing the view drops its parent's reference; this one keeps it alive until the scene
    // holds it again, and only then is it released.
    view->retain();
    view->removeFromParent();
    view->addMessage("own", nullptr);
    for (int i = 0; i < 5; ++i)
        view->addMessage("others " + std::to_string(i), "Bob:");
    // Only as many other users' messages wait as the view could show; the user's own always wait.
    EXPECT_EQ(4, view->pendingCount());
    scene->addChild(view);
    view->release();
    view->flushPending();
    EXPECT_EQ(0, view->pendingCount());
    ASSERT_EQ(3, view->lineCount());
    EXPECT_EQ("Bob:others 2", view->lineText(0));
    EXPECT_EQ("Bob:others 4", view->lineText(2));
}

// The file does not exist, so the upload fails. The callback gets -1 with the original JSON text,
// unchanged, so the caller can tell which message failed.
TEST_F(LiveChatView, AnOwnAttachmentThatCannotBeUploadedIsReportedOnce) {
    ASSERT_NE(nullptr, make(100));
    const std::string text = R"({"Type":"voice","Name":"/nowhere/clip.amr","Duration":2000})";
    view->addMessage(text, nullptr);
    // Half a second of frames gives the failure time to arrive, and also gives a second, unwanted
    // report time to show itself.
    for (int i = 0; i < 30; ++i)
        harness.step(1.0f / 60);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(-1, reports[0].first);
    EXPECT_EQ(text, reports[0].second);
}

// Display 1 and 2 each put up a picture and Display 0 only writes the sentence, so three gifts
// give two pictures. Five seconds of frames outlast both animations, and the text lines remain
// afterwards.
TEST_F(LiveChatView, AGiftPictureGoesOnceItsAnimationHasEnded) {
    ASSERT_NE(nullptr, make(100));
    view->addMessage(R"({"Type":"gift","Name":"Rose","Gif":"https://cdn.example/rose.gif","Display":1})",
                     "Ann:");
    view->addMessage(R"({"Type":"gift","Name":"Rose","Gif":"https://cdn.example/rose.gif","Display":2})",
                     "Ann:");
    view->addMessage(R"({"Type":"gift","Name":"Rose","Gif":"https://cdn.example/rose.gif","Display":0})",
                     "Ann:");
    EXPECT_EQ(2, view->giftPictureCount());
    for (int i = 0; i < 5 * 60; ++i)
        harness.step(1.0f / 60);
    EXPECT_EQ(0, view->giftPictureCount());
    EXPECT_EQ("Ann: gave Rose", view->lineText(2));
}

}  // namespace
