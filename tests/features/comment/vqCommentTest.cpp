/*
 * Runs the comment widget in a scene against a fake server and checks what its controls show, what
 * it posts and which events its owner hears. A test sets the canned answers with reply, lets enter
 * build the widget, and steps the harness until the cells or bars appear, because answers come in
 * later steps. It then reads the controls by their template names, or taps them and looks at the
 * dialogs, the requests or an OwnerEvents recorder. Button clicks are timed by g_steadyMs, so
 * tests that tap again move that clock on first.
 */
#include "runtime/vqEventIds.h"
#include "tests/features/comment/CommentWidgetFixture.h"

#include "app/public/vqSessionDataServices.h"
#include "features/comment/vqCommentController.h"
#include "features/comment/vqReportBox.h"
#include "ui/common/vqSmallPopMenu.h"
#include "engine/core/CCLayerColor.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqWidgetControls.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vqtest;
using CommentWidget = vqtest::CommentWidgetFixture;

// Joins the labels in the order given, so a line split over several labels can be compared as one
// text.
std::string Joined(const std::vector<cocos2d::CCLabelTTF*>& labels) {
    std::string text;
    for (cocos2d::CCLabelTTF* label : labels)
        text += label->getString();
    return text;
}

// Hears the owner events of a widget.
class OwnerEvents : public cocos2d::CCObject {
public:
    // The number travels inside the pointer argument itself, so it is cast back and the pointer is
    // not followed.
    bool OnEvent(int id, void* value, void*, void*) {
        ids.push_back(id);
        values.push_back(static_cast<int>(reinterpret_cast<intptr_t>(value)));
        return true;
    }
    std::vector<int> ids;
    std::vector<int> values;
};

// Mask 127 sets the seven bits 1 to 64. The compact layout keeps 2, 4 and 16 in its bar, moves 32,
// 64, 8 and 1 to the more list and adds 128, which the mask does not hold. With 4 | 16 the more
// list is empty and 128 stays away. The full layout puts all seven in the bar, and the thread
// layout shows none.
TEST_F(CommentWidget, TheFeatureMaskGivesTheBarAndTheMoreListOfEachLayout) {
    struct Case {
        int mask;
        int layout;
        std::vector<int> bar;
        std::vector<int> more;
    };
    const Case cases[] = {
        {127, vqComment::kCompact, {2, 4, 16, 128}, {32, 64, 8, 1}},
        {4 | 16, vqComment::kCompact, {4, 16}, {}},
        {127, vqComment::kFull, {1, 2, 4, 8, 16, 32, 64}, {}},
        {0, vqComment::kFull, {}, {}},
        {127, vqComment::kThread, {}, {}},
    };
    for (const Case& c : cases) {
        vqComment* widget = enter(c.mask, c.layout);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->GetBarBits(), c.bar) << c.mask << "/" << c.layout;
        EXPECT_EQ(widget->GetMoreBits(), c.more) << c.mask << "/" << c.layout;
        // The bar is there even when it has no buttons, so callers can look for its children
        // without testing the mask.
        ASSERT_NE(widget->GetActionBar(), nullptr);
        for (int bit : c.bar)
            EXPECT_NE(widget->GetActionCell(bit), nullptr) << bit;
        // The prize info depends on bit 2 alone; the thread layout with mask 127 has it although
        // its bar is empty.
        EXPECT_EQ(widget->GetPrizeInfo() != nullptr, (c.mask & 2) != 0);
        widget->removeFromParent();
    }
    // Without buttons the full layout's bar still holds the field that opens the input.
    vqComment* bare = enter(0, vqComment::kFull);
    EXPECT_NE(bare->GetActionBar()->FindByName("TextField_6"), nullptr);
}

TEST_F(CommentWidget, TheInlineFieldTakesTheRoomTheButtonsLeaveInsideARoundedBorder) {
    const float scale = GetScreenStateServices().GetDesignScale();
    // The masks go from no button to all seven, so the left edge of the buttons moves and the
    // field has to follow it.
    for (int mask : {0, 4, 4 | 16, 127}) {
        vqComment* widget = enter(mask, vqComment::kFull);
        CLCBase* bar = widget->GetActionBar();
        auto* field = dynamic_cast<CLCEdit*>(bar->FindByName("TextField_6"));
        ASSERT_NE(field, nullptr) << mask;
        // Starting from the bar's full width covers mask 0: without buttons the field may run to
        // the bar's right end.
        float buttonsLeft = bar->getContentSize().width;
        for (int bit : widget->GetBarBits())
            buttonsLeft = std::min(buttonsLeft, widget->GetActionCell(bit)->getPositionX());
        // The template's field starts 30 in; it keeps that offset from the buttons too.
        const float left = 30;
        // The border is 30 away from the bar's edge and from the buttons, and the field lies 12
        // design units further in on both sides. With a scale of 1 and the buttons at 700, the
        // border is 640 wide and the field runs from 42 to 658.
        EXPECT_FLOAT_EQ(field->getPositionX(), left + 12 * scale) << mask;
        EXPECT_FLOAT_EQ(field->getPositionX() + field->getContentSize().width,
                        buttonsLeft - left - 12 * scale)
            << mask;
        CCLayerRound* border = nullptr;
        // The border is found by its type among the bar's children, and the search stops at the
        // first one.
        for (unsigned i = 0; !border && i < bar->getChildren()->count(); ++i)
            border = dynamic_cast<CCLayerRound*>(bar->getChildren()->objectAtIndex(i));
        ASSERT_NE(border, nullptr) << mask;
        EXPECT_FLOAT_EQ(border->getContentSize().width, buttonsLeft - 2 * left) << mask;
        // The border must be drawn under the field, or it could cover the typed text.
        EXPECT_LT(border->getZOrder(), field->getZOrder()) << mask;
        const cocos2d::ccColor3B outline = border->getColor();
        EXPECT_EQ(outline.r, 211) << mask;
        widget->removeFromParent();
    }
}

