#include "engine/core/CCFileUtils.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CLCCTLogCell.h"
#include "testing/EngineHarness.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionUser.h"
#include "tests/runtime/InstalledTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/richtext/CRECIBase.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/richtext/CRichEditLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using cocos2d::ccColor3B;

namespace {

constexpr ccColor3B kBlue{0, 0, 255};
constexpr ccColor3B kPlain{33, 33, 33};

// Characters of one weight and colour in a row.
struct StyledRun {
    std::string text;
    bool bold;
    ccColor3B color;
    bool operator==(const StyledRun& other) const {
        return text == other.text && bold == other.bold && color == other.color;
    }
};

std::ostream& operator<<(std::ostream& out, const StyledRun& run) {
    return out << '"' << run.text << '"' << (run.bold ? " bold " : " ") << int(run.color.r) << ','
               << int(run.color.g) << ',' << int(run.color.b);
}

std::vector<StyledRun> RunsOf(cocos2d::CCNode* node) {
    std::vector<StyledRun> runs;
    auto* edit = dynamic_cast<CLCEdit*>(node);
    if (!edit || !edit->GetEditor())
        return runs;
    CRichEdit* editor = edit->GetEditor();
    for (int line = 0; line < editor->GetLineCount(); ++line) {
        CRichEditLine* items = editor->GetLine(line);
        for (unsigned i = 0; i < items->count(); ++i) {
            auto* item = dynamic_cast<CRECIText*>(items->objectAtIndex(i));
            if (!item)
                continue;
            if (runs.empty() || runs.back().bold != item->bold || runs.back().color != item->color)
                runs.push_back({"", item->bold, item->color});
            runs.back().text += item->text;
        }
    }
    return runs;
}

class LogDisplay : public ::testing::Test {
protected:
    LogDisplay() {
        user.userId = 5;
        user.classFriends = {8};
        names.NameArrived(5, false, "Ann");
        names.NameArrived(6, false, "Bob");
        names.NameArrived(7, false, "Cy");
        names.NameArrived(8, false, "Dee");
        // The teaching-tool texts are read from the program's resources.
        if (const char* source = std::getenv("VQ_SOURCE_DIR"))
            cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
    }

    vqtest::EngineHarness harness{cocos2d::CCSize(800, 600)};
    vqtest::RecordingSessionUser user;
    vqtest::RecordingNames names;
    vqtest::FakeDownloadImageNodes pictures;
    runtime_test::InstalledTables tables{R"({"RscStrings": {"ct_rush_log": " answered first"}})"};
};

TEST_F(LogDisplay, PickedNamesAreBoldAndTheSignedInUserIsBlue) {
    CCTLogShake* pick = CCTLogShake::create();
    pick->studentIds = {5, 6, 7};
    cocos2d::CCNode* node = pick->CreateContentNode(500);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(RunsOf(node),
              (std::vector<StyledRun>{
                  {"Picked at random: ", false, kPlain}, {"Ann", true, kBlue}, {" Bob Cy", true, kPlain}}));
    EXPECT_EQ(pick->displayText, "Picked at random: Ann Bob Cy");
}

TEST_F(LogDisplay, ARelatedQuickAnswerWinnerIsBlueAndTheTextAfterIsNotBold) {
    CCTLogRush* rush = CCTLogRush::create();
    rush->studentId = 8;
    EXPECT_EQ(RunsOf(rush->CreateContentNode(500)),
              (std::vector<StyledRun>{{"Dee", true, kBlue}, {" answered first", false, kPlain}}));
}

TEST_F(LogDisplay, RedFlowersNameTheReasonAndCountBeforeTheStudents) {
    CCTLogRedFlower* flowers = CCTLogRedFlower::create();
    flowers->reason = "tidy desks";
    flowers->count = 2;
    flowers->studentIds = {6, 8};
    EXPECT_EQ(RunsOf(flowers->CreateContentNode(500)),
              (std::vector<StyledRun>{{"Red flowers for tidy desks, 2 each: ", false, kPlain},
                                      {"Bob ", true, kPlain},
                                      {"Dee", true, kBlue}}));
}

struct BoardCase {
    const char* name;
    int imageWidth;
    int imageHeight;
    float cellWidth;
    float shownWidth;
};

TEST_F(LogDisplay, BoardPicturesStayWithinTwoThirdsOfTheSceneAndTheCellWidth) {
    const BoardCase cases[] = {
        {"lower than the limit keeps its size", 600, 300, 1000, 600},
        {"higher than the limit is scaled to it", 1000, 500, 1000, 800.4f},
        {"never wider than the cell", 1000, 500, 500, 500},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCTLogCopyScreen* copy = CCTLogCopyScreen::create();
        copy->imagePath = "board.png";
        copy->imageWidth = c.imageWidth;
        copy->imageHeight = c.imageHeight;
        auto* image = dynamic_cast<CLCImage*>(copy->CreateContentNode(c.cellWidth));
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->contentNode, nullptr);
        const cocos2d::CCSize shown = image->contentNode->getContentSize();
        EXPECT_NEAR(shown.width, c.shownWidth, 0.01);
        EXPECT_NEAR(shown.height, c.shownWidth * c.imageHeight / c.imageWidth, 0.01);
    }
}

TEST_F(LogDisplay, ActionAndCrashRecordsHaveNoContent) {
    EXPECT_EQ(CCTLogAction::create()->CreateContentNode(500), nullptr);
    EXPECT_EQ(CCTLogException::create()->CreateContentNode(500), nullptr);
}

}  // namespace

namespace {

TEST_F(LogDisplay, ACellShowsTheBandHeaderAndContentOfARecordAndNothingOfAnAction) {
    CCTLogShake* pick = CCTLogShake::create();
    pick->userId = 6;
    pick->studentIds = {5};
    CLCCTLogCell* cell = CLCCTLogCell::create();
    ASSERT_TRUE(cell->SetLog(pick, 700));
    ASSERT_TRUE(cell->Build());
    ASSERT_NE(cell->contentNode, nullptr);
    // band 4 + gap 40 + avatar 100 (taller than name and title) + the picked names' text
    EXPECT_GT(cell->contentNode->getContentSize().height, 144);
    EXPECT_EQ(cell->contentNode->getContentSize().width, 700);
    EXPECT_EQ(pick->displayText, "Picked at random: Ann");

    CLCCTLogCell* actionCell = CLCCTLogCell::create();
    actionCell->SetLog(CCTLogAction::create(), 700);
    EXPECT_FALSE(actionCell->Build());
}

}  // namespace
