#include "features/mooc/public/CMoocType.h"
#include "features/training/home/CTrainingHome.h"
#include "features/training/list/CTrainingRec.h"
#include "features/training/list/CTrainingRecList.h"
#include "features/training/log/CTrainingLogThread.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/search/CSearchScene.h"
#include "features/training/search/vqSearchHistoryFile.h"
#include "features/training/vqTrainingRegistration.h"
#include "features/training/vqTrainingScreens.h"

#include "app/public/vqAppSettings.h"
#include "app/policies/vqPolicies.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/nodes/vqDownloadImageNodeProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A teacher opens the training directory in the student client: the home settles his training area from
// his school, lists the published institutions of his city from the demo platform with the carousel of
// promoted ones and the type grid, opens one (its detail is read first), and searches by a word, which
// opens a list of the institutions that match and is kept among his recent searches.
class DemoTrainingDirectory : public vqtest::DemoPlatformShell {
protected:
    DemoTrainingDirectory() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        const std::string root = std::string(source ? source : ".") + "/res/";
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(root);
        vqTrainingScreens::Get().detailScene = [this](CTrainingInfo* record, const vqTrainingScreens::TypeList*) {
            opened.push_back(record);
            return cocos2d::CCScene::create();
        };
    }
    ~DemoTrainingDirectory() override { vqTrainingScreens::Get().detailScene = nullptr; }

    // The shipped texts, which the area list and the rows read.
    void installShippedTexts() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    CTrainingHome* shownHome() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<CTrainingHome*>(static_cast<cocos2d::CCObject*>(scene->getUserData()))
                     : nullptr;
    }
    // The names of the institution cells of the shown home.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        CTrainingHome* home = shownHome();
        CListView* list = home ? home->GetListView() : nullptr;
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* cell = dynamic_cast<CTrainingRec*>(list->GetCellAt(i)->GetNode()))
                out.push_back(cell->GetInfo()->name);
        return out;
    }
    template <class Control>
    Control* firstRow() {
        CTrainingHome* home = shownHome();
        CListView* list = home ? home->GetListView() : nullptr;
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* row = dynamic_cast<Control*>(list->GetCellAt(i)->GetNode()))
                return row;
        return nullptr;
    }
    void tapMiddle(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    vqDownloadImageNodeProvider pictureNodes;
    vqtest::ScopedService<vqDownloadImageNodeServices> pictureNodesRegistered{pictureNodes};
    vqTrainingRegistration training;
    std::vector<CTrainingInfo*> opened;
};