TEST_F(CommentWidget, CountsAreShortenedAsEachLayoutShowsThem) {
    struct Case {
        int count;
        int layout;
        const char* shown;
    };
    // Layout 1 counts up to 99 and layout 2 up to 999; one more gives the limit with a plus, so
    // 100 becomes "99+" and 1000 becomes "999+". Zero and negative counts give an empty text.
    const Case cases[] = {
        {0, 1, ""},      {-3, 2, ""},     {99, 1, "99"},     {100, 1, "99+"},  {150, 1, "99+"},
        {150, 2, "150"}, {999, 2, "999"}, {1000, 2, "999+"}, {5000, 1, "99+"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqComment::formatCount(c.count, c.layout), c.shown) << c.count << "/" << c.layout;

    reply("get_content_cnt_bat", Counts(150));
    vqComment* widget = enter(4 | 16, vqComment::kFull);
    auto* label = dynamic_cast<CLCText*>(widget->GetActionCell(4)->FindByName("Label_13"));
    ASSERT_NE(label, nullptr);
    // The count comes with a later answer, so the label is watched over several steps rather than
    // read at once.
    ASSERT_TRUE(harness.stepUntil([&] { return label->text == "150"; })) << label->text;
}

TEST_F(CommentWidget, TheMostLikedOfTheFirstCommentsLeadTheFullListUnderTheHotHeader) {
    // The second argument of Record is the number of likes. Comments 1 and 2 lead with the sort
    // keys 1 and 2. Comment 3, with 80, keeps an ordinary key, which is 100000 plus its place in
    // the answer. So does comment 4, although its 300 likes are the most: it stands behind 3 in
    // the answer.
    reply("get_comments_by_thumb", List({Record(1, 250), Record(2, 120), Record(3, 80), Record(4, 300)}));
    reply("get_content_cnt_bat", Counts(4));
    vqComment* widget = enter(4, vqComment::kFull);
    ASSERT_TRUE(waitForCells(widget, 4));
    EXPECT_EQ(comments(widget), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {100002, 3}, {100003, 4}}));
    EXPECT_TRUE(listHolds(widget, "shen"));
    // The hot header is a row of the list but not a comment, so it does not raise the count.
    EXPECT_EQ(widget->GetShownCount(), 4);
}

