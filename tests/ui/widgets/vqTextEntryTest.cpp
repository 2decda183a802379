/*
 * Selects, types, copies, cuts and pastes in a text entry, then checks the text it holds and what
 * reached the clipboard. Keys go in through the harness's view, so entryWith focuses the entry
 * first. The recording platform takes the clipboard's place: it lists the copied texts and
 * supplies pasteText for a paste.
 */
#include "ui/widgets/vqTextEntry.h"

#include "engine/core/CCEGLView.h"
#include "engine/core/ui/TextField.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Key = cocos2d::CCEGLView::Key;

// Holds one entry and its field at a time, with a reference to each. entryWith overwrites both
// pointers without releasing them, so a test that calls it again has to release the old pair
// first.
class TextEntry : public ::testing::Test {
protected:
    // A focused entry on a field holding the text.
    vqTextEntry* entryWith(const std::string& text, bool password = false) {
        field = cocos2d::ui::TextField::create();
        field->retain();
        field->setPasswordEnabled(password);
        entry = vqTextEntry::create(field);
        entry->retain();
        entry->SetText(text);
        EXPECT_TRUE(entry->Focus());
        return entry;
    }
    void press(Key key) { harness.view().handleKey(key); }
    // Runs before the members are destroyed, so the entry is blurred and released while the
    // harness and the platform still exist.
    ~TextEntry() override {
        if (entry) {
            entry->Blur();
            entry->release();
        }
        if (field)
            field->release();
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    cocos2d::ui::TextField* field = nullptr;
    vqTextEntry* entry = nullptr;
};

// Select all marks the text, which the next key replaces; without it a key goes at the end.
TEST_F(TextEntry, TheNextKeyReplacesASelectedText) {
    struct Case {
        const char* what;
        bool selectAll;
        bool backspace;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"typed after select all", true, false, "x", "x"},
        {"backspace after select all", true, true, "", ""},
        {"typed without a selection", false, false, "x", "pupil01x"},
        {"backspace without a selection", false, true, "", "pupil0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entryWith("pupil01");
        if (c.selectAll)
            press(Key::SelectAll);
        if (c.backspace)
            press(Key::Backspace);
        else
            harness.typeText(c.typed);
        EXPECT_EQ(entry->GetText(), c.expected);
        entry->Blur();
        entry->release();
        // Nulled so that the destructor does not release the pair again after the last case.
        entry = nullptr;
        field->release();
        field = nullptr;
    }
}

TEST_F(TextEntry, CopiesAndCutsASelectionButNeverAPassword) {
    entryWith("pupil01");
    press(Key::Copy);
    EXPECT_TRUE(platform.clipboard.empty()) << "nothing is selected";
    press(Key::SelectAll);
    press(Key::Copy);
    press(Key::Cut);
    // One text comes from the copy and one from the cut: copying leaves the selection in place.
    EXPECT_EQ(platform.clipboard, (std::vector<std::string>{"pupil01", "pupil01"}));
    EXPECT_EQ(entry->GetText(), "");

    platform.clipboard.clear();
    entry->release();
    field->release();
    entryWith("secret1", true);
    press(Key::SelectAll);
    press(Key::Copy);
    press(Key::Cut);
    EXPECT_TRUE(platform.clipboard.empty());
    EXPECT_EQ(entry->GetText(), "secret1");
}

TEST_F(TextEntry, PastesOneLineAtTheEndOrInPlaceOfTheSelection) {
    platform.pasteText = "two\nlines";
    entryWith("a ");
    press(Key::Paste);
    EXPECT_EQ(entry->GetText(), "a two lines");
    press(Key::SelectAll);
    press(Key::Paste);
    EXPECT_EQ(entry->GetText(), "two lines");

    // A huge clipboard gives what a line can hold, never half a character.
    platform.pasteText = "a" + std::string(3000, 'x') + std::string(2000, '\xE5');
    // Makes whole three-byte characters from byte 3001 on; two filler bytes stay over at the very
    // end, far past 4096.
    for (size_t i = 3001; i + 2 < platform.pasteText.size(); i += 3)
        platform.pasteText.replace(i, 3, "\xE8\xAF\xBE");
    press(Key::SelectAll);
    press(Key::Paste);
    const std::string pasted = entry->GetText();
    EXPECT_LE(pasted.size(), 4096u);
    EXPECT_GT(pasted.size(), 4000u);
    // The first 3001 bytes are one-byte characters, so the rest must divide by 3: at 4096 bytes it
    // is 1095, or 365 characters.
    EXPECT_EQ((pasted.size() - 3001) % 3, 0u) << "cut between characters";
}

}  // namespace
