/*
 * Tests the markup in which editor content is stored, from both sides: reading tags into items and
 * writing items back as tags. A run of text is a tag with a byte count followed by that many
 * bytes, and attachments are tags of their own that become nodes. The read tests pass hand-written
 * markup and look at the items, nodes and result; the write tests compare the exact text produced.
 * The last two tests close the circle by writing an editor's content, reading it into a second
 * editor and comparing the two item by item.
 */
#include "ui/widgets/richtext/CRichEditBase.h"

#include "testing/FakeScreenState.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/nodes/CUpDownVoiceNode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using cocos2d::CCSize;

namespace {

class RichMarkupRead : public RichEditTest {
protected:
    // Saves small pictures under the document icon, exclamation and voice paths before a test
    // reads markup, so that the files exist by the time nodes are made.
    void SetUp() override {
        RichEditTest::SetUp();
        for (const char* icon : {"images/doc/pdf.png", "images/doc/other.png"})
            SavePicture(icon, 8, 8);
        for (const char* picture : {"images/exclam.png", "images/voicing.png"})
            SavePicture(picture, 8, 8);
    }
    // Passes the length along instead of relying on a terminator, so markup with a zero byte
    // inside is read whole. False reports that something was malformed, skipped or cut short;
    // items already read stay in the editor.
    bool Read(CRichEditBase* editor, const std::string& markup) {
        return editor->ParseRichText(markup.data(), static_cast<int>(markup.size()));
    }
    // Gives null for a text item, so a test can assert that it got an attachment. The kind is
    // checked first because the cast is only valid for that kind. The item itself must exist.
    static CTaskNode* NodeAt(CRichEditBase* editor, int line, int index) {
        CRECIBase* item = At(editor, line, index);
        return item->kind == CRECIBase::kKindAttachment ? static_cast<CRECITaskChar*>(item)->GetNode() : nullptr;
    }
};

TEST_F(RichMarkupRead, ReadsTheEdgesOfTheMarkup) {
    struct Case {
        const char* what;
        // Sizes count bytes, dropped ones included: "a\r\nb" is 4 though three characters remain.
        // The case with a zero byte is put together from pieces, since a plain literal would end
        // there, and its last letter stands in a literal of its own because the hex escape before
        // it would otherwise swallow it.
        std::string markup;
        // True does not mean that everything was read: an unknown type is passed over and a stray
        // byte between tags ends the read, both without an error. False does not mean that the
        // read stopped either: after a skipped picture or document the text "a" still arrives.
        bool ok;
        const char* plain;
    } cases[] = {
        {"plain text", R"(<type="text",size=5>hello)", true, "hello"},
        {"an unquoted second type ends the read", R"(<type="dldoc",type=3><type="text",size=1>x)", true, ""},
        {"a size past the end takes what is there", R"(<type="text",size=99>abc)", true, "abc"},
        {"a carriage return is dropped", "<type=\"text\",size=4>a\r\nb", true, "a\nb"},
        {"an unknown type is skipped", R"(<type="zzz",size=3><type="text",size=1>a)", true, "a"},
        {"a tag without type takes the one before", R"(<type="text",size=1>a<size=1>b)", true, "ab"},
        {"a byte where no tag begins ends the read", R"(<type="text",size=1>a?<type="text",size=1>b)", true, "a"},
        {"empty markup", "", true, ""},
        {"bytes that begin no character are dropped",
         std::string("<type=\"text\",size=6>a\xD7") + std::string(1, '\0') + "\x80\xF8" "b", true, "ab"},
        {"a character cut by the end of its run ends it", "<type=\"text\",size=2>a\xE4\xBD\xA0", true, "a"},
        {"a negative size is malformed", R"(<type="text",size=1>a<type="text",size=-1>bc)", false, "a"},
        {"an unfinished tag", R"(<type="text",size=1>a<type="text)", false, "a"},
        {"a key without equals sign", R"(<type x>)", false, ""},
        {"an unknown picture action is skipped, the read goes on",
         R"(<type="dlimage",width=2,height=2,name="p",action=7><type="text",size=1>a)", false, "a"},
        {"a picture with a name is skipped", R"(<type="image",size=4,name="x">AAAA<type="text",size=1>a)", false,
         "a"},
        {"a picture running past the end ends the read", R"(<type="image",size=40>AAAA)", false, ""},
        {"a name a tag cannot hold is skipped", R"(<type="dldoc",name="a<b.pdf"><type="text",size=1>a)", false,
         "a"},
    };
    for (const Case& c : cases) {
        CRichEditBase* editor = MakeEditor(600, 400);
        EXPECT_EQ(c.ok, Read(editor, c.markup)) << c.what;
        EXPECT_EQ(c.plain, editor->GetPlainText()) << c.what;
        // Holds for failed reads too: whatever was taken in is laid out, and the caret stands at
        // the very start, not behind the new text.
        EXPECT_TRUE(editor->layoutDone) << c.what;
        EXPECT_EQ(0, editor->GetCaretLine()) << c.what;
        EXPECT_EQ(0, editor->GetCaretIndex()) << c.what;
        editor->removeFromParent();
    }
}

TEST_F(RichMarkupRead, TextTakesTheEditorsStyleTimesTheDesignScaleUnlessItsSizeIsFixed) {
    vqtest::FakeScreenState screenState;
    // The two scales differ so that the test can tell which one counts: a font size of 50 becomes
    // 100, and stays 50 when fixedFontSize is set.
    screenState.designScales = cocos2d::CCPoint(1, 2);
    for (bool fixed : {false, true}) {
        CRichEditBase* editor = MakeEditor(2000, 400);
        editor->fixedFontSize = fixed;
        editor->textColor = cocos2d::ccColor3B{10, 20, 30};
        ASSERT_TRUE(Read(editor, R"(<type="text",size=5>hello)"));
        CRECIText* h = TextAt(editor, 0, 0);
        EXPECT_EQ(editor->fontName, h->fontName);
        EXPECT_EQ(20, h->color.g);
        EXPECT_FLOAT_EQ(fixed ? editor->fontSize : editor->fontSize * 2, h->fontSize);
        editor->removeFromParent();
    }
}

// A key left out means "as before", not "off". The b names neither bold nor url and still has
// both; the c ends them with bold=0 and an empty url.
TEST_F(RichMarkupRead, BoldColourAndLinksRunOnUntilASegmentEndsThem) {
    CRichEditBase* editor = MakeEditor(2000, 400);
    ASSERT_TRUE(Read(editor, R"(<type="text",size=1,bold=1,textcolor="300,2,3",url="https://a.example/">a)"
                             R"(<type="text",size=1>b<type="text",size=1,bold=0,url="">c)"));
    EXPECT_TRUE(TextAt(editor, 0, 0)->bold);
    EXPECT_TRUE(TextAt(editor, 0, 1)->bold);
    EXPECT_FALSE(TextAt(editor, 0, 2)->bold);
    // The first segment asks for a blue of 3, yet the link colour wins.
    EXPECT_EQ(255, TextAt(editor, 0, 0)->color.b) << "linked text takes the link colour";
    EXPECT_STREQ("https://a.example/", TextAt(editor, 0, 1)->Url());
    EXPECT_STREQ("", TextAt(editor, 0, 2)->Url());
}

// A picture of 2000 by 1000 is scaled by 320 / 2000 = 0.16 to 320 by 160, keeping its proportions.
// With action=1 the stated 20 by 10 has no effect and the card has a fixed size. A voice grows
// from 200 wide at no duration to 294 at 60000 and no further, and a negative duration is treated
// as 0.
TEST_F(RichMarkupRead, AttachmentsBecomeNodesOfTheirDisplaySize) {
    struct Case {
        const char* what;
        std::string markup;
        int kind;
        CCSize size;
    } cases[] = {
        {"a large picture is fitted into 320", R"(<type="dlimage",width=2000,height=1000,name="img:1">)",
         CTaskNode::kKindDownloadImage, CCSize(320, 160)},
        {"a link card", R"(<type="dlimage",width=20,height=10,name="img:2",action=1,title="t",key="k">)",
         CTaskNode::kKindDownloadImage, CCSize(600, 148)},
        {"a short voice", R"(<type="dlvoice",duration=0,name="v:1">)", CTaskNode::kKindVoice, CCSize(200, 60)},
        {"a minute of voice", R"(<type="dlvoice",duration=60000,name="v:2">)", CTaskNode::kKindVoice,
         CCSize(294, 60)},
        {"a longer voice keeps the width", R"(<type="dlvoice",duration=90000,name="v:3">)", CTaskNode::kKindVoice,
         CCSize(294, 60)},
        {"a negative duration counts as none", R"(<type="dlvoice",duration=-5,name="v:4">)", CTaskNode::kKindVoice,
         CCSize(200, 60)},
        {"a document", R"(<type="dldoc", name="notes.pdf">)", CTaskNode::kKindDocument, CCSize(60, 60)},
    };
    for (const Case& c : cases) {
        CRichEditBase* editor = MakeEditor(600, 400);
        EXPECT_TRUE(Read(editor, c.markup)) << c.what;
        ASSERT_EQ(1, editor->GetLine(0)->Count()) << c.what;
        CTaskNode* node = NodeAt(editor, 0, 0);
        ASSERT_NE(nullptr, node) << c.what;
        EXPECT_EQ(c.kind, node->GetNodeKind()) << c.what;
        EXPECT_NEAR(c.size.width, node->getContentSize().width, 0.01f) << c.what;
        EXPECT_NEAR(c.size.height, node->getContentSize().height, 0.01f) << c.what;
        editor->removeFromParent();
    }
}

TEST_F(RichMarkupRead, AnEscapedQuoteStaysInsideATitle) {
    CRichEditBase* editor = MakeEditor(600, 400);
    // If the escaped quote ended the title, the rest of the tag would be misread. The key after
    // the title and the text run after the tag show that the reader found the real end.
    ASSERT_TRUE(Read(editor, R"(<type="dlimage",width=2,height=2,name="img:1",action=1,title="say \"hi\"",key="k">)"
                             R"(<type="text",size=1>a)"));
    ASSERT_EQ(2, editor->GetLine(0)->Count());
    CTaskNode* node = NodeAt(editor, 0, 0);
    ASSERT_NE(nullptr, node);
    EXPECT_NE(std::string::npos, node->GetTitle().find("hi"));
    EXPECT_EQ("k", node->GetKey());
}