TEST_F(CommentWidget, ALeadingReferenceAndLineBreaksAreNotShown) {
    struct Case {
        const char* comment;
        const char* shown;
    };
    // A text that starts with "@" loses everything up to and including its first colon, so a
    // second colon and the space before "see" stay. Without a colon, or without the leading "@",
    // nothing is cut. Line breaks go without a space in their place, which joins "line" and
    // "second".
    const Case cases[] = {
        {"@Li Lei:thank you", "thank you"},
        {"@Li Lei: see: here", " see: here"},
        {"first line\nsecond\r\nthird", "first linesecondthird"},
        {"@nobody", "@nobody"},
        {"plain: text", "plain: text"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqComment::shownText(c.comment), c.shown) << c.comment;

    // The doubled backslash puts the JSON escape for a line break into the record, so the break
    // appears when the answer is parsed.
    reply("get_comments", List({Record(5, 0, "@Wang:well done\\nagain")}));
    reply("get_content_cnt_bat", Counts(1));
    vqComment* widget = enter(4, vqComment::kCompact);
    ASSERT_TRUE(waitForCells(widget, 1));
    auto* line = dynamic_cast<CLCShowIDList*>(widget->GetCommentCell(5)->FindByName("_UserNickName"));
    ASSERT_NE(line, nullptr);
    // The reference has been cut with its own colon; the one shown here is what the compact line
    // puts between the writer's name and the text.
    EXPECT_EQ(Joined(line->GetSuffixLabels()), ":well doneagain");
}

// A full cell names its writer by id: a known name at once, a missing one once the name service has it.
TEST_F(CommentWidget, AFullCellNamesItsWriterAlsoWhenTheNameComesLater) {
    // Writer 8 is known before the cells are built and writer 9 is not, so one list covers both
    // ways a name can come.
    names.names[8] = "Wen";
    reply("get_comments_by_thumb", List({Record(5, 0, "first", 8), Record(6, 0, "second", 9)}));
    reply("get_content_cnt_bat", Counts(2));
    vqComment* widget = enter(4, vqComment::kFull);
    ASSERT_TRUE(waitForCells(widget, 2));
    // Gives "(none)" while a cell has no name label yet, so a missing name fails the comparison
    // with a readable text.
    auto nameIn = [&](int id) {
        auto* name = dynamic_cast<CLCText*>(widget->GetCommentCell(id)->FindByName("_UserNickName"));
        return name && name->GetLabel() ? std::string(name->GetLabel()->getString()) : std::string("(none)");
    };
    EXPECT_EQ(nameIn(5), "Wen");
    ASSERT_TRUE(
        std::any_of(names.fetches.begin(), names.fetches.end(), [](const auto& f) { return f.id == 9; }));
    // Other ids may be waiting for a name as well, so the whole queue is answered, and id 9 is the
    // one that gets a name.
    while (!names.fetches.empty())
        names.AnswerFetch(names.fetches.front().id == 9, "Bo");
    harness.step();
    EXPECT_EQ(nameIn(6), "Bo");
}

// A reply line names its writer and the one replied to, each a name a tap reports; a line that wraps
// makes its cell taller by as much.
TEST_F(CommentWidget, CompactLinesNameTheWriterAndTheOneRepliedToAsTappableNames) {
    names.names[8] = "Wen";
    names.names[9] = "Bo";
    std::string record = Record(5, 0, "thanks");
    // The text "to_user":0 is 11 characters long. Swapping it for the same field with 9 turns the
    // plain comment into a reply to user 9 and leaves the rest of the record as it was.
    record.replace(record.find(R"("to_user":0)"), 11, R"("to_user":9)");
    reply("get_comments", List({record}));
    reply("get_content_cnt_bat", Counts(1));
    vqComment* widget = enter(4, vqComment::kCompact);
    ASSERT_TRUE(waitForCells(widget, 1));
    OwnerEvents owner;
    widget->event.SetHandler(&owner, event_selector(OwnerEvents::OnEvent), nullptr);
    CLCBase* cell = widget->GetCommentCell(5);
    auto* line = dynamic_cast<CLCShowIDList*>(cell->FindByName("_UserNickName"));
    ASSERT_NE(line, nullptr);
    // The line has three labels but two ids: the writer's name, the word for a reply, and the name
    // replied to. The word between carries no id, so label 2 belongs to the second id, 9, which
    // the tap below must report.
    EXPECT_EQ(line->GetIDs(), (std::vector<int>{8, 9}));
    ASSERT_EQ(line->GetLabels().size(), 3u);
    EXPECT_EQ(Joined(line->GetLabels()), "Wen" + std::string(GetRscString("@comment_label_reply")) + "Bo");
    EXPECT_EQ(Joined(line->GetSuffixLabels()), ":thanks");

    line->OnNameTouch(line->GetLabels()[2], kTouchNodeTapped);
    EXPECT_EQ(owner.ids, std::vector<int>{vqComment::kEventUser});
    EXPECT_EQ(owner.values, std::vector<int>{9});

    const float cellHeight = cell->getContentSize().height;
    const float lineHeight = line->getContentSize().height;
    // A name of 200 letters cannot fit on the line, so its arrival makes a line that is already
    // laid out wrap. The cell has to grow by the same height, give or take 1 for rounding.
    names.NameArrived(9, false, std::string(200, 'B'));
    ASSERT_TRUE(harness.stepUntil([&] { return line->getContentSize().height > lineHeight; }));
    EXPECT_NEAR(cell->getContentSize().height - cellHeight, line->getContentSize().height - lineHeight, 1);
}

// A comment line shows whole inside its grey row, also when it wraps, and so does the liked-users line.
TEST_F(CommentWidget, CompactLinesAndTheLikedUsersLineStandWholeInsideTheirRows) {
    names.names[5] = "Ann";
    names.names[8] = "Wen";
    std::string wrapping;
    // Twenty rounds of 20 characters make a comment of 400, long enough to wrap in the block.
    for (int i = 0; i < 20; ++i)
        wrapping += "lovely sea pictures ";
    reply("get_thumbs", R"({"result":0,"ret":{"list":[5]}})");
    reply("get_comments", List({Record(5, 0, "thanks"), Record(6, 0, wrapping)}));
    reply("get_content_cnt_bat", Counts(2));
    vqComment* widget = enter(vqComment::kLike | 4, vqComment::kCompact);
    ASSERT_TRUE(waitForCells(widget, 2));
    // The liked-users bar comes with an answer of its own. It has to be visible before the rows
    // are collected below, because the table keeps the pointers it finds at that moment.
    ASSERT_TRUE(
        harness.stepUntil([&] { return widget->GetLikedBar() && widget->GetLikedBar()->isVisible(); }));
    struct Case {
        const char* what;
        CLCBase* row;
    } const cases[] = {
        {"a one-line comment", widget->GetCommentCell(5)},
        {"a wrapped comment", widget->GetCommentCell(6)},
        {"the liked users", widget->GetLikedBar()},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.row, nullptr) << c.what;
        auto* line = dynamic_cast<CLCShowIDList*>(c.row->FindByName("_UserNickName"));
        ASSERT_NE(line, nullptr) << c.what;
        // A bounding box is given in the coordinates of the parent. Comparing it with 0 and the
        // row's height makes sense only when the row itself is that parent.
        ASSERT_EQ(line->getParent(), c.row) << c.what;
        const cocos2d::CCRect box = line->boundingBox();
        EXPECT_GE(box.getMinY(), 0) << c.what;
        EXPECT_LE(box.getMaxY(), c.row->getContentSize().height) << c.what;
    }
    // Shows that the long comment did wrap; otherwise the second case would just repeat the first.
    EXPECT_GT(cases[1].row->getContentSize().height, cases[0].row->getContentSize().height);
}

