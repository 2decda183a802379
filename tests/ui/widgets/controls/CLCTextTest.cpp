/*
 * Covers how CLCText turns a string into a label: looking up keys, cutting, measuring, aligning,
 * sizing, cloning, and building links, pairs and captions. Two paths run through the tests.
 * SetText lays a single label out directly in the control and may resize or move it, while
 * InitText or plain field assignments are followed by Build, which fills contentNode with the
 * labels. Fields such as fontSize, alignment and margins are read when the label is made, so they
 * are set before SetText or Build. Controls also come from label widgets, where the layout's
 * anchor and two global parameters named after the widget have a say.
 */
#include "ui/widgets/controls/CLCText.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

#include <memory>
#include <string>

using cocos2d::CCPoint;
using cocos2d::CCSize;
namespace ui = cocos2d::ui;

namespace {

class TextControlTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The two keys live in different tables, so the lookups of @hello and @note below show
        // that both tables are searched.
        UseTextTables(R"({"RscStrings":{"hello":"Hello"},"MsgStrings":{"note":"A note"}})");
    }
    // Both parameters are global and named after the widget, so a value left behind would change
    // the next test that makes a widget called lbl.
    void TearDown() override {
        for (const char* param : {"lbl_Widget_Layout", "lbl_Widget_ShowText"})
            SetGlobalParam(param, nullptr);
        UiSceneTest::TearDown();
    }
    CLCText* Text(CCSize size) {
        CLCText* control = CLCText::create();
        control->setContentSize(size);
        scene->addChild(control);
        return control;
    }
    // The extra text is placed just before the closing braces of the root object, so it has to
    // start with a comma. The &4 in the name is split off by the control, which keeps lbl as its
    // name and 4 as its layout order.
    CLCBase* FromLabelWidget(const std::string& extra = "") {
        const std::string json =
            R"({"version":1,"designSize":[1080,1920],"root":{"kind":"Label","name":"lbl&4","pos":[100,100],)"
            R"("size":[300,60],"anchor":[0,0],"text":"Plain","fontSize":40)" +
            extra + "}}";
        ui::Widget* widget = ui::GUIReader::shareReader()->widgetFromJsonText(json);
        EXPECT_NE(widget, nullptr);
        return CLCBase::CreateFromWidget(CCPoint(0, 0), widget);
    }

    vqtest::FakeScreenApp app;
};

TEST_F(TextControlTest, OnlyInitialisingLooksKeysUp) {
    CLCText* control = Text(CCSize(300, 60));
    control->SetText("@hello");
    EXPECT_STREQ(control->GetLabel()->getString(), "@hello");
    // SetDynamicText looks the key up just as InitText does; of the three calls only SetText
    // leaves \"@hello\" as it stands.
    control->SetDynamicText("@hello");
    EXPECT_EQ(control->text, "Hello");
    control->InitText("@hello", 30, 0, {1, 2, 3}, 0);
    EXPECT_EQ(control->text, "Hello");
    // InitText stores the text and its style without making a label, and the one SetText made
    // before is gone.
    EXPECT_EQ(control->GetLabel(), nullptr);
}

// A text made in code is opaque; on a page it reads as dark text on a white card, never on a black bar.
TEST_F(TextControlTest, ATextMadeInCodeShowsOnWhite) {
    CLCText* control = CLCText::create();
    control->InitText("words", 30, 0, {20, 20, 20}, 300);
    EXPECT_EQ(control->getOpacity(), 255);
    // The colour handed to InitText is that of the letters. The control's own colour is the
    // background behind them.
    const cocos2d::ccColor3B background = control->getColor();
    EXPECT_EQ((std::vector<int>{background.r, background.g, background.b}), (std::vector<int>{255, 255, 255}));
}

TEST_F(TextControlTest, CutsAfterTheMaximumCharacters) {
    struct Case {
        int maxChars;
        const char* text;
        std::string shown;
    } cases[] = {
        {-1, "abcdef", "abcdef"}, {0, "abc", ".."},        {3, "abcdef", "abc.."},
        {3, "abc", "abc"},        {2, "课程表", "课程.."}, {0, "", ""},
    };
    // A limit of -1 means none, and a text exactly as long as the limit is left whole. The count
    // is in characters, not bytes: at 2 the three Chinese characters keep two, which are six bytes
    // in UTF-8. A limit of 0 leaves only the dots, but an empty text gets none.
    for (const Case& c : cases) {
        CLCText* control = CLCText::create();
        control->maxChars = c.maxChars;
        control->text = c.text;
        EXPECT_EQ(control->GetDisplayText(), c.shown) << c.maxChars << " " << c.text;
    }
}

