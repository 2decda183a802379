/*
 * Exercises a sliding panel that narrows a choice down through course, book version, volume,
 * chapter and section. The panel takes its options from a catalogue file, kp.json in the share
 * folder, and asks the server for a level the file lacks. Choices are made on a working path; the
 * caller's record changes on a confirm and stays as it was on a cancel. The caller then gets a
 * callback with the result. The tests prepare the file or a canned reply, open the panel on a
 * record, act on it, and compare chips, options, record and callback.
 */
#include "ui/scene/CLCKPFilter.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "tests/ui/widgets/controls/KpPickerFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The course id does double duty: written as text, it is also the key of the course's array in
// kp.json and the course value in the server query.
constexpr int kMaths = 10101;
// Maths: book versions Blue (4) and Red (5); Blue holds the volume 7, which holds the chapter 8.
constexpr const char* kCatalogue = R"({"version":3,"10101":[
    {"id":4,"name":"Blue","list":[{"id":7,"name":"Vol 1","list":[{"id":8,"name":"Unit 1"}]}]},
    {"id":5,"name":"Red"}]})";

// What the callback saw. Both vectors grow together, one entry for each answer.
struct Answered {
    std::vector<int> results;
    // The scene stack when the answer came: the panel's scene is gone by then.
    std::vector<bool> panelSceneGone;
    // Has to be set before a panel opens, because the callback compares the top of the scene stack
    // with it.
    cocos2d::CCScene* callerScene = nullptr;
};

void OnFiltered(void* data, int result) {
    auto* answered = static_cast<Answered*>(data);
    answered->results.push_back(result);
    // Checked inside the callback, since looking after the fact could not tell whether the scene
    // closed before or after the answer.
    answered->panelSceneGone.push_back(cocos2d::CCDirector::sharedDirector()->getSceneStackTopScene() ==
                                       answered->callerScene);
}

// Fills the levels from the top, course first, and leaves the rest at their default id of -1.
// Path({{10101, "Maths"}}) thus has the ids 10101, -1, -1, -1, -1. No more than five levels may be
// passed, as the index is not checked.
CKPPathInfo Path(std::vector<std::pair<int, std::string>> levels) {
    CKPPathInfo path;
    for (size_t i = 0; i < levels.size(); ++i)
        path.levels[i] = {levels[i].first, levels[i].second};
    return path;
}

std::vector<int> Ids(const CKPPathInfo& path) {
    std::vector<int> ids;
    for (const CKPPathInfo::Level& level : path.levels)
        ids.push_back(level.id);
    return ids;
}

class KpFilterTest : public kppicker::KpFixture {
protected:
    void SetUp() override {
        KpFixture::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source ? source : ".") + "/res/");
        UseTextTables(R"({"RscStrings":{"lc_kp_subject":"Course","lc_kp_version":"Book version",
            "lc_kp_volume":"Volume","lc_kp_chapter":"Chapter","lc_kp_section":"Section"},"MsgStrings":{}})");
        // The mask and the keys of the course table use the same bit values: with mask 2 the user
        // gets the courses listed under key 2.
        user.stageMask = 2;
        user.coursesByStage = {{2, {{kMaths, "Maths"}, {10102, "Chinese"}}}};
        answered.callerScene = scene;
    }
    // The panel gets pointers to the record and to the fixture's answer. Confirm writes through
    // the first one, so the record must outlive the panel.
    CLCKPFilter* Open(CKPPathInfo* path) {
        CLCKPFilter* filter = CLCKPFilter::create();
        EXPECT_TRUE(filter->Show(path, &answered, OnFiltered, "Narrow down"));
        harness.step();
        return filter;
    }
    // The names shown on the chips, row by row.
    static std::vector<std::string> Chips(CLCKPFilter* filter) {
        std::vector<std::string> names;
        cocos2d::CCNode* chips = filter->GetChips();
        for (unsigned i = 0; i < chips->getChildrenCount(); ++i) {
            auto* row = static_cast<CLCBase*>(chips->getChildren()->objectAtIndex(i));
            for (unsigned j = 0; j < row->getChildrenCount(); ++j)
                if (auto* chip = dynamic_cast<CLCBase*>(row->getChildren()->objectAtIndex(j)))
                    names.push_back(static_cast<CLCText*>(chip->FindByName("wen"))->text);
        }
        return names;
    }
    static std::vector<std::string> Options(CLCKPFilter* filter) {
        std::vector<std::string> names;
        for (const CLCKPFilter::Option& option : filter->GetOptions())
            names.push_back(option.name);
        return names;
    }
    // The index of the option of that id.
    static int OptionOf(CLCKPFilter* filter, int id) {
        const auto& options = filter->GetOptions();
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i].id == id)
                return static_cast<int>(i);
        return -1;
    }
    void Tap(cocos2d::CCPoint point) {
        harness.tap(point);
        advanceMs(20);
        advanceMs(20);
    }
    // The centre is taken in the node's own space and then converted, so it is right wherever the
    // parents place the node.
    static cocos2d::CCPoint CentreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
    }

    Answered answered;
};

