/*
 * Drives CLCEdit through a simulated screen and checks what it stores, shows, reports and saves.
 * Controls come from a layout text field, from a JSON content item that is then built, or bare
 * from CLCEdit::create(). Input goes in through the harness as taps and typed text, and results
 * are read from the control, from its inner editor and from the event ids gathered in a shared
 * recorder. Many tests call Clear() and Build() in turn, because the control has to carry its text
 * over while it has no editor.
 */
#include "ui/widgets/content/CLCEdit.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/GUIReader.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeScreenApp.h"
#include "ui/common/vqActiveEditor.h"
#include "tests/ui/UiTestScene.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"
#include "ui/widgets/content/CFrameRichEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;
namespace ui = cocos2d::ui;

namespace {

// Records the events a control fires and answers them as told.
class EditEvents : public cocos2d::CCObject {
public:
    // Only 106, 107 and 108 are taken to carry a C string in `data`; for other ids it is not read,
    // since its type may differ. A null address is recorded as an empty string. The answers to 106
    // and 108 can be set by the test, and every other id is answered with true.
    bool OnEvent(int id, void*, void* data, void*) {
        ids.push_back(id);
        if (id == 106 || id == 107 || id == 108)
            addresses.push_back(data ? static_cast<const char*>(data) : "");
        return id == 106 ? handle106 : id == 108 ? handle108 : true;
    }
    std::vector<int> ids;
    std::vector<std::string> addresses;
    bool handle106 = true;
    bool handle108 = true;
};

// A parse failure is reported with the offending text but does not stop the test, so the caller
// still gets a non-null item.
std::unique_ptr<vqJson> Item(const char* json) {
    auto item = std::make_unique<vqJson>();
    EXPECT_TRUE(item->parse(json)) << json;
    return item;
}

// Shared by all the tests here. The recorder is a member, so controls that point to it must be
// gone before it is destroyed, which TearDown sees to.
class EditControlTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // Text starting with "@" is looked up in this table: "@greet" set on an edit reads back as
        // "Hello there".
        UseTextTables(R"({"RscStrings":{"hint":"Type here","greet":"Hello there","full_blank":"_"}})");
    }
    void TearDown() override {
        // An editor holding the keyboard reports letting it go as it leaves: before `events` goes.
        scene->removeAllChildren();
        // The global holds a bare pointer to a parameter object on a test's stack. That object is
        // already gone here, so the entry must be reset or the next field named "name" would read
        // dead memory.
        SetGlobalParam("name_Widget_EditParam", nullptr);
        UiSceneTest::TearDown();
    }
    // A text field of the layout made into a control on the running scene.
    CLCEdit* FromField(const std::string& keys) {
        // `keys` is pasted right after the font size, so it must be empty or start with a comma.
        // Without the comma the JSON would not parse.
        const std::string json =
            R"({"version":1,"designSize":[1080,1920],"root":{"kind":"TextField","name":"name&2","pos":[100,500],)"
            R"("size":[600,80],"anchor":[0,0],"fontSize":40)" +
            keys + "}}";
        ui::Widget* widget = ui::GUIReader::shareReader()->widgetFromJsonText(json);
        EXPECT_NE(widget, nullptr);
        auto* edit = dynamic_cast<CLCEdit*>(CLCBase::CreateFromWidget(CCPoint(0, 0), widget));
        EXPECT_NE(edit, nullptr);
        if (edit) {
            scene->addChild(edit);
            // The handler is attached before the first step, so whatever that step fires is
            // recorded too, while events fired during creation are not.
            edit->event.SetHandler(&events, event_selector(EditEvents::OnEvent), nullptr);
        }
        harness.step();
        return edit;
    }
    // A content item made into a built control on the running scene.
    CLCEdit* FromItem(const char* json, float width = 800) {
        // The item is freed when this function returns, yet tests go on to call Clear() and
        // Build() on the control. Later builds therefore have to work from what the control keeps
        // itself.
        std::unique_ptr<vqJson> item = Item(json);
        auto* edit = dynamic_cast<CLCEdit*>(CLCBase::CreateFromJson(item.get(), width));
        EXPECT_NE(edit, nullptr) << json;
        if (!edit)
            return nullptr;
        // Set before Build(), as are the handler and the parent, so that the first editor is made
        // with them in place.
        edit->editable = true;
        edit->event.SetHandler(&events, event_selector(EditEvents::OnEvent), nullptr);
        scene->addChild(edit);
        edit->Build();
        harness.step();
        return edit;
    }
    // Aims at the middle of the editor's visible area, converted to world coordinates because the
    // harness taps in those, then runs a step so the effects have settled before the test looks.
    void TapOn(CLCEdit* edit) {
        CRichEdit* editor = edit->GetEditor();
        const CCSize view = editor->getViewSize();
        harness.tap(editor->convertToWorldSpace(CCPoint(view.width / 2, view.height / 2)));
        harness.step();
    }

    vqtest::FakeScreenApp app;
    EditEvents events;
};