// The limit and suffix set in code take effect at the next build of the shown text, not before.
TEST_F(TextControlTest, AnEllipsisLimitAppliesAtTheNextBuild) {
    struct Case {
        int limit;
        const char* suffix;
        const char* text;
        std::string shown;
    } cases[] = {
        {4, "…", "abcd", "abcd"},
        {0, "~", "abc", "~"},
        {2, "..", "名字很长", "名字.."},
        {-5, "..", "abcdef", "abcdef"},
    };
    // Any negative limit, such as -5, means no cut, and at 0 only the suffix is left. Four
    // characters at a limit of 4 fit and get no suffix.
    for (const Case& c : cases) {
        CLCText* control = Text({900, 60});
        control->SetText(c.text);
        control->SetEllipsisLimit(c.limit, c.suffix);
        ASSERT_NE(control->GetLabel(), nullptr);
        EXPECT_STREQ(control->GetLabel()->getString(), c.text);
        // The same string is set a second time on purpose: it must still be built anew, or the
        // limit would never show.
        control->SetText(c.text);
        EXPECT_EQ(std::string(control->GetLabel()->getString()), c.shown) << c.limit << " " << c.text;
    }
}

TEST_F(TextControlTest, ALimitedTextIsCutWithItsSuffixToFitItsBox) {
    const std::string longText = "A text far too long for a narrow box of one line";
    struct Case {
        bool multiLine;
        CCSize box;
        std::string text;
        bool cut;
    } cases[] = {
        {false, {150, 40}, "Short", false},
        {false, {150, 40}, longText, true},
        {true, {150, 40}, longText, true},
        {true, {400, 400}, longText, false},
        {false, {150, 40}, "课程表课程表课程表课程表课程表", true},
    };
    for (const Case& c : cases) {
        CLCText* control = Text(c.box);
        // Font, line mode and overflow rule all go in before SetText, which is where the text is
        // cut.
        control->fontSize = 20;
        control->multiLine = c.multiLine;
        control->SetOverflowEllipsis(true, "..");
        control->SetText(c.text.c_str());
        const std::string shown = control->GetLabel()->getString();
        const CCSize label = control->GetLabel()->getContentSize();
        EXPECT_EQ(control->getContentSize(), c.box) << c.text << c.multiLine;  // the box never grows
        EXPECT_LE(label.width, c.box.width) << c.text << c.multiLine;
        EXPECT_LE(label.height, c.box.height) << c.text << c.multiLine;
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        // The suffix is two bytes long, so what stands before it must match the start of the
        // original byte for byte. With \"A text..\" the first six bytes are compared.
        ASSERT_GT(shown.size(), 2u);
        EXPECT_EQ(shown.substr(shown.size() - 2), "..") << c.text;
        EXPECT_EQ(c.text.compare(0, shown.size() - 2, shown, 0, shown.size() - 2), 0) << shown;
    }
}

TEST_F(TextControlTest, MeasuresTheLinesATextTakesAcrossItsWidth) {
    CLCText* control = Text(CCSize(150, 40));
    control->fontSize = 20;
    // No text has been set: measuring works from the font size and the control's width alone and
    // needs no label. The height of one line is the unit for the checks that follow.
    const float line = control->MeasureHeight("I");
    EXPECT_GT(line, 0);
    // A line break counts as a line of its own even though both lines are far narrower than the
    // 150 of the control.
    EXPECT_FLOAT_EQ(control->MeasureHeight("I\nI"), 2 * line);
    EXPECT_FLOAT_EQ(control->MeasureHeight("Short"), line);
    EXPECT_GT(control->MeasureHeight("A text far too long for a narrow box of one line"), line);
}

