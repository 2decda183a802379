/*
 * Builds title and clickable-text controls in a test scene, then checks the nodes under
 * contentNode and the event ids that taps send. Titles come from JSON items through
 * CLCBase::CreateFromJson or from create(), and properties such as canDelete or text are set
 * before Build. Taps go through the harness in world coordinates, and an Answers object collects
 * the ids for comparison. Cloning is checked by the class of the copy.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCTitle.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

using cocos2d::CCPoint;

namespace {

class TitleTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The delete mark as the program ships it.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body.
        ASSERT_NE(source, nullptr);
        // copy_file throws if the target exists, so each test needs a home that does not hold this
        // picture yet.
        std::filesystem::copy_file(std::filesystem::path(source) / "res/images/graydel.png",
                                   harness.home().root() / "res/images/graydel.png");
    }
    CLCTitle* TitleFromItem(const char* text, bool canDelete) {
        vqJson item;
        EXPECT_TRUE(item.parse(text));
        auto* title = dynamic_cast<CLCTitle*>(CLCBase::CreateFromJson(&item, 400));
        EXPECT_NE(title, nullptr);
        title->canDelete = canDelete;
        scene->addChild(title);
        EXPECT_TRUE(title->Build());
        return title;
    }
    static cocos2d::CCSprite* DeleteMark(CLCBase* control) {
        cocos2d::CCArray* children = control->contentNode->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            // A CCLabelTTF is itself a CCSprite, so without the second cast the title's own label
            // would be taken for the mark.
            if (auto* sprite = dynamic_cast<cocos2d::CCSprite*>(children->objectAtIndex(i));
                sprite && !dynamic_cast<cocos2d::CCLabelTTF*>(sprite))
                return sprite;
        }
        return nullptr;
    }

    vqtest::FakeScreenApp app;
};

TEST_F(TitleTest, IsCentredWhateverTheItemSays) {
    CLCTitle* title = TitleFromItem(R"({"type":2,"text":"Homework","align":0})", false);
    // The item asks for alignment 0, yet the title ends up with 1.
    EXPECT_EQ(title->hAlign, 1);
    EXPECT_EQ(title->typeCode, CLCTitle::kTypeCode);
    EXPECT_EQ(DeleteMark(title), nullptr);
}

TEST_F(TitleTest, ShowsADeleteMarkOnlyWhenItMayBeDeleted) {
    CLCTitle* title = TitleFromItem(R"({"type":2,"text":"Homework"})", true);
    cocos2d::CCSprite* mark = DeleteMark(title);
    ASSERT_NE(mark, nullptr);
    const float height = title->contentNode->getContentSize().height;
    // getContentSize is the size before scaling, hence the factor: with content 30 high, the mark
    // must be drawn 36 high.
    EXPECT_FLOAT_EQ(mark->getContentSize().height * mark->getScaleY(), 1.2f * height);
    EXPECT_FLOAT_EQ(mark->getPositionY(), height / 2);
    Answers answers;
    title->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
    // The centre is given in the mark's unscaled coordinates; convertToWorldSpace applies its
    // scale and position.
    harness.tap(mark->convertToWorldSpace(
        CCPoint(mark->getContentSize().width / 2, mark->getContentSize().height / 2)));
    harness.step();
    harness.step();
    EXPECT_EQ(answers.ids, std::vector<int>{CLCBase::kEvent1001});
}

TEST_F(TitleTest, AClickTextReportsTapsOnlyWithAText) {
    // The empty text must still build, but a tap on it must leave the list of ids empty.
    for (const char* text : {"Tap me", ""}) {
        CLCClickText* control = CLCClickText::create();
        control->layoutWidth = 400;
        control->text = text;
        scene->addChild(control);
        ASSERT_TRUE(control->Build());
        Answers answers;
        control->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
        harness.tap(control->contentNode->convertToWorldSpace(CCPoint(10, 5)));
        harness.step();
        harness.step();
        EXPECT_EQ(answers.ids,
                  std::string(text).empty() ? std::vector<int>{} : std::vector<int>{vqEvents::kClicked})
            << text;
        // The control leaves the scene while its handler's object is still alive, and it cannot
        // take the tap of the next pass.
        control->removeFromParentAndCleanup(true);
    }
}

TEST_F(TitleTest, CopiesAsItsOwnClassOrAsAPlainText) {
    CLCTitle* title = CLCTitle::create();
    ASSERT_TRUE(title->SetTitle("Head", 300));
    EXPECT_NE(dynamic_cast<CLCTitle*>(CLCBase::Clone(title)), nullptr);
    CLCClickText* click = CLCClickText::create();
    CLCBase* copy = CLCBase::Clone(click);
    // Without this check a null copy would satisfy the next expectation, because a dynamic_cast of
    // null gives null.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<CLCClickText*>(copy), nullptr);
    EXPECT_NE(dynamic_cast<CLCText*>(copy), nullptr);
}

}  // namespace