// The full layout's reply preview and more-replies rows, as shipped, hold their line whole inside them. A
// preview puts a line of names where its text stands, growing upwards from there; the more-replies row
// shows the text itself, centred on its place.
TEST_F(CommentWidget, TheFullLayoutsReplyRowsHoldTheirLineInside) {
    // The template is loaded and turned into controls without a comment widget, so the rows are
    // measured as the layout file has them.
    cocos2d::ui::Widget* tree = LoadLayoutWidget(vqComment::kTemplate);
    ASSERT_NE(tree, nullptr);
    CLCBase* root = CLCBase::AsControl(vqWidgetControls::CreateFromWidget(tree, cocos2d::CCPointZero));
    ASSERT_NE(root, nullptr);
    struct Case {
        const char* row;
        bool nameLine;
    } const cases[] = {{"Panel_41_0", true}, {"Panel_41_0_1", false}};
    for (const Case& c : cases) {
        CLCBase* row = root->FindByName(c.row);
        ASSERT_NE(row, nullptr) << c.row;
        auto* text = dynamic_cast<CLCText*>(row->FindByName("_UserNickName"));
        ASSERT_NE(text, nullptr) << c.row;
        const float place = text->getPositionY();
        text->SetText("Ann: thanks");
        const cocos2d::CCRect box = text->boundingBox();
        // A box without height would pass both bounds below and prove nothing.
        ASSERT_GT(box.size.height, 0) << c.row;
        // A name line has its bottom at the text's position, while the plain text keeps its own
        // box. For a text 40 high placed at 30, the name line spans 30 to 70, and a text centred
        // there spans 10 to 50.
        const float bottom = c.nameLine ? place : box.getMinY();
        EXPECT_GE(bottom, 0) << c.row;
        EXPECT_LE(bottom + box.size.height, row->getContentSize().height) << c.row;
    }
}

TEST_F(CommentWidget, TheLikedUsersBarNamesTheLikersOfTheContent) {
    names.names[5] = "Ann";
    names.names[6] = "Bea";
    reply("get_thumbs", R"({"result":0,"ret":{"list":[5,6]}})");
    reply("get_content_cnt_bat", Counts(0));
    vqComment* widget = enter(vqComment::kLike, vqComment::kCompact);
    ASSERT_TRUE(harness.stepUntil([&] { return widget->GetLikedBar() && widget->GetLikedBar()->isVisible(); }));
    auto* likers = dynamic_cast<CLCShowIDList*>(widget->GetLikedBar()->FindByName("_UserNickName"));
    ASSERT_NE(likers, nullptr);
    // The names keep the order of the ids in the answer, 5 and then 6, with a comma between them.
    EXPECT_EQ(Joined(likers->GetLabels()), "Ann,Bea");
}

TEST_F(CommentWidget, TheCompactBlockKeepsItsLeftAndRightMarginsTheFullOneNone) {
    struct Case {
        int layout;
        float left;
        float right;
    };
    // In the width of 1080 the compact block starts at 100 and is 1080 - 100 - 36 = 944 wide, so
    // its bar ends at 1044. The full layout runs from 0 to 1080.
    const Case cases[] = {{vqComment::kCompact, 100, 36}, {vqComment::kFull, 0, 0}};
    for (const Case& c : cases) {
        reply("get_thumbs", R"({"result":0,"ret":{"list":[5]}})");
        reply("get_content_cnt_bat", Counts(0));
        vqComment* widget = enter(vqComment::kLike | 4, c.layout, 100, 36);
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(widget->GetList(), nullptr);
        EXPECT_FLOAT_EQ(c.left, widget->GetList()->getPositionX()) << c.layout;
        EXPECT_FLOAT_EQ(1080 - c.left - c.right, widget->GetList()->getContentSize().width) << c.layout;
        CLCBase* bar = widget->GetActionBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(1080 - c.right, bar->getPositionX() + bar->getContentSize().width) << c.layout;
        // The input panel and the liked-users bar are checked for the compact layout, where they
        // have to keep the same margins as the list.
        if (c.layout == vqComment::kCompact) {
            tap(widget->GetActionCell(4)->FindByName("Button_12"));
            ASSERT_TRUE(widget->IsInputShown());
            CLCBase* input = widget->GetInputPanel();
            EXPECT_FLOAT_EQ(c.left, input->getPositionX());
            EXPECT_FLOAT_EQ(1080 - c.left - c.right, input->getContentSize().width);
            // The send button and the count stay inside the panel, right of the edit.
            CLCBase* edit = input->FindByName("TextField_6");
            for (const char* name : {"Button_5", "Label_7"}) {
                CLCBase* part = input->FindByName(name);
                ASSERT_NE(part, nullptr) << name;
                const cocos2d::CCRect box = part->boundingBox();
                EXPECT_LE(box.getMaxX(), input->getContentSize().width) << name;
                EXPECT_GE(box.getMinX(), edit->boundingBox().getMaxX()) << name;
            }
            ASSERT_TRUE(harness.stepUntil(
                [&] { return widget->GetLikedBar() && widget->GetLikedBar()->isVisible(); }));
            CLCBase* likers = widget->GetLikedBar();
            EXPECT_FLOAT_EQ(c.left, likers->getPositionX());
            EXPECT_FLOAT_EQ(1080 - c.left - c.right, likers->getContentSize().width);
        }
        widget->removeFromParent();
    }
}