TEST_F(TextControlTest, AFixedSizeControlAlignsItsLabelAndOnlyGrows) {
    CLCText* control = Text(CCSize(300, 100));
    control->vAlign = 2;
    control->hAlign = 2;
    control->vMargin = 5;
    control->SetText("Hi");
    // The label wraps at the control's width, so it is as wide as the control.
    EXPECT_FLOAT_EQ(control->GetLabel()->getContentSize().width, 300);
    // A vertical alignment of 2 is the bottom, so the label's lower edge sits at the margin of 5.
    EXPECT_FLOAT_EQ(control->GetLabel()->getPositionY(), 5);
    EXPECT_EQ(control->getContentSize(), CCSize(300, 100));
    control->hMargin = 7;
    control->SetText("Hi");
    // The label is already 300 wide, and a margin of 7 on both sides makes 300 + 14.
    EXPECT_FLOAT_EQ(control->getContentSize().width, 314);  // grows to keep the margins
    EXPECT_FLOAT_EQ(control->GetLabel()->getPositionX(), 7);

    CLCText* narrow = Text(CCSize(10, 10));
    // A fixed size is a lower bound rather than a limit: without the ellipsis rule the control
    // grows past 10 by 10 instead of letting its text stick out.
    narrow->fixedSize = true;
    narrow->hMargin = 3;
    narrow->SetText("A much longer text");
    EXPECT_GT(narrow->getContentSize().width, 10);
    EXPECT_GE(narrow->getContentSize().height, narrow->GetLabel()->getContentSize().height);
}

// Where the aligned edge of a box of the given size sits: its left, centre or right and its top,
// centre or bottom (y points up).
CCPoint AlignedPoint(CCPoint origin, CCSize size, int hAlign, int vAlign) {
    // Both tables are indexed by the alignment, which must be 0, 1 or 2. A box of 300 by 200 at
    // the origin with alignments 2 and 0 gives its right top corner, (300, 200).
    const float across[] = {0, 0.5f, 1};
    const float up[] = {1, 0.5f, 0};
    return CCPoint(origin.x + size.width * across[hAlign], origin.y + size.height * up[vAlign]);
}

// The text as a JSON string's content: line breaks escaped.
std::string JsonText(const std::string& text) {
    std::string escaped;
    // Only line breaks are handled, so a text with quotes or backslashes would not give valid
    // JSON.
    for (char ch : text)
        escaped += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    return escaped;
}

constexpr const char* kOneLine = "Hi";
constexpr const char* kTwoLines = "Two\nlines";

TEST_F(TextControlTest, AFixedSizeControlPlacesItsLabelAtTheAlignedEdge) {
    for (int vAlign : {0, 1, 2}) {
        for (const char* shown : {kOneLine, kTwoLines}) {
            CLCText* control = Text(CCSize(300, 200));
            control->vAlign = vAlign;
            control->vMargin = 5;
            control->SetText(shown);
            cocos2d::CCLabelTTF* label = control->GetLabel();
            ASSERT_NE(label, nullptr);
            // From top to bottom: 195, 100 and 5 in a box 200 high. The margin pushes the label in
            // from the top or the bottom but does not shift a centred one.
            const float expected[] = {200 - 5, 100, 5};
            // Only y is compared, so the horizontal alignment passed here does not matter.
            EXPECT_FLOAT_EQ(AlignedPoint(label->getPosition(), label->getContentSize(), 0, vAlign).y,
                            expected[vAlign])
                << vAlign << " " << shown;
            EXPECT_EQ(control->getContentSize(), CCSize(300, 200)) << vAlign << " " << shown;
        }
    }
}

TEST_F(TextControlTest, AnAutoSizedControlKeepsItsAlignedEdge) {
    struct Case {
        CCSize box;  // before the text is laid out; a label widget without a size gives none
        const char* shown;
    } cases[] = {
        {CCSize(0, 0), kOneLine},
        {CCSize(0, 0), kTwoLines},
        {CCSize(300, 100), kOneLine},
        {CCSize(300, 100), kTwoLines},
    };
    for (const Case& c : cases) {
        for (int hAlign : {0, 1, 2}) {
            for (int vAlign : {0, 1, 2}) {
                CLCText* control = Text(c.box);
                control->fixedSize = false;
                control->hAlign = hAlign;
                control->vAlign = vAlign;
                control->setPosition(CCPoint(500, 500));
                // The point is taken from the box before the text is set. For 300 by 100 at (500,
                // 500), aligned right and top, it is (800, 600), and the control has to move as it
                // shrinks so that this corner stays there. An empty box gives (500, 500) for every
                // alignment.
                const CCPoint edge = AlignedPoint(CCPoint(500, 500), c.box, hAlign, vAlign);
                control->SetText(c.shown);
                const CCPoint now =
                    AlignedPoint(control->getPosition(), control->getContentSize(), hAlign, vAlign);
                const std::string where = std::string(c.shown) + " box " + std::to_string(c.box.width) +
                                          " align " + std::to_string(hAlign) + std::to_string(vAlign);
                EXPECT_FLOAT_EQ(now.x, edge.x) << where;
                EXPECT_FLOAT_EQ(now.y, edge.y) << where;
                EXPECT_EQ(control->getContentSize(), control->GetLabel()->getContentSize()) << where;
                // The control is exactly as large as its label here, so the label starts at its
                // corner and only the control moves.
                EXPECT_EQ(control->GetLabel()->getPosition(), CCPoint(0, 0)) << where;
            }
        }
    }
}