TEST_F(DemoTrainingDirectory, ATeacherListsHisCitysInstitutionsOpensOneAndSearches) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    installShippedTexts();
    stores.ReadZoneList();
    stores.LoadAppPrivileges();
    stores.RequestMetaPolicy();
    stores.RequestUserPolicy();
    ASSERT_TRUE(harness.stepUntil([&] {
        return stores.GetSchoolRecord() && stores.HoldsAppPower(CTrainingHome::kAppId) &&
               stores.Policies().GetAreaVersion() == 1;
    }));
    ASSERT_TRUE(harness.stepUntil([&] { return stores.LoadAreaList(true) && stores.GetArea(440100) != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(CTrainingHome::kAppId, true, nullptr, &handled);
    ASSERT_NE(scene, nullptr) << "app 1187 opens the training home";
    harness.director().pushScene(scene);

    // Promoted to the list's head first, then the published ones in their order; the waiting and the
    // deleted institutions are on no public list.
    const std::vector<std::string> city = {
        "Number Garden",      "Little Notes Music School", "Open Words English", "Brushstroke Art Studio",
        "Swift Fins Swimming", "Young Makers Lab",         "Pearl River Choir",  "Ink and Paper",
        "Abacus Corner",      "Table Tennis Club"};
    ASSERT_TRUE(harness.stepUntil([&] { return names() == city && !dialogs.waitingShown; }))
        << testing::PrintToString(names());
    CTrainingHome* home = shownHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(vqApp::GetUserSettings()->getChildInt("training", "area", 0), 440100)
        << "the school's city is the training area";
    CLCImageList* carousel = firstRow<CLCImageList>();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->GetImageCount(), 2) << "the two institutions on the carousel";
    CLCMultiNodeButton* grid = firstRow<CLCMultiNodeButton>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetItemCount(), 6);
    CLCSwitchs* sorts = firstRow<CLCSwitchs>();
    ASSERT_NE(sorts, nullptr);
    EXPECT_EQ(sorts->GetItemCount(), 4) << "the holder of the directory's power may sort by update time";

    // A list page brings no address: the first open reads the detail, the next opens at once.
    CTrainingRec* music = nullptr;
    for (int i = 0; i < home->GetListView()->GetCellCount() && !music; ++i)
        if (auto* cell = dynamic_cast<CTrainingRec*>(home->GetListView()->GetCellAt(i)->GetNode()))
            if (cell->GetInfo()->id == 1)
                music = cell;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->GetInfo()->address.empty());
    home->OpenUnit(music->GetInfo(), false);
    ASSERT_TRUE(harness.stepUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened[0]->address, "8 Tianhe Road, Guangzhou");
    ASSERT_EQ(opened[0]->lessons.size(), 2u);
    EXPECT_EQ(opened[0]->lessons[0]->discountPrice, 9900);
    harness.director().popScene();
    harness.steps(2);

    // The search screen hands its word back; the home opens the list of the institutions that match.
    home->OpenSearch();
    harness.steps(2);
    cocos2d::CCScene* searchScene = harness.director().getRunningScene();
    auto* search = dynamic_cast<CSearchScene*>(static_cast<cocos2d::CCObject*>(searchScene->getUserData()));
    ASSERT_NE(search, nullptr);
    search->GetEdit()->SetPlainText("music");
    search->Search();
    ASSERT_TRUE(harness.stepUntil([&] {
        CTrainingHome* shown = shownHome();
        return shown && shown != home && names() == std::vector<std::string>{"Little Notes Music School"};
    })) << testing::PrintToString(names());
    ASSERT_NE(shownHome()->GetParam(), nullptr);
    EXPECT_EQ(shownHome()->GetParam()->keyword, "music");
    vqJson history;
    ASSERT_TRUE(vqSearchHistoryFile::Read(vqSearchHistoryFile::Path(), &history));
    EXPECT_STREQ(history.getArray("training")->front()->text, "music");
}

std::atomic<int64_t> gLogNow{0};

// A pupil is a visitor of every institution: the cells he sees are logged, and the usage log's batch reaches
// the demo platform with his zone data once the worker's clock has passed.
TEST_F(DemoTrainingDirectory, APupilsImpressionsReachTheUsageLog) {
    CTrainingLogThread::Shutdown();
    gLogNow = 1000000;
    CTrainingLogThread::SetClockSource([] { return gLogNow.load(); });
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    installShippedTexts();
    stores.ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores.GetSchoolRecord() != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(CTrainingHome::kAppId, true, nullptr, &handled);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    ASSERT_TRUE(harness.stepUntil([&] { return !names().empty() && !dialogs.waitingShown; }));
    harness.steps(3, 1.0f);
    CTrainingLogThread* worker = CTrainingLogThread::Get();
    ASSERT_NE(worker, nullptr) << "the cells in view were logged";
    // Two passes of the worker's clock: the zone look-up, then the batch.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(harness.stepUntil([&] { return worker->WaitingUntil() > 0 && !worker->IsLookUpPending(); }));
        const int before = worker->GetPassCount();
        gLogNow = std::max(gLogNow.load(), worker->WaitingUntil());
        worker->Wake();
        ASSERT_TRUE(harness.stepUntil([&] { return worker->GetPassCount() > before; }));
    }
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne("SELECT COUNT(*) FROM training_stats WHERE user_id = 2001 AND action = 1",
                                       {}) != "0";
    }));
    CTrainingLogThread::Shutdown();
    CTrainingLogThread::SetClockSource(nullptr);
}

}  // namespace