TEST_F(KpFilterTest, WithoutACourseTheCoursesShowAndConfirmWritesNothingChosen) {
    // 63 sets all six stage bits, 1 to 32, and each stage has one course of its own.
    user.stageMask = 63;
    user.coursesByStage = {{1, {{101, "P"}}}, {2, {{10101, "J"}}}, {4, {{20101, "S"}}}, {16, {{30101, "V"}}},
                           {8, {{40101, "X"}}}, {32, {{50101, "Y"}}}};
    // The course is unset while the deeper levels are filled. Those mean nothing without a course,
    // so no chip appears and a confirm resets all five ids to -1.
    CKPPathInfo record = Path({{-1, ""}, {4, "Blue"}, {7, "Vol 1"}, {8, "Unit"}, {9, "Lesson"}});
    CLCKPFilter* filter = Open(&record);
    EXPECT_TRUE(Chips(filter).empty());
    EXPECT_EQ(filter->GetLoadingLevel(), 1);
    // The stages come out as 1, 2, 4, 16, 8, 32: V of stage 16 stands before X of stage 8, so the
    // order is not that of the stage numbers.
    EXPECT_EQ(Options(filter), (std::vector<std::string>{"P", "J", "S", "V", "X", "Y"})) << "each stage once";
    EXPECT_EQ(filter->GetList()->GetCellCount(), 7) << "a heading and the options";
    EXPECT_EQ(filter->GetTitle(), "Narrow down");
    const float shownX = 180;
    EXPECT_GT(filter->GetPanel()->getPositionX(), shownX) << "the panel starts off screen";
    // 600 ms is longer than the slide, so the panel is at rest when its position is compared
    // exactly.
    advanceMs(600);
    EXPECT_FLOAT_EQ(filter->GetPanel()->getPositionX(), shownX) << "and slides in within half a second";

    filter->Confirm();
    harness.step();
    EXPECT_EQ(Ids(record), (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(answered.results, std::vector<int>{CLCKPFilter::kConfirmed});
    EXPECT_EQ(answered.panelSceneGone, std::vector<bool>{true}) << "the answer comes last";
    EXPECT_EQ(harness.director().getRunningScene(), scene);
}

TEST_F(KpFilterTest, ChipsFollowTheChoicesAndDeeperChoicesStayOnlyWhereTheCatalogueHasThem) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a panel reads it.
    std::ofstream(app.shareDir + "/kp.json") << kCatalogue;
    struct Case {
        int version;
        std::vector<std::string> chips;
        int volumeAfter;
    } cases[] = {
        {4, {"Maths", "Blue", "Vol 1"}, 7},
        {5, {"Maths", "Red"}, -1},
    };
    for (const Case& c : cases) {
        // The book version is left open between a chosen course and a chosen volume. The panel
        // offers options for this first gap, and the chips simply skip it.
        CKPPathInfo record = Path({{kMaths, "Maths"}, {-1, ""}, {7, "Vol 1"}});
        CLCKPFilter* filter = Open(&record);
        EXPECT_EQ(Chips(filter), (std::vector<std::string>{"Maths", "Vol 1"})) << c.version;
        EXPECT_EQ(Options(filter), (std::vector<std::string>{"Blue", "Red"})) << c.version;
        filter->ChooseOption(OptionOf(filter, c.version));
        EXPECT_EQ(Chips(filter), c.chips) << c.version;
        EXPECT_EQ(filter->GetWorkingPath().levels[2].id, c.volumeAfter) << c.version;
        filter->ChooseOption(99);
        EXPECT_EQ(Chips(filter), c.chips) << "an index outside the options is ignored";
        // Levels count from 1 here, so this is the course and not the second chip.
        filter->RemoveChip(1);
        EXPECT_TRUE(Chips(filter).empty()) << "the course chip clears every level";
        EXPECT_EQ(Ids(filter->GetWorkingPath()), (std::vector<int>{-1, -1, -1, -1, -1}));
        EXPECT_EQ(Options(filter), (std::vector<std::string>{"Maths", "Chinese"}));
        filter->Cancel();
        harness.step();
        // The working path was changed and then emptied, yet the record still holds the gap it
        // came with.
        EXPECT_EQ(Ids(record), (std::vector<int>{kMaths, -1, 7, -1, -1})) << "a cancel leaves the record";
    }
    EXPECT_EQ(answered.results, (std::vector<int>{CLCKPFilter::kCancelled, CLCKPFilter::kCancelled}));
}

// The file may hold elements of any kind: only nodes with a numeric id and a text name are offered.
TEST_F(KpFilterTest, ACatalogueFileWithStrayElementsOffersOnlyItsWholeNodes) {
    std::ofstream(app.shareDir + "/kp.json")
        << R"({"version":3,"10101":[null,7,"Red",[],{"id":"5","name":"Five"},{"id":6},{"name":"None"},)"
           R"({"id":4,"name":"Blue","list":[3,{"id":7,"name":"Vol 1"}]},{"id":4,"name":"Blue again"}]})";
    CKPPathInfo record = Path({{kMaths, "Maths"}});
    CLCKPFilter* filter = Open(&record);
    EXPECT_EQ(Options(filter), (std::vector<std::string>{"Blue"}));
    filter->ChooseOption(OptionOf(filter, 4));
    harness.step();
    EXPECT_EQ(Options(filter), (std::vector<std::string>{"Vol 1"}));
    filter->Cancel();
    harness.step();
}

TEST_F(KpFilterTest, TouchesChooseOptionsRemoveChipsAndATouchOutsideCancels) {
    std::ofstream(app.shareDir + "/kp.json") << kCatalogue;
    CKPPathInfo record = Path({{kMaths, "Maths"}});
    CLCKPFilter* filter = Open(&record);
    // Lets the panel finish sliding in. The touch points below are computed from node positions,
    // which would still be moving.
    advanceMs(600);
    // Item 0 is the heading, so the options start at 1.
    cocos2d::CCNode* firstOption = filter->GetList()->GetItemAt(1);
    ASSERT_NE(firstOption, nullptr);
    Tap(CentreOf(firstOption));
    EXPECT_EQ(Chips(filter), (std::vector<std::string>{"Maths", "Blue"}));
    EXPECT_EQ(Options(filter), (std::vector<std::string>{"Vol 1"}));

    auto* row = static_cast<cocos2d::CCNode*>(filter->GetChips()->getChildren()->objectAtIndex(0));
    // Both chips fit in the first row, so its second child is the Blue chip. Touching it removes
    // that level and keeps the course.
    Tap(CentreOf(static_cast<cocos2d::CCNode*>(row->getChildren()->objectAtIndex(1))));
    EXPECT_EQ(Chips(filter), (std::vector<std::string>{"Maths"}));
    Tap(CentreOf(filter->GetPanel()));
    EXPECT_TRUE(answered.results.empty()) << "a touch on the panel keeps it open";

    // The panel rests at x = 180, so x = 60 lies to the left of it.
    Tap(ccp(60, 960));
    EXPECT_EQ(answered.results, std::vector<int>{CLCKPFilter::kCancelled});
    EXPECT_EQ(Ids(record), (std::vector<int>{kMaths, -1, -1, -1, -1}));
    EXPECT_EQ(harness.director().getRunningScene(), scene);
}

TEST_F(KpFilterTest, MissingLevelsAreAskedForAndRepliesFillTheCacheOrKeepTheOptions) {
    struct Case {
        const char* what;
        const char* body;
        std::vector<std::string> options;
        bool cached;
    } cases[] = {
        {"data", R"({"result":0,"data":[{"id":4,"name":"Blue"},{"id":"x","name":"bad"},{"id":5,"name":"Red"}]})",
         {"Blue", "Red"}, true},
        {"no data", R"({"result":0})", {"Maths", "Chinese"}, false},
        {"an empty list", R"({"result":0,"data":[]})", {"Maths", "Chinese"}, true},
        {"an error", R"({"result":-1,"msg":"busy"})", {"Maths", "Chinese"}, false},
    };
    for (const Case& c : cases) {
        // Each case needs an empty cache, or the array stored by an earlier one would answer in
        // place of the server.
        UseNewShareFolder();
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = c.body;
        api.on("GET", "/resource/coursehandler.ashx", reply);
        CKPPathInfo record;
        CLCKPFilter* filter = Open(&record);
        // The request list grows over the cases, so this case's request is found relative to the
        // count before the choice.
        const size_t before = api.requests().size();
        filter->ChooseOption(OptionOf(filter, kMaths));
        EXPECT_TRUE(dialogs.waitingShown) << c.what;
        ASSERT_TRUE(WaitForRequests(before + 1)) << c.what;
        EXPECT_EQ(api.requests()[before].query, "n=1&course=10101&item=book_version") << c.what;
        // The reply is handled while the harness steps; the end of the waiting dialog marks that
        // the options and the file can be read.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; })) << c.what;
        EXPECT_EQ(Options(filter), c.options) << c.what;
        vqJson onDisk;
        onDisk.loadFromFile((app.shareDir + "/kp.json").c_str());
        EXPECT_EQ(onDisk.getArray("10101") != nullptr, c.cached) << c.what;
        filter->Cancel();
        harness.step();
    }
}

TEST_F(KpFilterTest, AReplyForAPathTheUserLeftOnlyFillsTheCacheAndClosingWithdrawsTheRequest) {
    vqtest::CannedReply reply;
    reply.contentType = "application/json";
    reply.body = R"({"result":0,"data":[{"id":4,"name":"Blue"}]})";
    // The reply is held back so that the user can leave the path while the request is still open.
    reply.holdUntilReleased = true;
    api.on("GET", "/resource/coursehandler.ashx", reply);
    CKPPathInfo record;
    CLCKPFilter* filter = Open(&record);
    filter->ChooseOption(OptionOf(filter, kMaths));
    ASSERT_TRUE(WaitForRequests(1));
    filter->RemoveChip(1);
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    // The versions arrived after the course had been removed. Showing them would offer choices for
    // a course that is no longer chosen, so the list keeps the courses while the file gains the
    // array.
    EXPECT_EQ(Options(filter), (std::vector<std::string>{"Maths", "Chinese"}));
    vqJson onDisk;
    ASSERT_TRUE(onDisk.loadFromFile((app.shareDir + "/kp.json").c_str()));
    EXPECT_NE(onDisk.getArray("10101"), nullptr);

    // A fresh folder drops the array just cached, so choosing the course sends a second request.
    UseNewShareFolder();
    filter = Open(&record);
    filter->ChooseOption(OptionOf(filter, kMaths));
    ASSERT_TRUE(WaitForRequests(2));
    // Confirming does not wait for the versions: the waiting dialog goes at once and the course
    // chosen so far is written to the record.
    filter->Confirm();
    EXPECT_FALSE(dialogs.waitingShown);
    api.release();
    // Gives a late reply several frames in which it could do harm; the record must still hold just
    // the course.
    harness.steps(5);
    EXPECT_EQ(Ids(record), (std::vector<int>{kMaths, -1, -1, -1, -1}));
    EXPECT_EQ(record.levels[0].name, "Maths");
}

TEST_F(KpFilterTest, AnOptionIsCheckedByTheChoiceOfItsOwnLevelOnly) {
    // The section 4 has the id of the chosen book version.
    std::ofstream(app.shareDir + "/kp.json") << R"({"version":3,"10101":[{"id":4,"name":"Blue","list":[
        {"id":7,"name":"Vol 1","list":[{"id":8,"name":"Unit 8","list":[{"id":4,"name":"Sec 4"},
        {"id":9,"name":"Sec 9"}]}]}]}]})";
    // With all five levels filled there is no gap, so the options are those of the last level, the
    // sections of chapter 8.
    CKPPathInfo record = Path({{kMaths, "Maths"}, {4, "Blue"}, {7, "Vol 1"}, {8, "Unit 8"}, {9, "Sec 9"}});
    CLCKPFilter* filter = Open(&record);
    ASSERT_EQ(Options(filter), (std::vector<std::string>{"Sec 4", "Sec 9"})) << "the sections of the chapter";
    std::vector<bool> checked;
    // Row 0 is the heading, so the two sections are rows 1 and 2.
    for (int row = 1; row <= 2; ++row) {
        auto* cell = dynamic_cast<CLCBase*>(filter->GetList()->GetItemAt(row));
        ASSERT_NE(cell, nullptr);
        checked.push_back(static_cast<CLCCheckButton*>(cell->FindByName("xuan1"))->checked);
    }
    // Sec 4 shares its id with the chosen version Blue. Comparing ids across all levels would tick
    // it as well; the section level holds 9, so Sec 9 alone is checked.
    EXPECT_EQ(checked, (std::vector<bool>{false, true}));
}