TEST_F(TextControlTest, ALabelWidgetWithoutASizeShowsItsTextAroundItsPosition) {
    struct Case {
        const char* anchor;
        int hAlign, vAlign;
        const char* shown;
    } cases[] = {
        {"[0.5,0.5]", 1, 1, kOneLine},   // a counter's caption under its number
        {"[0.5,0.5]", 1, 1, kTwoLines},
        {"[0,0.5]", 0, 1, kOneLine},     // a name beside a picture
        {"[0,0]", 0, 0, kOneLine},
        {"[1,0]", 2, 2, kTwoLines},
    };
    // In each case the anchor and the alignments name the same point of the text, so that point
    // must land on the layout's position (135, 60) whatever size the label turns out to have.
    for (const Case& c : cases) {
        // The root takes the design's size: the label sits in one.
        const std::string json =
            std::string(R"({"version":1,"designSize":[1080,1920],"root":{"kind":"Layout","name":"root",)") +
            R"("children":[{"kind":"Label","name":"lbl","pos":[135,60],"anchor":)" + c.anchor +
            R"(,"fontSize":34,"hAlign":)" + std::to_string(c.hAlign) + R"(,"vAlign":)" +
            std::to_string(c.vAlign) + R"(,"text":")" + JsonText(c.shown) + R"("}]}})";
        ui::Widget* root = ui::GUIReader::shareReader()->widgetFromJsonText(json);
        ASSERT_NE(root, nullptr) << json;
        ui::Widget* widget = root->getChildByName("lbl");
        ASSERT_NE(widget, nullptr) << json;
        auto* control = dynamic_cast<CLCText*>(CLCBase::CreateFromWidget(CCPoint(0, 0), widget));
        ASSERT_NE(control, nullptr) << json;
        // A widget without a size gives a control that follows its text; with fixedSize set the
        // position would depend on a box of no height.
        ASSERT_FALSE(control->fixedSize);
        EXPECT_GT(control->getContentSize().height, 0) << json;
        const CCPoint at = AlignedPoint(control->getPosition(), control->getContentSize(), c.hAlign, c.vAlign);
        EXPECT_FLOAT_EQ(at.x, 135) << json;
        EXPECT_FLOAT_EQ(at.y, 60) << json;
    }
}

