/*
 * Checks how CLCText shows names that may be known, out of date or still to come. One way is the
 * nickname mode, where a control holds a user or group id and asks RecordingNames for the name;
 * the other is a text with codes such as #(U3), which is bound in RecordingDynaTexts and rewritten
 * on delivery. The tests fill the tables first, then play the late reply with AnswerFetch or
 * Deliver and read the label again. Controls that go away before the reply are covered as well,
 * since a request or binding must not reach a label that no longer exists.
 */
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/GUIReader.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingDynaTexts.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using cocos2d::CCPoint;
using cocos2d::CCSize;
namespace ui = cocos2d::ui;

namespace {

class TextNamesTest : public UiSceneTest {
protected:
    // The parameters are global and would otherwise carry over into the next test, where a widget
    // of the same name would pick up the old id.
    void TearDown() override {
        for (const char* param : {"_UserNickName_Widget_UserID", "_groupName_Widget_GroupID"})
            SetGlobalParam(param, nullptr);
        UiSceneTest::TearDown();
    }
    // Takes the route of a real layout, from JSON to widget to control, because it is the widget's
    // name that decides whether the text becomes a nickname.
    CLCText* FromWidget(const char* name) {
        const std::string json =
            std::string(R"({"version":1,"designSize":[1080,1920],"root":{"kind":"Label","name":")") + name +
            R"(","size":[300,60],"text":"-","fontSize":40}})";
        ui::Widget* widget = ui::GUIReader::shareReader()->widgetFromJsonText(json);
        EXPECT_NE(widget, nullptr);
        auto* control = dynamic_cast<CLCText*>(CLCBase::CreateFromWidget(CCPoint(0, 0), widget));
        EXPECT_NE(control, nullptr);
        return control;
    }
    // A global parameter is a bare pointer, so the id travels as the pointer's own value and is
    // not to be dereferenced.
    static void* Id(intptr_t id) { return reinterpret_cast<void*>(id); }

    vqtest::FakeScreenApp app;
    vqtest::RecordingNames names;
};

TEST_F(TextNamesTest, NicknameWidgetsShowTheCachedNameOfTheirUserOrGroup) {
    // The flag in the key keeps users and groups apart: false stands for a user and true for a
    // group, so equal numbers do not clash.
    names.names[names.Key(12, false)] = "Ann Lee";
    names.names[names.Key(7, true)] = "Class 3";
    SetGlobalParam("_UserNickName_Widget_UserID", Id(12));
    SetGlobalParam("_groupName_Widget_GroupID", Id(7));
    struct Case {
        const char* widget;
        int userId, groupId;
        const char* shown;
    } cases[] = {
        {"_UserNickName&2", 12, 0, "Ann Lee"},
        {"_groupName", 0, 7, "Class 3"},
        {"plainName", 0, 0, "-"},
    };
    // The user widget takes id 12 and leaves the group at 0, the group widget does the reverse,
    // and an ordinary name ignores both parameters and keeps its \"-\". A clone has to show the
    // same name as its source.
    for (const Case& c : cases) {
        CLCText* control = FromWidget(c.widget);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->userId, c.userId) << c.widget;
        EXPECT_EQ(control->groupId, c.groupId) << c.widget;
        EXPECT_STREQ(control->GetLabel()->getString(), c.shown) << c.widget;
        auto* copy = dynamic_cast<CLCText*>(CLCBase::Clone(control));
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->GetLabel()->getString(), c.shown) << c.widget;
    }
    EXPECT_TRUE(names.fetches.empty());

    CLCText* text = FromWidget("_UserNickName");
    // An explicit SetNickName replaces the user taken from the parameter, here with group 7, and
    // puts the name in place of %s. Setting a plain text afterwards ends the nickname mode.
    text->SetNickName(7, true, "[%s]");
    EXPECT_STREQ(text->GetLabel()->getString(), "[Class 3]");
    text->SetText("plain");
    EXPECT_FALSE(text->IsNickNameMode());
}

TEST_F(TextNamesTest, AMissingOrStaleNameIsFetchedIntoTheLabelStillInUse) {
    names.names[names.Key(5, false)] = "Old name";
    names.stale[names.Key(5, false)] = true;
    CLCText* shown = CLCText::create();
    shown->setContentSize(CCSize(300, 60));
    scene->addChild(shown);
    shown->SetNickName(5, false, "By %s");
    EXPECT_STREQ(shown->GetLabel()->getString(), "By Old name");  // the stale name meanwhile

    CLCText* dropped = CLCText::create();
    dropped->setContentSize(CCSize(300, 60));
    scene->addChild(dropped);
    dropped->SetNickName(6, false, nullptr);
    // One request is for the stale name of user 5, the other for user 6, who has no name at all.
    ASSERT_EQ(names.fetches.size(), 2u);
    dropped->removeFromParentAndCleanup(true);
    harness.step();  // the control and its label are gone; the request holds only their reply

    // Replies are given in the order of the requests, so this one belongs to user 5 and the next
    // to user 6, whose control is already gone.
    names.AnswerFetch(true, "New name");
    EXPECT_STREQ(shown->GetLabel()->getString(), "By New name");
    names.AnswerFetch(true, "Nobody sees this");  // reaches no label (use- and leak-checked)
}