TEST_F(RichMarkupRead, OneReadMakesABoundedNumberOfNodes) {
    std::string markup;
    // The loop runs up to and including the limit, so the markup holds one document more than a
    // read may make. The read reports false but keeps the nodes up to the limit.
    for (int i = 0; i <= CRichEditBase::kMaxReadNodes; ++i)
        markup += "<type=\"dldoc\",name=\"d" + std::to_string(i) + ".pdf\">";
    CRichEditBase* editor = MakeEditor(600, 400);
    EXPECT_FALSE(Read(editor, markup)) << "cut short";
    int nodes = 0;
    for (int l = 0; l < editor->GetLineCount(); ++l)
        nodes += editor->GetLine(l)->Count();
    EXPECT_EQ(CRichEditBase::kMaxReadNodes, nodes);
}

// Builds on the read fixture because several of these tests fill their editor through Read before
// they write it out.
class RichMarkupWrite : public RichMarkupRead {};

TEST_F(RichMarkupWrite, RunsStateOnlyWhatDiffersFromTheRunBefore) {
    CRichEditBase* editor = MakeEditor(600, 400);
    Type(editor, "ab\n");
    Type(editor, "cd", true);
    // The first run's size is 3 because the line feed is counted in the run before it. The second
    // run states only bold=1: its font size is that of the first.
    EXPECT_EQ("<type=\"text\",size=3,fontsize=50.00>ab\n<type=\"text\",size=2,bold=1>cd", Markup(editor));
}