TEST_F(KpFilterTest, ANameTooLongForARowIsCutAndTakesARowOfItsOwn) {
    std::ofstream(app.shareDir + "/kp.json") << kCatalogue;
    const std::string longName(400, 'W');
    CKPPathInfo record = Path({{kMaths, "Maths"}, {4, longName}, {7, "Vol 1"}});
    CLCKPFilter* filter = Open(&record);
    cocos2d::CCNode* chips = filter->GetChips();
    // Three chips give three rows: the long one does not fit beside Maths, and it leaves no room
    // after it for Vol 1.
    ASSERT_EQ(chips->getChildrenCount(), 3u);
    const float rowWidth = static_cast<cocos2d::CCNode*>(chips->getChildren()->objectAtIndex(0))->getContentSize().width;
    auto* longRow = static_cast<cocos2d::CCNode*>(chips->getChildren()->objectAtIndex(1));
    ASSERT_EQ(longRow->getChildrenCount(), 1u);
    auto* chip = static_cast<CLCBase*>(longRow->getChildren()->objectAtIndex(0));
    // The chip's right edge must stay within the row, which the cut text makes possible.
    EXPECT_LE(chip->getPositionX() + chip->getContentSize().width, rowWidth);
    // Reads the label as drawn, which ends in two dots where the name was cut, and not the text
    // field that Chips() uses.
    const std::string shown = static_cast<CLCText*>(chip->FindByName("wen"))->GetLabel()->getString();
    EXPECT_EQ(shown.substr(shown.size() - 2), "..");
    EXPECT_LT(shown.size(), longName.size());
}

