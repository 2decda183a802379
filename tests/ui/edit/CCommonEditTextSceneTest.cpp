/*
 * Drives the rich-text editing scene through the record it is opened on: a test sets up the
 * record, opens the scene, types through the harness or sends button events, then checks the
 * editor or the record's result. The tests that check style or links flatten the editor into a
 * vector with one entry per character, so a position in the typed text is an index into it. The
 * colour and link popups are driven by calling the screen's handlers with a tapped row, after the
 * bar's button has opened the popup.
 */
#include "ui/scene/edit/CCommonEditTextScene.h"

#include "tests/ui/edit/EditSceneTest.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/richtext/CRECIBase.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "engine/core/CCString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using TextScene = CCommonEditTextScene;

// One typed character of the editor: its text and style.
struct Char {
    std::string text;
    bool bold, italic;
    cocos2d::ccColor3B color;
    std::string url;
};

class TextEdit : public EditSceneTest {
protected:
    TextScene* OpenText(CCommonEditParamInfo* record) { return Open<TextScene>(record, vqEditScreen::Text); }
    // Walks the lines from top to bottom and the items of a line from left to right, so the
    // indexes follow reading order. Items that are not text are skipped and take no index. The
    // entries are copies, so a test has to call this again after it changes the editor; a
    // character without a link gets an empty url.
    static std::vector<Char> Chars(CRichEdit* editor) {
        std::vector<Char> chars;
        for (int l = 0; l < editor->GetLineCount(); ++l) {
            CRichEditLine* line = editor->GetLine(l);
            for (unsigned i = 0; i < line->count(); ++i) {
                CRECIBase* item = line->Item(i);
                if (!item->IsText())
                    continue;
                auto* text = static_cast<CRECIText*>(item);
                chars.push_back({text->text, text->bold, text->italic, text->color,
                                 text->url ? text->url->getCString() : ""});
            }
        }
        return chars;
    }
    static void ColourTap(TextScene* screen, int id) {
        screen->OnColourChosen(CLCMultiNodeButton::kEventTapped, TappedRow(id), nullptr, nullptr);
    }
    static void LinkTap(TextScene* screen, int id) {
        screen->OnLinkButton(CLCMultiNodeButton::kEventTapped, TappedRow(id), nullptr, nullptr);
    }
};

TEST_F(TextEdit, TheRecordGetsTheTextOnlyOnConfirm) {
    struct Case {
        const char* name;
        const char* input;
        int flags;
        const char* typed;
        bool confirm;
        const char* warning;
        const char* saved;  // the plain text an edit control reads from the result, null: no result
    };
    // An empty warning means no message may open, and a null typed text leaves the editor as it
    // was opened. The cases keep two outcomes apart: a record that is done with a result, and one
    // that is done with none because nothing was saved.
    const Case cases[] = {
        {"new, confirmed", nullptr, 0, "hello", true, "", "hello"},
        {"new, empty", nullptr, 0, nullptr, true, "Nothing to save", nullptr},
        {"new, given up", nullptr, 0, "hello", false, "", nullptr},
        {"new, starting blank", nullptr, CCommonEditParamInfo::kFlagFullBlank, "x", true, "", "  x"},
        {"existing text", R"({"type":10,"text":"old"})", 0, " and new", true, "", "old and new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCommonEditParamInfo* record = RecordOf(c.input, CCommonEditParamInfo::kText);
        record->flags = c.flags;
        TextScene* screen = OpenText(record);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->GetEditor(), nullptr);
        if (c.typed) {
            // The caret has to stand behind the text the scene opened with, or the typed text
            // would not follow it: "old" plus " and new" must give "old and new", and the blank
            // start must come before the "x".
            screen->GetEditor()->MoveCaretToEnd();
            harness.typeText(c.typed);
        }
        if (c.confirm)
            Tap(screen, TextScene::kConfirm);
        else
            screen->OnBackButton(nullptr, 2);
        harness.step();
        EXPECT_EQ(OpenMessage(), c.warning);
        // A refused confirm leaves the screen open and the record unfinished, so this case closes
        // the message and goes back itself; otherwise the wait below would never see the record
        // done.
        if (*c.warning) {
            EXPECT_FALSE(record->done);
            CloseMessages();
            screen->OnBackButton(nullptr, 2);
        }
        ASSERT_TRUE(WaitDone(record));
        // Going back still finishes the record, so the sign that nothing was saved is the null
        // result and not a missing done mark.
        if (!c.saved) {
            EXPECT_EQ(record->resultJson, nullptr);
            continue;
        }
        ASSERT_NE(record->resultJson, nullptr);
        EXPECT_EQ(record->resultJson->getInt("type", 0), 10);
        // The item reads back in the edit control that shows text items.
        CLCBase* control = CLCBase::CreateFromJson(record->resultJson, 600);
        auto* edit = dynamic_cast<CLCEdit*>(control);
        ASSERT_NE(edit, nullptr);
        edit->Build();
        EXPECT_STREQ(edit->GetText(), c.saved);
    }
}