// A right-aligned count or a centred title whose text alignment says left: as the text grows and shrinks, the
// anchor stays where the layout put it; a label with a size keeps its box.
TEST_F(TextControlTest, ALabelWidgetKeepsItsAnchorAsItsTextChanges) {
    struct Case {
        float anchorX;
        const char* size;  // empty: laid out without a size
    } cases[] = {
        {0, ""},
        {0.5f, ""},
        {1, ""},
        {0, R"("size":[300,60],"ignoreSize":false,)"},
        {0.5f, R"("size":[300,60],"ignoreSize":false,)"},
        {1, R"("size":[300,60],"ignoreSize":false,)"},
    };
    // The text alignment is left in every case, so the point that stays in place can only come
    // from the anchor.
    for (const Case& c : cases) {
        const std::string json =
            std::string(R"({"version":1,"designSize":[1080,1920],"root":{"kind":"Layout","name":"root",)") +
            R"("children":[{"kind":"Label","name":"lbl","pos":[540,60],"anchor":[)" +
            std::to_string(c.anchorX) + R"(,0.5],)" + c.size +
            R"("fontSize":34,"hAlign":0,"vAlign":1,"text":"Count"}]}})";
        ui::Widget* root = ui::GUIReader::shareReader()->widgetFromJsonText(json);
        ASSERT_NE(root, nullptr) << json;
        auto* control =
            dynamic_cast<CLCText*>(CLCBase::CreateFromWidget(CCPoint(0, 0), root->getChildByName("lbl")));
        ASSERT_NE(control, nullptr) << json;
        const CCSize box = control->getContentSize();
        // Goes from empty to short, long and short again, so the control has to move in both
        // directions and must not drift over several changes.
        for (const char* shown : {"", "12", "123456 interested", "1"}) {
            control->SetText(shown);
            const CCSize now = control->getContentSize();
            const std::string where = json + " showing \"" + shown + "\"";
            // The control's position is its lower left corner. With an anchor of 1 and a text 200
            // wide it has to stand at 340, while a widget with a box of 300 stays at 240 for every
            // text.
            EXPECT_FLOAT_EQ(control->getPositionX() + c.anchorX * now.width, 540) << where;
            EXPECT_FLOAT_EQ(control->getPositionY() + now.height / 2, 60) << where;
            if (*c.size)
                EXPECT_EQ(now, box) << where;
            else
                EXPECT_EQ(now, control->GetLabel()->getContentSize()) << where;
        }
    }
}

TEST_F(TextControlTest, ALabelWidgetBecomesATextWithItsParameters) {
    app.layoutScales = CCPoint(1, 2);
    struct Case {
        const char* layoutParam;
        const char* showText;
        int hAlign, vAlign;
        bool fixedSize;
        std::string text;
    } cases[] = {
        {nullptr, nullptr, 0, 1, true, "Plain"},
        {R"({"VAlign":2})", nullptr, 0, 2, true, "Plain"},
        {R"({"autosize":1,"HAlign":2,"VAlign":7})", nullptr, 2, 1, false, "Plain"},
        {"{not json", "@note", 0, 1, true, "A note"},
        {nullptr, "Shown", 0, 1, true, "Shown"},
    };
    // The layout parameter overrides the widget's alignment and sizing, but only where it makes
    // sense: a VAlign of 7 is out of range and leaves the widget's 1, and text that is not JSON
    // changes nothing. The shown text replaces the widget's own and may be a key, as @note is.
    for (const Case& c : cases) {
        // A null takes the value of the previous case away again, so each case starts from its own
        // parameters only.
        SetGlobalParam("lbl_Widget_Layout", const_cast<char*>(c.layoutParam));
        SetGlobalParam("lbl_Widget_ShowText", const_cast<char*>(c.showText));
        auto* control =
            dynamic_cast<CLCText*>(FromLabelWidget(R"(,"hAlign":0,"vAlign":1,"ignoreSize":false)"));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->name, "lbl");
        EXPECT_EQ(control->layoutOrder, 4);
        // The font follows the vertical layout scale with a further factor of 0.9: 40 * 2 * 0.9 =
        // 72.
        EXPECT_FLOAT_EQ(control->fontSize, 40 * 2 * 0.9f);
        EXPECT_EQ(control->hAlign, c.hAlign) << (c.layoutParam ? c.layoutParam : "-");
        EXPECT_EQ(control->vAlign, c.vAlign) << (c.layoutParam ? c.layoutParam : "-");
        EXPECT_EQ(control->fixedSize, c.fixedSize) << (c.layoutParam ? c.layoutParam : "-");
        EXPECT_EQ(control->text, c.text);
        ASSERT_NE(control->GetLabel(), nullptr);
        // The label exists as soon as the control is made from the widget, so nothing is left to
        // build later.
        EXPECT_FALSE(control->lazyBuild);
    }
}

