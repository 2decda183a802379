/*
 * Turns small widget trees, written as JSON text, into controls and compares the position, size,
 * name and children of the result with hand-computed values. A tree goes through Read to a
 * ui::Widget and then through CLCBase::CreateFromWidget, which picks the control class by the
 * widget's kind. Layout scales come from the shared fake app, so they must be set before the tree
 * is converted. Other tests cover cloning, the type codes accepted for content items, and layouts
 * made directly in code.
 */
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

#include "base/vqJson.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/Layout.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCPoint;
using cocos2d::CCSize;
namespace ui = cocos2d::ui;

namespace {

class LayoutControlTest : public UiSceneTest {
protected:
    // Wraps a bare root widget in the version and design size that go with a layout file, so that
    // a test writes just the widget it cares about. Callers check the result for null before they
    // use it.
    ui::Widget* Read(const std::string& root) {
        const std::string json = R"({"version":1,"designSize":[1080,1920],"root":)" + root + "}";
        return ui::GUIReader::shareReader()->widgetFromJsonText(json);
    }

    vqtest::FakeScreenApp app;
};

// The anchor in the middle makes the bottom-left corner differ from the widget's position, and the
// number after the ampersand in the name is expected to come out as the layout order. The Slider
// child is there to be dropped.
constexpr const char* kPanel =
    R"({"kind":"Layout","name":"panel&3","pos":[300,400],"anchor":[0.5,0.5],"size":[200,100],"z":2,)"
    R"("children":[{"kind":"Layout","name":"inner","pos":[10,20],"anchor":[0,0],"size":[50,40]},)"
    R"({"kind":"Slider","name":"slider"}]})";

TEST_F(LayoutControlTest, PlacesAWidgetByItsBottomLeftCornerAndOffsetsItsChildren) {
    // With factors of 1 the corner is 300 - 0.5 * 200 = 200 and 400 - 0.5 * 100 = 350. A child is
    // placed from its parent's anchor point, so the inner one moves by that same half size: 10 +
    // 100 = 110 and 20 + 50 = 70. With an x factor of 1.2 the position and size are scaled first:
    // 360 - 120 = 240, and for the child 12 + 120 = 132.
    struct Case {
        CCPoint factors;
        CCPoint position;
        CCSize size;
        CCPoint innerPosition;
    } cases[] = {
        {{1, 1}, {200, 350}, {200, 100}, {110, 70}},
        {{1.2f, 1}, {240, 350}, {240, 100}, {132, 70}},
    };
    for (const Case& c : cases) {
        app.layoutScales = c.factors;
        ui::Widget* tree = Read(kPanel);
        ASSERT_NE(tree, nullptr);
        CLCBase* control = CLCBase::CreateFromWidget(CCPoint(0, 0), tree);
        ASSERT_NE(dynamic_cast<CLCLayout*>(control), nullptr);
        EXPECT_NEAR(control->getPosition().x, c.position.x, 1e-3f) << c.factors.x;
        EXPECT_NEAR(control->getPosition().y, c.position.y, 1e-3f) << c.factors.x;
        EXPECT_EQ(control->getAnchorPoint(), CCPoint(0, 0));
        EXPECT_NEAR(control->getContentSize().width, c.size.width, 1e-3f);
        EXPECT_NEAR(control->getContentSize().height, c.size.height, 1e-3f);
        // The name is cut at the ampersand, so FindByName looks for "panel" and not "panel&3", and
        // the 3 ends up in layoutOrder.
        EXPECT_EQ(control->name, "panel");
        EXPECT_EQ(control->layoutOrder, 3);
        EXPECT_FALSE(control->lazyBuild);
        // The slider has no control yet and is left out.
        ASSERT_EQ(control->getChildrenCount(), 1u);
        CLCBase* inner = control->FindByName("inner");
        ASSERT_NE(inner, nullptr);
        EXPECT_NEAR(inner->getPosition().x, c.innerPosition.x, 1e-3f) << c.factors.x;
        EXPECT_NEAR(inner->getPosition().y, c.innerPosition.y, 1e-3f) << c.factors.x;
        EXPECT_EQ(inner->getZOrder(), 1);  // raised above a background picture
    }
}

TEST_F(LayoutControlTest, EveryWidgetKindTakesItsBoxAlikeAndNeverANegativeSize) {
    // The widget's scale goes into the control's size, and the corner is then found from that
    // size: a scale of 2 gives a width of 400 and x = 300 - 200 = 100. A scale of -1 would give a
    // width of -200, which becomes 0 before the anchor is applied, so x stays at 300 and does not
    // move to 400.
    struct Case {
        const char* scale;
        CCPoint position;
        CCSize size;
    } cases[] = {
        {"[1,1]", {200, 350}, {200, 100}},
        {"[2,1]", {100, 350}, {400, 100}},
        {"[-1,1]", {300, 350}, {0, 100}},  // a flipped widget
    };
    for (const char* kind : {"Layout", "Label"}) {
        for (const Case& c : cases) {
            // Turning ignoreSize off makes a Label keep the 200 by 100 given here. Otherwise its
            // size would follow its text, and the two kinds could not share one table of expected
            // values.
            ui::Widget* widget = Read(std::string(R"({"kind":")") + kind +
                                      R"(","name":"w","pos":[300,400],"anchor":[0.5,0.5],"size":[200,100],)"
                                      R"("ignoreSize":false,"scale":)" +
                                      c.scale + "}");
            ASSERT_NE(widget, nullptr);
            CLCBase* control = CLCBase::CreateFromWidget(CCPoint(0, 0), widget);
            ASSERT_NE(control, nullptr) << kind;
            // The kind still decides the class: a Label becomes a text control and a Layout does
            // not, although both take their box in the same way.
            EXPECT_EQ(dynamic_cast<CLCText*>(control) != nullptr, std::string(kind) == "Label");
            EXPECT_NEAR(control->getPositionX(), c.position.x, 1e-3f) << kind << " " << c.scale;
            EXPECT_NEAR(control->getPositionY(), c.position.y, 1e-3f) << kind << " " << c.scale;
            EXPECT_NEAR(control->getContentSize().width, c.size.width, 1e-3f) << kind << " " << c.scale;
            EXPECT_NEAR(control->getContentSize().height, c.size.height, 1e-3f) << kind << " " << c.scale;
        }
    }
}

