/*
 * Exercises the editor's core through its public calls: line breaking and item positions, caret
 * and selection, styles, limits, and what is shown or registered for touches. A test makes an
 * editor on the fixture's scene, types into it, moves the caret or selection, and then reads items
 * back by logical line and index. A logical line ends at a line feed, while an item's visualLine
 * tells where wrapping put it, so one logical line can span several visual ones. The numbers rest
 * on fixed font metrics: at font size 50 an ASCII character is 25 wide and the gap after it 5.
 */
#include "ui/widgets/richtext/CRichEditBase.h"

#include "engine/core/CCString.h"
#include "testing/RecordingAppDispatch.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"
#include "ui/layers/CTouchLayerColor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ccColor3B;

namespace {

class RichEditLayout : public RichEditTest {};

// Letters of 25 with gaps of 5 fill the view exactly, so the next item overflows by its whole width: only
// a mark symbol is squeezed onto the line, when the gaps have room for it.
TEST_F(RichEditLayout, AMarkSymbolStaysAtTheLineEndWhereALetterWraps) {
    // Eight letters and a narrow mark need 8 * 25 + 25 = 225 of 240, which leaves 15 for the eight
    // gaps. A full-width mark is 50 wide: after eight letters it would need 250 and never fit, so
    // that case takes twelve, where 300 + 50 = 350 of 360 leaves 10 for the gaps.
    struct Case {
        const char* last;
        int letters;
        bool staysOnLine;
    } cases[] = {{",", 8, true}, {"\xEF\xBC\x8C", 12, true}, {"b", 8, false}};
    for (const Case& c : cases) {
        const float width = 30.0f * static_cast<float>(c.letters);
        CRichEditBase* editor = MakeEditor(width, 600);
        Type(editor, std::string(static_cast<size_t>(c.letters), 'a').c_str());
        Type(editor, c.last);
        const int last = editor->GetLine(0)->Count() - 1;
        CRECIBase* mark = At(editor, 0, last);
        EXPECT_EQ(c.staysOnLine, mark->visualLine == At(editor, 0, 0)->visualLine) << c.last;
        if (c.staysOnLine) {
            EXPECT_LE(mark->position.x + mark->size.width, width) << c.last;
            // Squeezing takes the room from the gaps between the letters, so the second letter
            // starts less than a full 25 + 5 after the first.
            EXPECT_LT(At(editor, 0, 1)->position.x - At(editor, 0, 0)->position.x,
                      At(editor, 0, 0)->size.width + editor->charSpacing)
                << "the gaps narrow: " << c.last;
        } else {
            EXPECT_FLOAT_EQ(0, mark->position.x);
        }
        editor->removeFromParent();
    }
}

// Eight letters of 30 fit a line, or three letters and two full-width characters. A word of letters that
// overflows moves down whole; characters of other scripts still break where the line is full.
TEST_F(RichEditLayout, AWordThatOverflowsMovesDownWhole) {
    // In the first case the ninth item would end at 8 * 30 + 25 = 265, past 240, and its word
    // starts at index 3. In the second the accented letters are 50 wide, so the s would end at 255
    // and takes its whole word along. In the third two wide characters end at 195 and the next
    // would end at 250, so the break falls right there, at index 5.
    struct Case {
        const char* text;
        int firstOnSecondLine;
    } cases[] = {{"ab cdefgh", 3},
                 {"ab \xC3\xA9t\xC3\xA9s ok", 3},
                 {"ab \xE8\xAF\xBE\xE8\xAF\xBE\xE8\xAF\xBE\xE8\xAF\xBE"
                  "\xE8\xAF\xBE\xE8\xAF\xBE",
                  5}};
    for (const Case& c : cases) {
        CRichEditBase* editor = MakeEditor(240, 600);
        Type(editor, c.text);
        const int first = At(editor, 0, 0)->visualLine;
        for (int i = 0; i < editor->GetLine(0)->Count(); ++i)
            EXPECT_EQ(i >= c.firstOnSecondLine, At(editor, 0, i)->visualLine != first) << c.text << " " << i;
        EXPECT_FLOAT_EQ(0, At(editor, 0, c.firstOnSecondLine)->position.x) << c.text;
        editor->removeFromParent();
    }
}

TEST_F(RichEditLayout, AnItemWiderThanTheViewStandsAloneOnItsLine) {
    CRichEditBase* editor = MakeEditor(100, 600);
    Type(editor, "a");
    // At size 500 a letter is half of that, 250, wide in a view of 100. No line can hold it, so it
    // must be placed at x 0 rather than be moved down again and again, and the letter after it
    // needs a line of its own.
    editor->AppendStyledText("W", 1, nullptr, 500, 1, false, false, nullptr);
    Type(editor, "a");
    CRECIBase* wide = At(editor, 0, 1);
    ASSERT_GT(wide->size.width, 100);
    EXPECT_FLOAT_EQ(0, wide->position.x);
    EXPECT_NE(At(editor, 0, 0)->visualLine, wide->visualLine);
    EXPECT_NE(At(editor, 0, 2)->visualLine, wide->visualLine);
}

TEST_F(RichEditLayout, OnlyAdjacentItalicCharactersOverlap) {
    struct Case {
        bool firstItalic, firstBold;
        bool overlap;
    } cases[] = {{true, false, true}, {false, true, false}};
    for (const Case& c : cases) {
        CRichEditBase* editor = MakeEditor(1000, 600);
        Type(editor, "a", c.firstBold, c.firstItalic);
        Type(editor, "a", false, true);
        CRECIBase* left = At(editor, 0, 0);
        const float plain = left->position.x + left->size.width + editor->charSpacing;
        // The overlap is a third of the left item's width: after an italic letter of 25 the next
        // starts at 30 - 8.25 = 21.75 instead of 30. The second case has only the right letter
        // italic, which is not enough.
        const float expected = c.overlap ? plain - 0.33f * left->size.width : plain;
        EXPECT_NEAR(expected, At(editor, 0, 1)->position.x, 0.01f);
        editor->removeFromParent();
    }
}

TEST_F(RichEditLayout, ASpaceKeepsTheFontsAdvance) {
    CRichEditBase* editor = MakeEditor(1000, 600);
    Type(editor, "a b");
    EXPECT_FLOAT_EQ(At(editor, 0, 0)->size.width, At(editor, 0, 1)->size.width) << "ASCII is half an em wide";
    EXPECT_FLOAT_EQ(2 * (At(editor, 0, 0)->size.width + editor->charSpacing), At(editor, 0, 2)->position.x);
}

TEST_F(RichEditLayout, AnEmptyLineIsTheDefaultFontSizeHigh) {
    // The view is just 10 high because content is never lower than its view: in a high view both
    // editors would report the view's height and the difference would be 0.
    CRichEditBase* withEmpty = MakeEditor(1000, 10);
    Type(withEmpty, "a\n\nb");
    CRichEditBase* without = MakeEditor(1000, 10);
    Type(without, "a\nb");
    EXPECT_NEAR(withEmpty->defaultFontSize + withEmpty->lineSpacing,
                withEmpty->getContentSize().height - without->getContentSize().height, 0.01f);
}

TEST_F(RichEditLayout, AWrappedCentredLineCentresOnlyItsLastVisualLine) {
    // A fifth letter would end at 4 * 30 + 25 = 145, past 130, so ten letters wrap as four, four
    // and two. Full visual lines start at x 0; the last, two steps of 30 wide, starts at (130 -
    // 60) / 2 = 35.
    CRichEditBase* editor = MakeEditor(130, 600);
    editor->squeezePunctuation = false;
    editor->SetCentred(true, false);
    Type(editor, "aaaaaaaaaa");
    const float step = At(editor, 0, 0)->size.width + editor->charSpacing;
    EXPECT_FLOAT_EQ(0, At(editor, 0, 0)->position.x);
    EXPECT_FLOAT_EQ(0, At(editor, 0, 4)->position.x);
    EXPECT_NEAR((130 - 2 * step) * 0.5f, At(editor, 0, 8)->position.x, 0.01f);
    // Wrapped visual lines sit on their bottom, one line height and spacing apart.
    EXPECT_GT(At(editor, 0, 0)->position.y, At(editor, 0, 4)->position.y);
}

TEST_F(RichEditLayout, ShortContentIsCentredVerticallyAndAsHighAsTheView) {
    CRichEditBase* editor = MakeEditor(600, 400);
    editor->centreVertically = true;
    Type(editor, "ab");
    CRECIBase* item = At(editor, 0, 0);
    EXPECT_FLOAT_EQ(400, editor->getContentSize().height);
    // The line spacing belongs to the centred block. Were the block 60 high, 170 of the 400 would
    // stay free above it, and the item's bottom edge would lie its own height below that.
    const float block = item->size.height + editor->lineSpacing;
    EXPECT_NEAR(400 - (400 - block) * 0.5f - item->size.height, item->position.y, 0.01f);
}

class RichEditCaret : public RichEditTest {};

TEST_F(RichEditCaret, SettingTheCaretWhereItStandsLaysNothingOut) {
    CRichEditBase* editor = MakeEditor(600, 400);
    Type(editor, "abc");
    ASSERT_TRUE(editor->SetCaret(0, 1));
    // Counted after the first SetCaret, which really moves the caret from the end of the typed
    // text, so that a layout caused by that move does not count.
    const int layouts = editor->GetLayoutCount();
    EXPECT_TRUE(editor->SetCaret(0, 1));
    EXPECT_EQ(layouts, editor->GetLayoutCount());
    // A caret index runs from 0 to the item count, 3 here, where 3 stands behind the last item. An
    // index or a line beyond the range is refused.
    EXPECT_FALSE(editor->SetCaret(0, 4));
    EXPECT_FALSE(editor->SetCaret(3, 0));
}

// No column is remembered between moves: each one starts from the x where the caret stands now.
// Passing through the short line therefore loses the old column, and the caret goes from index 4
// over 1 to 1, not back to 4.
TEST_F(RichEditCaret, UpAndDownTakeTheItemNearestTheCaretsX) {
    CRichEditBase* editor = MakeEditor(1000, 600);
    Type(editor, "abcdef\nab\nabcdef");
    ASSERT_TRUE(editor->SetCaret(0, 5));
    editor->MoveCaretDown();
    EXPECT_EQ(1, editor->GetCaretLine());
    EXPECT_EQ(1, editor->GetCaretIndex()) << "the line is shorter: its last item is nearest";
    editor->MoveCaretDown();
    EXPECT_EQ(2, editor->GetCaretLine());
    EXPECT_EQ(1, editor->GetCaretIndex());
    ASSERT_TRUE(editor->SetCaret(2, 4));
    editor->MoveCaretUp();
    editor->MoveCaretUp();
    EXPECT_EQ(0, editor->GetCaretLine());
    EXPECT_EQ(1, editor->GetCaretIndex()) << "nearest to where the caret stood on the short line";
    editor->MoveCaretUp();
    EXPECT_EQ(0, editor->GetCaretLine()) << "nothing is above the first line";
}

TEST_F(RichEditCaret, SelectToGrowsAndShrinksTheHighlightedSpan) {
    CRichEditBase* editor = MakeEditor(1000, 600);
    Type(editor, "abcdef");
    editor->SetCaret(0, 1);
    struct Step {
        int to;
        const char* selected;
    } steps[] = {{3, "bc"}, {5, "bcde"}, {2, "b"}, {0, "a"}};
    // The steps build on each other. Each call flips the items between the old caret and the new
    // one: from 3 to 5 adds "de", from 5 back to 2 takes "cde" off, and from 2 to 0 drops "b"
    // while it adds "a", since the selection began at 1.
    for (const Step& step : steps) {
        // Read before the caret moves, because SelectTo needs the place the caret has left as the
        // other end of the span.
        const int before = editor->GetCaretIndex();
        editor->SetCaret(0, step.to);
        editor->SelectTo(0, before);
        EXPECT_EQ(step.selected, editor->GetSelectedText()) << step.to;
    }
    EXPECT_TRUE(At(editor, 0, 0)->IsSelected());
    EXPECT_FALSE(At(editor, 0, 1)->IsSelected());
    editor->ClearSelection();
    EXPECT_EQ("", editor->GetSelectedText());
}

TEST_F(RichEditCaret, DeletingASelectionOverThreeLinesJoinsThemAtTheCut) {
    CRichEditBase* editor = MakeEditor(1000, 600);
    Type(editor, "abc\ndef\nghi");
    editor->SetCaret(2, 1);
    // The span runs from before the c to behind the g. Its two line breaks are part of it, so
    // deleting it also merges the lines: "ab" and "hi" become one line with the caret at the seam,
    // index 2.
    editor->SelectTo(0, 2);
    EXPECT_EQ("c\ndef\ng", editor->GetSelectedText());
    EXPECT_TRUE(editor->DeleteSelection());
    EXPECT_EQ(1, editor->GetLineCount());
    EXPECT_EQ("abhi", editor->GetPlainText());
    EXPECT_EQ(0, editor->GetCaretLine());
    EXPECT_EQ(2, editor->GetCaretIndex());
    EXPECT_FALSE(editor->DeleteSelection());
}

TEST_F(RichEditCaret, DeletingBackwardJoinsLinesAndStopsAtTheStart) {
    CRichEditBase* editor = MakeEditor(1000, 600);
    Type(editor, "ab\ncd");
    editor->SetCaret(1, 0);
    // At the start of a line there is no item to remove, only the break before it. Both lines keep
    // their letters, and the caret stands at the first line's old length, 2.
    EXPECT_TRUE(editor->DeleteBackward());
    EXPECT_EQ("abcd", editor->GetPlainText());
    EXPECT_EQ(2, editor->GetCaretIndex());
    editor->SetCaret(0, 0);
    EXPECT_FALSE(editor->DeleteBackward());
    editor->SetCaret(0, 2);
    // The caret stays at 2 when "cd" goes, so the DeleteToStart below finds "ab" before it and
    // leaves nothing.
    EXPECT_TRUE(editor->DeleteToEnd());
    EXPECT_EQ("ab", editor->GetPlainText());
    EXPECT_TRUE(editor->DeleteToStart());
    EXPECT_TRUE(editor->IsBlank());
}

class RichEditStyles : public RichEditTest {};

TEST_F(RichEditStyles, StylesApplyToTheSelectionAndAreReportedAtTheCaret) {
    const ccColor3B red{200, 0, 0};
    struct Case {
        const char* what;
        int flags;
        bool toggle;
        int expectedStyle;  // GetStyleAtCaret with the selection kept
    } cases[] = {
        {"bold", CRichEditBase::kStyleBold, false, CRichEditBase::kStyleBold},
        {"italic toggled", CRichEditBase::kStyleItalic, true, CRichEditBase::kStyleItalic},
        {"centred", CRichEditBase::kStyleCentred, false, CRichEditBase::kStyleCentred},
        {"colour", CRichEditBase::kStyleColor, false, 0},
    };
    for (const Case& c : cases) {
        CRichEditBase* editor = MakeEditor(1000, 600);
        Type(editor, "abc");
        editor->SetCaret(0, 2);
        // The caret at 2 and the other end at 0 select "ab"; the c stays out as a control for what
        // the style must not touch.
        editor->SelectTo(0, 0);
        EXPECT_EQ(0, editor->GetStyleAtCaret(nullptr)) << c.what;
        EXPECT_TRUE(c.toggle ? editor->ToggleStyle(c.flags) : editor->ApplyStyle(c.flags, true, &red)) << c.what;
        EXPECT_EQ(c.expectedStyle, editor->GetStyleAtCaret(nullptr)) << c.what;
        if (c.flags == CRichEditBase::kStyleColor) {
            EXPECT_EQ(200, TextAt(editor, 0, 1)->color.r);
            EXPECT_EQ(0, TextAt(editor, 0, 2)->color.r) << "outside the selection";
        }
        editor->ClearSelection();
        editor->SetCaret(0, 3);
        ccColor3B colour{};
        // With no selection the style is read from the item before the caret, here the unstyled c.
        // Centring still shows, because it belongs to the whole line and not to the selected
        // items.
        EXPECT_EQ(CRichEditBase::kStyleFromItem | (c.flags == CRichEditBase::kStyleCentred ? 4 : 0),
                  editor->GetStyleAtCaret(&colour))
            << c.what << ": the item before the caret is outside the selection";
        EXPECT_FALSE(editor->ApplyStyle(c.flags, true, &red)) << "no selection";
        editor->removeFromParent();
    }
}

TEST_F(RichEditStyles, LinksKeepTheirColourAndAreNotRestyled) {
    CRichEditBase* editor = MakeEditor(1000, 600);
    editor->SetCurrentLink("https://example.org/");
    Type(editor, "ab");
    editor->SetCurrentLink(nullptr);
    Type(editor, "c");
    EXPECT_EQ(255, TextAt(editor, 0, 0)->color.b);
    editor->SetCaret(0, 3);
    editor->SelectTo(0, 0);
    // The selection covers all three letters, but the linked a and b are passed over and only the
    // c turns bold.
    editor->ApplyStyle(CRichEditBase::kStyleBold, true, nullptr);
    EXPECT_FALSE(TextAt(editor, 0, 0)->bold);
    EXPECT_TRUE(TextAt(editor, 0, 2)->bold);
    editor->ClearSelection();
    // The caret now stands behind the linked b. Bold can only come from the c, the one item here
    // that is bold, so a link does not lend its style to what is typed next.
    editor->SetCaret(0, 2);
    ccColor3B colour{};
    EXPECT_EQ(CRichEditBase::kStyleFromItem | CRichEditBase::kStyleBold, editor->GetStyleAtCaret(&colour))
        << "the link before the caret is passed over";
}

class RichEditLimits : public RichEditTest {};

// The limits are inclusive: three items fill a line of maxItemsPerLine 3, and one line is all that
// maxLines 1 allows. The call that would exceed a limit returns false and leaves text and line
// count as they were.
TEST_F(RichEditLimits, InsertionsBeyondTheLimitsFailAndChangeNothing) {
    struct Case {
        const char* what;
        int maxLines, maxItemsPerLine;
        bool lineBreak;
    } cases[] = {
        {"a full line", CRichEditBase::kDefaultMaxLines, 3, false},
        {"a line break at maxLines", 1, CRichEditBase::kDefaultMaxItemsPerLine, true},
    };
    for (const Case& c : cases) {
        CRichEditBase* editor = MakeEditor(1000, 600);
        editor->maxLines = c.maxLines;
        editor->maxItemsPerLine = c.maxItemsPerLine;
        Type(editor, "abc");
        const bool added = c.lineBreak ? editor->InsertLineBreak()
                                       : editor->AddChar("d", nullptr, editor->fontSize, 1, false, false, nullptr);
        EXPECT_FALSE(added) << c.what;
        EXPECT_EQ("abc", editor->GetPlainText()) << c.what;
        EXPECT_EQ(1, editor->GetLineCount()) << c.what;
        editor->removeFromParent();
    }
}

TEST_F(RichEditLimits, AFullLineTakesNoMoreItemsAtTheDefaultLimit) {
    CRichEditBase* editor = MakeEditor(1000, 600);
    // Only the item count matters here, so the line is filled without automatic layout.
    editor->autoLayout = false;
    std::string line(CRichEditBase::kDefaultMaxItemsPerLine, 'a');
    Type(editor, line.c_str());
    EXPECT_EQ(CRichEditBase::kDefaultMaxItemsPerLine, editor->GetLine(0)->Count());
    EXPECT_FALSE(editor->AddChar("b", nullptr, editor->fontSize, 1, false, false, nullptr));
}

TEST_F(RichEditLimits, InvisibleAndJoiningCharactersAreRefused) {
    CRichEditBase* editor = MakeEditor(1000, 600);
    for (const char* refused : {"\xE2\x80\x8B", "\xEF\xB8\x8F", "\xE0\xBD\xBC"})
        EXPECT_FALSE(editor->AddChar(refused, nullptr, editor->fontSize, 1, false, false, nullptr));
    EXPECT_TRUE(editor->IsBlank());
}

class RichEditDisplay : public RichEditTest {};

TEST_F(RichEditDisplay, OnlyVisibleItemsAreShownAndOnlyVisibleLinksRegistered) {
    CTouchLayerColor* layer = CTouchLayerColor::create();
    scene->addChild(layer);
    CRichEditBase* editor = CRichEditBase::create();
    editor->InitWithSize(CCSize(600, 200));
    layer->addChild(editor);
    editor->SetTouchLayer(layer);
    editor->SetCurrentLink("https://example.org/top");
    Type(editor, "top");
    editor->SetCurrentLink(nullptr);
    for (int i = 0; i < 20; ++i)
        Type(editor, "\nline");
    // Typing leaves the caret at the end, 20 lines down. Moving it back scrolls the view of 200 to
    // the top, which is what shows the first line and hides the last.
    editor->SetCaret(0, 0);
    EXPECT_TRUE(At(editor, 0, 0)->IsShown());
    EXPECT_FALSE(At(editor, 20, 0)->IsShown()) << "far below the view";
    ASSERT_GT(editor->GetLineLayers()->count(), 0u);
    bool linkRegistered = false;
    for (cocos2d::CCObject* object : *editor->GetLineLayers())
        linkRegistered = linkRegistered || static_cast<CRichEditLineLayer*>(object)->touchRegistered;
    EXPECT_TRUE(linkRegistered);
    editor->MoveCaretToEnd();
    EXPECT_FALSE(At(editor, 0, 0)->IsShown()) << "scrolled out";
    EXPECT_TRUE(At(editor, 20, 0)->IsShown());
    for (cocos2d::CCObject* object : *editor->GetLineLayers())
        EXPECT_FALSE(static_cast<CRichEditLineLayer*>(object)->touchRegistered) << "no link is visible";
    // Walks the line layers anew on each call, since scrolling and changes of the touch layer
    // alter the flags between the checks.
    auto anyRegistered = [editor] {
        bool any = false;
        for (cocos2d::CCObject* object : *editor->GetLineLayers())
            any = any || static_cast<CRichEditLineLayer*>(object)->touchRegistered;
        return any;
    };
    editor->MoveCaretToStart();
    ASSERT_TRUE(anyRegistered());
    editor->SetTouchLayer(nullptr);
    EXPECT_FALSE(anyRegistered()) << "a new layer takes the registrations";
    editor->SetTouchLayer(layer);
    ASSERT_TRUE(anyRegistered());
    // Holds the editor while it has no parent: removal drops the parent's reference, and without
    // this one the editor would be destroyed before it is added back. The release at the end
    // matches it.
    editor->retain();
    editor->removeFromParent();
    EXPECT_FALSE(anyRegistered()) << "off stage nothing stays registered";
    layer->addChild(editor);
    EXPECT_TRUE(anyRegistered()) << "back on stage";
    editor->release();
}

TEST_F(RichEditDisplay, ATapMovesTheCaretOrOpensTheLinkUnderIt) {
    vqtest::RecordingAppDispatch links;  // opens links of received content
    CRichEditBase* editor = MakeEditor(600, 200);
    Type(editor, "ab");
    editor->SetCurrentLink("https://example.org/x");
    Type(editor, "cd");
    editor->SetCurrentLink(nullptr);
    CRECIBase* linked = At(editor, 0, 3);
    // Item positions are in container coordinates, while OnTap takes a world point. The 2 added
    // both ways moves the point off the item's corner to its inside.
    const CCPoint onLink = editor->getContainer()->convertToWorldSpace(
        CCPoint(linked->position.x + 2, linked->position.y + 2));
    EXPECT_TRUE(editor->OnTap(onLink));
    EXPECT_EQ(0, editor->GetCaretLine());
    EXPECT_EQ(3, editor->GetCaretIndex());
    EXPECT_TRUE(links.messageUris.empty()) << "an editable editor only moves its caret";
    editor->editable = false;
    EXPECT_TRUE(editor->OnTap(onLink));
    ASSERT_EQ(1u, links.messageUris.size());
    EXPECT_EQ("https://example.org/x", links.messageUris[0]);
    CRECIBase* plain = At(editor, 0, 0);
    // In a read-only editor a tap on unlinked text is not taken, so the result is false and not
    // just the absence of an opened link.
    EXPECT_FALSE(editor->OnTap(editor->getContainer()->convertToWorldSpace(
        CCPoint(plain->position.x + 2, plain->position.y + 2))));
}

TEST_F(RichEditDisplay, PlainAndSelectedTextJoinLinesWithLineFeeds) {
    CRichEditBase* editor = MakeEditor(600, 200);
    Type(editor, "ab\n\ncd");
    EXPECT_EQ("ab\n\ncd", editor->GetPlainText());
    editor->SetCaret(2, 1);
    // The empty middle line adds nothing but its line feed, so the two breaks stand side by side
    // in the result.
    editor->SelectTo(0, 1);
    EXPECT_EQ("b\n\nc", editor->GetSelectedText());
}

}  // namespace