TEST_F(TextNamesTest, EnteringAgainRereadsTheNameOnlyAfterTheUserStoreChanged) {
    names.names[names.Key(9, false)] = "First";
    names.updateTimes[9] = 100;
    CLCText* control = CLCText::create();
    control->setContentSize(CCSize(300, 60));
    // The scene's reference is dropped at each removeFromParent below, so this one keeps the
    // control alive until it is added again. The release at the end balances it.
    control->retain();
    scene->addChild(control);
    control->SetNickName(9, false, nullptr);
    EXPECT_EQ(control->nameStamp, 100);

    // The name differs now, but the update time is still 100 and equals nameStamp, so entering the
    // scene again does not read it.
    names.names[names.Key(9, false)] = "Second";
    control->removeFromParent();
    scene->addChild(control);
    EXPECT_STREQ(control->GetLabel()->getString(), "First");  // unchanged store: label untouched

    names.updateTimes[9] = 200;
    control->removeFromParent();
    scene->addChild(control);
    EXPECT_STREQ(control->GetLabel()->getString(), "Second");
    EXPECT_EQ(control->nameStamp, 200);
    control->release();
}

TEST_F(TextNamesTest, BoundTextsAreRewrittenWhileTheControlLivesAndForgottenBeforeItGoes) {
    vqtest::RecordingDynaTexts texts;
    UseTextTables(R"j({"RscStrings":{"by":"By #(U3)"}})j");
    CLCText* control = CLCText::create();
    control->layoutWidth = 600;
    scene->addChild(control);
    control->InitText("@by", 30, 0, {0, 0, 0}, 0);
    control->AddTextPair("Teacher", "#(U3)", false);
    control->AddTextPair("Plain", "no code", false);
    control->SetCaption("From #(G4)", true, 0, {0, 0, 0});
    // The body, the first pair's value and the caption each hold a code. The second pair has none
    // and takes no binding.
    EXPECT_EQ(texts.bound.size(), 3u);
    ASSERT_TRUE(control->Build());

    // One delivery reaches the body and the first pair, as both contain this code. It changes the
    // stored strings and marks the control for rebuilding; the label itself is read only after the
    // next step.
    texts.Deliver("#(U3)", "Mr Wu");
    EXPECT_EQ(control->text, "By Mr Wu");
    EXPECT_EQ(control->pairs[0].value, "Mr Wu");
    EXPECT_TRUE(control->needsRebuild);
    harness.step();
    auto* label = static_cast<cocos2d::CCLabelTTF*>(control->contentNode->getChildren()->lastObject());
    EXPECT_STREQ(label->getString(), "By Mr Wu");

    control->SetPairValue(0, "#(U8)");  // the new value is bound in place of the old one
    control->SetCaption(nullptr, false, 0, {0, 0, 0});
    // The pair still has one binding, now for the new code, and removing the caption gave up its
    // own, so three become two.
    EXPECT_EQ(texts.bound.size(), 2u);
    control->removeFromParentAndCleanup(true);
    harness.step();
    EXPECT_TRUE(texts.bound.empty());
}

// A line naming a sender still unknown (a chat summary): the label shows the name once it comes, no text
// is read as a "@key", and plain text takes the label back out of the manager.
TEST_F(TextNamesTest, ANameCodedLineShowsTheNameWhenItArrives) {
    vqtest::RecordingDynaTexts texts;
    CLCText* line = FromWidget("summary");
    ASSERT_NE(line, nullptr);
    scene->addChild(line);
    line->SetNameCodedText("@#(U3):see you");
    EXPECT_STREQ(line->GetLabel()->getString(), "@#(U3):see you");
    ASSERT_EQ(texts.bound.size(), 1u);

    // Only the code is replaced; the leading @ and the words after it stay as they were.
    texts.Deliver("#(U3)", "Mr Wu");
    EXPECT_STREQ(line->GetLabel()->getString(), "@Mr Wu:see you");

    line->SetText("plain");
    EXPECT_TRUE(texts.bound.empty());
}

}  // namespace