// A block narrower than the window, such as a work card's in a grid of two columns, keeps its bar and its
// buttons inside its own width.
TEST_F(CommentWidget, ANarrowCompactBlockKeepsItsBarInsideItsWidth) {
    reply("get_content_cnt_bat", Counts(0));
    // The last argument is the block's width. With 16 on both sides of 500 the bar runs from 16 to
    // 484, whatever the width of the window.
    vqComment* widget = enter(vqComment::kLike | 4, vqComment::kCompact, 16, 16, 500);
    ASSERT_NE(widget, nullptr);
    CLCBase* bar = widget->GetActionBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(16, bar->getPositionX());
    EXPECT_FLOAT_EQ(500 - 16, bar->getPositionX() + bar->getContentSize().width);
    // The cast gives both entries the type int, since a braced list in a range loop needs a single
    // type.
    for (int bit : {static_cast<int>(vqComment::kLike), 4}) {
        CLCBase* cell = widget->GetActionCell(bit);
        ASSERT_NE(cell, nullptr) << bit;
        // Cells are placed relative to the bar, so the bounds are 0 and the bar's width, without
        // the block's margin.
        EXPECT_GE(cell->getPositionX(), 0) << bit;
        EXPECT_LE(cell->boundingBox().getMaxX(), bar->getContentSize().width) << bit;
    }
    widget->removeFromParent();
}

TEST_F(CommentWidget, TheInputCountsWholeCharactersAndRefusesTooShortComments) {
    vqComment* widget = enter(4, vqComment::kCompact);
    // With limits of 4 and 5, three characters are too few and six are too many, so the same typed
    // text tests both ends.
    widget->minLength = 4;
    widget->maxLength = 5;
    tap(widget->GetActionCell(4)->FindByName("Button_12"));
    ASSERT_TRUE(widget->IsInputShown());
    harness.typeText("课课课");
    harness.step();
    // Each of these characters takes three bytes in UTF-8, so a count of bytes would show 9 here
    // and not 3.
    EXPECT_EQ(dynamic_cast<CLCText*>(widget->GetInputPanel()->FindByName("Label_7"))->text, "3/5");
    // Three is below the minimum of 4: the user sees the message, no request goes out, and the
    // input stays open with its text for more typing.
    tap(widget->GetInputPanel()->FindByName("Button_5"));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"At least 4"});
    EXPECT_EQ(sent("add_comment"), 0u);
    EXPECT_TRUE(widget->IsInputShown());
    EXPECT_STREQ(widget->GetInput()->GetText(), "课课课");

    // Three more characters would make six. Two of them fit under the maximum of 5, and the last
    // is dropped without losing the others.
    harness.typeText("课课课");
    harness.step();
    EXPECT_STREQ(widget->GetInput()->GetText(), "课课课课课") << "the sixth character is refused";
}

