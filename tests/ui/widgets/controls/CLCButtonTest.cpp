/*
 * Drives a button with simulated touches and a controlled clock, and checks the click events it
 * sends and the nodes it shows. The fixture builds a button in code or from layout JSON, attaches
 * a recorder for its events and puts it on the running scene. A tap goes through the touch harness
 * to the button, and its click reaches the recorder a frame later. Clicks add up there, so a test
 * clears the recorder or counts on from the earlier total. Taps too close together are dropped, so
 * tests move the clock between taps they want counted.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCButton.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "engine/core/ui/GUIReader.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingNativeViews.h"
#include "tests/ui/UiTestScene.h"
#include "tests/ui/widgets/controls/ControlCopy.h"
#include "ui/layers/CCLayerRound.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::ccColor3B;
using cocos2d::CCPoint;
using cocos2d::CCSize;
namespace ui = cocos2d::ui;

namespace {

bool Same(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Buttons on a running scene; titles of 40-unit ASCII letters are 20 wide and 48 high each.
class ButtonTest : public UiSceneTest {
protected:
    // A 220 x 60 colour button at (100, 100) titled "AAAAA".
    CLCButton* ColourButton(CCSize size = CCSize(0, 60)) {
        CLCButton* button = CLCButton::create();
        CLCColorButtonStyle style;
        style.text = "AAAAA";
        style.size = size;
        button->InitColorButton(style, 40);
        button->setPosition({100, 100});
        Listen(button);
        return button;
    }
    // Connects the recorder before the button joins the scene, so it is in place when the first
    // touch can arrive. Copies made by a test come through here as well and report to the same
    // recorder.
    void Listen(CLCButton* button) {
        button->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
        scene->addChild(button);
    }
    // Gives world coordinates, which the harness takes, so taps follow the button wherever it is
    // placed and whatever size it works out for itself.
    CCPoint Centre(CLCButton* button) {
        return button->convertToWorldSpace(
            ccp(button->getContentSize().width / 2, button->getContentSize().height / 2));
    }
    // A tap is delivered a frame after the release.
    void Tap(CCPoint at) {
        harness.tap(at);
        harness.step();
    }
    // Counts click events alone, over everything recorded since ids was last cleared.
    int Clicks() const {
        return static_cast<int>(std::count(answers.ids.begin(), answers.ids.end(), vqEvents::kClicked));
    }

    // Takes the widget's own JSON object and wraps it as the root of a 1080 x 1920 layout.
    // Failures are reported with EXPECT, as a function that returns a value cannot use ASSERT, and
    // a failed cast comes back as null, so callers check the result before using it.
    CLCButton* FromWidget(const std::string& widget) {
        const std::string json = R"({"version":1,"designSize":[1080,1920],"root":)" + widget + "}";
        ui::Widget* made = ui::GUIReader::shareReader()->widgetFromJsonText(json);
        EXPECT_NE(made, nullptr);
        auto* button = dynamic_cast<CLCButton*>(CLCBase::CreateFromWidget(CCPoint(0, 0), made));
        EXPECT_NE(button, nullptr);
        if (button)
            Listen(button);
        return button;
    }

    vqtest::FakeScreenApp app;
    Answers answers;
};

TEST_F(ButtonTest, DropsASecondTapWithinTwoHundredMillisecondsOfTheSteadyClock) {
    // The limit includes its end: gaps of 150 and 200 ms give one click, 250 ms gives two.
    struct Case {
        const char* what;
        int gapMs;
        int64_t timeOfDayJump;  // the user sets the clock between the taps
        int clicks;
    } cases[] = {
        {"150 ms apart", 150, 0, 1},
        {"exactly 200 ms apart", 200, 0, 1},
        {"250 ms apart", 250, 0, 2},
        {"clock set back a day", 250, -86'400'000, 2},
        {"clock set forward a day", 150, 86'400'000, 1},
    };
    for (const Case& c : cases) {
        answers.ids.clear();
        CLCButton* button = ColourButton();
        Tap(Centre(button));
        // The jump moves the time of day between the taps, while the gap itself comes from
        // advanceMs. With a day taken off and 250 ms passed, a limit measured by the time of day
        // would see a negative gap and could drop the second tap.
        clock.setTimeOfDay(clock.now() + c.timeOfDayJump);
        advanceMs(c.gapMs);
        Tap(Centre(button));
        EXPECT_EQ(Clicks(), c.clicks) << c.what;
        // Leaves five times the limit before the next case, so that its first tap is not judged
        // against this one's last.
        advanceMs(1000);
        button->removeFromParentAndCleanup(true);
    }
}

TEST_F(ButtonTest, ShowsThePressedLookOnlyWhileTheTouchStaysOnIt) {
    CLCButton* button = ColourButton();
    harness.touchBegin(Centre(button));
    EXPECT_TRUE(button->IsPressed());
    // The darkened channels are cut to whole numbers, not rounded: 215 x 0.92 = 197.8 gives 197
    // and 245 x 0.92 = 225.4 gives 225.
    EXPECT_TRUE(Same(button->colorLayer->getColor(), {197, 225, 197})) << "92 % of (215, 245, 215)";
    harness.touchMove(Centre(button) + ccp(0, 400));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_TRUE(Same(button->colorLayer->getColor(), {215, 245, 215}));
    harness.touchEnd(Centre(button) + ccp(0, 400));
    // A click would come a frame after the release, so frames have to run before its absence means
    // anything.
    harness.steps(2);
    EXPECT_EQ(Clicks(), 0);

    // An explicit pressed colour takes the place of the darkened fill and is shown as given.
    button->pressedFillSet = true;
    button->pressedFillColor = {1, 2, 3};
    harness.touchBegin(Centre(button));
    EXPECT_TRUE(Same(button->colorLayer->getColor(), {1, 2, 3}));
    harness.touchEnd(Centre(button));
    harness.step();
    EXPECT_EQ(Clicks(), 1);
}

// The title is 5 x 20 = 100 wide and 48 high. Width 0 with height 60 gives 100 + 2 x 60 = 220;
// with both 0 the button becomes 1.5 x 100 = 150 wide and 48 + 40 = 88 high.
TEST_F(ButtonTest, SizesItselfAroundItsTitleUnlessItsHeightIsFixed) {
    struct Case {
        CCSize style;
        CCSize size;
    } cases[] = {
        {{0, 60}, {220, 60}},    // the title's width and twice the height
        {{300, 60}, {300, 60}},  // as given
        {{0, 0}, {150, 88}},     // 1.5 x the title's width, the title's height and the gap
    };
    for (const Case& c : cases) {
        CLCButton* button = ColourButton(c.style);
        EXPECT_EQ(button->getContentSize(), c.size);
        EXPECT_EQ(button->colorLayer->getContentSize(), c.size);
        // The label's position is its lower left corner, so centring puts it at half the space
        // left over: (60, 6) in a 220 x 60 button, (25, 20) in a 150 x 88 one.
        const CCPoint title = button->titleLabel->getPosition();
        EXPECT_EQ(title, ccp((c.size.width - 100) / 2, (c.size.height - 48) / 2)) << "centred";
    }
}

TEST_F(ButtonTest, ADisabledButtonTakesNoTapAndEndsAPressInProgress) {
    CLCButton* button = ColourButton();
    button->disabledTextColor = {9, 9, 9};
    button->holdTimeMs = 300;
    harness.touchBegin(Centre(button));
    // Disabling comes in the middle of a press whose 300 ms hold is running. The clock then moves
    // 400 ms, so a hold that was not cancelled would click.
    button->SetDisabled(true);
    EXPECT_FALSE(button->IsPressed());
    advanceMs(400);
    harness.touchEnd(Centre(button));
    harness.steps(2);
    EXPECT_EQ(Clicks(), 0) << "the hold that was running fires nothing";

    // Counted after the first disable, when the disabled title is already there, so a second call
    // that built another label would raise the number.
    const int children = button->titleLabel->getParent()->getChildrenCount();
    button->SetDisabled(true);
    EXPECT_EQ(button->titleLabel->getParent()->getChildrenCount(), children) << "disabling twice works once";
    EXPECT_TRUE(Same(button->colorLayer->getColor(), {128, 128, 128}));
    ASSERT_NE(button->disabledTitleLabel, nullptr);
    EXPECT_TRUE(button->disabledTitleLabel->isVisible());
    EXPECT_FALSE(button->titleLabel->isVisible());
    // The wait rules out the limit between taps as the reason for the missing click.
    advanceMs(1000);
    Tap(Centre(button));
    // Calls the touch handler directly, past the scene's touch delivery: the handler itself has to
    // refuse while the button is disabled.
    button->OnButtonTouch(button->colorLayer, 2);
    EXPECT_EQ(Clicks(), 0);

    button->SetDisabled(false);
    // The hold time goes back to 0 first, since a button with a hold time does not click on a
    // short tap.
    button->holdTimeMs = 0;
    Tap(Centre(button));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(button->titleLabel->isVisible());
    EXPECT_FALSE(button->disabledTitleLabel->isVisible());
}

// The selected look greys the button but keeps its taps, and a press shows through it and ends in it.
TEST_F(ButtonTest, ASelectedButtonLooksGreyedAndStillTakesTaps) {
    CLCButton* button = ColourButton();
    button->disabledTextColor = {9, 9, 9};
    button->SetSelected(true);
    // This is the same grey and the same second title that a disabled button shows, so the look
    // alone does not tell whether taps are taken.
    EXPECT_TRUE(Same(button->colorLayer->getColor(), {128, 128, 128}));
    ASSERT_NE(button->disabledTitleLabel, nullptr);
    EXPECT_TRUE(button->disabledTitleLabel->isVisible());
    EXPECT_FALSE(button->titleLabel->isVisible());
    Tap(Centre(button));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Same(button->colorLayer->getColor(), {128, 128, 128}))
        << "the press ends in the selected look";
    EXPECT_TRUE(button->disabledTitleLabel->isVisible());

    // Disabling and enabling again keeps the selection; unselecting brings the normal look back.
    button->SetDisabled(true);
    button->SetDisabled(false);
    EXPECT_TRUE(Same(button->colorLayer->getColor(), {128, 128, 128}));
    button->SetSelected(false);
    EXPECT_TRUE(Same(button->colorLayer->getColor(), button->fillColor));
    EXPECT_TRUE(button->titleLabel->isVisible());
    EXPECT_FALSE(button->disabledTitleLabel->isVisible());
    // Moves the second tap beyond the 200 ms limit after the first.
    advanceMs(1000);
    Tap(Centre(button));
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(ButtonTest, WithAHoldTimeClicksOnceHeldThatLongNotOnRelease) {
    CLCButton* button = ColourButton();
    button->holdTimeMs = 500;
    harness.touchBegin(Centre(button));
    // 400 ms falls short of the 500 ms hold; the next advance brings it to 550 ms.
    advanceMs(400);
    EXPECT_EQ(Clicks(), 0);
    advanceMs(150);  // held long enough: the click comes with the next frame
    harness.step();
    EXPECT_EQ(Clicks(), 1);
    // Another 600 ms would complete a second hold, so a count that stays at 1 shows that one press
    // clicks once however long it lasts. It also keeps the short tap further down clear of the 200
    // ms limit.
    advanceMs(600);
    harness.touchEnd(Centre(button));
    harness.steps(2);
    EXPECT_EQ(Clicks(), 1);

    Tap(Centre(button));
    EXPECT_EQ(Clicks(), 1) << "a short tap does not click a hold button";
}

TEST_F(ButtonTest, ANewLookReplacesTheEarlierOne) {
    CLCButton* button = ColourButton();
    // The button is already on the scene with its colour look when it is set up again. The old
    // layer and title have to be removed and their pointers cleared, not merely hidden, or they
    // would remain as children beside the pictures.
    ASSERT_TRUE(
        button->InitImageButton("images/btn/button1.png", "images/btn/button2.png", nullptr, {120, 80}));
    EXPECT_EQ(button->colorLayer, nullptr);
    EXPECT_EQ(button->titleLabel, nullptr);
    EXPECT_EQ(button->getChildrenCount(), 2) << "the normal and the pressed picture only";
    EXPECT_EQ(button->getContentSize(), CCSize(120, 80));
    // The picture is stretched to the size asked for, each axis with its own scale: the wanted
    // length divided by the picture's side, kSpinnerSize.
    EXPECT_FLOAT_EQ(button->normalSprite->getScaleX(), 120.0f / kSpinnerSize);
    EXPECT_FLOAT_EQ(button->normalSprite->getScaleY(), 80.0f / kSpinnerSize);
    harness.touchBegin(Centre(button));
    EXPECT_TRUE(button->pressedSprite->isVisible());
    EXPECT_FALSE(button->normalSprite->isVisible());
    harness.touchEnd(Centre(button));
    harness.step();
    EXPECT_EQ(Clicks(), 1) << "one registration, one click";
    EXPECT_TRUE(button->normalSprite->isVisible());

    const cocos2d::CCRect insets(10, 10, 44, 44);
    // A third look on the same button: the plain sprites go and nine-slice ones take their place.
    // The width of 0 follows the same rule as for a colour button, 100 + 2 x 60 = 220.
    ASSERT_TRUE(button->InitScale9Button("AAAAA", "images/btn/button1.png", &insets, "images/btn/button2.png",
                                         40, {0, 60}));
    EXPECT_EQ(button->normalSprite, nullptr);
    EXPECT_EQ(button->getContentSize(), CCSize(220, 60));
    EXPECT_EQ(button->normalScale9->getContentSize(), CCSize(220, 60));
    EXPECT_FALSE(button->pressedScale9->isVisible());
}

TEST_F(ButtonTest, RetitlesAndSwapsStatePictures) {
    CLCButton* button = ColourButton(CCSize(300, 60));
    button->SetText("AA");
    EXPECT_STREQ(button->titleLabel->getString(), "AA");
    // Retitling centres the label again: two letters are 40 wide, so x is (300 - 40) / 2 = 130 and
    // y is (60 - 48) / 2 = 6.
    EXPECT_EQ(button->titleLabel->getPosition(), ccp(130, 6));
    UseTextTables(R"({"RscStrings":{"ok":"OK"},"MsgStrings":{}})");
    // A leading @ makes the title a key into the text tables, which have to be loaded first. An
    // unknown key gives an empty title, not the key itself.
    button->SetText("@ok");
    EXPECT_STREQ(button->titleLabel->getString(), "OK");
    button->SetText("@missing");
    EXPECT_STREQ(button->titleLabel->getString(), "");

    button->InitImageButton("images/btn/button1.png", nullptr, nullptr, {100, 100});
    cocos2d::CCTexture2D* before = button->normalSprite->getTexture();
    // States 4 and 2 must leave the normal picture alone, while state 1 is the one that swaps it.
    // The button was set up without a pressed picture, so state 2 also fills in a path where there
    // was none.
    button->SetStateImage(4, "images/btn/round.png");
    button->SetStateImage(2, "images/btn/round.png");
    EXPECT_EQ(button->normalSprite->getTexture(), before);
    EXPECT_EQ(button->pressedImagePath, "images/btn/round.png");
    button->SetStateImage(1, "images/btn/round.png");
    EXPECT_NE(button->normalSprite->getTexture(), before);
    EXPECT_EQ(button->normalSprite->getContentSize(), CCSize(100, 100));
    button->SetStateImage(1, "images/btn/none.png");
    EXPECT_NE(button->normalSprite->getTexture(), nullptr) << "a missing picture keeps the old one";
}

TEST_F(ButtonTest, ASpriteColourTintsEveryStatePictureAndThoseMadeLater) {
    CLCButton* button = ColourButton(CCSize(300, 60));
    const ccColor3B pink{237, 46, 122};
    // No picture exists yet, so the colour has to be remembered and applied when InitImageButton
    // makes the sprites.
    button->SetSpriteColor(pink);
    EXPECT_EQ(button->normalSprite, nullptr) << "a colour button has no pictures to tint";
    button->InitImageButton("images/btn/button1.png", "images/btn/round.png", nullptr, {100, 100});
    ASSERT_NE(button->normalSprite, nullptr);
    ASSERT_NE(button->pressedSprite, nullptr);
    EXPECT_TRUE(Same(button->normalSprite->getColor(), pink));
    EXPECT_TRUE(Same(button->pressedSprite->getColor(), pink));
    const ccColor3B white{255, 255, 255};
    button->SetSpriteColor(white);
    EXPECT_TRUE(Same(button->normalSprite->getColor(), white));
    EXPECT_TRUE(Same(button->pressedSprite->getColor(), white));
    // Pink goes back on before the swap because white is also the colour of an untinted sprite and
    // would hide a lost tint.
    button->SetSpriteColor(pink);
    button->SetStateImage(1, "images/btn/round.png");
    EXPECT_TRUE(Same(button->normalSprite->getColor(), pink)) << "a swapped picture keeps the tint";
}

TEST_F(ButtonTest, AButtonWidgetTakesItsLookFromTheLayout) {
    CLCButton* button = FromWidget(
        R"({"kind":"Button","name":"save&2","pos":[100,200],"anchor":[0,0],"size":[200,100],)"
        R"("normal":"images/btn/button1.png","pressed":"images/btn/button2.png","disabled":"images/btn/round.png",)"
        R"("title":"AAAA","titleFontSize":40,"titleColor":[100,200,50]})");
    ASSERT_NE(button, nullptr);
    // The name ends before the &: the layout's save&2 becomes save.
    EXPECT_EQ(button->name, "save");
    EXPECT_EQ(button->getContentSize(), CCSize(200, 100));
    // The pressed title colour is derived from the layout's title colour: 70 % of (100, 200, 50)
    // is (70, 140, 35).
    EXPECT_TRUE(Same(button->pressedTextColor, {70, 140, 35}));
    EXPECT_TRUE(Same(button->disabledTextColor, {128, 128, 128}));
    ASSERT_NE(button->normalSprite, nullptr);
    ASSERT_NE(button->disabledSprite, nullptr);
    EXPECT_FLOAT_EQ(button->normalSprite->getScaleX(), 200.0f / kSpinnerSize);
    EXPECT_TRUE(button->normalSprite->isVisible());
    EXPECT_FALSE(button->pressedSprite->isVisible());
    EXPECT_FALSE(button->disabledSprite->isVisible());
    EXPECT_EQ(button->getOpacity(), 0) << "the picture, not the layer, shows";
    // Four letters are 80 wide, so the title sits at (200 - 80) / 2 = 60 and (100 - 48) / 2 = 26.
    EXPECT_EQ(button->titleLabel->getPosition(), ccp(60, 26));
    harness.touchBegin(Centre(button));
    ASSERT_NE(button->pressedTitleLabel, nullptr);
    EXPECT_TRUE(button->pressedTitleLabel->isVisible());
    harness.touchEnd(Centre(button));
    harness.step();
    EXPECT_EQ(Clicks(), 1);
    // A layout's button is never built again: a new title colour shows at once (a selected tab).
    button->SetTextColor({254, 101, 83});
    EXPECT_TRUE(Same(button->titleLabel->getColor(), {254, 101, 83}));
    // A title wider than its place gets a smaller font; one that fits keeps its own.
    const float wide = button->titleLabel->getContentSize().width;
    // The title is 80 wide, so a place of 160 changes nothing. A place of 40 has to bring it to 41
    // or less, where the spare unit allows for a font size that does not meet the width exactly,
    // yet above 20, so that it is not shrunk far more than needed.
    button->FitTitleInto(wide * 2);
    EXPECT_FLOAT_EQ(button->titleLabel->getContentSize().width, wide);
    button->FitTitleInto(wide / 2);
    EXPECT_LE(button->titleLabel->getContentSize().width, wide / 2 + 1);
    EXPECT_GT(button->titleLabel->getContentSize().width, wide / 4);
}

// A layout's colour badge without a title (a question number) shows the title a screen gives it later,
// in the layout's font and colour, also while disabled.
TEST_F(ButtonTest, AButtonWidgetWithoutATitleShowsOneSetLater) {
    CLCButton* button = FromWidget(
        R"({"kind":"Button","name":"badge","pos":[100,200],"anchor":[0,0],"size":[80,60],"color":[0,158,150],)"
        R"("title":"","titleFontSize":36,"titleColor":[255,255,255]})");
    ASSERT_NE(button, nullptr);
    // An empty title makes no label at all, so titleLabel is null until SetText brings a text, and
    // code that uses it has to allow for that.
    EXPECT_EQ(button->titleLabel, nullptr);
    button->SetText("07");
    ASSERT_NE(button->titleLabel, nullptr);
    EXPECT_EQ(std::string(button->titleLabel->getString()), "07");
    EXPECT_TRUE(Same(button->titleLabel->getColor(), {255, 255, 255}));
    EXPECT_EQ(button->titleLabel->getParent(), button);
    button->SetText("08");
    EXPECT_EQ(std::string(button->titleLabel->getString()), "08") << "one title label, retitled";
}

TEST_F(ButtonTest, AButtonWidgetCanBeShownWithoutTakingTouches) {
    int marker = 1;
    // The switches are global and found by the widget's name plus a suffix while the button is
    // created, so they are set before FromWidget. Removing them straight after keeps them from
    // reaching another widget of that name and from outliving marker, a local whose address is
    // handed over here.
    SetGlobalParam("quiet_Widget_DisableTouch", &marker);
    SetGlobalParam("quiet_Widget_ShowText", const_cast<char*>("@shown as is"));
    CLCButton* button = FromWidget(
        R"({"kind":"Button","name":"quiet","pos":[100,200],"anchor":[0,0],"size":[200,100],"title":"T"})");
    RemoveGlobalParam("quiet_Widget_DisableTouch");
    RemoveGlobalParam("quiet_Widget_ShowText");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    // Taking no touches is separate from being disabled: IsDisabled stays false although the tap
    // below gives no click.
    EXPECT_FALSE(button->IsDisabled());
    // The replacement text keeps its @ and is not looked up in the text tables, unlike a title
    // given to SetText.
    EXPECT_EQ(button->title, "@shown as is");
    Tap(Centre(button));
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(ButtonTest, DescribesItselfToANativeViewAndTakesItsTaps) {
    // Has to exist before CreateNativeView, as it records the description which that call hands to
    // the platform.
    vqtest::RecordingNativeViews platform;
    CLCButton* button = FromWidget(
        R"({"kind":"Button","name":"nv","pos":[100,200],"anchor":[0,0],"size":[200,100],)"
        R"("normal":"images/btn/button1.png","title":"Go","titleFontSize":40,"titleColor":[1,2,3]})");
    ASSERT_NE(button, nullptr);
    button->layerColor = {10, 20, 30};
    ASSERT_TRUE(button->CreateNativeView());
    ASSERT_EQ(platform.buttons.size(), 1u);
    vqJson look;
    ASSERT_TRUE(look.parse(platform.buttons[0].description.c_str()));
    EXPECT_STREQ(look.getString("text", ""), "Go");
    EXPECT_EQ(look.getInt("fontsize", 0), 40);
    EXPECT_STREQ(look.getString("textcolor", ""), "1,2,3");
    EXPECT_STREQ(look.getString("backgroundcolor", ""), "10,20,30");
    const std::string normal = look.getString("normalimage", "");
    EXPECT_EQ(normal.front(), '/');
    EXPECT_NE(normal.find("images/btn/button1.png"), std::string::npos);
    // The default "x" tells a key that is present but empty from one that is absent: the button
    // has no pressed picture, yet clickimage is still written.
    EXPECT_STREQ(look.getString("clickimage", "x"), "");

    // The event names its button by nativeViewId, so no touch position is involved.
    const std::string message = R"({"id":")" + button->nativeViewId + R"("})";
    EXPECT_TRUE(
        CLCBaseLayer::DispatchNativeViewEvent(400, message.c_str(), static_cast<int>(message.size())));
    EXPECT_EQ(Clicks(), 1);
    // 300 ms is past the limit between taps, so it is the disabled state that stops the second
    // click. The dispatch returns true in both cases, so its result does not tell whether a click
    // followed.
    advanceMs(300);
    button->SetDisabled(true);
    EXPECT_TRUE(
        CLCBaseLayer::DispatchNativeViewEvent(400, message.c_str(), static_cast<int>(message.size())));
    EXPECT_EQ(Clicks(), 1) << "a disabled button ignores its view";
}

TEST_F(ButtonTest, ACopyTakesThePlaceLookAndTitleOfItsSource) {
    CLCButton* source =
        FromWidget(R"({"kind":"Button","name":"send","pos":[100,200],"anchor":[0,0],"size":[200,100],)"
                   R"("normal":"images/btn/button1.png","pressed":"images/btn/button2.png",)"
                   R"("title":"AAAA","titleFontSize":40,"titleColor":[100,200,50]})");
    ASSERT_NE(source, nullptr);
    source->retain();  // kept beyond the frames the copies take
    // Copies take the source's position, so the source leaves the scene or two buttons would lie
    // under the same tap. The retain has to come first, since removal drops the parent's
    // reference.
    source->removeFromParent();
    // The field is set directly, without SetSpriteColor, so the copy has to read the tint and
    // apply it to the pictures it builds.
    source->imageTint = {200, 100, 50};
    for (bool touchesOff : {false, true}) {
        SCOPED_TRACE(touchesOff ? "a copy of a widget that takes no touches" : "a plain copy");
        auto* copy = CopyWithTouches<CLCButton>(source, touchesOff);
        ASSERT_NE(copy, nullptr);
        Listen(copy);
        EXPECT_EQ(copy->getPosition(), source->getPosition());
        EXPECT_EQ(copy->getContentSize(), CCSize(200, 100));
        EXPECT_EQ(copy->title, "AAAA");
        EXPECT_TRUE(Same(copy->pressedTextColor, {70, 140, 35}));
        ASSERT_NE(copy->normalSprite, nullptr);
        EXPECT_TRUE(copy->normalSprite->isVisible());
        EXPECT_TRUE(Same(copy->normalSprite->getColor(), {200, 100, 50})) << "tinted";
        ASSERT_NE(copy->titleLabel, nullptr);
        EXPECT_EQ(copy->titleLabel->getPosition(), ccp(60, 26));
        EXPECT_EQ(copy->getOpacity(), 0);
        // Clock and recorder start afresh for each copy, so neither the limit between taps nor the
        // previous copy's click affects the count.
        advanceMs(1000);
        answers.ids.clear();
        Tap(Centre(copy));
        EXPECT_EQ(Clicks(), touchesOff ? 0 : 1);
        EXPECT_FALSE(copy->IsDisabled()) << "shown as it is";
        copy->removeFromParent();
    }
    // Balances the retain above, and comes after the loop because each round still reads the
    // source.
    source->release();
}

}  // namespace