TEST_F(LayoutControlTest, StretchesItsBackgroundPictureOverItsWholeSize) {
    ui::Widget* tree =
        Read(R"({"kind":"Layout","name":"bg","size":[128,32],"bgImage":"images/btn/round.png",)"
             R"("children":[{"kind":"Layout","name":"child","size":[1,1]}]})");
    ASSERT_NE(tree, nullptr);
    auto* layout = dynamic_cast<CLCLayout*>(CLCBase::CreateFromWidget(CCPoint(0, 0), tree));
    ASSERT_NE(layout, nullptr);
    cocos2d::CCSprite* picture = layout->GetBackgroundPicture();
    ASSERT_NE(picture, nullptr);
    // The scale is the layout's size divided by the picture's own size, separately for each axis,
    // so the picture is distorted to fill the layout and does not keep its proportions.
    EXPECT_FLOAT_EQ(picture->getScaleX(), 128.0f / kSpinnerSize);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 32.0f / kSpinnerSize);
    EXPECT_EQ(picture->getZOrder(), 0);
    // The picture takes order 0 and the child order 1, so the child is drawn over it. If both had
    // the same order, what is on top would depend on the order in which they were added.
    EXPECT_EQ(layout->FindByName("child")->getZOrder(), 1);
    // A later change of size must reach the picture too. The picture is 64 pixels square, so a
    // layout of 64 by 128 gives scales of 1 and 2.
    layout->setContentSize(CCSize(64, 128));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 2);

    ui::Widget* missing =
        Read(R"({"kind":"Layout","name":"bg","size":[128,32],"bgImage":"images/none.png"})");
    ASSERT_NE(missing, nullptr);
    auto* bare = dynamic_cast<CLCLayout*>(CLCBase::CreateFromWidget(CCPoint(0, 0), missing));
    ASSERT_NE(bare, nullptr);
    // A picture file that cannot be found does not stop the layout from being made; it just has no
    // background, so callers of GetBackgroundPicture have to expect null.
    EXPECT_EQ(bare->GetBackgroundPicture(), nullptr);
}