// On a window smaller than the design the chip's frame is stretched at its picture's size and scaled
// with the layout: squeezing the picture's caps to the smaller height drew pointed ends.
TEST_F(KpFilterTest, AChipsFrameKeepsItsRoundEndsOnASmallerWindow) {
    // Set before the panel opens, because the chips are sized while the panel is being built.
    app.layoutScales = cocos2d::CCPoint(0.5f, 0.5f);
    std::ofstream(app.shareDir + "/kp.json") << kCatalogue;
    CKPPathInfo record = Path({{kMaths, "Maths"}});
    CLCKPFilter* filter = Open(&record);
    cocos2d::CCNode* chips = filter->GetChips();
    ASSERT_GE(chips->getChildrenCount(), 1u);
    auto* row = static_cast<cocos2d::CCNode*>(chips->getChildren()->objectAtIndex(0));
    ASSERT_GE(row->getChildrenCount(), 1u);
    auto* chip = static_cast<cocos2d::CCNode*>(row->getChildren()->objectAtIndex(0));
    cocos2d::extension::CCScale9Sprite* frame = nullptr;
    // Stops at the first stretched sprite among the chip's children, which is its frame.
    for (unsigned i = 0; i < chip->getChildrenCount() && !frame; ++i)
        frame = dynamic_cast<cocos2d::extension::CCScale9Sprite*>(chip->getChildren()->objectAtIndex(i));
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->getContentSize().height, frame->getOriginalSize().height)
        << "caps of their own size";
    // The stretched height stays that of the picture and the scale does the shrinking. A picture
    // 60 high at a scale of 0.5 covers a chip 30 high, with its caps shrunk in proportion.
    EXPECT_FLOAT_EQ(frame->getContentSize().height * frame->getScale(), chip->getContentSize().height);
}

}  // namespace