// A pasted address comes back from the screen as a link card, which joins what was typed in the input.
TEST_F(CommentWidget, AFetchedLinkJoinsTheReplyInputAsACard) {
    vqComment* widget = enter(4, vqComment::kCompact);
    tap(widget->GetActionCell(4)->FindByName("Button_12"));
    ASSERT_TRUE(widget->IsInputShown());
    harness.typeText("look");
    harness.step();
    // The empty first argument ends up as the card's empty name. The card is part of GetContent,
    // while GetText gives just the typed characters, so the two are checked apart.
    widget->InsertWebLink("", 128, 40, "Sports day", "https://x/4");
    const std::string content = widget->GetInput()->GetContent();
    EXPECT_NE(
        content.find(
            R"(<type="dlimage",width=128,height=40,name="",action=1,title="Sports day",key="https://x/4">)"),
        std::string::npos)
        << content;
    EXPECT_STREQ(widget->GetInput()->GetText(), "look") << "the typed text stays";
}

TEST_F(CommentWidget, ATypedCommentStaysUntilTheServiceStoredIt) {
    // A result other than 0 is a refusal, even though the HTTP request itself goes through.
    reply("add_comment", R"({"result":1,"msg":"busy"})");
    vqComment* widget = enter(4, vqComment::kFull);
    tap(widget->GetActionBar()->FindByName("TextField_6"));
    ASSERT_TRUE(widget->IsInputShown());
    harness.typeText("a kind word");
    harness.step();
    tap(widget->GetInputPanel()->FindByName("Button_5"));
    // The refusal may be shown as a box or as a toast. Waiting for it makes sure that the answer
    // has been handled before the kept text is read.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return sent("add_comment") == 1 && dialogs.boxes.size() + dialogs.toasts.size() == 1; }));
    EXPECT_EQ(lastOf("add_comment").formValue("comment"), "a kind word");
    // A comment that answers no one is addressed to the author of the content.
    EXPECT_EQ(lastOf("add_comment").formValue("to_user"), std::to_string(kAuthor));
    EXPECT_STREQ(widget->GetInput()->GetText(), "a kind word") << "a refused comment is kept";

    reply("add_comment", R"({"result":0,"ret":{"comment":)" + Record(40, 0, "a kind word", kMe) + "}}");
    tap(widget->GetActionBar()->FindByName("TextField_6"));
    ASSERT_TRUE(widget->IsInputShown());
    // The text is still there when the input is opened again, so the user can send it a second
    // time without typing.
    EXPECT_STREQ(widget->GetInput()->GetText(), "a kind word");
    // A second click of a button counts only after its click interval.
    g_steadyMs += 1000;
    tap(widget->GetInputPanel()->FindByName("Button_5"));
    // The stored comment comes back with id 40 and gets its own cell; that is the sign that the
    // input may be emptied.
    ASSERT_TRUE(harness.stepUntil([&] { return widget->GetCommentCell(40) != nullptr; }));
    EXPECT_STREQ(widget->GetInput()->GetText(), "");
}

TEST_F(CommentWidget, NewCommentsOfAVisitComeAboveTheLoadedOnesNewestFirst) {
    reply("get_comments_by_thumb", List({Record(1), Record(2)}));
    reply("get_content_cnt_bat", Counts(2));
    vqComment* widget = enter(4, vqComment::kFull);
    ASSERT_TRUE(waitForCells(widget, 2));
    for (int id : {50, 51}) {
        vqJson record;
        ASSERT_TRUE(record.parse(Record(id, 0, "new", kMe).c_str()));
        // The event takes the address of the record as a number. The record ends with this round
        // of the loop, so the widget has to take what it needs during the call.
        widget->onCommentEvent(0, vqCommentController::kAddComment, reinterpret_cast<intptr_t>(&record), 0);
    }
    // Loaded comments have keys from 100000 upwards. A new one takes the key just below the
    // lowest, 99999 for comment 50 and then 99998 for 51, and the list sorts by rising key, so the
    // newest comes first.
    EXPECT_EQ(comments(widget),
              (std::vector<std::pair<int, int>>{{99998, 51}, {99999, 50}, {100000, 1}, {100001, 2}}));
}

TEST_F(CommentWidget, DeletingTheLastCommentShowsTheEmptyPlaceholder) {
    // The comment is written by the signed-in user, which is what makes the delete button visible
    // in its cell.
    reply("get_comments_by_thumb", List({Record(9, 0, "mine", kMe)}));
    reply("get_content_cnt_bat", Counts(1));
    vqComment* widget = enter(4, vqComment::kFull);
    ASSERT_TRUE(waitForCells(widget, 1));
    // The placeholder panel must be away while there is a comment; otherwise finding it after the
    // deletion would say nothing.
    EXPECT_FALSE(listHolds(widget, "Panel_26"));
    CLCBase* remove = widget->GetCommentCell(9)->FindByName("Button_5_0_1_0");
    ASSERT_TRUE(remove && remove->isVisible()) << "the writer may delete the own comment";
    tap(remove);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Delete?"});
    // The tap alone opens a question. The deletion follows the OK, and the cell goes some steps
    // later.
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return widget->GetCommentCell(9) == nullptr; }));
    EXPECT_EQ(lastOf("del_comment").formValue("comment_id"), "9");
    EXPECT_TRUE(listHolds(widget, "Panel_26"));
}

TEST_F(CommentWidget, AWidgetDestroyedWithARequestInFlightHearsNothingOfIt) {
    std::mutex gate;
    // The lock is taken before the widget can ask for anything. The handler then waits for it on
    // the server's side, which keeps the request open for as long as the test needs.
    gate.lock();
    server.on("POST", "/slow", [&](const vqtest::RecordedRequest&) {
        std::lock_guard<std::mutex> wait(gate);
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = List({Record(1)});
        return reply;
    });
    // Built by hand rather than with enter, because this test needs the slow path for the comment
    // list and a controller that it holds itself.
    vqComment* widget = vqComment::create(4, vqComment::kFull, 1080, kAuthor, 0);
    widget->appId = 1041;
    widget->SetTweetId("news-1");
    widget->setActionUrl(11, "/slow");
    vqCommentController* shared = vqCommentController::create();
    // The test's own reference keeps the controller alive after the widget has gone, so the late
    // answer still has a receiver that can be looked at.
    shared->retain();
    widget->setDelegate(shared);
    scene->addChild(widget);
    harness.step();
    ASSERT_TRUE(harness.stepUntil([&] { return sent("get_comments_by_thumb") == 1; }));
    // The widget has to leave before the gate opens, or the answer could reach it while it is
    // still there.
    widget->removeFromParent();
    gate.unlock();
    // The comment in the controller proves that the answer did arrive and was handled, so the
    // widget's absence was really put to the test.
    ASSERT_TRUE(harness.stepUntil([&] { return shared->getComment(0, 0) != nullptr; }));
    shared->release();
}

