#include "features/login/registration/vqPersonalInfoEditor.h"

#include "engine/core/CCScene.h"
#include "testing/ScopedService.h"
#include "tests/features/login/LoginScreenFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PersonalInfoEditor, TheCounterCountsCharactersNotBytes) {
    std::string tenWide;
    for (int i = 0; i < 10; ++i)
        tenWide += "课";
    EXPECT_EQ(vqMdfPersonalInfoRichEditScene::CounterText(30, tenWide.c_str()), "20");
    EXPECT_EQ(vqMdfPersonalInfoRichEditScene::CounterText(30, "abc"), "27");
    EXPECT_EQ(vqMdfPersonalInfoRichEditScene::CounterText(30, ""), "30");
}

// The editors over a value text of a screen below, on the shipped layouts.
class PersonalInfoEditors : public logintest::LoginScreen {
protected:
    void SetUp() override {
        installTextTables(
            R"({"RscStrings":{"btntxt_common_none":"None","register_place_holder":"Type the %s"}})");
        ASSERT_NO_FATAL_FAILURE(launch());
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        target = CLCText::create();
        target->retain();
    }
    void TearDown() override { target->release(); }
    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    void tapControl(const char* name) {
        cocos2d::CCNode* node = running()->FindControl(name);
        ASSERT_NE(node, nullptr) << name;
        const cocos2d::CCSize& size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }

    CLCText* target = nullptr;
};

TEST_F(PersonalInfoEditors, ASavedTextLosesItsOuterBlanksAndNothingBecomesTheNoneText) {
    struct Case {
        const char* typed;
        const char* saved;
    } const cases[] = {
        {"Ann", "Ann"}, {"  Ann Li \t", "Ann Li"}, {"", "None"}, {" \t  ", "None"}, {"\t课 ", "课"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqPersonalInfoEditor::SavedText(c.typed), c.saved) << "[" << c.typed << "]";
}

// The none text is not offered for editing; what is saved goes into the value and the editor leaves.
TEST_F(PersonalInfoEditors, TheOneLineEditorStartsFromTheValueAndSavesIntoIt) {
    struct Case {
        const char* value;
        const char* shown;
        const char* typed;
        const char* saved;
    } const cases[] = {
        {"None", "", "  Sunrise School ", "Sunrise School"},
        {"Harbour Works", "Harbour Works", "   ", "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        target->SetText(c.value);
        const int depth = harness.director().getSceneStackCount();
        harness.director().pushScene(vqMdfPersonalInfoEditScene::scene("employer", target, 20));
        harness.step();
        auto* editor = dynamic_cast<vqMdfPersonalInfoEditScene*>(running());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(std::string(editor->GetEdit()->GetText()), c.shown);
        EXPECT_EQ(editor->GetEdit()->placeholder, "Type the employer");
        EXPECT_EQ(dynamic_cast<CLCText*>(editor->FindControl("Label_5"))->text, "employer");
        editor->GetEdit()->SetText(c.typed);
        ASSERT_NO_FATAL_FAILURE(tapControl("Button_4"));
        EXPECT_EQ(target->text, c.saved);
        EXPECT_EQ(harness.director().getSceneStackCount(), depth);
    }
}

// Typing counts down the characters still free; leaving without saving keeps the value.
TEST_F(PersonalInfoEditors, TheRichEditorCountsWhatIsLeftAsTheTextChanges) {
    target->SetText("hello");
    const int depth = harness.director().getSceneStackCount();
    harness.director().pushScene(vqMdfPersonalInfoRichEditScene::scene("signature", target, 30));
    harness.step();
    auto* editor = dynamic_cast<vqMdfPersonalInfoRichEditScene*>(running());
    ASSERT_NE(editor, nullptr);
    auto* counter = dynamic_cast<CLCText*>(editor->FindControl("Label_11"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, "25");
    editor->GetEdit()->Focus();
    harness.step();
    harness.typeText("课课");
    harness.step();
    EXPECT_EQ(std::string(editor->GetEdit()->GetText()), "hello课课");
    EXPECT_EQ(counter->text, "23");
    ASSERT_NO_FATAL_FAILURE(tapControl("Button_2"));
    EXPECT_EQ(target->text, "hello") << "left without saving";
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
}

}  // namespace
