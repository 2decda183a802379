/*
 * Checks the badges and the animated frame that a user logo shows, and the frame animation on its
 * own. MakeBadges sizes the logo, puts it in the scene and calls SetUser, which builds from the
 * recorded kinds at once or, when they are stale, after a fetch is answered. Fake image nodes
 * record each badge that is made, while the animation reads a JSON list and pictures that the
 * tests write to the harness's home. Those files have to exist before SetUser or LoadFrames runs.
 */
#include "ui/widgets/content/CLCUserVipLogoNode.h"

#include "engine/core/CCImage.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqUserLogoServices.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedAppServices.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/content/CLCDyncmicImageListNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCSize;
using cocos2d::CCSprite;

namespace {

// Lets a test switch the frame option through a plain field, which has to be set before the badges
// are built. The service member is constructed after both bases and destroyed before them.
class VipApp : public vqtest::FakeScreenApp, public vqUserLogoServices {
public:
    bool IsVipFrameOn() override { return frameOn; }
    bool frameOn = true;

private:
    // FakeScreenApp registers only its own interfaces.
    vqtest::ScopedAppServices ownServices_{this};
};

class VipBadgesTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        for (const char* picture : {"vipframe.png", "a.png", "b.png", "c.png"})
            SavePicture(std::string("images/vip/") + picture, 10, 10);
    }
    void WriteAnimation(const std::string& json) {
        harness.home().writeFile("res/images/vip/vip.json", json);
    }
    CLCImage::CLCUserVipLogoNode* MakeBadges(int userId) {
        auto* node = CLCImage::CLCUserVipLogoNode::create();
        // The size comes before SetUser because the badges are laid out from it: a logo of 90
        // units gets badges of 30 on a circle of radius 45 around its centre.
        node->setContentSize(CCSize(90, 90));
        scene->addChild(node);
        node->SetUser(userId);
        return node;
    }
    // The frame animation among the node's children, null when none was made.
    static CLCImage::CLCDyncmicImageListNode* AnimationOf(CCNode* node) {
        // getChildren() can be null on a node that never had a child, so it is tested before
        // count() is called.
        for (unsigned i = 0; node->getChildren() && i < node->getChildren()->count(); ++i) {
            if (auto* found = dynamic_cast<CLCImage::CLCDyncmicImageListNode*>(
                    static_cast<CCNode*>(node->getChildren()->objectAtIndex(i))))
                return found;
        }
        return nullptr;
    }
    static std::vector<CCSprite*> Frames(CCNode* animation) {
        std::vector<CCSprite*> frames;
        for (unsigned i = 0; animation->getChildren() && i < animation->getChildren()->count(); ++i)
            frames.push_back(static_cast<CCSprite*>(animation->getChildren()->objectAtIndex(i)));
        return frames;
    }
    // Which frame shows (-1: none) and its opacity.
    static std::pair<int, int> Shown(CCNode* animation) {
        const std::vector<CCSprite*> frames = Frames(animation);
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i]->isVisible())
                return {static_cast<int>(i), frames[i]->getOpacity()};
        }
        return {-1, 0};
    }

    VipApp app;
    vqtest::RecordingNames names;
    vqtest::FakeDownloadImageNodes nodes;
};

TEST_F(VipBadgesTest, BadgesSitOnTheCircleInKindOrderAndKindElevenAddsTheAnimatedFrame) {
    WriteAnimation(R"([{"image":"a.png","delay":100,"alpha":0}])");
    // Kind 11 takes no place on the circle: 5 comes second at 15 degrees, 45 on from the first at
    // -30. The badges therefore stand at about (83.97, 22.5) and (88.47, 56.65).
    names.vipKinds[7] = {3, 11, 5};
    CLCImage::CLCUserVipLogoNode* badges = MakeBadges(7);

    ASSERT_EQ(badges->badges.size(), 2u);
    ASSERT_EQ(nodes.made.size(), 2u);
    const float angles[] = {-30, 15};
    const char* references[] = {"userviplogo:3", "userviplogo:5"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(references[i]);
        vqtest::FakeDownloadImageNode* badge = nodes.made[i];
        EXPECT_EQ(badge->initPath, references[i]);
        EXPECT_EQ(badge->getContentSize().width, 30);
        EXPECT_EQ(badge->starts, 1);
        EXPECT_EQ(badge->getParent(), badges);
        const float radians = angles[i] * 3.14159265f / 180;
        EXPECT_NEAR(badge->getPosition().x, 45 + std::cos(radians) * 45, 0.01);
        EXPECT_NEAR(badge->getPosition().y, 45 + std::sin(radians) * 45, 0.01);
    }
    CLCImage::CLCDyncmicImageListNode* animation = AnimationOf(badges);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getContentSize().width, 162);
    EXPECT_EQ(animation->getPosition().x, 45);
    ASSERT_EQ(Frames(animation).size(), 1u);
    // The frame picture: 1.612 times the logo, from a 10-pixel picture.
    ASSERT_EQ(badges->getChildren()->count(), 4u);
    bool frameFound = false;
    for (unsigned i = 0; i < badges->getChildren()->count(); ++i) {
        auto* child = static_cast<CCNode*>(badges->getChildren()->objectAtIndex(i));
        // Picks out the frame picture as a sprite that does not itself hold the animation. It has
        // to cover 1.612 * 90 = 145.08 units from 10 pixels, which gives a scale of 14.508.
        if (dynamic_cast<CCSprite*>(child) && !AnimationOf(child)) {
            frameFound = true;
            EXPECT_NEAR(child->getScaleX(), 1.612 * 9, 0.001);
        }
    }
    EXPECT_TRUE(frameFound);

    // The call takes away the frame picture and the animation along with the two badges.
    badges->RemoveBadges();
    EXPECT_TRUE(badges->badges.empty());
    EXPECT_EQ(badges->getChildren()->count(), 0u);
}