TEST_F(EditControlTest, ALayoutTextFieldBecomesAnInputEditAtItsPriority) {
    CLCEditParam param;
    param.flags = 0x51;
    param.editorOption = true;
    param.textColor = {1, 2, 3};
    param.frameColor = {4, 5, 6};
    // The key starts with the control's name, which is the part of "name&2" before the ampersand.
    // It has to be registered before FromField, since the values are picked up during creation.
    SetGlobalParam("name_Widget_EditParam", &param);
    CLCEdit* edit = FromField(R"(,"password":true,"maxLength":6,"placeholder":"PIN","text":"12")");
    ASSERT_NE(edit->GetEditor(), nullptr);
    EXPECT_EQ(edit->typeCode, CLCEdit::kTypeCode);
    EXPECT_TRUE(edit->inputEnabled);
    EXPECT_EQ(edit->GetEditor()->getTouchPriority(), -200);
    // The layout's password key adds its flag to the ones from the parameter object instead of
    // replacing them.
    EXPECT_EQ(edit->editFlags, 0x51 | CLCEdit::kFlagPassword);
    EXPECT_EQ(edit->GetEditor()->maxItems, 6);
    EXPECT_EQ(edit->textColor, (cocos2d::ccColor3B{1, 2, 3}));
    EXPECT_EQ(edit->frameColor, (cocos2d::ccColor3B{4, 5, 6}));
    EXPECT_TRUE(edit->editorOption);
    EXPECT_EQ(edit->placeholder, "PIN");
    EXPECT_STREQ(edit->GetText(), "12");
    // Masking affects the display alone: GetText() above still gives "12" while two asterisks are
    // shown.
    EXPECT_EQ(ShownText(edit->GetEditor()), "**");
    EXPECT_EQ(edit->getContentSize(), CCSize(600, 80));
    EXPECT_EQ(edit->name, "name");
}

TEST_F(EditControlTest, AHintSetOnABuiltEditIsShownAtOnce) {
    CLCEdit* edit = FromField(R"(,"placeholder":"PIN")");
    ASSERT_NE(edit->GetEditor(), nullptr);
    // The editor already exists with "PIN" in it, so the new hint has to be passed on to it and
    // not just stored for the next build.
    edit->SetHint("At most 500");
    EXPECT_EQ(edit->GetEditor()->placeHolderText, "At most 500");
    EXPECT_TRUE(edit->GetEditor()->IsPlaceHolderShown());
}

TEST_F(EditControlTest, AFieldWithoutParametersKeepsTheDefaultFlagsAndColours) {
    CLCEdit* edit = FromField("");
    EXPECT_EQ(edit->editFlags, CLCEdit::kDefaultFlags);
    EXPECT_EQ(edit->textColor, kBlack);
    EXPECT_EQ(edit->frameColor, kWhite);
    EXPECT_FALSE(edit->editorOption);
    EXPECT_EQ(edit->GetEditor()->maxItems, 0);
}

