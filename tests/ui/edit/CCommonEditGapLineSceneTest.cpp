/*
 * Checks the screen that edits a dividing line: its colour table, the choices remembered between
 * lines, and the saved item. Choices are made by calling the row handlers with a tapped id, and a
 * save writes the result and updates the stored settings. A new line starts from those settings,
 * while an existing one starts from its own JSON.
 */
#include "ui/scene/edit/CCommonEditGapLineScene.h"

#include "tests/ui/edit/EditSceneTest.h"
#include "ui/widgets/content/CLCGapLine.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using GapLine = CCommonEditGapLineScene;

class GapLineEdit : public EditSceneTest {
protected:
    GapLine* OpenLine(CCommonEditParamInfo* record) { return Open<GapLine>(record, vqEditScreen::GapLine); }
    // Calls the handler directly with a row of the given id, so ids that no button has can be
    // tried as well.
    static void Choose(GapLine* screen, bool colour, int id) {
        if (colour)
            screen->OnColorSelected(CLCMultiNodeButton::kEventTapped, TappedRow(id), nullptr, nullptr);
        else
            screen->OnTypeSelected(CLCMultiNodeButton::kEventTapped, TappedRow(id), nullptr, nullptr);
    }
    static std::string Rgb(const cocos2d::ccColor3B& c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
};

TEST_F(GapLineEdit, ColourIndexesGiveTheirColours) {
    // Indexes below 2 and above 7 fall back to 68,68,68, so a bad stored index still gives a
    // visible colour.
    const std::pair<int, const char*> cases[] = {{-1, "68,68,68"}, {0, "68,68,68"},     {1, "68,68,68"},
                                                 {2, "130,107,175"}, {4, "72,164,215"}, {7, "0,168,145"},
                                                 {8, "68,68,68"}};
    for (const auto& [index, rgb] : cases) {
        // Starts black, which is not an expected colour, so an index that left it unwritten would
        // show up.
        cocos2d::ccColor3B colour{0, 0, 0};
        GetGapLineColor(index, &colour);
        EXPECT_EQ(Rgb(colour), rgb) << index;
    }
}

// What a new line starts with and what a save leaves for the next one.
TEST_F(GapLineEdit, TheLastChoiceIsTheNextNewLinesStart) {
    CCommonEditParamInfo* first = RecordOf(nullptr, CCommonEditParamInfo::kGapLine);
    GapLine* screen = OpenLine(first);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetGapLine(), nullptr);
    EXPECT_EQ(Rgb(screen->GetGapLine()->lineColor), "68,68,68");
    EXPECT_EQ(screen->GetGapLine()->lineType, 0);
    EXPECT_EQ(screen->GetColorRow()->GetItemCount(), 7);
    EXPECT_EQ(screen->GetTypeRow()->GetItemCount(), 10);
    Choose(screen, true, 7);
    EXPECT_EQ(Rgb(screen->GetGapLine()->lineColor), "0,168,145");
    // Two colours are tapped in turn; just the last one, 4, may be remembered.
    Choose(screen, true, 4);
    // 11 is not one of the types, so the tap is ignored and the line stays at 0.
    Choose(screen, false, 11);
    EXPECT_EQ(screen->GetGapLine()->lineType, 0);
    Choose(screen, false, 3);
    Tap(screen, GapLine::kSave);
    ASSERT_TRUE(WaitDone(first));
    ASSERT_NE(first->resultJson, nullptr);
    EXPECT_EQ(first->resultJson->getInt("type", 0), 55);
    EXPECT_EQ(first->resultJson->getInt("linetype", 0), 3);
    // The setting keeps the index and not the colour: 4 stands for 72,164,215, which the second
    // line shows below.
    EXPECT_EQ(app.StoredInt("setting", "gaplinecolor"), 4);
    EXPECT_EQ(app.StoredInt("setting", "gaplinetype"), 3);

    CCommonEditParamInfo* second = RecordOf(nullptr, CCommonEditParamInfo::kGapLine);
    screen = OpenLine(second);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Rgb(screen->GetGapLine()->lineColor), "72,164,215");
    EXPECT_EQ(screen->GetGapLine()->lineType, 3);
    screen->OnBackButton(nullptr, 2);
    ASSERT_TRUE(WaitDone(second));
    // Leaving by the back button gives no result.
    EXPECT_EQ(second->resultJson, nullptr);
}

TEST_F(GapLineEdit, AnExistingLineKeepsTheRememberedColourButStoresItsType) {
    // A remembered index that none of the cases uses, so it would show if a save overwrote it.
    app.settings.setChildInt("setting", "gaplinecolor", 5);
    struct Case {
        const char* input;
        const char* colour;
        int type;
    };
    const Case cases[] = {
        {R"({"type":55,"linetype":6,"cr":"0,168,145"})", "0,168,145", 6},
        // A type the lines do not have keeps the colour and shows the round line until one is tapped.
        {R"({"type":55,"linetype":11,"cr":"0,168,145"})", "0,168,145", 0},
        {R"({"type":55,"linetype":"2"})", "68,68,68", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        CCommonEditParamInfo* record = RecordOf(c.input);
        GapLine* screen = OpenLine(record);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Rgb(screen->GetGapLine()->lineColor), c.colour);
        EXPECT_EQ(screen->GetGapLine()->lineType, c.type);
        Tap(screen, GapLine::kSave);
        ASSERT_TRUE(WaitDone(record));
        ASSERT_NE(record->resultJson, nullptr);
        EXPECT_EQ(record->resultJson->getInt("linetype", -1), c.type);
        EXPECT_EQ(app.StoredInt("setting", "gaplinecolor"), 5);
        // The type is remembered from an existing line, although the colour is not.
        EXPECT_EQ(app.StoredInt("setting", "gaplinetype"), c.type);
    }
}

}  // namespace
