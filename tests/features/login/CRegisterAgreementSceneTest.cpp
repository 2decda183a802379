/*
 * Writes small text files, hands their path to the agreement screen through a global parameter,
 * and checks how the screen turns the text into labels. Creation reads the path, so a test sets
 * the parameter first, creates the screen, then pushes it and steps the harness, because lines are
 * placed as frames pass. Positions are compared in world coordinates, which take the scrolling
 * into account.
 */
#include "features/login/registration/CRegisterAgreementScene.h"

#include "engine/core/CCLabelTTF.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/login/SideScreenFixture.h"
#include "ui/widgets/vqScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AgreementViewer : public vqtest::SideScreenFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(launch()); }
    // The body runs before path_ is destroyed, so the parameter is gone while the characters it
    // was set from still exist.
    ~AgreementViewer() override { RemoveGlobalParam(CRegisterAgreementScene::kFileParam); }

    // The screen over a file of the test holding text.
    CRegisterAgreementScene* open(const std::string& text) {
        harness.home().writeFile("agreement.txt", text);
        path_ = (harness.home().root() / "agreement.txt").string();
        SetGlobalParam(CRegisterAgreementScene::kFileParam, path_.data());
        return CRegisterAgreementScene::create();
    }
    // The labels placed so far, from the first line on.
    std::vector<cocos2d::CCLabelTTF*> labels(CRegisterAgreementScene* screen) {
        std::vector<cocos2d::CCLabelTTF*> found;
        cocos2d::CCArray* children = screen->GetScrollView()->getContainer()->getChildren();
        // A child that is not a label gives a null entry instead of being skipped, so the size
        // checks count it too. A container without a child array gives an empty list.
        for (unsigned i = 0; children && i < children->count(); ++i)
            found.push_back(dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i)));
        return found;
    }
    float topInWorld(cocos2d::CCNode* node) {
        return node->convertToWorldSpace(cocos2d::CCPoint(0, node->getContentSize().height)).y;
    }

    std::string path_;
};

TEST_F(AgreementViewer, CreationFailsWithoutAReadableFileAndTakesTheParameter) {
    EXPECT_EQ(CRegisterAgreementScene::create(), nullptr) << "no file named";
    EXPECT_EQ(open(""), nullptr) << "an empty file";
    std::string missing = (harness.home().root() / "missing.txt").string();
    SetGlobalParam(CRegisterAgreementScene::kFileParam, missing.data());
    EXPECT_EQ(CRegisterAgreementScene::create(), nullptr) << "a missing file";
    // The last creation failed on the missing file, so this shows that the parameter is used up on
    // failure as well.
    EXPECT_EQ(GetGlobalParam(CRegisterAgreementScene::kFileParam), nullptr);
}

TEST_F(AgreementViewer, AddsOneLineAFrameAndAnEmptyLineOnlyAddsTheGap) {
    CRegisterAgreementScene* screen = open("first\n\nthird\nfourth");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetGlobalParam(CRegisterAgreementScene::kFileParam), nullptr) << "the screen takes the name";
    ASSERT_NO_FATAL_FAILURE(push(vqSideScene::Wrap(screen)));
    harness.steps(10);
    ASSERT_EQ(screen->GetPlacedLineCount(), 4u);
    std::vector<cocos2d::CCLabelTTF*> placed = labels(screen);
    ASSERT_EQ(placed.size(), 3u) << "an empty line has no label";
    const float gap = CRegisterAgreementScene::kLineGap * screen->designScaleX;
    const float lineHeight = placed[0]->getContentSize().height;
    // These labels are lines one and three. Between their tops lie one label's height, the gap
    // after the first line and the gap of the empty second line.
    EXPECT_NEAR(topInWorld(placed[0]) - topInWorld(placed[1]), lineHeight + 2 * gap, 0.5f);
    EXPECT_NEAR(topInWorld(placed[1]) - topInWorld(placed[2]), lineHeight + gap, 0.5f);
}

TEST_F(AgreementViewer, LongTextKeepsItsFirstLineAtTheTopWhileLinesAreAdded) {
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += "Line " + std::to_string(i) + " of the agreement\n";
    // A line far too long to draw, with a broken UTF-8 sequence, is still shown in part.
    text += std::string(200000, 'x') + "\xE5\xB0";
    CRegisterAgreementScene* screen = open(text);
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(push(vqSideScene::Wrap(screen)));
    // Few frames on purpose: the first label is measured while most of the 81 lines are still to
    // be placed.
    harness.steps(3);
    std::vector<cocos2d::CCLabelTTF*> placed = labels(screen);
    ASSERT_FALSE(placed.empty());
    const float firstTop = topInWorld(placed[0]);
    const float viewTop = screen->GetScrollView()->convertToWorldSpace(
                                  cocos2d::CCPoint(0, screen->GetScrollView()->getViewSize().height))
                              .y;
    harness.steps(90);
    EXPECT_EQ(screen->GetPlacedLineCount(), screen->GetLineCount());
    EXPECT_GT(screen->GetScrollView()->getContentSize().height, screen->GetScrollView()->getViewSize().height);
    // The content has grown since the first measurement, so an unchanged top means that the scroll
    // position made up for the growth.
    EXPECT_NEAR(topInWorld(labels(screen)[0]), firstTop, 0.5f);
    EXPECT_LE(firstTop, viewTop);
    EXPECT_LE(std::string(labels(screen).back()->getString()).size(), CRegisterAgreementScene::kMaxLineCharacters);
}

}  // namespace