TEST_F(EditControlTest, ATapTakesTheKeyboardAndTypedTextReachesTheScreen) {
    CLCEdit* edit = FromField("");
    TapOn(edit);
    ASSERT_TRUE(HasKeyboard(edit->GetEditor()));
    harness.typeText("héllo 课");
    EXPECT_STREQ(edit->GetText(), "héllo 课");
    EXPECT_EQ(edit->GetEditor()->GetLine(0)->Item(0)->position.x, 0) << "typed text starts at the left edge";
    // One deletion removes a whole character, not a byte: the first takes the three-byte 课, the
    // second the space, leaving "héllo".
    harness.deleteBackward();
    harness.deleteBackward();
    EXPECT_STREQ(edit->GetText(), "héllo");
    // Enter in a one-line edit types nothing and lets the screen act on it.
    harness.typeText("\n");
    EXPECT_STREQ(edit->GetText(), "héllo");
    // Taken, changed by each key, then Enter; layout reports (111) aside.
    std::vector<int> reported;
    // Repeats are folded into one entry, so the run of 101s from typing and deleting counts once.
    // Skipping 111 before the comparison keeps a layout report from splitting such a run. The
    // closing 101 follows Enter although the text did not change.
    for (int id : events.ids)
        if (id != 111 && (reported.empty() || reported.back() != id))
            reported.push_back(id);
    EXPECT_EQ(reported, (std::vector<int>{104, 101, 103, 101}));
}

TEST_F(EditControlTest, ATouchElsewhereLetsTheKeyboardGo) {
    CLCEdit* edit = FromField("");
    TapOn(edit);
    // The field covers x 100 to 700 and y 500 to 580, so this point misses it.
    harness.tap(CCPoint(1000, 1800));
    harness.step();
    EXPECT_FALSE(HasKeyboard(edit->GetEditor()));
    harness.typeText("x");
    EXPECT_STREQ(edit->GetText(), "");
    // The exact list also proves that the "x" typed after the keyboard was let go caused no change
    // event.
    EXPECT_EQ(events.ids, (std::vector<int>{104, 105}));
}

TEST_F(EditControlTest, APopUpCoveringTheScreenTakesTheKeyboardAway) {
    CLCEdit* edit = FromField("");
    edit->Focus();
    ASSERT_TRUE(HasKeyboard(edit->GetEditor()));
    // Detaching must both take the keyboard from the editor and forget it, because the same call
    // is made again below once the edit has left the scene.
    vqDetachActiveEditor();
    EXPECT_FALSE(HasKeyboard(edit->GetEditor()));
    harness.typeText("x");
    EXPECT_STREQ(edit->GetText(), "");
    // An edit that let go leaves nothing behind to detach.
    edit->removeFromParent();
    vqDetachActiveEditor();
}

TEST_F(EditControlTest, LimitsCountCharactersNotBytes) {
    // A limit of 0 means none, and with two limits the lower one wins: 5 and 3 keep the three
    // characters "ab课". A four-byte emoji counts as one, so "a😀b😀" limited to 3 keeps "a😀b". The
    // last case types only the first half of an emoji's bytes, which must be dropped rather than
    // stored as broken text.
    struct Case {
        int maxTextCount;
        int maxLength;
        const char* typed;
        const char* kept;
    } cases[] = {
        {0, 0, "课程表abc", "课程表abc"}, {4, 0, "课程表abc", "课程表a"}, {0, 2, "课程表", "课程"},
        {5, 3, "ab课程表", "ab课"},        {3, 0, "a😀b😀", "a😀b"},       {1, 0, "\xF0\x9F", ""},
    };
    for (const Case& c : cases) {
        CLCEdit* edit = FromField("");
        edit->SetMaxTextCount(c.maxTextCount);
        edit->SetMaxLength(c.maxLength);
        edit->Focus();
        harness.typeText(c.typed);
        EXPECT_STREQ(edit->GetText(), c.kept) << c.maxTextCount << " " << c.maxLength << " " << c.typed;
        EXPECT_EQ(edit->GetCharCount(), vq_utf8_char_count(c.kept)) << c.typed;
        // Taken off the scene so that the next pass starts with no other edit holding the
        // keyboard.
        edit->removeFromParent();
    }
}

