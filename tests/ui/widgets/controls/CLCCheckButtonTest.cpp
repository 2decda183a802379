/*
 * Taps check boxes built in code or from layout JSON, and compares their state, the events they
 * send and the picture they show. A picture can exist as a plain sprite and as a nine-slice one,
 * kept under the same index in two arrays; UpdateState chooses what is visible from the disabled,
 * checked and pressed flags. The tests read the outcome through a helper that scans both arrays
 * and fails when more than one picture shows. The last test needs no box: it compares the pixels
 * of the shipped pictures themselves.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include "engine/core/CCImage.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "engine/core/ui/GUIReader.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeScreenApp.h"
#include "testing/ScopedSourceResources.h"
#include "tests/ui/UiTestScene.h"
#include "tests/ui/widgets/controls/ControlCopy.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
namespace ui = cocos2d::ui;

namespace {

using Picture = CLCCheckButton::Picture;
// Lies outside the picture indices, which start at 0, so it cannot be taken for a picture.
constexpr int kNone = -1;

class CheckButtonTest : public UiSceneTest {
protected:
    // A 100 x 100 box at (200, 200) with a background, a pressed background and a checked picture.
    CLCCheckButton* Box() {
        // No disabled picture is given, so this box shows nothing at all while it is disabled.
        CLCCheckButton* box = CLCCheckButton::create();
        box->InitWithImages("images/checkbox/lnormal.png", "images/checkbox/lpress.png",
                            "images/checkbox/rnormal.png", {100, 100});
        box->setPosition({200, 200});
        Listen(box);
        return box;
    }
    void Listen(CLCCheckButton* box) {
        box->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
        scene->addChild(box);
    }
    // Which picture shows (plain or nine-slice), kNone for none; fails when more than one shows.
    static int Shown(CLCCheckButton* box, bool* nineSlice = nullptr) {
        // The nineSlice result is written only when a picture shows, so callers give it a starting
        // value. With several visible pictures the last one found is returned, and the count below
        // reports the failure without ending the test.
        int shown = kNone;
        int count = 0;
        for (int i = 0; i < CLCCheckButton::kPictures; ++i) {
            for (CCNode* node :
                 {static_cast<CCNode*>(box->sprites[i]), static_cast<CCNode*>(box->scale9Sprites[i])}) {
                if (node && node->isVisible()) {
                    shown = i;
                    ++count;
                    if (nineSlice)
                        *nineSlice = node == box->scale9Sprites[i];
                }
            }
        }
        EXPECT_LE(count, 1) << "at most one picture shows";
        return shown;
    }
    // The box covers 200 to 300 on both axes: the first point is its centre, the second lies 300
    // above its top edge.
    const CCPoint kInside{250, 250};
    const CCPoint kOutside{250, 600};

    vqtest::FakeScreenApp app;
    Answers answers;
};

TEST_F(CheckButtonTest, ATapShowsThePressedPictureThenTheCheckedOneAlone) {
    CLCCheckButton* box = Box();
    EXPECT_EQ(Shown(box), Picture::kBackground);
    harness.touchBegin(kInside);
    EXPECT_EQ(Shown(box), Picture::kPressedBackground);
    harness.touchEnd(kInside);
    // The release is acted on a frame later, so the state is read after a step.
    harness.step();
    EXPECT_TRUE(box->checked);
    EXPECT_EQ(Shown(box), Picture::kChecked);
    // Comparing the whole list also shows that the press and the release added no other event.
    EXPECT_EQ(answers.ids, std::vector<int>{vqEvents::kClicked});

    harness.touchBegin(kInside);
    // Leaving the box ends the pressed look before the release. The box is still checked, so the
    // picture falls back to the checked one, not to the background.
    harness.touchMove(kOutside);
    EXPECT_EQ(Shown(box), Picture::kChecked);
    harness.touchEnd(kOutside);
    harness.steps(2);
    EXPECT_TRUE(box->checked) << "a release outside leaves the state";
    EXPECT_EQ(answers.ids.size(), 1u);

    // With manualCheck the click is still sent, which brings the total to 2, but the box no longer
    // changes checked by itself.
    box->manualCheck = true;
    harness.tap(kInside);
    harness.step();
    EXPECT_TRUE(box->checked) << "the owner decides";
    EXPECT_EQ(answers.ids.size(), 2u);
}

TEST_F(CheckButtonTest, ADisabledButtonIgnoresEveryPhase) {
    CLCCheckButton* box = Box();
    box->SetEnabled(false);
    // Calls the handler directly with each phase number, past the touch delivery, so the handler
    // has to look at the disabled state itself.
    for (int phase : {0, 1, 2, 3, 100, 101})
        box->OnCheckTouch(box, phase);
    harness.tap(kInside);
    harness.step();
    EXPECT_FALSE(box->checked);
    EXPECT_TRUE(answers.ids.empty());
    EXPECT_EQ(Shown(box), kNone) << "no disabled picture";
    // The ignored phases must leave nothing behind: the first tap after enabling checks the box as
    // usual.
    box->SetEnabled(true);
    harness.tap(kInside);
    harness.step();
    EXPECT_TRUE(box->checked);
}

TEST_F(CheckButtonTest, UpdateStateShowsThePictureOfTheFirstRuleThatApplies) {
    // Disabled is tried first, then pressed, then checked, then idle. A missing picture passes the
    // choice on, so pressed and checked without a pressed picture gives the checked one. A
    // disabled box never falls back to the normal pictures: if no disabled picture applies, it
    // shows nothing.
    struct Case {
        const char* what;
        bool disabled, checked, pressed;
        std::vector<Picture> missing;
        int shown;
    } cases[] = {
        {"disabled and checked", true, true, true, {}, Picture::kDisabledChecked},
        {"disabled and checked without its picture",
         true,
         true,
         false,
         {Picture::kDisabledChecked},
         Picture::kDisabledBackground},
        {"disabled", true, false, true, {}, Picture::kDisabledBackground},
        {"disabled without any disabled picture", true, false, false, {Picture::kDisabledBackground}, kNone},
        {"pressed beats checked", false, true, true, {}, Picture::kPressedBackground},
        {"pressed without its picture", false, true, true, {Picture::kPressedBackground}, Picture::kChecked},
        {"checked", false, true, false, {}, Picture::kChecked},
        {"checked without its picture", false, true, false, {Picture::kChecked}, Picture::kBackground},
        {"idle", false, false, false, {}, Picture::kBackground},
        {"idle without a background", false, false, false, {Picture::kBackground}, kNone},
    };
    for (const Case& c : cases) {
        const std::string json =
            R"({"version":1,"designSize":[1080,1920],"root":{"kind":"CheckBox","name":"b","pos":[0,0],)"
            R"("anchor":[0,0],"size":[96,96],"bgNormal":"images/checkbox/lnormal.png",)"
            R"("bgPressed":"images/checkbox/lpress.png","bgDisabled":"images/checkbox/rpress.png",)"
            R"("cross":"images/checkbox/rnormal.png","crossDisabled":"images/btn/round.png"}})";
        auto* box = dynamic_cast<CLCCheckButton*>(
            CLCBase::CreateFromWidget(CCPoint(0, 0), ui::GUIReader::shareReader()->widgetFromJsonText(json)));
        ASSERT_NE(box, nullptr);
        // Both forms go, since the loop below tries the plain and the nine-slice set. The pointers
        // are cleared as well, because the array would otherwise still refer to a node that has
        // been removed.
        for (Picture picture : c.missing) {
            box->sprites[picture]->removeFromParent();
            box->sprites[picture] = nullptr;
            box->scale9Sprites[picture]->removeFromParent();
            box->scale9Sprites[picture] = nullptr;
        }
        // These are plain fields, so setting them changes nothing on display until UpdateState
        // runs. That lets one box be checked in both picture forms with the same flags.
        box->disabled = c.disabled;
        box->checked = c.checked;
        box->pressed = c.pressed;
        for (bool nineSlice : {false, true}) {
            box->nineSlice = nineSlice;
            box->UpdateState();
            bool shownNineSlice = false;
            EXPECT_EQ(Shown(box, &shownNineSlice), c.shown) << c.what;
            if (c.shown != kNone) {
                EXPECT_EQ(shownNineSlice, nineSlice) << c.what;
            }
        }
    }
}

TEST_F(CheckButtonTest, ACheckBoxWidgetTakesItsStateAndPicturesFromTheLayout) {
    // Set before the widget is created because the scale goes into the box's size: 96 x 2 = 192
    // wide and 96 x 1 = 96 high.
    app.layoutScales = CCPoint(2, 1);
    const std::string json =
        R"({"version":1,"designSize":[1080,1920],"root":{"kind":"CheckBox","name":"remember&3","pos":[50,60],)"
        R"("anchor":[0,0],"size":[96,96],"selected":true,"bgNormal":"images/checkbox/lnormal.png",)"
        R"("cross":"images/checkbox/rnormal.png"}})";
    auto* box = dynamic_cast<CLCCheckButton*>(
        CLCBase::CreateFromWidget(CCPoint(0, 0), ui::GUIReader::shareReader()->widgetFromJsonText(json)));
    ASSERT_NE(box, nullptr);
    Listen(box);
    EXPECT_EQ(box->name, "remember");
    EXPECT_EQ(box->getContentSize(), CCSize(192, 96));
    EXPECT_TRUE(box->checked);
    EXPECT_EQ(Shown(box), Picture::kChecked);
    EXPECT_EQ(box->getOpacity(), 0);
    // The two forms reach the same width in different ways. The plain sprite is scaled from its
    // picture's own size to 192, while the nine-slice one keeps the layout's 96 as its content
    // size and is scaled by 2.
    EXPECT_FLOAT_EQ(box->sprites[Picture::kChecked]->getScaleX(), 192.0f / kSpinnerSize);
    ASSERT_NE(box->scale9Sprites[Picture::kChecked], nullptr);
    EXPECT_FLOAT_EQ(box->scale9Sprites[Picture::kChecked]->getScaleX(), 2);
    EXPECT_EQ(box->scale9Sprites[Picture::kChecked]->getContentSize(), CCSize(96, 96));
    EXPECT_EQ(box->scale9Sprites[Picture::kBackground]->getContentSize(), CCSize(kSpinnerSize, kSpinnerSize))
        << "the background keeps its picture's size";

    const cocos2d::CCRect insets(4, 4, 8, 8);
    // Giving insets switches the box to its nine-slice pictures at once, with no UpdateState call
    // from here, and null switches it back. The choice of the checked picture survives both
    // changes.
    box->SetCapInsets(&insets);
    bool nineSlice = false;
    EXPECT_EQ(Shown(box, &nineSlice), Picture::kChecked);
    EXPECT_TRUE(nineSlice);
    box->SetCapInsets(nullptr);
    EXPECT_EQ(Shown(box, &nineSlice), Picture::kChecked);
    EXPECT_FALSE(nineSlice) << "plain pictures again";

    // The box covers x 50 to 242 and y 60 to 156, so the point is inside. The layout made it
    // checked, so one tap unchecks it.
    harness.tap(ccp(100, 100));
    harness.step();
    EXPECT_FALSE(box->checked);
}

TEST_F(CheckButtonTest, ACheckBoxWidgetCanBeShownWithoutTakingTouches) {
    int marker = 1;
    // The switch is found by the widget's name while the box is created, so it is set before that
    // and removed right after, before it could affect another box.
    SetGlobalParam("still_Widget_DisableTouch", &marker);
    const std::string json =
        R"({"version":1,"designSize":[1080,1920],"root":{"kind":"CheckBox","name":"still","pos":[0,0],)"
        R"("anchor":[0,0],"size":[96,96],"bgNormal":"images/checkbox/lnormal.png"}})";
    auto* box = dynamic_cast<CLCCheckButton*>(
        CLCBase::CreateFromWidget(CCPoint(0, 0), ui::GUIReader::shareReader()->widgetFromJsonText(json)));
    RemoveGlobalParam("still_Widget_DisableTouch");
    ASSERT_NE(box, nullptr);
    Listen(box);
    // The layout has no disabled picture, so a disabled box would show nothing. The visible
    // background means that touches are off without the box being disabled.
    EXPECT_EQ(Shown(box), Picture::kBackground);
    harness.tap(ccp(40, 40));
    harness.step();
    EXPECT_FALSE(box->checked);
    EXPECT_TRUE(answers.ids.empty());
}

TEST_F(CheckButtonTest, ACopyTakesThePlaceStateAndPicturesOfItsSource) {
    const std::string json =
        R"({"version":1,"designSize":[1080,1920],"root":{"kind":"CheckBox","name":"agree","pos":[300,400],)"
        R"("anchor":[0,0],"size":[96,96],"selected":true,"bgNormal":"images/checkbox/lnormal.png",)"
        R"("cross":"images/checkbox/rnormal.png"}})";
    auto* source = dynamic_cast<CLCCheckButton*>(
        CLCBase::CreateFromWidget(CCPoint(0, 0), ui::GUIReader::shareReader()->widgetFromJsonText(json)));
    ASSERT_NE(source, nullptr);
    const cocos2d::CCRect insets(4, 4, 8, 8);
    // Insets also turn on the source's nine-slice look, so the checks in the loop can tell the
    // copied insets from the switch.
    source->SetCapInsets(&insets);
    source->retain();  // kept beyond the frames the copies take
    for (bool touchesOff : {false, true}) {
        SCOPED_TRACE(touchesOff ? "a copy of a widget that takes no touches" : "a plain copy");
        auto* copy = CopyWithTouches<CLCCheckButton>(source, touchesOff);
        ASSERT_NE(copy, nullptr);
        Listen(copy);
        EXPECT_EQ(copy->getPosition(), source->getPosition());
        EXPECT_EQ(copy->getContentSize(), CCSize(96, 96));
        EXPECT_TRUE(copy->checked);
        // A copy that takes no touches is a disabled one here. It is still checked, but without a
        // disabled picture it has nothing to show.
        EXPECT_EQ(copy->disabled, touchesOff);
        ASSERT_NE(copy->scale9Sprites[Picture::kChecked], nullptr);
        EXPECT_EQ(copy->scale9Sprites[Picture::kChecked]->getCapInsets().size, insets.size);
        // Starts as true so that a false afterwards must have been written by Shown.
        bool nineSlice = true;
        const int shown = Shown(copy, &nineSlice);
        EXPECT_EQ(shown, touchesOff ? kNone : Picture::kChecked) << "no disabled picture";
        if (shown != kNone) {
            EXPECT_FALSE(nineSlice) << "the nine-slice switch keeps its default";
        }
        answers.ids.clear();
        // The point lies in the copy's area, x 300 to 396 and y 400 to 496. The source was never
        // put on the scene, so it cannot take the tap instead.
        harness.tap(ccp(340, 440));
        harness.step();
        // Both copies start checked. The tap unchecks the plain one and leaves the other as it
        // was, so the expected state equals touchesOff.
        EXPECT_EQ(copy->checked, touchesOff);
        EXPECT_EQ(answers.ids.size(), touchesOff ? 0u : 1u);
        copy->removeFromParent();
    }
    source->release();
}

}  // namespace

namespace {

// A checked box shows its checked picture alone: the shipped ticked pictures carry the box's frame.
TEST(CheckBoxPictures, ATickedBoxKeepsTheFrameOfItsUntickedPicture) {
    vqtest::ScopedSourceResources resources;
    const struct {
        const char* unticked;
        const char* ticked;
    } cases[] = {{"images/checkbox/rnormal.png", "images/checkbox/rpress.png"},
                 {"images/checkbox/lnormal.png", "images/checkbox/lpress.png"},
                 {"images/checkbox/rnormal.png", "images/checkbox/lpress.png"},
                 {"images/checkbox/normal1.png", "images/checkbox/press1.png"}};
    for (const auto& c : cases) {
        cocos2d::CCImage unticked;
        cocos2d::CCImage ticked;
        ASSERT_TRUE(unticked.initWithImageFile(c.unticked)) << c.unticked;
        ASSERT_TRUE(ticked.initWithImageFile(c.ticked)) << c.ticked;
        // The sizes have to agree before the pixels are compared: one index walks both buffers,
        // and a smaller ticked picture would be read past its end.
        ASSERT_EQ(unticked.getWidth(), ticked.getWidth()) << c.ticked;
        ASSERT_EQ(unticked.getHeight(), ticked.getHeight()) << c.ticked;
        // Every fourth byte from index 3 is the alpha of an RGBA pixel, and 128 separates solid
        // from faint. A pixel with alpha 255 unticked and 0 ticked counts as uncovered; 255
        // against 200 does not, and neither does a faint 100 in the unticked picture, whatever the
        // ticked one has there.
        int uncovered = 0;
        for (int i = 3; i < unticked.getDataLen(); i += 4)
            uncovered += unticked.getData()[i] >= 128 && ticked.getData()[i] < 128;
        EXPECT_EQ(0, uncovered) << c.ticked << " over " << c.unticked;
    }
}

}  // namespace