TEST_F(CommentWidget, AReportFromTheBlockNamesTheContentAndItsAuthor) {
    server.on("POST", vqReportBox::kPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = R"({"result":0})";
        return reply;
    });
    vqComment* widget = enter(vqComment::kReport, vqComment::kFull);
    tap(widget->GetActionCell(vqComment::kReport)->FindByName("Button_12"));
    CLCBase* popup = nullptr;
    // The pop-up is a direct child of the scene and is known by its confirm button; the loop ends
    // at the first child that has one.
    for (int i = 0; i < static_cast<int>(scene->getChildrenCount()) && !popup; ++i) {
        auto* child = CLCBase::AsControl(scene->getChildren()->objectAtIndex(i));
        popup = child && child->FindByName("Button_determine") ? child : nullptr;
    }
    ASSERT_NE(popup, nullptr) << "the report pop-up shows on the running scene";
    tap(popup->FindByName("CheckBox_radio_2"));
    tap(popup->FindByName("Button_determine"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    vqtest::RecordedRequest sentReport;
    // Goes through all requests and keeps the last one sent to the report path, past those the
    // widget made for its counts and comments.
    for (const vqtest::RecordedRequest& request : server.requests())
        sentReport = request.path == vqReportBox::kPath ? request : sentReport;
    vqJson report;
    // The form field obj_id holds a JSON object as text, so it is parsed again before its members
    // are compared.
    ASSERT_TRUE(report.parse(sentReport.formValue("obj_id").c_str()));
    EXPECT_EQ(report.getInt("report_content_type", -1), 2);
    EXPECT_EQ(report.getInt("app_id", 0), 1041);
    EXPECT_STREQ(report.getString("content_id", ""), "news-1");
    EXPECT_EQ(report.getInt("author_id", 0), kAuthor);
    EXPECT_EQ(sentReport.formValue("type"), "1041");
    EXPECT_EQ(sentReport.formValue("user_id"), std::to_string(kMe));
}

TEST_F(CommentWidget, TheMoreMenuOfTheCompactBlockRunsTheChosenActionOnceItHasGone) {
    OwnerEvents owner;
    vqComment* widget =
        enter(vqComment::kCommentAction | vqComment::kShare | vqComment::kReport, vqComment::kCompact);
    widget->event.SetHandler(&owner, event_selector(OwnerEvents::OnEvent), nullptr);
    // The comment button stays in the bar, which leaves share at place 0 of the more list and
    // report at place 1. The menu entry is looked up by that place below.
    ASSERT_EQ(widget->GetMoreBits(), (std::vector<int>{vqComment::kShare, vqComment::kReport}));
    tap(widget->GetActionCell(vqComment::kMore)->FindByName("Button_12"));
    // The menu runs in a scene of its own, pushed over the block's, and that scene carries the
    // menu as its user object.
    auto* menu = dynamic_cast<vqHMorePopMenu*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(harness.director().getRunningScene()->isTransparent())
        << "the block stays drawn under its menu";
    // Entries run right to left: the last one added, report, is the leftmost.
    cocos2d::CCNode* report = nullptr;
    for (int i = 0; i < static_cast<int>(menu->GetItems()->getChildrenCount()); ++i) {
        auto* item =
            dynamic_cast<vqSmallPopMenu::vqMenuItem*>(menu->GetItems()->getChildren()->objectAtIndex(i));
        if (item && item->index == 1)
            report = item;
    }
    ASSERT_NE(report, nullptr);
    tap(report);
    // The tap brings the block's scene back at once, but the owner hears nothing yet. The event
    // follows after a short delay, here within 0.2 seconds, so the chosen action starts with the
    // menu already gone.
    EXPECT_EQ(harness.director().getRunningScene(), scene);
    EXPECT_TRUE(owner.ids.empty());
    harness.advance(0.2f);
    EXPECT_EQ(owner.ids, std::vector<int>{vqComment::kEventReport});
}

TEST_F(CommentWidget, PupilsOfTheProvincesClassZonesCannotOpenTheInput) {
    struct Case {
        int role;
        bool zone;
        bool opens;
    };
    // The input is closed only when both conditions meet: role 1 and a class of province 440000.
    // Role 2 in that province may write, and so may role 1 when the class belongs to 450000.
    const Case cases[] = {{1, true, false}, {2, true, true}, {1, false, true}};
    installTextTables(
        R"({"RscStrings":{"comment_label_forbidden":"Closed","comment_label_placeholder":"Write"}})");
    // A class of the province where pupils do not comment, or of another.
    CGroupInfo* zone = session.addZone(9, 201);
    for (const Case& c : cases) {
        // The role and the province are set before the widget is made, so they already hold when
        // its field gets a placeholder and is tapped.
        app.GetLoginUserInfo()->m_nUserRole = c.role;
        zone->m_nProvince = c.zone ? 440000 : 450000;
        vqComment* widget = enter(4, vqComment::kFull);
        tap(widget->GetActionBar()->FindByName("TextField_6"));
        EXPECT_EQ(widget->IsInputShown(), c.opens) << c.role << c.zone;
        auto* field = dynamic_cast<CLCEdit*>(widget->GetActionBar()->FindByName("TextField_6"));
        EXPECT_EQ(field->placeholder, c.opens ? "Write" : "Closed") << c.role << c.zone;
        widget->removeFromParent();
        // Each round taps a field again, so the clock moves past the click interval before the
        // next one.
        g_steadyMs += 1000;
    }
}

TEST_F(CommentWidget, TheCompactInputGrowsWithItsTextUpToThreeLines) {
    OwnerEvents owner;
    vqComment* widget = enter(vqComment::kCommentAction, vqComment::kCompact);
    // The limit is raised so that it does not stop the typing: one line and at most 60 rounds of
    // 20 characters come to 1208.
    widget->maxLength = 2000;
    tap(widget->GetActionCell(vqComment::kCommentAction)->FindByName("Button_12"));
    ASSERT_TRUE(widget->IsInputShown());
    // The handler is set after the input has opened, so moves caused by the opening itself are not
    // counted as growth.
    widget->event.SetHandler(&owner, event_selector(OwnerEvents::OnEvent), nullptr);
    const float panelHeight = widget->GetInputPanel()->getContentSize().height;
    CRichEdit* editor = widget->GetInput()->GetEditor();
    ASSERT_NE(editor, nullptr);
    harness.typeText("one line");
    harness.step();
    // Measured while the text has one line, this height is the unit for all the line counts below.
    const float lineHeight = editor->GetTextHeight();
    auto moves = [&] {
        return std::count(owner.ids.begin(), owner.ids.end(), int{vqComment::kEventMoveView});
    };
    EXPECT_EQ(moves(), 0) << "one line does not grow";
    // The loop ends at five lines, two more than the panel may show; the limit of 60 keeps it from
    // running on if the text does not wrap.
    for (int i = 0; i < 60 && editor->GetTextHeight() < 5 * lineHeight; ++i) {
        harness.typeText(" and some more words");
        harness.step();
    }
    ASSERT_GE(editor->GetTextHeight(), 5 * lineHeight) << "the text wraps onto five lines";
    int grown = 0;
    // Adds up the distances carried by the move events. They arrive as whole numbers, hence the
    // tolerance of 1 in the comparison.
    for (size_t i = 0; i < owner.ids.size(); ++i)
        grown += owner.ids[i] == vqComment::kEventMoveView ? owner.values[i] : 0;
    // Growing from one line to three gives two moves of one line height each. The fourth and fifth
    // lines change neither the number of moves nor the panel.
    EXPECT_EQ(moves(), 2) << "a move for each line it grew";
    EXPECT_NEAR(grown, 2 * lineHeight, 1) << "at most three lines";
    EXPECT_NEAR(widget->GetInputPanel()->getContentSize().height, panelHeight + 2 * lineHeight, 1);
}

TEST_F(CommentWidget, InsideTheOwnersListTheCommentButtonBringsTheCommentsToTheTopAndBack) {
    std::vector<std::string> records;
    for (int id = 1; id <= 10; ++id)
        records.push_back(Record(id));
    reply("get_comments_by_thumb", List(records));
    reply("get_content_cnt_bat", Counts(10));
    CListView* owner = CListView::create();
    owner->InitWithViewSize(cocos2d::CCSize(1080, 1400), 1, 0);
    owner->setPosition(cocos2d::CCPoint(0, 400));
    scene->addChild(owner);
    // A block 1200 high fills most of the 1400 of the view, so the comments begin near its lower
    // end and have to be scrolled up.
    owner->AddNode(cocos2d::CCLayerColor::create(cocos2d::ccc4(200, 200, 200, 255), 1080, 1200));
    vqComment* widget = vqComment::create(vqComment::kCommentAction, vqComment::kFull, 1080, kAuthor, 0);
    widget->appId = 1041;
    widget->SetTweetId("news-1");
    // All kinds of request go to one path; the fake server tells them apart by the method named in
    // the form.
    for (int kind : {0, 1, 2, 3, 4, 5, 7, 11})
        widget->setActionUrl(kind, kPath);
    // The owner's list is given before the widget enters the scene, so the widget is laid out
    // inside that list from the start.
    widget->setOwnerList(owner);
    scene->addChild(widget);
    harness.step();
    ASSERT_TRUE(waitForCells(widget, 10));
    harness.step();
    // Read after one more step with all ten cells there, so this is the settled place to which the
    // second tap must return.
    const cocos2d::CCPoint start = owner->getContentOffset();
    // Gives the height of the list's top edge in the window. The y axis points up, so the top is
    // at the content height and not at 0.
    auto listTop = [&] {
        return widget->GetList()
            ->convertToWorldSpace(cocos2d::CCPoint(0, widget->GetList()->getContentSize().height))
            .y;
    };
    tap(widget->GetActionCell(vqComment::kCommentAction)->FindByName("Button_12"));
    // The owner's view starts at 400 and is 1400 high, so its top edge lies at 1800.
    EXPECT_NEAR(listTop(), 400 + 1400, 1) << "the comments start at the list's top";
    g_steadyMs += 1000;
    tap(widget->GetActionCell(vqComment::kCommentAction)->FindByName("Button_12"));
    // Compared exactly, without a tolerance: the second tap has to restore the old offset itself
    // and not a place close to it.
    EXPECT_EQ(owner->getContentOffset().y, start.y) << "and back where the reader was";
}

}  // namespace