// A phone-number edit takes typed digits only, a letters edit ASCII letters, both modes both; keys go
// too, and longer characters unless the mode lets them pass. Text set by the screen stays whole, and the mode
// holds in the next build.
TEST_F(EditControlTest, AnInputModeKeepsOnlyItsTypedCharacters) {
    // The last two bytes typed are an editing key and its code.
    struct Case {
        int mode;
        const char* kept;
        const char* keptOfA1;
    } cases[] = {
        {CLCEdit::kInputPhoneNumber, "12", "1"},
        {CLCEdit::kInputLetters, "abZ", "a"},
        {CLCEdit::kInputPhoneNumber | CLCEdit::kInputLetters, "1ab2Z", "a1"},
        {CLCEdit::kInputPhoneNumber | CLCEdit::kInputLetters | CLCEdit::kInputWideChars, "1ab2Z\xE4\xB8\x80",
         "a1"},
        {0, "1ab 2-Z\xE4\xB8\x80", "a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CLCEdit* edit = FromItem(R"({"type":10,"text":"-"})");
        // An item needs text or content to be accepted, so "-" is a filler that is cleared before
        // typing.
        edit->SetText("");
        edit->SetInputMode(c.mode);
        edit->Focus();
        // The literal is split after \x04 because a hex escape takes every hex digit that follows,
        // and "\x043" would be a single escape. The "3" belongs to the key and must vanish with
        // it: phone mode keeps "12", not "123", and mode 0 drops the pair as well.
        harness.typeText("1ab 2-Z\xE4\xB8\x80\x04" "3");
        EXPECT_STREQ(edit->GetText(), c.kept);
        edit->SetText("x-1");
        EXPECT_STREQ(edit->GetText(), "x-1");
        edit->Clear();
        edit->Build();
        edit->SetText("");
        edit->Focus();
        // No mode is set again after the rebuild, so a result such as "1" in phone mode shows that
        // the control handed its mode to the new editor.
        harness.typeText("a1");
        EXPECT_STREQ(edit->GetText(), c.keptOfA1) << "after the next build";
        edit->removeFromParent();
    }
}

// Line breaks are no characters: a limit counts the characters, and once the lines run out the rest
// goes on the last line.
TEST_F(EditControlTest, ALongTextIsTakenUpToTheLimits) {
    std::string lines;
    for (int i = 0; i < 4000; ++i)
        lines += "abcdefg\n";
    // With 7 characters a line, a limit of 7000 is reached after 1000 lines, or 8000 bytes with
    // breaks. One byte less is kept, because the break after the last allowed character is not
    // taken. In the last case both limits apply: "ab", a break and "c" make three characters on
    // two lines.
    struct Case {
        std::string text;
        int maxLength;
        int maxLines;
        std::string kept;
    } cases[] = {
        {lines, 0, 0, lines},
        {lines, 7000, 0, lines.substr(0, 1000 * 8 - 1)},
        {"a\nb\nc", 0, 2, "a\nbc"},
        {"ab\ncd\nef", 3, 2, "ab\nc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxLength << " " << c.maxLines);
        CLCEdit* edit = FromItem(R"({"type":10,"text":"-","flags":97})");
        edit->SetMaxLength(c.maxLength);
        // Written straight to the editor, so it has to follow the build. The first case relies on
        // the default allowing all 4000 breaks.
        edit->GetEditor()->maxLines = c.maxLines > 0 ? c.maxLines : CRichEditBase::kDefaultMaxLines;
        edit->SetText(c.text.c_str());
        EXPECT_EQ(std::string(edit->GetText()), c.kept) << "set";
        // Emptied so that the same edit takes the text a second time by typing; setting and typing
        // must cut it at the same place.
        edit->SetText("");
        edit->Focus();
        harness.typeText(c.text.c_str());
        EXPECT_EQ(std::string(edit->GetText()), c.kept) << "typed";
        edit->removeFromParent();
    }
}

TEST_F(EditControlTest, ALimitSetBeforeBuildingHoldsInTheBuiltEditor) {
    std::unique_ptr<vqJson> item = Item(R"({"type":10,"text":"ab"})");
    auto* edit = dynamic_cast<CLCEdit*>(CLCBase::CreateFromJson(item.get(), 800));
    ASSERT_NE(edit, nullptr);
    edit->editable = true;
    // No editor exists yet, so the control has to remember the limit. With "ab" already there, a
    // limit of 3 leaves room for one typed character, the "c".
    edit->SetMaxTextCount(3);
    scene->addChild(edit);
    edit->Build();
    edit->Focus();
    harness.typeText("cdef");
    EXPECT_STREQ(edit->GetText(), "abc");
}

TEST_F(EditControlTest, ThePlaceholderShowsWhileTheEditIsEmpty) {
    CLCEdit* edit = FromField(R"(,"placeholder":"Search")");
    CRichEdit* editor = edit->GetEditor();
    EXPECT_EQ(ShownText(editor), "Search");
    EXPECT_EQ(FirstTextColor(editor), (cocos2d::ccColor3B{166, 166, 166}));
    // The hint is drawn by the same editor as real text, so the three getters must leave it out,
    // or an untouched field would be read or saved as "Search".
    EXPECT_STREQ(edit->GetText(), "");
    EXPECT_STREQ(edit->GetContent(), "");
    EXPECT_TRUE(edit->IsEmpty());
    edit->Focus();
    harness.typeText("q");
    EXPECT_EQ(ShownText(editor), "q");
    EXPECT_EQ(FirstTextColor(editor), kBlack);
    // Deleting the last character must bring the hint back without a rebuild or a change of focus.
    harness.deleteBackward();
    EXPECT_EQ(ShownText(editor), "Search");
    EXPECT_TRUE(edit->IsEmpty());
}

TEST_F(EditControlTest, AContentItemGrowsFromOneLineToEightAndAFixedHeightStays) {
    CLCEdit* edit = FromItem(R"({"type":10,"text":"a","flags":97})");
    ASSERT_NE(edit->GetEditor(), nullptr);
    // The height limits are counted in font sizes: one for the minimum, eight for the maximum. The
    // view itself may be somewhat taller than one font size, hence the range checked below.
    const float line = edit->fontSize;
    EXPECT_EQ(edit->minHeight, line);
    EXPECT_EQ(edit->maxHeight, 8 * line);
    const float oneLine = edit->GetEditor()->getViewSize().height;
    EXPECT_GE(oneLine, line);
    EXPECT_LT(oneLine, 2 * line);
    const float controlBefore = edit->getContentSize().height;
    edit->Focus();
    harness.typeText("\nb");
    const float twoLines = edit->GetEditor()->getViewSize().height;
    EXPECT_GT(twoLines, oneLine);
    // The control must grow by exactly as much as its editor, or whatever surrounds the editor
    // inside it would be stretched or cut.
    EXPECT_EQ(edit->getContentSize().height - controlBefore, twoLines - oneLine);
    // Nine more lines make eleven in total, which is past the eight-line maximum, so the view
    // stops growing there.
    harness.typeText("\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    EXPECT_EQ(edit->GetEditor()->getViewSize().height, 8 * line);
    EXPECT_EQ(events.ids.back(), 101);

    // A height given in the item is scaled by designScale and then holds: four lines of text do
    // not stretch it, and minHeight stays 0.
    CLCEdit* fixed = FromItem(R"({"type":10,"text":"a","height":60,"flags":97})");
    fixed->Focus();
    harness.typeText("\n1\n2\n3");
    EXPECT_EQ(fixed->GetEditor()->getViewSize().height, 60 * fixed->designScale);
    EXPECT_EQ(fixed->minHeight, 0);
}

TEST_F(EditControlTest, AnUnbuiltEditKeepsItsStringsUntilTheNextBuild) {
    std::unique_ptr<vqJson> item = Item(R"({"type":10,"text":"from the item"})");
    auto* edit = dynamic_cast<CLCEdit*>(CLCBase::CreateFromJson(item.get(), 800));
    ASSERT_NE(edit, nullptr);
    EXPECT_STREQ(edit->GetText(), "from the item");
    EXPECT_FALSE(edit->IsEmpty());
    edit->SetText("@greet");
    EXPECT_STREQ(edit->GetText(), "Hello there");
    scene->addChild(edit);
    edit->Build();
    EXPECT_EQ(ShownText(edit->GetEditor()), "Hello there");
    // A null string is accepted and clears a built edit just as an empty one would.
    edit->SetText(nullptr);
    EXPECT_STREQ(edit->GetText(), "");
    EXPECT_TRUE(edit->IsEmpty());
}

TEST_F(EditControlTest, TabsAndLineBreaksInASetTextAreKeptWhileTypedOnesReportTheKey) {
    for (const char* value : {"\tindented", "name\tscore\t9", "first\nsecond"}) {
        CLCEdit* edit = FromItem(R"({"type":10,"text":"-"})");
        edit->SetText(value);
        EXPECT_STREQ(edit->GetText(), value);
        // Clear() drops the editor, so the second check shows that tabs and breaks also survive
        // being stored in the control and loaded into a new editor.
        edit->Clear();
        edit->Build();
        EXPECT_STREQ(edit->GetText(), value) << "after the next build";
        edit->removeFromParent();
    }
    CLCEdit* edit = FromItem(R"({"type":10,"text":"a"})");
    edit->Focus();
    // The "b" is lost along with the tab: the text stays "a" instead of becoming "ab", since the
    // key ends that piece of input.
    harness.typeText("\tb");
    EXPECT_STREQ(edit->GetText(), "a");
    EXPECT_NE(std::find(events.ids.begin(), events.ids.end(), CRichEdit::kEventTab), events.ids.end());
    harness.typeText("\nc");
    EXPECT_STREQ(edit->GetText(), "a") << "Enter ends the input of a one-line edit";
    EXPECT_NE(std::find(events.ids.begin(), events.ids.end(), CRichEdit::kEventEnter), events.ids.end());
}

TEST_F(EditControlTest, AContentEditShowsItsFrameWhileALayoutEditHidesIt) {
    CLCEdit* item = FromItem(R"({"type":10,"text":"a"})");
    EXPECT_EQ(item->GetFrame()->getOpacity(), 255);
    CLCEdit* field = FromField("");
    EXPECT_EQ(field->GetFrame()->getOpacity(), 0);
}

TEST_F(EditControlTest, TypedTextSurvivesScrollingOutAndBack) {
    CLCEdit* edit = FromItem(R"({"type":10,"text":"start"})");
    edit->Focus();
    harness.typeText(" typed");
    // The typed text lives in the editor until now, so Clear() has to copy it into the control
    // before letting the editor go.
    edit->Clear();
    EXPECT_EQ(edit->GetEditor(), nullptr);
    EXPECT_STREQ(edit->GetText(), "start typed");
    edit->Build();
    EXPECT_EQ(edit->GetEditor()->GetPlainText(), "start typed");
    // Text set while the control is out of view is newer than the editor it had.
    edit->Clear();
    edit->SetText("replaced");
    // There is no editor at this point. This second Clear() must leave the stored string alone, or
    // "replaced" would be lost to older text.
    edit->Clear();
    edit->Build();
    EXPECT_EQ(edit->GetEditor()->GetPlainText(), "replaced");
}

TEST_F(EditControlTest, SavingWritesTheMarkupAndKeepsAttachments) {
    const std::string picture = R"(<type="dlimage",width=40,height=30,name="pic-1">)";
    // `size` gives the length of the text after the tag, here 2 for "hi". The picture tag carries
    // no text and ends the run, so the typed "!" is saved as a run of its own with size 1.
    const std::string markup = R"(<type="text",size=2>hi)" + picture;
    CLCEdit* edit = FromItem("{\"type\":10,\"text\":\"x\"}");
    edit->SetContent(markup.c_str());
    edit->Focus();
    harness.typeText("!");
    vqJson saved;
    // With a key the item is written to a child object of that name; with null, as further down,
    // the fields go straight into the given object.
    ASSERT_TRUE(edit->SaveToJson(&saved, "item"));
    const std::string content = saved.getChildString("item", "content", "");
    // The writer states the size and colour of the first run; the picture keeps its place.
    const std::string style = R"(fontsize=35.00,textcolor="33,33,33">)";
    EXPECT_EQ(content,
              R"(<type="text",size=2,)" + style + "hi" + picture + R"(<type="text",size=1,)" + style + "!");
    EXPECT_EQ(saved.getChildInt("item", "type", 0), 10);

    vqJson plain;
    // The plain form has no content field and drops the picture, leaving just the characters
    // "hi!".
    ASSERT_TRUE(edit->SaveTextToJson(&plain, nullptr));
    EXPECT_STREQ(plain.getString("text", ""), "hi!");
    EXPECT_EQ(plain.getString("content", nullptr), nullptr);

    // Read back, the saved item shows the same text.
    std::unique_ptr<vqJson> again(saved.getObject("item", false)->clone());
    CLCEdit* reread = FromItem("{\"type\":10,\"text\":\"-\"}");
    ASSERT_TRUE(reread->InitFromJson(again.get(), 800));
    reread->Build();
    EXPECT_STREQ(reread->GetText(), "hi!");
    EXPECT_STREQ(reread->GetContent(), content.c_str());
}

TEST_F(EditControlTest, TextThatWasNeverBuiltIsSavedAsText) {
    std::unique_ptr<vqJson> item = Item(R"({"type":10,"text":"only text"})");
    auto* edit = dynamic_cast<CLCEdit*>(CLCBase::CreateFromJson(item.get(), 800));
    ASSERT_NE(edit, nullptr);
    vqJson saved;
    // Without an editor there is no markup to write, so the string comes out under "text" as it
    // came in.
    ASSERT_TRUE(edit->SaveToJson(&saved, nullptr));
    EXPECT_STREQ(saved.getString("text", ""), "only text");
    EXPECT_EQ(saved.getInt("type", 0), 10);

    edit->SetText("");
    vqJson empty;
    // Saving an empty edit still succeeds but writes no type, so the 0 below is merely the default
    // given to getInt.
    ASSERT_TRUE(edit->SaveToJson(&empty, nullptr));
    EXPECT_EQ(empty.getInt("type", 0), 0);
}

TEST_F(EditControlTest, AnItemWithoutTextOrContentIsRefused) {
    std::unique_ptr<vqJson> item = Item(R"({"type":10})");
    EXPECT_EQ(CLCBase::CreateFromJson(item.get(), 800), nullptr);
}

TEST_F(EditControlTest, MalformedMarkupShowsWhatCouldBeReadWithoutACrash) {
    // A size larger than what is left, or too large for an integer, takes the text that is there,
    // while a negative one takes none. A tag cut off by the end of the string is dropped, and one
    // without a type is skipped while the text after it is kept. The voice tag has an escaped
    // quote in its name, which must not end the name early; it shows no text.
    struct Case {
        const char* markup;
        const char* shown;
    } cases[] = {
        {"plain words", "plain words"},
        {"<b>not markup</b>", "<b>not markup</b>"},
        {R"(<type="text",size=5>ab)", "ab"},
        {R"(<type="text",size=-4>abcd)", ""},
        {R"(<type="text",size=2>ok<type="text)", "ok"},
        {R"(<type="text",size=2>ok<size=3>abc)", "okabc"},
        {R"(<type="text",size=99999999999999999999>x)", "x"},
        {R"(<type="dlvoice",duration=3,name="v\"x">)", ""},
        {"<", "<"},
    };
    // Content that does not open with a typed tag is another tool's plain text, shown as it stands.
    for (const Case& c : cases) {
        CLCEdit* edit = FromItem("{\"type\":10,\"text\":\"-\"}");
        edit->SetContent(c.markup);
        EXPECT_STREQ(edit->GetText(), c.shown) << c.markup;
        edit->removeFromParent();
    }
}

TEST_F(EditControlTest, EditorEventsReachTheScreenAsTheControlsOwn) {
    // Expected routing per id. 106 is asked first and a refusal stops it there; if accepted, 108
    // follows, whose answer does not change the result. Off a screen, 106 and 107 return true
    // without firing. 102 and 110 are passed on even there, while 108, 112 and 100 coming from the
    // editor are not passed on and return false.
    struct Case {
        int id;
        bool onScreen;
        bool handle106;
        bool handle108;
        bool result;
        std::vector<int> fired;
    } cases[] = {
        {106, false, true, true, true, {}},
        {106, true, false, true, false, {106}},
        {106, true, true, false, true, {106, 108}},
        {106, true, true, true, true, {106, 108}},
        {107, false, true, true, true, {}},
        {107, true, true, true, true, {107}},
        {108, true, true, true, false, {}},
        {102, false, true, true, true, {102}},
        {110, false, true, true, true, {110}},
        {112, true, true, true, false, {}},
        {100, true, true, true, false, {}},
    };
    for (const Case& c : cases) {
        cocos2d::CCNode* screen = cocos2d::CCNode::create();
        // An edit counts as on a screen when it has a parent of this node type; the plain test
        // scene does not qualify, which gives the off-screen cases.
        screen->setNodeType(CLCBase::kSceneNodeType);
        scene->addChild(screen);
        CLCEdit* edit = CLCEdit::create();
        (c.onScreen ? screen : static_cast<cocos2d::CCNode*>(scene))->addChild(edit);
        EditEvents answers;
        answers.handle106 = c.handle106;
        answers.handle108 = c.handle108;
        edit->event.SetHandler(&answers, event_selector(EditEvents::OnEvent), nullptr);
        // A writable array, because the event data is passed as a non-const void pointer, to which
        // a string literal does not convert.
        char address[] = "http://example.test/page";
        EXPECT_EQ(edit->OnEditorEvent(c.id, address, nullptr), c.result) << c.id << " " << c.onScreen;
        EXPECT_EQ(answers.ids, c.fired) << c.id << " " << c.onScreen;
        for (const std::string& sent : answers.addresses)
            EXPECT_EQ(sent, address);
        // Removed before `answers` goes out of scope at the end of the pass, since the handler
        // points to it.
        edit->removeFromParent();
        screen->removeFromParent();
    }
}

TEST_F(EditControlTest, FocusLostIsReportedOnlyToAListeningScreen) {
    CLCEdit* edit = CLCEdit::create();
    // With no handler set, the event still counts as dealt with. The edit has no parent in this
    // test, so unlike 106 and 107 the report of lost focus does not depend on being on a screen.
    EXPECT_TRUE(edit->OnEditorEvent(105, nullptr, nullptr));
    EditEvents answers;
    answers.handle106 = false;
    edit->event.SetHandler(&answers, event_selector(EditEvents::OnEvent), nullptr);
    EXPECT_TRUE(edit->OnEditorEvent(105, nullptr, nullptr));
    EXPECT_EQ(answers.ids, std::vector<int>{105});
}

TEST_F(EditControlTest, ACopyShowsTheSourcesCurrentText) {
    CLCEdit* edit = FromField(R"(,"text":"original")");
    edit->Focus();
    harness.typeText(" and more");
    // The added words are still in the source's editor here, so copying just its stored string
    // would give "original".
    CLCBase* copy = CLCBase::Clone(edit);
    auto* copied = dynamic_cast<CLCEdit*>(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_STREQ(copied->GetText(), "original and more");
    EXPECT_EQ(copied->fontSize, edit->fontSize);
    EXPECT_EQ(copied->getContentSize(), edit->getContentSize());
}

TEST_F(EditControlTest, SettingTheColourOfAnUnbuiltEditKeepsItsContent) {
    const char* markup = R"(<type="text",size=1>a<type="dldoc",name="doc-7">)";
    CLCEdit* edit = FromItem("{\"type\":10,\"text\":\"-\"}");
    edit->SetContent(markup);
    edit->Clear();
    // With the editor gone, the colour has to be worked into the stored markup. Rebuilding from
    // plain text instead would lose the document tag.
    edit->SetTextColor({200, 0, 0});
    edit->Build();
    // The comparison is exact, down to the space the writer puts after the comma in the document
    // tag, which the markup passed in does not have.
    EXPECT_STREQ(edit->GetContent(),
                 R"(<type="text",size=1,fontsize=35.00,textcolor="200,0,0">a<type="dldoc", name="doc-7">)");
    EXPECT_EQ(FirstTextColor(edit->GetEditor()), (cocos2d::ccColor3B{200, 0, 0}));
}

}  // namespace
