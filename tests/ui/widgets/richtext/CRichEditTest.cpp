/*
 * Drives CRichEdit the way a user does, with typed text, keys, composition, touches and the
 * clipboard, and checks the text, caret, items, events and menu that result. Attached() builds an
 * editor, connects it to the shared event log and gives it the keyboard, after which the harness
 * and Key() reach it without naming it. Clipboard and input-method calls end in a recording
 * desktop, and picture viewing in a recording viewer. The log outlives single cases, so loops that
 * check events clear it first. Editors must be gone before the log and the desktop are destroyed,
 * which TearDown ensures.
 */
#include "ui/widgets/richtext/CRichEdit.h"

#include "engine/core/CCEGLView.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Button.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCEGLView;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Records the editor's events; answers `take` for the ones a handler may take over.
class EventLog : public cocos2d::CCObject {
public:
    // Change events are only counted and layout events are dropped; both are answered with false
    // whatever `take` says. Other ids are logged in order and answered with `take`, where true
    // means the handler has dealt with the event and the editor should leave it alone. For the two
    // paste events p2 is read as a C string and copied, so the log stays valid after the call.
    bool OnEvent(int id, void*, void* p2, void*) {
        changes += id == CRichEditBase::kEventChanged;
        if (id == CRichEditBase::kEventChanged || id == CRichEdit::kEventLayout)
            return false;
        ids.push_back(id);
        if (id == CRichEdit::kEventPasteLink || id == CRichEdit::kEventPasteImage)
            texts.push_back(static_cast<const char*>(p2));
        return take;
    }
    bool Saw(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    std::vector<int> ids;
    std::vector<std::string> texts;
    int changes = 0;
    bool take = false;
};

// The clipboard and input-method switch of the desktop.
class Desktop : public vqtest::RecordingPlatform {
public:
    std::string PasteFromClipboard() override { return pasteText; }
    // The states are kept in call order, so a test can tell the switch made on attaching from the
    // one made on detaching.
    bool SetImeOpen(bool open) override {
        imeStates.push_back(open);
        return true;
    }
    // Reports an open input method even after SetImeOpen(false); the switching is visible in
    // imeStates only.
    int IsImeOpen() override { return 1; }
    std::string pasteText;
    std::vector<bool> imeStates;
};

class RichEditInput : public RichEditTest {
protected:
    void SetUp() override {
        RichEditTest::SetUp();
        for (const char* picture : {"images/button1.png", "images/button2.png"})
            SavePicture(picture, 40, 20);
    }
    // The editors go before the log and the desktop they report to.
    void TearDown() override {
        scene->removeAllChildren();
        // One more frame lets work left pending by the removal finish while the log and the
        // desktop still exist.
        harness.step();
        RichEditTest::TearDown();
    }
    CRichEdit* Attached(int flags, float width = 600, float height = 300) {
        CRichEdit* editor = CRichEdit::create();
        editor->InitWithStyle(CCSize(width, height), flags);
        scene->addChild(editor);
        // The handler is set before the editor is attached, so events fired by attaching reach the
        // log as well. Attaching also takes the keyboard from an editor that had it.
        editor->SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
        EXPECT_TRUE(editor->attachWithIME());
        return editor;
    }
    // The modifiers hold for this one key and are reset at once; otherwise a later key or typed
    // text would still count as pressed with Ctrl or Shift.
    void Key(CCEGLView::Key key, int modifiers = 0) {
        harness.view().setKeyModifiers(modifiers);
        harness.view().handleKey(key);
        harness.view().setKeyModifiers(0);
    }
    static constexpr int kCtrl = CCEGLView::kModifierControl;
    static constexpr int kShift = CCEGLView::kModifierShift;