TEST_F(VipBadgesTest, WithoutTheFrameOptionOrWithABrokenBadgeNothingTakesItsPlace) {
    app.frameOn = false;
    names.vipKinds[7] = {11, 4};
    nodes.failInit = true;
    CLCImage::CLCUserVipLogoNode* badges = MakeBadges(7);
    EXPECT_TRUE(badges->badges.empty());
    EXPECT_EQ(AnimationOf(badges), nullptr);

    // The first badge that initialises still takes the first place on the circle.
    nodes.failInit = false;
    names.vipKinds[7] = {4};
    badges->SetUser(7);
    ASSERT_EQ(badges->badges.size(), 1u);
    EXPECT_NEAR(badges->badges[0]->getPosition().y, 45 - 22.5, 0.01);
}

TEST_F(VipBadgesTest, StaleInformationIsFetchedFirstAndTheBadgesFollowTheAnswer) {
    names.vipKinds[7] = {3};
    names.stale[vqtest::RecordingNames::Key(7, false)] = true;
    CLCImage::CLCUserVipLogoNode* badges = MakeBadges(7);
    EXPECT_TRUE(badges->badges.empty());
    ASSERT_EQ(names.fetches.size(), 1u);
    EXPECT_EQ(names.fetches[0].id, 7);

    // The kinds change while the request is open. Two badges show that the list is read when the
    // answer comes, not when it was asked for.
    names.vipKinds[7] = {3, 6};
    names.AnswerFetch(true, "Wang");
    EXPECT_EQ(badges->badges.size(), 2u);

    // A failed fetch, or an answer after the logo has gone, builds nothing.
    badges->SetUser(7);
    names.stale[vqtest::RecordingNames::Key(7, false)] = true;
    badges->SetUser(7);
    names.AnswerFetch(false);
    EXPECT_EQ(badges->badges.size(), 2u);
    badges->SetUser(7);
    const size_t made = nodes.made.size();
    // The frame lets the autorelease pool give up the reference from create(), so
    // removeFromParent() drops the last one and the answer comes for a logo that is gone. The
    // pointer must not be used after that.
    harness.step();
    badges->removeFromParent();
    names.AnswerFetch(true, "Wang");
    EXPECT_EQ(nodes.made.size(), made);
}

TEST_F(VipBadgesTest, TheAnimationSkipsEmptyDelaysLoopsAndFadesEachTimeAFramePlays) {
    WriteAnimation(R"([{"image":"a.png","delay":100,"alpha":0},{"image":"b.png","delay":0,"alpha":0},
                      {"image":"c.png","delay":200,"alpha":355}])");
    auto* animation = CLCImage::CLCDyncmicImageListNode::create();
    animation->setContentSize(CCSize(20, 20));
    scene->addChild(animation);
    ASSERT_TRUE(animation->LoadFrames("images/vip/vip.json", "images/vip/"));
    ASSERT_EQ(Frames(animation).size(), 2u);
    EXPECT_EQ(Frames(animation)[0]->getScaleX(), 2);

    struct Step {
        float dt;
        int frame;
        int opacity;
    };
    // Positions 0.05, 0.15, 0.2, 0.35 - 0.3 = 0.05, 0.25 (the second loop fades in again).
    const Step steps[] = {{0.05f, 0, 255}, {0.1f, 1, 25}, {0.05f, 1, 50}, {0.15f, 0, 255}, {0.2f, 1, 75}};
    // One loop lasts 0.3 s: a.png until 0.1, then c.png, since the entry without a delay takes no
    // time. The opacity of c.png grows by 25 every 0.05 s from the start of its turn, so 0.15 s
    // into its second turn it is 75 again counted from zero.
    for (const Step& step : steps) {
        harness.step(step.dt);
        const auto [frame, opacity] = Shown(animation);
        EXPECT_EQ(frame, step.frame);
        EXPECT_NEAR(opacity, step.opacity, 1);
    }
}

TEST_F(VipBadgesTest, ShortOrBrokenAnimationsStayStill) {
    struct Case {
        const char* json;
        bool loads;
        size_t frames;
    };
    // The result tells whether the text was a JSON array, not whether it gave frames: an object
    // and a broken text fail, while the last case loads with none. There the missing picture, the
    // negative delay and the bare 7 are each skipped.
    const Case cases[] = {
        {R"([{"image":"a.png","delay":60,"alpha":0},{"image":"","delay":40}])", true, 1},
        {R"({"image":"a.png","delay":100})", false, 0},
        {"[{", false, 0},
        {R"([{"image":"missing.png","delay":300,"alpha":0},{"delay":-5,"image":"a.png"},7])", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteAnimation(c.json);
        auto* animation = CLCImage::CLCDyncmicImageListNode::create();
        animation->setContentSize(CCSize(20, 20));
        scene->addChild(animation);
        EXPECT_EQ(animation->LoadFrames("images/vip/vip.json", "images/vip/"), c.loads);
        EXPECT_EQ(Frames(animation).size(), c.frames);
        // Three steps of 0.04 s run past the 100 ms that the first case lists in all, and its one
        // frame must still show at full opacity.
        harness.steps(3, 0.04f);
        if (c.frames) {
            EXPECT_EQ(Shown(animation), std::make_pair(0, 255));
        }
        animation->removeFromParent();
    }
}

}  // namespace