TEST_F(RichMarkupWrite, ARunAfterAnAttachmentRepeatsItsKeys) {
    CRichEditBase* editor = MakeEditor(600, 400);
    // The second text run names no style, yet b is written as bold: in reading, bold runs on
    // across the document. In writing, the attachment breaks the chain, so font size and bold are
    // stated afresh.
    ASSERT_TRUE(Read(editor, R"(<type="text",size=1,bold=1>a<type="dldoc", name="x.pdf"><type="text",size=1>b)"));
    EXPECT_EQ("<type=\"text\",size=1,fontsize=50.00,bold=1>a<type=\"dldoc\", name=\"x.pdf\">"
              "<type=\"text\",size=1,fontsize=50.00,bold=1>b",
              Markup(editor));
}

TEST_F(RichMarkupWrite, LinksAndCentredLinesAreWrittenSoBothReadersReadThem) {
    CRichEditBase* editor = MakeEditor(600, 400);
    editor->SetCentred(true, false);
    // The link holds two quotes and a backslash. A quote would end the value inside the tag and a
    // backslash would start an escape, so they are written as %22 and %5C, while the other
    // characters stay as they are.
    editor->SetCurrentLink("https://a.example/?q=\"x\"\\y");
    Type(editor, "a");
    EXPECT_EQ("<type=\"text\",size=1,fontsize=50.00,center=1,textcolor=\"0,0,255\","
              "url=\"https://a.example/?q=%22x%22%5Cy\">a",
              Markup(editor));
}