TEST_F(LayoutControlTest, MatchesWidgetKindsWithoutRegardToCase) {
    struct Case {
        const char* kind;
        bool control;
    } cases[] = {{"Layout", true}, {"layout", true}, {"LAYOUT", true}, {"Slider", false}, {"Widget", false}};
    for (const Case& c : cases) {
        auto* widget = ui::Widget::create();
        if (std::string(c.kind) != "Widget") {
            ui::Widget* read = Read(std::string(R"({"kind":")") + (c.control ? "Layout" : c.kind) + R"("})");
            ASSERT_NE(read, nullptr) << c.kind;
            widget = read;
        }
        EXPECT_EQ(CLCBase::CreateFromWidget(CCPoint(0, 0), widget) != nullptr, c.control) << c.kind;
    }
    // Null in gives null out, so a failed read can be passed straight on.
    EXPECT_EQ(CLCBase::CreateFromWidget(CCPoint(0, 0), nullptr), nullptr);
}

TEST_F(LayoutControlTest, ClonesALayoutWithItsChildControls) {
    ui::Widget* tree = Read(kPanel);
    ASSERT_NE(tree, nullptr);
    CLCBase* source = CLCBase::CreateFromWidget(CCPoint(0, 0), tree);
    ASSERT_NE(source, nullptr);
    auto* copy = dynamic_cast<CLCLayout*>(CLCBase::Clone(source));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "panel");
    EXPECT_EQ(copy->layoutOrder, 3);
    EXPECT_EQ(copy->getPosition(), source->getPosition());
    EXPECT_EQ(copy->getContentSize(), source->getContentSize());
    CLCBase* inner = copy->FindByName("inner");
    ASSERT_NE(inner, nullptr);
    // The child in the copy must be an object of its own. If it were shared, moving or removing it
    // in one tree would also change the other.
    EXPECT_NE(inner, source->FindByName("inner"));
    EXPECT_EQ(inner->getPosition(), source->FindByName("inner")->getPosition());
    EXPECT_EQ(CLCBase::Clone(nullptr), nullptr);
}

TEST_F(LayoutControlTest, ContentItemsOfUnknownTypeGiveNoControl) {
    // Covers codes outside the valid set, an item without a type and a type that is not a number.
    // The texts parse as JSON, so the null result comes from choosing the control and not from a
    // parse error.
    for (const char* text :
         {R"({"type":4})", R"({"type":200})", R"({"type":999})", R"({})", R"({"type":"x"})"}) {
        vqJson item;
        ASSERT_TRUE(item.parse(text));
        EXPECT_EQ(CLCBase::CreateFromJson(&item, 0), nullptr) << text;
    }
    EXPECT_EQ(CLCBase::CreateFromJson(nullptr, 0), nullptr);
}

TEST(ControlTypes, ValidSetIsExactlyTheContentCodes) {
    const std::vector<int> valid = {1,  2,  6,  9,  10, 20,  21,  22,  23,  24,  26, 30,
                                    31, 51, 52, 70, 80, 100, 101, 102, 110, 120, 130};
    std::vector<int> found;
    // The scan runs from below zero to well past the largest code, 130, so a code accepted by
    // mistake between or beyond the listed ones fails the test just as a missing one does. Adding
    // a content type means adding its code to the list above, in ascending order.
    for (int code = -5; code <= 400; ++code) {
        if (CLCBase::IsValidType(code))
            found.push_back(code);
    }
    EXPECT_EQ(found, valid);
}

TEST_F(LayoutControlTest, CodeMadeLayoutsAreNotBuiltLazily) {
    CLCLayout* layout = CLCLayout::create();
    // The negative width becomes 0 while the height is kept, so the two sides are limited
    // independently.
    ASSERT_TRUE(layout->InitWithSize(CCSize(-5, 30), CCPoint(4, 5), {1, 2, 3}));
    EXPECT_EQ(layout->getContentSize(), CCSize(0, 30));  // never a negative size
    EXPECT_EQ(layout->getPosition(), CCPoint(4, 5));
    EXPECT_EQ(layout->layerColor.g, 2);
    EXPECT_FALSE(layout->lazyBuild);
    // A layout made in code counts as built straight after InitWithSize, with no Build call, so a
    // list has nothing to postpone for it.
    EXPECT_TRUE(layout->IsBuilt());
    EXPECT_FLOAT_EQ(layout->gap, 0);
    EXPECT_EQ(layout->typeCode, CLCLayout::kTypeCode);
}

}  // namespace