TEST_F(TextEdit, TheSpacingFollowsTheRecord) {
    for (int flags : {0, static_cast<int>(CCommonEditParamInfo::kFlagWideSpacing)}) {
        CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kText);
        record->flags = flags;
        TextScene* screen = OpenText(record);
        ASSERT_NE(screen, nullptr);
        EXPECT_FLOAT_EQ(screen->GetEditor()->paragraphSpacingFactor, flags ? 2.5f : 1.0f);
        // Going back finishes this record before the next pass opens a scene on another one.
        screen->OnBackButton(nullptr, 2);
        ASSERT_TRUE(WaitDone(record));
    }
}

// Without a selection a style is only the style of what is typed next; with one it styles the selection.
TEST_F(TextEdit, StylesApplyToTheSelectionOrToWhatIsTypedNext) {
    TextScene* screen = OpenText(RecordOf(nullptr, CCommonEditParamInfo::kText));
    ASSERT_NE(screen, nullptr);
    CRichEdit* editor = screen->GetEditor();
    harness.typeText("ab");
    // Nothing is selected here, so the tap may change the input style but must leave the "b"
    // already typed plain; the "c" typed afterwards is the first bold character.
    Tap(screen, TextScene::kBold);
    EXPECT_TRUE(screen->IsBold());
    EXPECT_TRUE(editor->inputBold);
    EXPECT_FALSE(Chars(editor)[1].bold);
    harness.typeText("c");
    std::vector<Char> chars = Chars(editor);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_FALSE(chars[0].bold);
    EXPECT_TRUE(chars[2].bold);

    editor->SetCaret(0, 0);
    // The selection runs from caret position 0 to position 2 of the first line, which covers "a"
    // and "b" and stops before "c". The italic tap here and the colour tap below must both leave
    // index 2 alone.
    editor->SelectTo(0, 2);
    Tap(screen, TextScene::kItalic);
    chars = Chars(editor);
    EXPECT_TRUE(chars[0].italic && chars[1].italic);
    EXPECT_FALSE(chars[2].italic);

    // The third swatch: its id packs the colour, which colours the selection.
    EXPECT_EQ(TextScene::ColorId(2), 254 << 16 | 101 << 8 | 83);
    Tap(screen, TextScene::kColor);
    ASSERT_NE(screen->GetPopup(), nullptr);
    // The row's id is the colour itself: 254, 101 and 83 packed as red, green and blue give
    // 16672083. Choosing it also closes the popup, so the popup is opened again for the next
    // colour.
    ColourTap(screen, TextScene::ColorId(2));
    EXPECT_EQ(screen->GetPopup(), nullptr);
    chars = Chars(editor);
    // The first two checks look at one channel of a selected character each, and the third at the
    // unselected "c", whose blue is still 0x21 and not the swatch's 83.
    EXPECT_EQ(chars[0].color.r, 254);
    EXPECT_EQ(chars[1].color.g, 101);
    EXPECT_EQ(chars[2].color.b, 0x21);
    // Without a selection the colour is the one typed next.
    editor->ClearSelection();
    editor->MoveCaretToEnd();
    Tap(screen, TextScene::kColor);
    ColourTap(screen, TextScene::ColorId(4));
    // Layouts that leave the caret where it is keep the choice until something is typed.
    editor->Relayout(false);
    harness.step();
    // The chosen colour has to outlast the relayout and the frame before it, since nothing has
    // been typed with it yet. Were the input style read again from the character before the caret,
    // the green would be that of "c" and not 191.
    EXPECT_EQ(editor->inputColor.g, 191);
    harness.typeText("d");
    chars = Chars(editor);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[2].color.b, 0x21);
    EXPECT_EQ(chars[3].color.g, 191);

    // The editor's bold key toggles as the bar does.
    const bool bold = screen->IsBold();
    editor->Fire(CRichEdit::kEventBold, nullptr, nullptr);
    EXPECT_NE(screen->IsBold(), bold);
}