TEST_F(RichMarkupWrite, TrailingSpacesOfTheLastLineAreLeftOutAndAnEmptyEditorWritesNothing) {
    CRichEditBase* editor = MakeEditor(600, 400);
    Type(editor, "a  ");
    EXPECT_EQ("<type=\"text\",size=1,fontsize=50.00>a", Markup(editor));
    editor->Clear();
    // Starts at a value other than 0 to prove that the call sets the length even when it returns
    // null.
    int length = 5;
    EXPECT_EQ(nullptr, editor->GetRichText(&length, true, nullptr, nullptr));
    EXPECT_EQ(0, length);
}

TEST_F(RichMarkupWrite, WrittenContentReadsBackAsTheSameItems) {
    // The line feeds stand inside the counted text: the first run's 4 bytes are a, b, the line
    // feed and c. The content mixes styles, a link, a centred line and all three attachment types,
    // and ends with a line that begins with an attachment.
    CRichEditBase* source = MakeEditor(600, 400);
    ASSERT_TRUE(Read(source, R"(<type="text",size=4,fontsize=30.00,italic=1>ab)"
                             "\n"
                             R"(c<type="text",size=2,center=1,textcolor="9,8,7",url="https://b.example/">de)"
                             R"(<type="dlimage",width=40,height=20,name="img:9"><type="dlvoice",duration=1234,name="v:1">)"
                             R"(<type="dldoc", name="n.pdf"><type="text",size=2,bold=1,fontscale=1.50>f)"
                             "\n"
                             R"(<type="text",size=2,center=1>h)"
                             "\n"
                             R"(<type="dldoc", name="o.pdf"><type="text",size=1>i)"));
    const std::string written = Markup(source);
    CRichEditBase* copy = MakeEditor(600, 400);
    ASSERT_TRUE(Read(copy, written)) << written;
    // Counts and kinds are asserted, not just expected, because the loops index both editors by
    // the source's counts and cast items by the source's kinds.
    ASSERT_EQ(source->GetLineCount(), copy->GetLineCount()) << written;
    for (int l = 0; l < source->GetLineCount(); ++l) {
        ASSERT_EQ(source->GetLine(l)->Count(), copy->GetLine(l)->Count()) << l;
        EXPECT_EQ(source->GetLine(l)->centred, copy->GetLine(l)->centred) << l;
        for (int i = 0; i < source->GetLine(l)->Count(); ++i) {
            CRECIBase* a = At(source, l, i);
            CRECIBase* b = At(copy, l, i);
            ASSERT_EQ(a->kind, b->kind);
            // Attachments are compared by kind alone here; their tags are covered by the
            // comparison of the whole markup at the end.
            if (!a->IsText())
                continue;
            auto* ta = static_cast<CRECIText*>(a);
            auto* tb = static_cast<CRECIText*>(b);
            EXPECT_EQ(ta->text, tb->text);
            EXPECT_FLOAT_EQ(ta->fontSize, tb->fontSize);
            EXPECT_FLOAT_EQ(ta->fontScale, tb->fontScale);
            EXPECT_EQ(ta->bold, tb->bold);
            EXPECT_EQ(ta->italic, tb->italic);
            EXPECT_EQ(ta->color.r, tb->color.r);
            EXPECT_STREQ(ta->Url(), tb->Url());
        }
    }
    // Writing the copy must give the very same markup, so repeated saving and loading does not
    // change the content further.
    EXPECT_EQ(written, Markup(copy));
}


