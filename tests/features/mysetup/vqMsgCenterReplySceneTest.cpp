#include "features/mysetup/msgcenter/vqMsgCenterReplyScene.h"

#include "engine/core/CCDirector.h"
#include "tests/features/mysetup/MsgCenterFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ReplyScene = vqMsgCenterListScene::ReplyScene;
using vqtest::TableContentParser;

class MsgCenterReply : public vqtest::MsgCenterFixture {
protected:
    void SetUp() override {
        MsgCenterFixture::SetUp();
        runScene();
        push(ReplyScene::scene(kContentApp, 5, 0, 1001, "news-01", "Wang Fang", "Proud of every runner."));
        edit = dynamic_cast<CLCEdit*>(named("TextField_6"));
        ASSERT_NE(edit, nullptr);
    }
    // Text as typed: the edit reports the change as its editor does.
    void type(const std::string& text) {
        edit->SetPlainText(text);
        edit->event.Fire(101, edit, nullptr);
        harness.step();
    }
    bool replyShown() { return named("TextField_6") != nullptr; }

    CLCEdit* edit = nullptr;
};

TEST_F(MsgCenterReply, ThePlaceholderNamesTheCommenterAndTheCounterCountsCharacters) {
    EXPECT_EQ("Reply to Wang Fang", edit->placeholder);
    struct Case {
        std::string typed;
        const char* counter;
        size_t keptBytes;
    } cases[] = {
        {"", "0/200", 0},
        {"héllo 你好", "8/200", std::string("héllo 你好").size()},
        {std::string(200, 'a'), "200/200", 200},
        {std::string(201, 'a'), "200/200", 200},
        {std::string(5000, 'b'), "200/200", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        type(c.typed);
        EXPECT_EQ(c.counter, textOf("Label_7"));
        EXPECT_EQ(c.keptBytes, std::string(edit->GetText()).size());
    }
}

TEST_F(MsgCenterReply, SendingRefusesEmptyAndShortRepliesAndHandsTheRestOn) {
    struct Case {
        std::string typed;
        std::vector<std::string> boxes;
        std::string handedOn;  // empty: nothing
    } cases[] = {
        {" \t  \t", {"@msg_notice_reply_empty"}, ""},
        {"  abc  ", {"At least 4"}, ""},
        {"中文字", {"At least 4"}, ""},
        {" abcd\t", {}, "abcd"},
        {"中文四字", {}, "中文四字"},
        {std::string(200, 'z'), {}, std::string(200, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (!replyShown())
            push(ReplyScene::scene(kContentApp, 5, 0, 1001, "news-01", "Wang Fang", "Proud of every runner."));
        edit = dynamic_cast<CLCEdit*>(named("TextField_6"));
        ASSERT_NE(edit, nullptr);
        dialogs.boxes.clear();
        parsers.script.replies.clear();
        type(c.typed);
        tapLater("Button_4_0");
        EXPECT_EQ(c.boxes, dialogs.boxTexts());
        if (!c.handedOn.empty()) {
            ASSERT_EQ(parsers.script.replies.size(), 1u);
            EXPECT_EQ(parsers.script.replies[0],
                      (TableContentParser::Reply{"news-01", 5, 0, 1001, "Proud of every runner.", c.handedOn}));
            EXPECT_FALSE(replyShown()) << "the page is left";
        } else {
            EXPECT_TRUE(parsers.script.replies.empty());
            EXPECT_EQ(c.typed, edit->GetText()) << "the text stays";
        }
    }
}

TEST_F(MsgCenterReply, AReplyThatCannotBeHandedOnSaysSoAndLeavesThePage) {
    parsers.script.replyStarts = false;
    type("Thanks, well done!");
    tapLater("Button_4_0");
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_msgcenter_reply_fail"});
    EXPECT_TRUE(replyShown()) << "until the box is closed";
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_FALSE(replyShown());
}

}  // namespace