TEST_F(TextControlTest, AContentItemWrapsAtTheContentWidthAndCentresOnlyOneLine) {
    struct Case {
        const char* item;
        bool wraps;
        int labelAlignment;
    } cases[] = {
        {R"({"type":1,"text":"Short","align":3})", false, 1},
        {R"({"type":1,"text":"A text long enough to wrap over more than a single line","align":3})", true, 0},
        {R"({"type":1,"text":"A text long enough to wrap over more than a single line","align":2})", true, 2},
    };
    // An align of 3 centres a text only while it fits on one line and falls back to left, 0, once
    // it wraps. An align of 2 stays right-aligned over several lines.
    for (const Case& c : cases) {
        vqJson item;
        ASSERT_TRUE(item.parse(c.item));
        auto* control = dynamic_cast<CLCText*>(CLCBase::CreateFromJson(&item, 400));
        ASSERT_NE(control, nullptr) << c.item;
        scene->addChild(control);
        ASSERT_TRUE(control->Build());
        ASSERT_NE(control->contentNode, nullptr);
        auto* label =
            static_cast<cocos2d::CCLabelTTF*>(control->contentNode->getChildren()->objectAtIndex(0));
        // Half a unit is allowed for rounding in the measured width of the label.
        EXPECT_LE(label->getContentSize().width, control->contentWidth + 0.5f) << c.item;
        EXPECT_EQ(label->getContentSize().height > 1.2f * control->fontSize, c.wraps) << c.item;
        EXPECT_EQ(label->getHorizontalAlignment(), c.labelAlignment) << c.item;
    }
}

TEST_F(TextControlTest, ALinkIsBlueAndReportsItsTap) {
    CLCText* control = CLCText::create();
    control->layoutWidth = 400;
    control->isLink = true;
    control->text = "Open me";
    scene->addChild(control);
    ASSERT_TRUE(control->Build());
    auto* label = static_cast<cocos2d::CCLabelTTF*>(control->contentNode->getChildren()->objectAtIndex(0));
    EXPECT_EQ(label->getColor().b, 255);
    EXPECT_EQ(label->getColor().r, 64);
    Answers answers;
    control->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
    // The middle of the label's width and 5 above its lower edge, converted to the scene, so the
    // tap falls on the words rather than on the empty part of the row.
    CCPoint centre = label->convertToWorldSpace(CCPoint(label->getContentSize().width / 2, 5));
    harness.tap(centre);
    harness.step();
    harness.step();
    EXPECT_EQ(answers.ids, std::vector<int>{CLCText::kEventLinkTapped});
}

TEST_F(TextControlTest, ClonesAsATextShowingTheLookedUpWidgetText) {
    struct Case {
        const char* showText;
        std::string copied;
    } cases[] = {{nullptr, "Copy me"}, {"Shown", "Shown"}, {"@note", "A note"}};
    for (const Case& c : cases) {
        // The parameter is found through the control's name and read when the clone is made: the
        // source keeps \"Copy me\", and only the copy takes the replacement. Without a parameter
        // the copy shows the source's text.
        SetGlobalParam("lbl_Widget_ShowText", const_cast<char*>(c.showText));
        CLCText* source = Text(CCSize(200, 50));
        source->name = "lbl";
        source->SetText("Copy me");
        auto* copy = dynamic_cast<CLCText*>(CLCBase::Clone(source));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->text, c.copied);
        EXPECT_EQ(copy->getContentSize(), source->getContentSize());
        ASSERT_NE(copy->GetLabel(), nullptr);
        EXPECT_STREQ(copy->GetLabel()->getString(), c.copied.c_str());
    }
}

TEST_F(TextControlTest, BuildsTheTextAndItsPairsInTheControlsFont) {
    CLCText* control = CLCText::create();
    control->layoutWidth = 600;
    control->fontName = "黑体";
    control->text = "Body";
    control->AddTextPair("Label", "Value", true);
    scene->addChild(control);
    ASSERT_TRUE(control->Build());
    cocos2d::CCArray* children = control->contentNode->getChildren();
    // The pair gives two labels, one for its name and one for its value, and the body is the
    // third.
    ASSERT_EQ(children->count(), 3u);
    for (unsigned i = 0; i < children->count(); ++i)
        EXPECT_STREQ(static_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i))->getFontName(), "黑体")
            << i;
}

}  // namespace