    EventLog log;
    Desktop desktop;
    // Declared after `desktop`, so it is destroyed first and the service registration ends before
    // the object it points to goes away.
    vqtest::ScopedService<CPlatformInterface> platform{&desktop};
};

TEST_F(RichEditInput, TypedTextGoesThroughTheFiltersAndTheKeys) {
    // The letter filter drops the line break as well as the digit. In a one-line editor Enter ends
    // the input, so "cd" is lost, and Tab does the same to "b". Byte 0x7F deletes back to the
    // start, so only the "c" after it remains. ED A0 80 would encode the surrogate U+D800, which
    // is not valid UTF-8 text. The literals are split after a hex escape because a following "c"
    // or "b" would be read as another hex digit.
    struct Case {
        const char* what;
        int flags;
        const char* typed;
        const char* plain;
        int event;  // 0: none expected
    } cases[] = {
        {"digits only", CRichEdit::kInputDigits, "12a", "12", 0},
        {"letters only", CRichEdit::kInputLetters, "a1b\n", "ab", 0},
        {"Enter in a one-line editor", 0, "ab\ncd", "ab", CRichEdit::kEventEnter},
        {"Enter in a multi-line editor", CRichEdit::kInputMultiLine, "ab\ncd", "ab\ncd", 0},
        {"Tab ends the text", CRichEdit::kInputMultiLine, "a\tb", "a", CRichEdit::kEventTab},
        {"delete to the start", 0, "ab\x7f" "c", "c", 0},
        {"control bytes and surrogates are dropped", 0, "a\x01\xED\xA0\x80" "b", "ab", 0},
    };
    for (const Case& c : cases) {
        log.ids.clear();
        CRichEdit* editor = Attached(c.flags);
        harness.typeText(c.typed);
        EXPECT_EQ(c.plain, editor->GetPlainText()) << c.what;
        EXPECT_TRUE(!c.event || log.Saw(c.event)) << c.what;
        editor->removeFromParent();
    }
}

TEST_F(RichEditInput, EnterReplacesTheSelectionAndIndentsWithFullWidthBlanks) {
    CRichEdit* editor = Attached(CRichEdit::kInputMultiLine);
    harness.typeText("abcd");
    Key(CCEGLView::Key::Home);
    Key(CCEGLView::Key::Right);
    Key(CCEGLView::Key::Right, kShift);
    Key(CCEGLView::Key::Right, kShift);
    // Home and Right put the caret after "a", and the two shifted steps select "bc". The line
    // break takes the place of the selection and leaves the caret in front of "d".
    harness.typeText("\n");
    EXPECT_EQ("a\nd", editor->GetPlainText());
    editor->autoIndent = true;
    harness.typeText("\n");
    // E3 80 80 is U+3000, the full-width blank. Two of them go in front of "d" on the new line,
    // while the line left behind stays empty.
    EXPECT_EQ("a\n\n\xE3\x80\x80\xE3\x80\x80" "d", editor->GetPlainText());
}

TEST_F(RichEditInput, StyleKeysFireFirstAndToggleWhenNobodyTakesThem) {
    // In the first round the log answers false, so the editor toggles italic for Ctrl+Tab and bold
    // for the bold key, and the next typed letter shows both. In the second round the log takes
    // the events and the letter stays plain.
    for (bool taken : {false, true}) {
        log.ids.clear();
        log.take = taken;
        CRichEdit* editor = Attached(CRichEdit::kInputMultiLine);
        Key(CCEGLView::Key::Tab, kCtrl);
        Key(CCEGLView::Key::Bold);
        EXPECT_TRUE(log.Saw(CRichEdit::kEventCtrlTab));
        EXPECT_TRUE(log.Saw(CRichEdit::kEventBold));
        harness.typeText("x");
        EXPECT_EQ(!taken, TextAt(editor, 0, 0)->italic) << taken;
        EXPECT_EQ(!taken, TextAt(editor, 0, 0)->bold) << taken;
        editor->removeFromParent();
    }
}

TEST_F(RichEditInput, EditingKeysMoveTheCaretAndDelete) {
    struct Case {
        const char* what;
        CCEGLView::Key key;
        int modifiers;
        int line, index;
        const char* plain;
    } cases[] = {
        {"Home", CCEGLView::Key::Home, 0, 1, 0, "ab\ncd"},
        {"Ctrl+Home", CCEGLView::Key::Home, kCtrl, 0, 0, "ab\ncd"},
        {"End", CCEGLView::Key::End, 0, 1, 2, "ab\ncd"},
        {"Ctrl+End", CCEGLView::Key::End, kCtrl, 1, 2, "ab\ncd"},
        {"Left", CCEGLView::Key::Left, 0, 1, 0, "ab\ncd"},
        {"Up", CCEGLView::Key::Up, 0, 0, 1, "ab\ncd"},
        {"Right at a line end goes to the next line", CCEGLView::Key::Right, 0, 1, 0, "ab\ncd"},
        {"Delete", CCEGLView::Key::Delete, 0, 1, 1, "ab\nc"},
        {"Ctrl+Delete", CCEGLView::Key::Delete, kCtrl, 1, 1, "ab\nc"},
    };
    for (const Case& c : cases) {
        CRichEdit* editor = Attached(CRichEdit::kInputMultiLine);
        harness.typeText("ab\ncd");
        editor->SetCaret(1, 1);
        if (c.key == CCEGLView::Key::Right)
            editor->SetCaret(0, 2);
        Key(c.key, c.modifiers);
        EXPECT_EQ(c.line, editor->GetCaretLine()) << c.what;
        EXPECT_EQ(c.index, editor->GetCaretIndex()) << c.what;
        EXPECT_EQ(c.plain, editor->GetPlainText()) << c.what;
        editor->removeFromParent();
    }
}

TEST_F(RichEditInput, CtrlASelectsTheWholeTextAndTypingReplacesIt) {
    CRichEdit* editor = Attached(CRichEdit::kInputMultiLine);
    harness.typeText("ab\ncd");
    // With the caret inside the first line, the selection has to reach both backwards and forwards
    // from it.
    editor->SetCaret(0, 1);
    Key(CCEGLView::Key::SelectAll, kCtrl);
    EXPECT_EQ("ab\ncd", editor->GetSelectedText());
    EXPECT_EQ(nullptr, editor->GetContextMenu()) << "no menu for Ctrl+A";
    harness.typeText("x");
    EXPECT_EQ("x", editor->GetPlainText());
}

TEST_F(RichEditInput, ShiftSelectsAndAMoveWithoutShiftClearsTheSelection) {
    CRichEdit* editor = Attached(0);
    harness.typeText("abcd");
    Key(CCEGLView::Key::Home);
    for (int i = 0; i < 3; ++i)
        Key(CCEGLView::Key::Right, kShift);
    EXPECT_EQ("abc", editor->GetSelectedText());
    // The caret stands at 3, the moving end of the selection. Left goes one step from there to 2,
    // and does not jump to the selection's start at 0.
    Key(CCEGLView::Key::Left);
    EXPECT_EQ("", editor->GetSelectedText());
    EXPECT_EQ(2, editor->GetCaretIndex());
}

TEST_F(RichEditInput, ComposedLettersShowInBlueUntilTheCharacterIsCommitted) {
    CRichEdit* editor = Attached(0);
    // Centring is set so that the last check can show that swapping composed letters for the final
    // character leaves the line's alignment alone.
    editor->SetCentred(true, false);
    harness.typeText("a");
    harness.compose("n");
    // Each composition replaces the one before it. The line therefore holds "a", "n" and "i",
    // three items and not four.
    harness.compose("ni");
    ASSERT_EQ(3, editor->GetLine(0)->Count());
    EXPECT_EQ("ani", editor->GetPlainText());
    EXPECT_EQ(255, TextAt(editor, 0, 1)->color.b);
    EXPECT_EQ(255, TextAt(editor, 0, 2)->color.b);
    // These three bytes are one character. Committing it removes both composed letters, and it
    // takes index 1 in the normal input colour.
    harness.typeText("\xE4\xBD\xA0");
    EXPECT_EQ("a\xE4\xBD\xA0", editor->GetPlainText());
    EXPECT_EQ(0, TextAt(editor, 0, 1)->color.b) << "in the input style";
    EXPECT_TRUE(editor->GetCaretLineCentred());
}

TEST_F(RichEditInput, ThePlaceholderShowsWhileTheEditorIsEmpty) {
    CRichEdit* editor = Attached(0);
    editor->SetPlaceHolder("say hi", cocos2d::ccColor3B{1, 2, 3});
    log.ids.clear();
    EXPECT_TRUE(editor->IsPlaceHolderShown());
    EXPECT_EQ("", editor->GetPlainText());
    // Starts at a value other than 0, so the check below proves that GetRichText sets the length
    // even when it returns null.
    int length = 9;
    EXPECT_EQ(nullptr, editor->GetRichText(&length, true, nullptr, nullptr));
    EXPECT_EQ(0, length);
    // The six letters of "say hi" are real items in the line although the plain text is empty.
    // Code that wants to know whether the user has entered something can't go by the item count.
    EXPECT_EQ(6, editor->GetLine(0)->Count()) << "the placeholder is drawn";
    harness.typeText("x");
    EXPECT_FALSE(editor->IsPlaceHolderShown());
    EXPECT_EQ("x", editor->GetPlainText());
    EXPECT_EQ(0, TextAt(editor, 0, 0)->color.r) << "typed text has the input colour";
    harness.deleteBackward();
    EXPECT_TRUE(editor->IsPlaceHolderShown());
    EXPECT_EQ("", editor->GetPlainText());
    // Red 1 comes from the placeholder colour {1, 2, 3}, so this is the placeholder's first letter
    // again and not leftover input.
    EXPECT_EQ(1, TextAt(editor, 0, 0)->color.r);
    log.changes = 0;
    editor->ShowPlaceHolder();
    EXPECT_EQ(0, log.changes) << "writing the placeholder reports nothing";
}

TEST_F(RichEditInput, CopyAndCutTakeTheSelectionOrTheWholeText) {
    CRichEdit* editor = Attached(CRichEdit::kInputMultiLine);
    harness.typeText("ab\ncd");
    Key(CCEGLView::Key::Copy);
    ASSERT_EQ(1u, desktop.clipboard.size());
    EXPECT_EQ("ab\ncd", desktop.clipboard[0]);
    editor->SetCaret(1, 1);
    editor->SelectTo(0, 1);
    Key(CCEGLView::Key::Cut);
    ASSERT_EQ(2u, desktop.clipboard.size());
    EXPECT_EQ("b\nc", desktop.clipboard[1]);
    EXPECT_EQ("ad", editor->GetPlainText());
    // The first cut used up the selection, so this one takes the whole remaining text.
    Key(CCEGLView::Key::Cut);
    EXPECT_EQ("ad", desktop.clipboard[2]);
    EXPECT_TRUE(editor->IsBlank()) << "without a selection a cut clears";
    desktop.pasteText = "xy";
    Key(CCEGLView::Key::Insert, kShift);
    EXPECT_EQ("xy", editor->GetPlainText()) << "Shift+Insert pastes";
    Key(CCEGLView::Key::Insert, kCtrl);
    EXPECT_EQ("xy", desktop.clipboard.back()) << "Ctrl+Insert copies";
}

// More characters than a paste takes, in lines a line can hold.
std::string LongText() {
    std::string text;
    // Each round adds 100 bytes, 99 letters and a line break, until the text is more than 100
    // bytes over the limit. The text is plain ASCII, so bytes and characters count the same and
    // substr() can cut it at the character limit.
    while (text.size() <= CRichEdit::kPasteCharLimit + 100)
        text += std::string(99, 'z') + "\n";
    return text;
}

TEST_F(RichEditInput, PasteHandsLinksAndPicturesOnAndCapsLongText) {
    // FF never occurs in UTF-8, and C3 needs a continuation byte that "b" is not; both are dropped
    // and "b" is kept. For the address and the picture text the event must carry the clipboard's
    // text unchanged.
    struct Case {
        const char* what;
        std::string clipboard;
        int event;
        std::string plain;
    } cases[] = {
        {"tabs become spaces", "a\tb", 0, "a b"},
        {"invalid bytes are dropped", "a\xFF\xC3" "b", 0, "ab"},
        {"a web address", "https://a.example/x", CRichEdit::kEventPasteLink, ""},
        {"a picture text", "copyimage:{\"Type\":\"image\"", CRichEdit::kEventPasteImage, ""},
        {"long text", LongText(), 0, LongText().substr(0, CRichEdit::kPasteCharLimit)},
    };
    // Because the log takes the paste events, the editor inserts nothing for them and those cases
    // expect empty text.
    log.take = true;
    for (const Case& c : cases) {
        log.ids.clear();
        log.texts.clear();
        CRichEdit* editor = Attached(CRichEdit::kInputMultiLine, 600, 300);
        desktop.pasteText = c.clipboard;
        Key(CCEGLView::Key::Paste);
        const std::string plain = editor->GetPlainText();
        EXPECT_EQ(c.plain.size(), plain.size()) << c.what;
        // Comparing inside EXPECT_TRUE keeps a mismatch in the long text from being printed in
        // full; the size check before it still gives a readable number.
        EXPECT_TRUE(plain == c.plain) << c.what;
        if (c.event) {
            EXPECT_TRUE(log.Saw(c.event)) << c.what;
            ASSERT_EQ(1u, log.texts.size()) << c.what;
            EXPECT_EQ(c.clipboard, log.texts[0]) << c.what;
        }
        editor->removeFromParent();
    }
}

TEST_F(RichEditInput, APasswordEditorShowsStarsAndGivesNothingAway) {
    CRichEdit* editor = Attached(CRichEdit::kInputPassword);
    ASSERT_EQ(1u, desktop.imeStates.size());
    EXPECT_FALSE(desktop.imeStates[0]) << "the input method is switched off while attached";
    harness.typeText("pw");
    harness.compose("n");
    EXPECT_EQ(2, editor->GetLine(0)->Count()) << "composition is not shown";
    EXPECT_TRUE(TextAt(editor, 0, 0)->passwordMask);
    // None of the three keys may reach the clipboard, and Cut must not delete either: the text is
    // still "pw" afterwards. Only the display is masked, as GetPlainText returns the real
    // characters.
    Key(CCEGLView::Key::Copy);
    Key(CCEGLView::Key::Cut);
    Key(CCEGLView::Key::Insert, kCtrl);
    EXPECT_TRUE(desktop.clipboard.empty());
    EXPECT_EQ("pw", editor->GetPlainText());
    editor->ShowContextMenu();
    EXPECT_EQ(nullptr, editor->GetContextMenu());
    desktop.pasteText = "x";
    Key(CCEGLView::Key::Paste);
    EXPECT_EQ("pwx", editor->GetPlainText());
    EXPECT_TRUE(editor->detachWithIME());
    ASSERT_EQ(2u, desktop.imeStates.size());
    EXPECT_TRUE(desktop.imeStates[1]) << "restored on detach";
}

TEST_F(RichEditInput, CharactersAndLineBreaksStopAtTheItemLimit) {
    CRichEdit* editor = Attached(CRichEdit::kInputMultiLine);
    editor->maxItems = 3;
    harness.typeText("abcd");
    EXPECT_EQ("abc", editor->GetPlainText());
    // A line break counts against the limit like a character, so with three items in place it is
    // refused and the text stays on one line.
    EXPECT_FALSE(editor->InsertLineBreak());
    EXPECT_EQ(1, editor->GetLineCount());
}

TEST_F(RichEditInput, ThePlaceholderShowsWholeUnderTheItemLimit) {
    CRichEdit* editor = Attached(0);
    editor->maxItems = 2;
    editor->SetPlaceHolder("say hi", cocos2d::ccColor3B{1, 2, 3});
    // All six letters show although the limit is two, so the limit applies to input and not to the
    // placeholder.
    EXPECT_EQ("say hi", ShownText(editor));
    harness.typeText("abc");
    EXPECT_EQ("ab", editor->GetPlainText()) << "typed text keeps the limit";
}

TEST_F(RichEditInput, ARangeKeepsItsColourWhileTypingGoesOnInTheEditorsColour) {
    CRichEdit* editor = Attached(CRichEdit::kInputMultiLine);
    editor->SetTextColor({33, 33, 33});
    editor->SetText("Dear\nAnn");
    // The offset counts the line break: "Dear" takes 0 to 3, the break is 4, and "Ann" takes 5 to
    // 7.
    editor->SetTextColorOfRange(5, 3, {255, 0, 0});
    harness.typeText(" hi");
    // Gives one mark per character item, "R" where red is 255. Line breaks leave no mark, so
    // "Dear" and "Ann" show as seven marks in a row.
    auto colours = [&] {
        std::string shown;
        for (int l = 0; l < editor->GetLineCount(); ++l)
            for (cocos2d::CCObject* object : *editor->GetLine(l))
                shown += static_cast<CRECIText*>(object)->color.r == 255 ? 'R' : '-';
        return shown;
    };
    EXPECT_EQ("----RRR---", colours()) << "the range counts the line break's byte; typed words are not red";
    // Three deletions remove " hi" and the fourth removes the last letter of "Ann", which leaves
    // two red letters.
    for (int i = 0; i < 4; ++i)
        harness.deleteBackward();
    EXPECT_EQ("----RR", colours()) << "deleting into the range shortens it";
    editor->SetText("Other words");
    // A new text starts without the old range. Had it been kept, the letters at 5 to 7 would be
    // red.
    EXPECT_EQ(std::string(11, '-'), colours());
}

TEST_F(RichEditInput, AFontSizeHoldsForTextSetOrTypedLaterAndTheSpacingsFollowIt) {
    CRichEdit* editor = Attached(0);
    editor->SetFontSize(40);
    harness.typeText("a");
    EXPECT_FLOAT_EQ(40, TextAt(editor, 0, 0)->fontSize);
    // The spacings are set from the font size, here 4 between characters and 12 between lines.
    EXPECT_FLOAT_EQ(0.1f * 40, editor->charSpacing);
    EXPECT_FLOAT_EQ(0.3f * 40, editor->lineSpacing);
    editor->fixedSpacing = true;
    editor->charSpacing = 7;
    // Without fixedSpacing this call would bring the character spacing to 2.
    editor->SetFontSize(20);
    EXPECT_FLOAT_EQ(7, editor->charSpacing) << "fixed spacings stay";
    editor->SetText("b");
    EXPECT_FLOAT_EQ(20, TextAt(editor, 0, 0)->fontSize);
}

// An editor given one text after another shows each as a fresh editor would, whatever it showed before.
TEST_F(RichEditInput, ATextSetAgainShowsAsInAFreshEditor) {
    struct Case {
        const char* before;
        const char* after;
        bool bold;
        cocos2d::ccColor3B colour;
        bool password;
    };
    const Case cases[] = {
        {"a longer first text", "short", false, {0, 0, 0}, false},
        {"ab", "a longer second text", false, {0, 0, 0}, false},
        {"same letters", "letters same", true, {200, 10, 10}, false},
        {"secret", "words", false, {0, 0, 0}, true},
        {"two\nlines", "one line, spaces  kept", false, {9, 9, 9}, false},
    };
    // Writes down what can differ between two editors, item by item: text, style flags, size,
    // position, texture width, red value and visibility. Comparing two such strings checks the
    // whole display at once, and a failure shows which item differs.
    auto shape = [](CRichEdit* editor) {
        std::string shown;
        for (int l = 0; l < editor->GetLineCount(); ++l)
            for (cocos2d::CCObject* object : *editor->GetLine(l)) {
                auto* item = static_cast<CRECIText*>(object);
                auto* sprite = dynamic_cast<cocos2d::CCSprite*>(item->sprite);
                if (!sprite)
                    return std::string("not a label");
                const cocos2d::CCRect rect = sprite->getTextureRect();
                shown += item->text + (item->passwordMask ? "*" : "") + (item->bold ? "b" : "") + " " +
                         std::to_string(item->size.width) + "x" + std::to_string(item->size.height) + " at " +
                         std::to_string(item->position.x) + "," + std::to_string(item->position.y) +
                         " rect " + std::to_string(rect.size.width) + " colour " +
                         std::to_string(sprite->getColor().r) + (item->IsShown() ? " shown" : " hidden") +
                         (sprite->getTexture() ? "" : " no texture") + "\n";
            }
        return shown;
    };
    for (const Case& c : cases) {
        auto prepare = [&](CRichEdit* editor) {
            editor->passwordMode = c.password;
            editor->inputBold = c.bold;
            editor->SetTextColor(c.colour);
        };
        CRichEdit* reused = Attached(CRichEdit::kInputMultiLine);
        reused->SetText(c.before);
        // Lets the first text go through a frame before it is replaced, so the editor is reused
        // from a state that has really been on show.
        harness.step();
        // Emptied first, as a reused chat line is, so the new style meets only the kept characters.
        reused->SetText("");
        prepare(reused);
        reused->SetText(c.after);
        CRichEdit* fresh = Attached(CRichEdit::kInputMultiLine);
        prepare(fresh);
        fresh->SetText(c.after);
        EXPECT_EQ(c.after, reused->GetPlainText());
        EXPECT_EQ(shape(fresh), shape(reused)) << c.before << " then " << c.after;
        reused->removeFromParent();
        fresh->removeFromParent();
    }
}

TEST_F(RichEditInput, ACharacterHeldElsewhereKeepsShowingItsOwnText) {
    CRichEdit* editor = Attached(CRichEdit::kInputMultiLine);
    editor->SetText("xyz");
    harness.step();
    CRECIText* held = TextAt(editor, 0, 0);
    // This extra reference is what the test is about: while someone else holds the item, the
    // editor may not rewrite it for the new text and has to put another one in its place. The
    // release at the end balances it.
    held->retain();
    editor->SetText("abc");
    EXPECT_EQ("x", held->text);
    EXPECT_NE(held, TextAt(editor, 0, 0));
    EXPECT_EQ("abc", ShownText(editor));
    held->release();
}

TEST_F(RichEditInput, TheTextHeightFollowsTheLinesAndScrollingToTheStartShowsTheFirst) {
    CRichEdit* editor = Attached(CRichEdit::kInputMultiLine, 600, 100);
    harness.typeText("a");
    const float oneLine = editor->GetTextHeight();
    EXPECT_GT(oneLine, 0);
    EXPECT_LT(oneLine, 100) << "not the view's height";
    harness.typeText("\nb\nc\nd\ne\nf");
    // The editor now holds six lines, so the height must exceed five times that of one line.
    EXPECT_GT(editor->GetTextHeight(), 5 * oneLine);
    editor->ScrollToStart();
    // The y axis points up, so the content's offset plus its height is its top edge, measured from
    // the bottom of the view. At the start of the text that equals the view's height of 100.
    const float top = editor->getContentOffset().y + editor->getContentSize().height;
    EXPECT_FLOAT_EQ(100, top) << "the content's top at the view's top";
}

TEST_F(RichEditInput, OneEditorHoldsTheKeyboardAndATouchOutsideLetsItGoNextFrame) {
    CRichEdit* first = Attached(0);
    CRichEdit* second = Attached(0);
    // Moves the second editor away from the first. They cover y 1000 to 1300 and 0 to 300, both
    // 600 wide, so the touch at (900, 500) lies outside both.
    second->setPosition(CCPoint(0, 1000));
    EXPECT_EQ(second, CRichEdit::GetActiveEdit());
    harness.typeText("x");
    EXPECT_EQ("", first->GetPlainText());
    EXPECT_EQ("x", second->GetPlainText());
    harness.touchBegin(CCPoint(900, 500));
    harness.touchEnd(CCPoint(900, 500));
    EXPECT_EQ(second, CRichEdit::GetActiveEdit()) << "not before the next frame";
    harness.step();
    EXPECT_EQ(nullptr, CRichEdit::GetActiveEdit());
    EXPECT_TRUE(log.Saw(CRichEdit::kEventDetached));
}

TEST_F(RichEditInput, TheContextMenuOffersCopyClearAndPasteAboveTheCaret) {
    CRichEdit* editor = Attached(0);
    editor->setPosition(CCPoint(100, 800));
    harness.typeText("abc");
    // The desktop cursor is measured from the top of the 1920 high screen, while nodes are placed
    // from the bottom. This is the scene point (105, 810), 5 to the right of the editor's origin
    // and 10 above it.
    desktop.cursor = CCPoint(100 + 5, 1920 - 810);
    Key(CCEGLView::Key::ContextMenu);
    cocos2d::CCNode* menu = editor->GetContextMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(3u, menu->getChildrenCount());
    EXPECT_GT(menu->getPositionY(), 800 + At(editor, 0, 0)->position.y + At(editor, 0, 0)->size.height);
    // Only 80 units remain above the editor's origin and 80 to its right, so the menu has to open
    // below the text and be shifted left to end within 1080. The cursor is again 5 right and 10
    // up, at scene height 1850, which is 70 from the top.
    editor->setPosition(CCPoint(1000, 1920 - 80));
    desktop.cursor = CCPoint(1000 + 5, 80 - 10);
    Key(CCEGLView::Key::ContextMenu);
    menu = editor->GetContextMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_LT(menu->getPositionY() + menu->getContentSize().height, 1920 - 80 + At(editor, 0, 0)->position.y)
        << "below the text when there is no room above";
    EXPECT_LE(menu->getPositionX() + menu->getContentSize().width, 1080) << "within the screen";
    editor->editable = false;
    // The menu from before is still open. A count of 1 shows that this call replaces it instead of
    // adding to it.
    editor->ShowContextMenu();
    EXPECT_EQ(1u, editor->GetContextMenu()->getChildrenCount()) << "a read-only editor only copies";
    editor->HideContextMenu();
    EXPECT_EQ(nullptr, editor->GetContextMenu());
}

}  // namespace