TEST_F(RichMarkupWrite, RandomContentReadsBackAsTheSameItemsAndStyles) {
    const char* const attachments[] = {R"(<type="dldoc", name="r.pdf">)", R"(<type="dlvoice",duration=900,name="v:r">)",
                                       R"(<type="dlimage",width=30,height=20,name="img:r">)"};
    // The seed fixes the engine's sequence and is part of each failure message, so a failing round
    // can be found again.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        CRichEditBase* source = MakeEditor(600, 400);
        source->autoLayout = false;
        for (int step = 0; step < 40; ++step) {
            // 0 breaks the line, 1 centres the caret's line, 2 adds an attachment, and the other
            // seven values add text. Only 3 gives that text a link.
            const int pick = static_cast<int>(random() % 10);
            if (pick == 0) {
                source->InsertLineBreak();
            } else if (pick == 1) {
                source->GetLine(source->GetCaretLine())->centred = true;
            } else if (pick == 2) {
                const std::string markup = attachments[random() % 3];
                source->ParseRichText(markup.data(), static_cast<int>(markup.size()));
                source->MoveCaretToEnd();
            } else {
                const cocos2d::ccColor3B colour{static_cast<cocos2d::GLubyte>(random() % 3 * 100), 20, 30};
                source->SetCurrentLink(pick == 3 ? "https://r.example/a" : nullptr);
                const std::string text = pick % 2 ? "ab c" : "\xE5\xAD\x97\xEF\xBC\x8C";
                // Sizes come out as 20, 30, 40 or 50 and the red part as 0, 100 or 200, so
                // neighbouring runs often share some keys and differ in others, which is what the
                // writer has to tell apart.
                source->AppendStyledText(text.data(), static_cast<int>(text.size()), nullptr,
                                         static_cast<float>(20 + random() % 4 * 10), 1, random() % 2 == 0,
                                         random() % 3 == 0, &colour);
            }
        }
        source->SetCurrentLink(nullptr);
        source->autoLayout = true;
        // Spaces at the end of the last line would otherwise be left out of the markup, and the
        // item counts compared below could differ.
        source->trimTrailingSpaces = false;
        const std::string written = Markup(source);
        CRichEditBase* copy = MakeEditor(600, 400);
        ASSERT_TRUE(Read(copy, written)) << seed;
        // An empty centred line has nothing to carry its centring, and neither has a line that begins with an
        // attachment: both read back plain.
        ASSERT_EQ(source->GetLineCount(), copy->GetLineCount()) << seed;
        for (int l = 0; l < source->GetLineCount(); ++l) {
            CRichEditLine* a = source->GetLine(l);
            CRichEditLine* b = copy->GetLine(l);
            ASSERT_EQ(a->Count(), b->Count()) << seed << " line " << l;
            // The count is tested first because an empty line has no item 0 to ask.
            const bool carried = a->Count() > 0 && a->Item(0)->IsText();
            EXPECT_EQ(carried && a->centred, b->centred) << seed << " line " << l;
            for (int i = 0; i < a->Count(); ++i) {
                ASSERT_EQ(a->Item(i)->kind, b->Item(i)->kind) << seed;
                if (!a->Item(i)->IsText())
                    continue;
                auto* ta = static_cast<CRECIText*>(a->Item(i));
                auto* tb = static_cast<CRECIText*>(b->Item(i));
                EXPECT_EQ(ta->text, tb->text) << seed;
                EXPECT_FLOAT_EQ(ta->fontSize, tb->fontSize) << seed;
                EXPECT_EQ(ta->bold, tb->bold) << seed;
                EXPECT_EQ(ta->italic, tb->italic) << seed;
                EXPECT_EQ(ta->color.r, tb->color.r) << seed;
                EXPECT_STREQ(ta->Url(), tb->Url()) << seed;
            }
        }
        source->removeFromParent();
        copy->removeFromParent();
    }
}

}  // namespace
