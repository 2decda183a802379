/*
 * Drives the function dialog inside a simulated engine. The fixture runs a scene holding a layer
 * that counts touches, and open() puts the dialog above it. The tests then type characters or tap
 * buttons, and read the preview, the panel width, the button row, the listener's log and the
 * recorded shell calls. The listener's answer has to be set before a tap, because the dialog asks
 * for it while handling that tap. Frames advance only when the harness is told to, so input is
 * followed by steps where its effect needs a frame.
 */
#include "features/teachtool/board/dialogs/CTTEditFunc.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "features/teachtool/board/expression/CTTExpression.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands for the coordinate system: records what the dialog reports and answers as told.
class Listener : public cocos2d::CCObject {
public:
    // A null text is logged as "(null)", so an event that carries no text differs from one that
    // carries an empty text. Events and texts grow together, one entry each per call.
    bool OnEvent(int id, void*, void* text, void*) {
        events.push_back(id);
        texts.push_back(text ? static_cast<const char*>(text) : "(null)");
        return answer;
    }
    std::vector<int> events;
    std::vector<std::string> texts;
    bool answer = true;
};

// A layer under the dialog that counts the touches reaching it.
class Beneath : public cocos2d::CCLayer {
public:
    // Returns an autoreleased layer, which stays alive through the scene that adds it. One-by-one
    // mode is what makes the engine call ccTouchBegan; in the other mode it would call
    // ccTouchesBegan and the count would stay 0.
    static Beneath* create() {
        auto* layer = new Beneath();
        layer->init();
        layer->setTouchMode(cocos2d::kCCTouchesOneByOne);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class EditFunc : public ::testing::Test {
protected:
    // The scene must be running before open() is used, since onStage() compares the dialog's
    // parent with it. The one text in the table is the title that the help button puts into its
    // address.
    EditFunc() {
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        beneath = Beneath::create();
        scene->addChild(beneath);
        harness.director().runWithScene(scene);
        harness.step();
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"MsgStrings":{"ct_func_help":"Typing functions"}})");
        vqSetTextTables(std::move(tables));
    }
    // The text tables are global, so they are emptied here to keep this text out of later tests.
    ~EditFunc() override { vqSetTextTables(nullptr); }
    // Returns null when creating or showing the dialog fails, so callers assert on it before use.
    // The closing step gives the new dialog a frame before a test touches it.
    CTTEditFunc* open(const std::string& text, bool withDelete) {
        CTTEditFunc* dialog = CTTEditFunc::create();
        if (!dialog || !dialog->Show(text, withDelete))
            return nullptr;
        dialog->SetHandler(&listener, event_selector(Listener::OnEvent), nullptr);
        harness.step();
        return dialog;
    }
    // Lists the ids in row order, so a comparison also checks where a button stands.
    static std::vector<int> buttonIds(CTTEditFunc* dialog) {
        std::vector<int> ids;
        for (int i = 0; i < dialog->GetButtons()->GetItemCount(); ++i)
            ids.push_back(dialog->GetButtons()->GetItemValue(i));
        return ids;
    }
    // Finds the button by id and taps its centre: an item of 100 by 40 is touched at (50, 20) in
    // its own space, converted to world space. An unknown id is recorded as a failure, and the
    // test goes on.
    void tapButton(CTTEditFunc* dialog, int id) {
        CLCMultiNodeButton* row = dialog->GetButtons();
        for (int i = 0; i < row->GetItemCount(); ++i) {
            if (row->GetItemValue(i) != id)
                continue;
            cocos2d::CCNode* item = row->GetItem(i);
            const cocos2d::CCSize size = item->getContentSize();
            harness.tap(item->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
            harness.steps(2);
            return;
        }
        ADD_FAILURE() << "no button " << id;
    }
    // A dialog that has left the scene has no parent, which gives false. The caller must still
    // hold a reference for this to be callable after a close.
    static bool onStage(CTTEditFunc* dialog) {
        return dialog->getParent() == cocos2d::CCDirector::sharedDirector()->getRunningScene();
    }

    // The members are built in this order and destroyed in reverse: the engine comes before all
    // that uses it, and the shell before the slot that refers to it. The width of 1920 is the one
    // the panel test calculates with.
    vqtest::EngineHarness harness{cocos2d::CCSize(1920, 1080)};
    vqtest::ScopedSourceResources resources;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellSlot{shell};
    Listener listener;
    Beneath* beneath = nullptr;
};

// Every character typed re-typesets the preview; a text that does not parse keeps the previous one.
TEST_F(EditFunc, ThePreviewFollowsEachCharacterThatParses) {
    CTTEditFunc* dialog = open("", false);
    ASSERT_NE(dialog, nullptr);
    dialog->GetEdit()->Focus();
    struct Step {
        const char* typed;  // null: one character deleted
        const char* preview;
        bool newLabel;
    };
    // Five characters build "x^2+x" and five deletions take it apart again. The fifth leaves an
    // empty text, which does not parse, so the preview stays "x" with the same label; the lone ")"
    // ends the same way.
    const Step steps[] = {
        {"x", "x", true},     {"^", "x^", true},       {"2", "x^2", true},     {"+", "x^2+", true},
        {"x", "x^2+x", true}, {nullptr, "x^2+", true}, {nullptr, "x^2", true}, {nullptr, "x^", true},
        {nullptr, "x", true}, {nullptr, "x", false},   {")", "x", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.preview);
        // Kept for comparing addresses only; the old label may be gone once the preview is
        // rebuilt, so it must not be dereferenced.
        cocos2d::CCLayer* before = dialog->GetPreviewLabel();
        if (step.typed)
            harness.typeText(step.typed);
        else
            harness.deleteBackward();
        harness.step();
        EXPECT_EQ(dialog->GetPreviewExpression()->GetText(), step.preview);
        EXPECT_EQ(dialog->GetPreviewLabel() != before, step.newLabel);
        EXPECT_NE(dialog->GetPreviewLabel(), nullptr);
    }
}

// The panel is 0.3 of the scene wide plus its margins, wider when the preview needs it.
TEST_F(EditFunc, AWidePreviewWidensThePanel) {
    const float scene = 1920;
    CTTEditFunc* narrow = open("x", false);
    ASSERT_NE(narrow, nullptr);
    // 0.3 * 1920 + 40 = 616: the preview of "x" is too narrow to matter.
    EXPECT_FLOAT_EQ(narrow->GetPanel()->getContentSize().width, 0.3f * scene + 40);
    std::string wide = "x";
    // Grows by two from length 1, so it stops at 201 characters, which is 101 times x.
    while (wide.size() < 200)
        wide += "+x";
    CTTEditFunc* widened = open(wide, false);
    ASSERT_NE(widened, nullptr);
    const float preview = widened->GetPreviewLabel()->getContentSize().width;
    // Without this the last check could fail for the wrong reason: a preview of 576 or less would
    // leave the panel at its minimum width.
    ASSERT_GT(preview, 0.3f * scene);
    EXPECT_FLOAT_EQ(widened->GetPanel()->getContentSize().width, preview + 40);
}

TEST_F(EditFunc, DeleteIsOfferedOnlyForAnExistingFunction) {
    CTTEditFunc* added = open("x", false);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(buttonIds(added), (std::vector<int>{1002, 1000, 1001}));
    CTTEditFunc* edited = open("x", true);
    ASSERT_NE(edited, nullptr);
    // Delete, 1003, is appended at the end, so the other three keep their places.
    EXPECT_EQ(buttonIds(edited), (std::vector<int>{1002, 1000, 1001, 1003}));
}

// OK and delete ask the listener, which decides whether the dialog closes; cancel closes without asking;
// help opens the article and leaves the dialog open.
TEST_F(EditFunc, TheListenerDecidesOnOkAndDelete) {
    struct Case {
        const char* name;
        int button;
        bool answer;
        std::vector<int> events;
        const char* text;
        bool staysOpen;
    };
    // A null text means that the texts are not compared; those rows expect no event at all. Delete
    // reports a null text, logged as "(null)", while OK hands over the typed one.
    const Case cases[] = {
        {"ok accepted", 1000, true, {1000}, "x^2+1", false},
        {"ok refused", 1000, false, {1000}, "x^2+1", true},
        {"delete", 1003, true, {1003}, "(null)", false},
        {"cancel", 1001, true, {}, nullptr, false},
        {"help", 1002, true, {}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.events.clear();
        listener.texts.clear();
        listener.answer = c.answer;
        shell.uris.clear();
        CTTEditFunc* dialog = open("x^2+1", true);
        ASSERT_NE(dialog, nullptr);
        // Closing takes the dialog out of the scene and could free it; this reference keeps it
        // valid for the checks and the removal below.
        dialog->retain();
        tapButton(dialog, c.button);
        EXPECT_EQ(listener.events, c.events);
        if (c.text) {
            EXPECT_EQ(listener.texts, std::vector<std::string>{c.text});
        }
        EXPECT_EQ(onStage(dialog), c.staysOpen);
        if (c.button == 1002) {
            EXPECT_EQ(shell.uris, std::vector<std::string>{
                                      "vqshell://blog?id=2092373&showflag=4&scenetitle=Typing+functions"});
        }
        // Clears away a dialog that stayed open, so that the next row starts with a bare scene;
        // one already closed has no parent and is left as it is.
        dialog->removeFromParent();
        dialog->release();
        harness.step();
    }
}

// The dimmed scene takes every touch while the dialog is open.
TEST_F(EditFunc, TouchesOutsideThePanelGoNowhere) {
    CTTEditFunc* dialog = open("x", false);
    ASSERT_NE(dialog, nullptr);
    harness.tap(cocos2d::CCPoint(10, 10));
    harness.steps(2);
    EXPECT_EQ(beneath->touches, 0);
    EXPECT_TRUE(onStage(dialog));
    // The same tap has to arrive once the dialog is gone. This shows that the 0 above came from
    // the dialog and not from a layer that hears no touches.
    dialog->removeFromParent();
    harness.step();
    harness.tap(cocos2d::CCPoint(10, 10));
    EXPECT_EQ(beneath->touches, 1);
}

}  // namespace
