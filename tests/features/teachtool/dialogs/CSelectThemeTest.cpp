/*
 * Opens the whiteboard theme picker in a running scene and checks its two separate marks: the
 * frame on the board's present theme and the badge on the default theme. A tap reports the touched
 * cell to the handler, while a long press changes the default in the menu's draw settings and in
 * the stored user settings. The fixture signs a teacher in and creates the menu before any picker
 * opens. Touches go through the engine harness, and a test clock supplies the holding time.
 */
#include "features/teachtool/board/themes/CSelectTheme.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/board/themes/CTTWhiteBoardTheme.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/CPlatformInterface.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/ui/UiTestClock.h"
#include "ui/widgets/views/CGridView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands for the whiteboard scene: records the chosen cells.
class Chooser : public cocos2d::CCObject {
public:
    // Keeps the cell as a plain pointer without a reference, so it may be used only while the
    // picker lives.
    bool OnEvent(int id, void* cell, void*, void*) {
        events.push_back(id);
        chosen.push_back(static_cast<cocos2d::CCNode*>(cell));
        return true;
    }
    std::vector<int> events;
    std::vector<cocos2d::CCNode*> chosen;
};

class SelectTheme : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        launch(app, "{}");
        signIn(app, vqtest::SessionUser::teacher(1001).inClass(500));
        menu = new CTeachToolMenu();
        themes = CTTWhiteBoardTheme::CreateBuiltIn(1920);
        // The list holds raw pointers that the tests read across many engine steps, so the fixture
        // takes its own reference to each theme and gives it back in TearDown.
        for (CTTWhiteBoardTheme* theme : themes)
            theme->retain();
        scene = runScene();
    }
    void TearDown() override {
        for (CTTWhiteBoardTheme* theme : themes)
            theme->release();
        menu->Close();
        menu->release();
    }
    // The argument is an index into themes and must be in range. The result is null if the picker
    // refuses to initialise; otherwise the handler is set and one step has run before a test
    // touches a cell.
    CSelectTheme* open(int current) {
        CSelectTheme* picker = CSelectTheme::create();
        if (!picker->InitPicker(themes[current], themes, cocos2d::CCSize(1344, 772)))
            return nullptr;
        picker->SetHandler(&chooser, event_selector(Chooser::OnEvent), nullptr);
        scene->addChild(picker, 10);
        harness.step();
        return picker;
    }
    static cocos2d::CCNode* cell(CSelectTheme* picker, int index) {
        auto* info = static_cast<CGridViewCellInfo*>(picker->GetGrid()->GetCells()->objectAtIndex(index));
        return info->m_pNode;
    }
    static cocos2d::CCPoint centre(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // The clock moves on while the finger is down, and the step after it lets the picker notice
    // the long hold. Releasing before that step would leave no frame in which the press counts as
    // long.
    void longPress(cocos2d::CCNode* node) {
        harness.touchBegin(centre(node));
        clock.advance(600);
        harness.step();
        harness.touchEnd(centre(node));
        harness.steps(2);
    }
    // Gives -1 both when the record is absent and when it has no theme, so -1 means nothing was
    // stored.
    int storedTheme() {
        vqJson* draws = app.GetUserSettings()->getObjectPath("classtool", "draws", false);
        return draws ? draws->getInt("theme", -1) : -1;
    }

    vqtest::TestAppBase app;
    vqtest::ScopedSourceResources resources;
    vqtest::RecordingPlatform platform;
    // Declared after platform, so it is destroyed first and never outlives the object it refers
    // to.
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    CTeachToolMenu* menu = nullptr;
    std::vector<CTTWhiteBoardTheme*> themes;
    cocos2d::CCScene* scene = nullptr;
    Chooser chooser;
    UiTestClock clock;
};

// Every built-in theme has a cell in order, tagged with its index; the board's theme is framed.
TEST_F(SelectTheme, CellsShowTheThemesInOrderWithTheCurrentOneFramed) {
    CSelectTheme* picker = open(7);
    ASSERT_NE(picker, nullptr);
    // Must hold before the loop, which uses one index for both cells and themes.
    ASSERT_EQ(picker->GetGrid()->GetCells()->count(), themes.size());
    for (size_t i = 0; i < themes.size(); ++i) {
        SCOPED_TRACE(themes[i]->name);
        cocos2d::CCNode* node = cell(picker, static_cast<int>(i));
        EXPECT_EQ(node->getTag(), static_cast<int>(i));
        EXPECT_EQ(node->getUserData(), themes[i]);
        int frames = 0;
        // Adds one for each child that is a CCLayerColor. The framed cell has two of them and the
        // others none, so a frame left on a wrong cell shows up as well.
        for (unsigned c = 0; c < node->getChildrenCount(); ++c)
            frames += dynamic_cast<cocos2d::CCLayerColor*>(node->getChildren()->objectAtIndex(c)) != nullptr;
        EXPECT_EQ(frames, i == 7 ? 2 : 0);
    }
    // The board uses theme 7 here, so the badge on cell 0 shows that it doesn't follow the frame.
    EXPECT_EQ(picker->GetBadgedCell(), cell(picker, 0)) << "the default theme without a stored one";

    harness.tap(centre(cell(picker, 3)));
    harness.steps(2);
    EXPECT_EQ(chooser.events, std::vector<int>{CSelectTheme::kEventChosen});
    ASSERT_EQ(chooser.chosen.size(), 1u);
    EXPECT_EQ(chooser.chosen[0]->getUserData(), themes[3]);
}

// A long press on another theme makes it the default at once; on the default it changes nothing.
TEST_F(SelectTheme, ALongPressMakesAThemeTheDefault) {
    // Set before the picker opens, with a different board theme (0), so that the badge on cell 2
    // can only come from this setting.
    menu->GetDrawInfo().m_nTheme = 2;
    CSelectTheme* picker = open(0);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->GetBadgedCell(), cell(picker, 2));

    longPress(cell(picker, 2));
    EXPECT_EQ(storedTheme(), -1) << "nothing saved for the theme that is already the default";
    EXPECT_EQ(picker->GetBadgedCell(), cell(picker, 2));

    // Three places must agree afterwards: the settings in memory, the stored record and the badge,
    // which moves from cell 2 to cell 5 in the open picker.
    longPress(cell(picker, 5));
    EXPECT_EQ(menu->GetDrawInfo().m_nTheme, 5);
    EXPECT_EQ(storedTheme(), 5);
    EXPECT_EQ(picker->GetBadgedCell(), cell(picker, 5));
    // Covers both long presses, as the events are not cleared between them.
    EXPECT_TRUE(chooser.events.empty()) << "a long press chooses no theme for the board";
}

}  // namespace
