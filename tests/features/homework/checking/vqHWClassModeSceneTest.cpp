/*
 * Opens class mode on a chosen question and checks its buttons, its rows and what it does to the
 * main window. The fixture registers a platform that records window calls instead of making them,
 * so the tests can read the sizes and topmost settings that were asked for. Button handlers are
 * mostly called directly with an ended touch, as the widgets would do.
 */
#include "tests/features/homework/checking/CheckSceneFixture.h"

#include "features/homework/check/vqHWTopicItem.h"
#include "features/homework/checking/vqHWClassModeScene.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/CPlatformInterface.h"
#include "testing/RecordingPlatform.h"
#include "ui/scene/CCommonScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/content/CLCListView.h"

#include "engine/core/ui/Button.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using M = vqHWClassModeScene;

// The desktop the main window is sized to.
class WorkAreaPlatform : public vqtest::RecordingPlatform {
public:
    cocos2d::CCSize GetWorkAreaSize() override { return {1920, 1040}; }
    // Keeps the calls in order; the tests look at the last one, which is the state the window
    // would be left in.
    void ResizeGLView(bool maximised, int width, int height) override {
        sizes.push_back({maximised, width, height});
    }
    void SetMainWindowTopMost(bool on) override { topMost.push_back(on); }
    struct Size {
        bool maximised;
        int width, height;
        bool operator==(const Size&) const = default;
    };
    std::vector<Size> sizes;
    std::vector<bool> topMost;
};

class ClassMode : public hwcheck::CheckSceneFixture {
protected:
    M* Open(const std::vector<int>& types, int index) {
        const std::vector<vqTopicObject*> questions = Questions(types);
        cocos2d::CCScene* scene = M::scene(homework, questions, index);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        // The scene's user data is an untyped pointer, so it is first turned back into a CCNode
        // and only then cast dynamically to the class mode type. A direct static cast to that type
        // could give a wrong address without any sign of it.
        return dynamic_cast<M*>(static_cast<cocos2d::CCNode*>(scene->getUserData()));
    }
    // Reads the kinds from the data behind the cells. A cell whose data is not a topic item gives
    // -1, which makes the comparison fail instead of crashing.
    static std::vector<int> RowKinds(M* mode) {
        std::vector<int> kinds;
        CListView* list = mode->GetList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<vqHWTopicItem*>(list->GetCellAt(i)->GetData()->GetObject());
            kinds.push_back(row ? row->kind : -1);
        }
        return kinds;
    }

    // Must be declared before the registration below: members are destroyed in reverse order, so
    // the registration ends while the platform it refers to still exists.
    WorkAreaPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(ClassMode, PrevAndNextAreDisabledAtTheEnds) {
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        int count;
        int index;
        bool prev;
        bool next;
    };
    // The cases cover the first, last, sole and middle question. With a single question both ends
    // meet and both buttons are off.
    for (const Case& c : {Case{3, 0, false, true}, Case{3, 2, true, false}, Case{1, 0, false, false},
                          Case{3, 1, true, true}}) {
        M* mode = Open(std::vector<int>(c.count, 4), c.index);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->IsPrevEnabled(), c.prev) << c.count << " " << c.index;
        EXPECT_EQ(mode->IsNextEnabled(), c.next) << c.count << " " << c.index;
        // A button that cannot be tapped looks so.
        for (auto [name, enabled] : {std::pair{"prev", c.prev}, std::pair{"next", c.next}}) {
            auto* button = dynamic_cast<cocos2d::ui::Button*>(mode->GetWidget("top", name));
            ASSERT_NE(button, nullptr) << name;
            const cocos2d::ccColor3B title = button->getTitleColor();
            // Colours are compared channel by channel. The dimmed look has to agree with the
            // enabled state in both directions, so an enabled button left dimmed fails too.
            const bool dimmed = title.r == M::kDimmedTitleColor.r && title.g == M::kDimmedTitleColor.g &&
                                title.b == M::kDimmedTitleColor.b;
            EXPECT_EQ(dimmed, !enabled) << name << " " << c.count << " " << c.index;
        }
    }
    M* mode = Open({4, 4}, 0);
    ASSERT_NE(mode, nullptr);
    mode->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(mode->GetCurrent(), 1);
    EXPECT_FALSE(mode->IsNextEnabled());
    EXPECT_TRUE(mode->IsPrevEnabled());
    // The handler is called directly and so gets past a disabled button; it has to stop at the
    // last question by itself.
    mode->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(mode->GetCurrent(), 1);
}

TEST_F(ClassMode, SubjectiveQuestionsHaveNoAnswerRowAndRevealedRowsStay) {
    ASSERT_NO_FATAL_FAILURE(start());
    M* mode = Open({2, 4}, 0);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(RowKinds(mode), (std::vector<int>{M::kQuestionRow, M::kExplanationRow}));
    mode->ShowQuestion(1);
    EXPECT_EQ(RowKinds(mode), (std::vector<int>{M::kQuestionRow, M::kAnswerRow, M::kExplanationRow}));
    harness.steps(2);
    ASSERT_NE(named("Button_128", mode), nullptr);
    click(CLCBase::AsControl(named("Button_128", mode)));
    harness.steps(2);
    // The questions made by the fixture are also the homework's items, so index 1 is the choice
    // question whose answer was just revealed.
    vqTopicObject* choice = homework->items[1];
    EXPECT_EQ(mode->RevealedOf(choice), M::kAnswerRevealed);
    // Leaving and returning rebuilds the rows, so the revealed state has to be kept per question
    // and not in the row. The other question must still have nothing revealed.
    mode->ShowQuestion(0);
    mode->ShowQuestion(1);
    EXPECT_EQ(mode->RevealedOf(choice), M::kAnswerRevealed);
    EXPECT_EQ(mode->RevealedOf(homework->items[0]), 0);
}

TEST_F(ClassMode, TheWindowTakesTheWorkAreaAndGetsItsFirstSizeBackNotTopmost) {
    ASSERT_NO_FATAL_FAILURE(start());
    M* mode = Open({4}, 0);
    ASSERT_NE(mode, nullptr);
    ASSERT_FALSE(platform.sizes.empty());
    EXPECT_EQ(platform.sizes.back(), (WorkAreaPlatform::Size{true, 1920, 1040}));
    cocos2d::CCSize first;
    int firstMode = 0;
    // The size remembered from before class mode is what closing must restore, not maximised, and
    // the last topmost call must have been off.
    ASSERT_TRUE(CCommonScene::GetFirstWindow(&first, &firstMode));
    mode->OnOkButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.steps(2);
    EXPECT_EQ(platform.sizes.back(),
              (WorkAreaPlatform::Size{false, static_cast<int>(first.width), static_cast<int>(first.height)}));
    ASSERT_FALSE(platform.topMost.empty());
    EXPECT_FALSE(platform.topMost.back());
}

// Without its answer or explanation row, or their reveal button, class mode would show questions it
// cannot answer: it opens nothing.
TEST_F(ClassMode, ALayoutWithoutARowTemplateOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    const std::vector<vqTopicObject*> questions = Questions({4, 2});
    for (const char* name : {"", "Panel_85_0", "Panel_85", "Button_128"}) {
        const bool opened =
            OpensWithoutWidget(M::kLayout, name, [&] { return M::scene(homework, questions, 0) != nullptr; });
        // As with the topic scene, the entry with an empty name is the one expected to open. The
        // question list holds both types, so the answer row's template is really needed.
        EXPECT_EQ(opened, *name == '\0') << name;
    }
}

}  // namespace