namespace {

TEST_F(TextControlTest, LaysPairsOutFromTheRightOrTheLeftAndReportsTappedValues) {
    // Direction 2 places the pairs from x = 0 to the left, and 0 places them to the right.
    for (int direction : {2, 0}) {
        CLCText* control = CLCText::create();
        control->layoutWidth = 600;
        control->gap = 10;
        control->pairGap = 20;
        control->pairDirection = direction;
        control->text = "Body";
        control->AddTextPair("@hello", "One", false);
        // An empty name makes no label, so this pair adds one child where the first adds two.
        control->AddTextPair("", "Two", true);
        // There are two pairs, so index 2 is just past the end and is refused without a change.
        EXPECT_FALSE(control->SetPairValue(2, "x"));
        EXPECT_TRUE(control->SetPairValue(0, "Uno"));
        scene->addChild(control);
        ASSERT_TRUE(control->Build());
        // Children of the content layer in order: "Hello", "Uno", "Two", then the text label.
        cocos2d::CCArray* children = control->contentNode->getChildren();
        ASSERT_EQ(children->count(), 4u);
        auto at = [&](unsigned i) { return static_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i)); };
        EXPECT_STREQ(at(0)->getString(), "Hello");
        EXPECT_STREQ(at(1)->getString(), "Uno");
        const float w0 = at(0)->getContentSize().width;
        const float w1 = at(1)->getContentSize().width;
        const float w2 = at(2)->getContentSize().width;
        if (direction == 2) {
            // With widths of 50, 30 and 40 the labels start at -50, at -50 - 10 - 30 = -90 and at
            // -90 - 20 - 40 = -150. The gap of 10 parts a name from its value, and the 20 parts
            // one pair from the next.
            EXPECT_FLOAT_EQ(at(0)->getPositionX() + w0, 0);  // the first pair ends at x = 0
            EXPECT_FLOAT_EQ(at(1)->getPositionX(), -w0 - 10 - w1);
            EXPECT_FLOAT_EQ(at(2)->getPositionX(), -w0 - 10 - w1 - 20 - w2);
        } else {
            EXPECT_FLOAT_EQ(at(0)->getPositionX(), 0);
            // The same widths laid out to the right put the third label at 50 + 10 + 30 + 20 =
            // 110.
            EXPECT_FLOAT_EQ(at(2)->getPositionX(), w0 + 10 + w1 + 20);
        }
        // The last argument of AddTextPair makes a value a link: it is blue and reports its tap,
        // while an ordinary value is grey.
        EXPECT_EQ(at(2)->getColor().b, 255);
        EXPECT_EQ(at(1)->getColor().r, 128);
        Answers answers;
        control->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
        if (direction == 0) {  // on screen only when laid out rightwards
            harness.tap(at(2)->convertToWorldSpace(CCPoint(w2 / 2, 5)));
            harness.steps(2);
            EXPECT_EQ(answers.ids, std::vector<int>{CLCText::kEventPairTapped});
        }
        control->removeFromParentAndCleanup(true);
    }
}

}  // namespace

namespace {

// A captioned row is built and appended; a row without text is neither.
TEST_F(TextControlTest, ACaptionedTextRowIsAppendedOnlyWithAText) {
    cocos2d::CCArray* list = cocos2d::CCArray::create();
    // An empty text and a null are treated alike: the result is null and the list is left as it
    // was, so a caller has to check before using the row.
    EXPECT_EQ(CLCText::AddCaptionedText(list, "Class", 40, "", {200, 0, 0}, true), nullptr);
    EXPECT_EQ(CLCText::AddCaptionedText(list, "Class", 40, nullptr, {200, 0, 0}, true), nullptr);
    EXPECT_EQ(list->count(), 0u);

    // The one size of 40 serves both the text and its caption, while the colour goes to the text
    // alone and the caption stays grey. The last argument turns on bold with a weight of 700.
    CLCText* row = CLCText::AddCaptionedText(list, "Class", 40, "601", {200, 0, 0}, true);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(list->count(), 1u);
    // The list holds the very row that is returned, so a change made through the result also shows
    // in the list.
    EXPECT_EQ(list->objectAtIndex(0), row);
    EXPECT_EQ(row->text, "601");
    EXPECT_FLOAT_EQ(row->fontSize, 40);
    EXPECT_EQ(row->textColor.r, 200);
    EXPECT_TRUE(row->bold);
    EXPECT_EQ(row->boldWeight, 700);
    EXPECT_EQ(row->caption, "Class");
    EXPECT_FLOAT_EQ(row->captionFontSize, 40);
    EXPECT_EQ(row->captionColor.r, 128);
    EXPECT_FALSE(row->captionSepLine);
    EXPECT_NE(row->contentNode, nullptr) << "built at once";
}

}  // namespace