namespace {

// Records what the picture viewer was asked to show.
class Viewer : public vqImageViewerServices {
public:
    // The paths are copied during the call, so the checks don't depend on how long the request or
    // its cells live. The answer is an empty array, not null.
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override {
        std::vector<std::string> paths;
        for (CImageCellInfo* cell : request.cells)
            paths.push_back(cell->path);
        shown.push_back(paths);
        starts.push_back(request.start);
        return cocos2d::CCArray::create();
    }
    std::vector<std::vector<std::string>> shown;
    std::vector<size_t> starts;
};

TEST_F(RichEditInput, TwoTapsOnPicturesWithinASecondOpenTheViewerOnce) {
    Viewer viewer;
    vqtest::ScopedService<vqImageViewerServices> scoped(&viewer);
    CRichEdit* editor = Attached(0);
    const std::string markup = R"(<type="dlimage",width=20,height=10,name="img:a">)"
                               R"(<type="dlimage",width=20,height=10,name="img:l",action=1,title="t",key="k">)"
                               R"(<type="dlimage",width=20,height=10,name="img:b">)";
    ASSERT_TRUE(editor->ParseRichText(markup.data(), static_cast<int>(markup.size())));
    editor->editable = false;
    CCPoint point;
    // The tapped card is item 2 of the line, but the viewer's list leaves out the link card. Its
    // start index is therefore 1, counted among the pictures alone.
    EXPECT_TRUE(editor->OpenItem(At(editor, 0, 2), &point));
    // Still within the second: the tap reports true as handled but opens nothing.
    clock.advance(999);
    EXPECT_TRUE(editor->OpenItem(At(editor, 0, 0), &point));
    ASSERT_EQ(1u, viewer.shown.size());
    EXPECT_EQ((std::vector<std::string>{"img:a", "img:b"}), viewer.shown[0]) << "the link card is no picture";
    EXPECT_EQ(1u, viewer.starts[0]);
    // Now 1001 ms after the first tap but only 2 ms after the second. That the viewer opens shows
    // the time runs from the last opening, so an ignored tap does not extend it.
    clock.advance(2);
    EXPECT_TRUE(editor->OpenItem(At(editor, 0, 0), &point));
    ASSERT_EQ(2u, viewer.shown.size());
    EXPECT_EQ(0u, viewer.starts[1]);
}

TEST_F(RichEditInput, TheMenuOfAPictureAddsItsViewButton) {
    CRichEdit* editor = Attached(0);
    const std::string markup = R"(<type="text",size=1>a<type="dlimage",width=20,height=10,name="img:a">)";
    ASSERT_TRUE(editor->ParseRichText(markup.data(), static_cast<int>(markup.size())));
    CRECIBase* picture = At(editor, 0, 1);
    // Takes a point one unit inside the picture's corner and converts it from the scrolled
    // container to the screen. The next line flips y, because the desktop cursor counts from the
    // top.
    desktop.cursor = editor->getContainer()->convertToWorldSpace(
        CCPoint(picture->position.x + 1, picture->position.y + 1));
    desktop.cursor.y = 1920 - desktop.cursor.y;
    Key(CCEGLView::Key::ContextMenu);
    ASSERT_NE(nullptr, editor->GetContextMenu());
    // Opening the menu also makes the item under the cursor the current one, and the fourth button
    // depends on that item being a picture.
    EXPECT_EQ(picture, editor->GetItemAtCaret());
    EXPECT_EQ(4u, editor->GetContextMenu()->getChildrenCount()) << "copy, clear, paste, view";
}

}  // namespace
