/*
 * Shows a score box with a row of five stars, a score text and a comment, and checks it through
 * taps and through its public fields. SetUp() first writes the star pictures that the sprites
 * load, because Stars() tells a lit star from an unlit one by its texture. Shown() then builds a
 * box whose events go to the fixture's recorder. The last test builds its box by hand, since it
 * has to change two settings before Show().
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/popups/CEditScoreBox.h"

#include "engine/core/CCSprite.h"
#include "tests/ui/widgets/popups/PopNodeTestSupport.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class ScoreBox : public popnodetest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        const std::filesystem::path folder = harness.home().root() / "res/images/star";
        std::filesystem::create_directories(folder);
        // One opaque white picture of 40 x 40 pixels at 4 bytes each, 6400 bytes, serves for each
        // star file; the stars differ by file, not by look.
        std::vector<unsigned char> rgba(40 * 40 * 4, 255);
        cocos2d::CCImage image;
        ASSERT_TRUE(image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                            cocos2d::CCImage::kFmtRawData, 40, 40, 8));
        for (const char* name : {"star_red", "star_halfred", "star_gray", "star_lightgray", "star_darkgray"})
            ASSERT_TRUE(image.saveToFile((folder / (std::string(name) + ".png")).c_str(), false));
    }
    CEditScoreBox* Shown(int score, const char* scoreText = nullptr, const char* comment = nullptr) {
        CEditScoreBox* box = CEditScoreBox::create();
        box->InitScoreBox(score, scoreText, comment);
        box->event.SetHandler(answers, event_selector(popnodetest::PopupAnswers::OnEvent), nullptr);
        EXPECT_TRUE(box->Show());
        return box;
    }
    static std::vector<int> Stars(CEditScoreBox* box) {
        std::vector<int> kinds;
        for (int i = 0; i < CEditScoreBox::kMaxScore; ++i) {
            auto* star = static_cast<cocos2d::CCSprite*>(box->starRow->getChildByTag(i));
            // Stays -1 when the star is missing or has neither texture, so a wrong row fails the
            // comparison instead of passing for an empty one.
            int kind = -1;
            // This compares texture pointers, so it relies on sprites of the same picture sharing
            // one cached texture.
            for (int k : {kStarFull, kStarEmpty})
                if (star && star->getTexture() == CreateStarSprite(k)->getTexture())
                    kind = k;
            kinds.push_back(kind);
        }
        return kinds;
    }
    static CCPoint StarCentre(CEditScoreBox* box, int index) {
        // Stars are tagged from 0 while scores count from 1: a tap on index 2 gives score 3.
        cocos2d::CCNode* star = box->starRow->getChildByTag(index);
        const CCSize size = star->getContentSize();
        return star->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }
};

TEST_F(ScoreBox, ATapOnAStarGivesThatScoreAndLightsTheStarsUpToIt) {
    CEditScoreBox* box = Shown(0);
    const std::vector<int> grey(5, kStarEmpty);
    EXPECT_EQ(Stars(box), grey);
    const CCPoint rowAt = box->starRow->getPosition();
    TapAt(StarCentre(box, 2));
    EXPECT_EQ(box->score, 3);
    EXPECT_EQ(Stars(box), (std::vector<int>{kStarFull, kStarFull, kStarFull, kStarEmpty, kStarEmpty}));
    EXPECT_EQ(box->starRow->getPosition(), rowAt) << "the row is made again in place";
    // The centre is worked out afresh, as the first tap replaced the row and its star nodes.
    TapAt(StarCentre(box, 0));
    EXPECT_EQ(box->score, 1);
    EXPECT_TRUE(answers->heard.empty()) << "stars report nothing";
}

TEST_F(ScoreBox, OffersOkAndNextOnAListNineTenthsOfTheScene) {
    CEditScoreBox* box = Shown(4, "@btntxt_ok", "well done");
    std::vector<int> ids;
    for (CPopNodeButtonInfo* button : box->GetButtons())
        ids.push_back(button->id);
    EXPECT_EQ(ids, (std::vector<int>{1000, 1005}));
    // 0.9 of the 1080 wide scene is 972.
    EXPECT_FLOAT_EQ(box->listWidth, 0.9f * 1080);
    ASSERT_NE(box->scoreEdit, nullptr);
    ASSERT_NE(box->commentEdit, nullptr);
    EXPECT_STREQ(box->scoreEdit->GetText(), "OK") << "the score text is looked up";
    EXPECT_STREQ(box->commentEdit->GetText(), "well done");
    EXPECT_FLOAT_EQ(box->scoreEdit->height, 2 * box->fontSize);
    EXPECT_FLOAT_EQ(box->commentEdit->height, 6 * box->fontSize);
    EXPECT_EQ(box->scoreEdit->editFlags, 64);
    EXPECT_EQ(box->commentEdit->editFlags, 1);
    EXPECT_EQ(box->scoreEdit->touchPriority, CPopNode::kContentPriority);
    // Button 1 is the second in the row; its id 1005 arrives as the event's first parameter, not
    // as the event id.
    TapAt(ButtonCentre(box, 1));
    ASSERT_EQ(answers->Ids(), std::vector<int>{vqEvents::kClicked});
    EXPECT_EQ(answers->heard[0].p1, 1005);
}

TEST_F(ScoreBox, WithoutEditsTheTextsShowAsLabels) {
    CEditScoreBox* box = CEditScoreBox::create();
    box->InitScoreBox(2, "B+", "fine");
    // Both switches are set after InitScoreBox() and before Show(), and must still decide between
    // edit and label.
    box->withScoreEdit = false;
    box->withComment = false;
    ASSERT_TRUE(box->Show());
    EXPECT_EQ(box->scoreEdit, nullptr);
    EXPECT_EQ(box->commentEdit, nullptr);
    ASSERT_NE(box->scoreLabel, nullptr);
    ASSERT_NE(box->commentLabel, nullptr);
    EXPECT_EQ(box->scoreLabel->text, "B+");
    EXPECT_EQ(box->commentLabel->text, "fine");
    EXPECT_EQ(box->GetList()->GetCellCount(), 3) << "score, stars and comment";
}

}  // namespace