TEST_F(TextEdit, ALinkNeedsAnAcceptedAddressAndAName) {
    TextScene* screen = OpenText(RecordOf(nullptr, CCommonEditParamInfo::kText));
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* address;
        const char* name;
        const char* warning;
    };
    // The cases share one popup, so their order matters: a refused entry keeps it open for the
    // next case, and the accepted one closes it and must come last. The name of two blanks shows
    // that a name made of spaces counts as none.
    const Case cases[] = {
        {"ftp://files.test/", "files", "Bad address"},
        {"https://school.test/", "  ", "No name"},
        {"https://school.test/", "school", ""},
    };
    Tap(screen, TextScene::kLink);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        ASSERT_NE(screen->GetPopup(), nullptr);
        screen->GetLinkAddressEdit()->SetText(c.address);
        screen->GetLinkNameEdit()->SetText(c.name);
        LinkTap(screen, TextScene::kLinkOk);
        harness.step();
        EXPECT_EQ(OpenMessage(), c.warning);
        // The popup stays exactly when a warning was given, so the user can correct the entry
        // without typing it again.
        EXPECT_EQ(screen->GetPopup() != nullptr, *c.warning != '\0');
        CloseMessages();
    }
    std::vector<Char> chars = Chars(screen->GetEditor());
    // The six characters are the letters of "school". More would mean that a refused entry had
    // also put its name into the text.
    ASSERT_EQ(chars.size(), 6u);
    for (const Char& ch : chars)
        EXPECT_EQ(ch.url, "https://school.test/");
    // Text typed after the name carries no link.
    harness.typeText("!");
    EXPECT_EQ(Chars(screen->GetEditor()).back().url, "");
}

TEST_F(TextEdit, TheReturnKeyOfOneLinkEditMovesToTheOther) {
    TextScene* screen = OpenText(RecordOf(nullptr, CCommonEditParamInfo::kText));
    ASSERT_NE(screen, nullptr);
    Tap(screen, TextScene::kLink);
    ASSERT_NE(screen->GetPopup(), nullptr);
    harness.step();
    // Focus starts in the address edit, and the return key must move it on: the "A" typed next
    // lands in the name edit, and the address must hold neither the line break nor the "A".
    screen->GetLinkAddressEdit()->Focus();
    harness.typeText("https://a.test/");
    harness.typeText("\n");
    harness.typeText("A");
    EXPECT_STREQ(screen->GetLinkAddressEdit()->GetText(), "https://a.test/");
    EXPECT_STREQ(screen->GetLinkNameEdit()->GetText(), "A");
    // Both edits hold usable text at this point, so an empty editor afterwards shows that
    // cancelling drops the entry.
    LinkTap(screen, TextScene::kLinkCancel);
    EXPECT_EQ(screen->GetPopup(), nullptr);
    EXPECT_TRUE(Chars(screen->GetEditor()).empty());
}

// A pasted web address goes to the screen's capture with the editor as the receiver; the captured page's
// title goes in carrying the address, and an address that cannot be captured stays the editor's text.
TEST_F(TextEdit, APastedAddressBecomesItsPagesTitleCarryingTheLink) {
    TextScene* screen = OpenText(RecordOf(nullptr, CCommonEditParamInfo::kText));
    ASSERT_NE(screen, nullptr);
    const char* address = "https://school.test/trip";
    std::string pasted = address;
    EXPECT_FALSE(screen->OnEditorEvent(CRichEdit::kEventPasteLink, screen->GetEditor(), pasted.data(), nullptr))
        << "no page can be fetched here: the editor keeps the text";
    // The receiver is what a finished capture reports to. The test plays the capture's part by
    // calling InsertWebLink itself, since no page is fetched here.
    CInsertObjectDelegate* receiver = screen->GetInsertDelegate();
    ASSERT_NE(receiver, nullptr);
    EXPECT_TRUE(receiver->Has(CInsertObjectDelegate::kCapLink));
    // The first call uses up the pending paste, so the second one finds no request to answer and
    // must insert nothing. The text carries the address that was pasted, although the call itself
    // does not pass it.
    receiver->InsertWebLink("up/thumb.png", 128, 128, "key", "Trip");
    receiver->InsertWebLink("up/thumb.png", 128, 128, "key", "Again");
    std::vector<Char> chars = Chars(screen->GetEditor());
    std::string text;
    for (const Char& ch : chars) {
        text += ch.text;
        EXPECT_EQ(ch.url, address);
    }
    EXPECT_EQ(text, "Trip") << "only the capture that was asked for";
    // A page without a title gives its address.
    screen->OnEditorEvent(CRichEdit::kEventPasteLink, screen->GetEditor(), pasted.data(), nullptr);
    // The paste event just before asks for a new capture; without it this call would be ignored as
    // "Again" was. The empty title is replaced by the address, whose 24 characters follow the 4 of
    // "Trip", 28 in all.
    receiver->InsertWebLink("up/thumb.png", 128, 128, "key", "");
    EXPECT_EQ(Chars(screen->GetEditor()).size(), 4u + std::string(address).size());
}

}  // namespace
