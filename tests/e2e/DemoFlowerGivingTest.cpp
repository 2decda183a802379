/*
 * Drives two rewards flows through tapped controls and checks the outcome both on the scenes and
 * in the platform's database. The fixture installs the shipped texts, signs the teacher in and
 * waits for zone 601 before a test body runs. The giving test goes from the flower list through
 * the picker and the giving screen back to the same list, comparing a sum over flower_records
 * taken before and after. The star test pushes its scene directly instead of opening the app. Data
 * arrives while the harness steps, so results are awaited with stepUntil before they are read.
 */
#include "features/rewards/flowers/vqFlowerListScene.h"
#include "features/rewards/pickers/vqSelectUserScene.h"
#include "features/rewards/present/vqPresentFlowerScene.h"
#include "features/rewards/stars/vqRedStarListScene.h"
#include "features/rewards/vqRewardsRegistration.h"

#include "app/public/vqRewardsServices.h"
#include "app/zones/vqZoneList.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Teacher Wang gives red flowers from app 1060: her class's pupils in the user picker, then the giving
// screen; and she looks at the red stars her class earned by signing in.
class DemoFlowerGiving : public vqtest::DemoNoticesShell {
protected:
    // The shipped texts: the gift's reason is one of them.
    DemoFlowerGiving() {
        // With VQ_SOURCE_DIR unset the path becomes ./res/TextTables.json, so the test must then
        // run from the source root.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    void SetUp() override {
        DemoNoticesShell::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on the
        // session and on zone 601.
        ASSERT_TRUE(signIn("teacher.wang", "teach123"));
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
    }
    cocos2d::CCNode* named(const char* name) { return vqtest::FindNamed(harness.director().getRunningScene(), name); }
    template <typename Screen>
    Screen* waitFor() {
        // The condition stores the running screen at each poll. A timeout is a non-fatal failure,
        // so callers check the pointer themselves.
        Screen* screen = nullptr;
        EXPECT_TRUE(harness.stepUntil([&] { return (screen = running<Screen>()) != nullptr && !dialogs.waitingShown; }));
        return screen;
    }
    // The user data is cast unchecked: the list must be one whose rows carry a vqSelectUserItem. A
    // null or still empty list gives null, so the call can be polled.
    static CLCBase* RowOf(CListView* list, int userId) {
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            auto* row = CLCBase::AsControl(list->GetNodeAt(i));
            auto* item = row ? static_cast<vqSelectUserItem*>(row->getUserData()) : nullptr;
            if (item && item->userId == userId)
                return row;
        }
        return nullptr;
    }
    vqRewardsRegistration rewards;
};

TEST_F(DemoFlowerGiving, ATeacherPicksAPupilAndGivesHimThreeFlowers) {
    ASSERT_NE(openApp(vqFlowerListScene::kAppId), nullptr);
    vqFlowerListScene* list = running<vqFlowerListScene>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return list->selectedClass() == 601 && !list->rankEntries().empty() &&
                                               !dialogs.waitingShown; }));
    ASSERT_TRUE(named("flower_1")->isVisible()) << "the class's teacher may give";
    tapNode(named("flower_1"));
    vqSelectUserScene* picker = waitFor<vqSelectUserScene>();
    ASSERT_NE(picker, nullptr);
    CLCBase* ben = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] { return (ben = RowOf(picker->list(), 2002)) != nullptr; }))
        << "the class's pupils are offered";
    // Looked up after pupil 2002's row is in, so the absence can't come from a list not yet
    // filled.
    EXPECT_EQ(RowOf(picker->list(), 1001), nullptr) << "no teacher";
    tapNode(ben);
    ASSERT_EQ(picker->workingSelection(), std::vector<int>{2002});
    tapNode(named("upload"));
    vqPresentFlowerScene* give = waitFor<vqPresentFlowerScene>();
    ASSERT_NE(give, nullptr);
    tapNode(named("Flower03"));
    EXPECT_EQ(give->flowerCount(), 3);
    give->remarkField()->SetText("Kind to everyone");
    // SUM over no rows is NULL; COALESCE makes it 0 so that std::stoi gets a number. Taking the
    // difference keeps flowers already in the table out of the check: 5 before must become 8.
    const std::string before = platform.db().selectOne(
        "SELECT COALESCE(SUM(gift_num), 0) FROM flower_records WHERE dest_user = 2002 AND cleared = 0", {});
    tapNode(named("Rule"));
    // Comparing pointers proves that the original list is on top again, not a new one.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqFlowerListScene>() == list && !dialogs.waitingShown; }))
        << testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(std::stoi(platform.db().selectOne(
                  "SELECT COALESCE(SUM(gift_num), 0) FROM flower_records WHERE dest_user = 2002 AND cleared = 0", {})),
              std::stoi(before) + 3);
    EXPECT_EQ(platform.db().selectOne("SELECT src_user || ' ' || reason FROM flower_records WHERE dest_user = 2002 "
                                      "ORDER BY id DESC",
                                      {}),
              "1001 Red flowers from your teacher");
    // At least 3, as the pupil may have had flowers before. Until he is in the ranking the
    // condition stays false.
    ASSERT_TRUE(harness.stepUntil([&] {
        for (const vqRankEntry& entry : list->rankEntries())
            if (entry.userId == 2002)
                return entry.count >= 3;
        return false;
    })) << "the list loads the class's ranking again with the new flowers";
}

TEST_F(DemoFlowerGiving, ATeacherSeesHerClassesRedStarRanking) {
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCScene* stars = GetRewardsServices().CreateRedStarListScene();
    ASSERT_NE(stars, nullptr);
    harness.director().pushScene(stars);
    harness.step();
    vqRedStarListScene* screen = running<vqRedStarListScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->selectedClass() != 0 || screen->selectedPerson() != 0; }));
    // The selector counts persons first and classes after them, so the number of persons is the
    // first class's index: with two persons, 0 and 1, it is 2.
    const int persons = static_cast<int>(screen->persons().size());
    ASSERT_FALSE(screen->classes().empty());
    screen->selectEntry(persons);
    // More than two entries are needed because index 2 is read below.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->rankEntries().size() > 2 && !dialogs.waitingShown; }));
    EXPECT_EQ(screen->rankEntries()[0], (vqRankEntry{2001, 4})) << "Ada's seeded stars come first";
    EXPECT_EQ(screen->rankEntries()[1], (vqRankEntry{2002, 2}));
    EXPECT_EQ(screen->rankEntries()[2].count, 0) << "then the pupils without stars";
}

}  // namespace
