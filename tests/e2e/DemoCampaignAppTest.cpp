/*
 * Walks whole user journeys through the campaign app with taps at world positions, then checks the
 * running scene, rows of the demo database and files on disk. One fixture signs in, opens the home
 * and has the helpers that wait for a list and tap a card; a second builds on it and opens a
 * creator's campaign with an export folder already chosen. Loads finish in later frames, so the
 * tests step the harness until a condition holds before they read a result. Screens are pushed on
 * the director's stack, and a test that goes on with a lower one pops those above it first.
 * Dialogs and platform calls go to recorders that the tests read and answer.
 */
#include "app/shell/vqAppList.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/content/vqCampcntDetailView.h"
#include "features/newcampaign/export/vqCampaignExport.h"
#include "features/newcampaign/home/vqCampageClassilist.h"
#include "features/newcampaign/home/vqCampaignApp.h"
#include "features/newcampaign/list/vqCamlistScene.h"
#include "features/newcampaign/list/vqCampageCamlist.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/statistics/vqCampcntStatView.h"
#include "features/newcampaign/works/vqCapWorkListScene.h"
#include "features/newcampaign/vqNewCampaignRegistration.h"

#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "runtime/CURI.h"
#include "runtime/vqEventIds.h"
#include "ui/common/vqSmallPopMenu.h"
#include "ui/widgets/CLCShowText.h"
#include "ui/widgets/base/CLCBase.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The campaign app (1036) opened from its tile against the demo platform: the home's campaigns tab lists
// the campaigns of the user's class, school and area, and a tap on a card opens the campaign's detail.
class DemoCampaignApp : public vqtest::DemoNoticesShell {
protected:
    // Returns null when no scene opened or when its user data is not a vqCampaignApp, as with a
    // placeholder. The checks inside are EXPECTs because an ASSERT returns without a value and
    // would not compile here, so the caller has to assert on the pointer.
    vqCampaignApp* openHome(const char* login, const char* password) {
        EXPECT_TRUE(signIn(login, password));
        stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
        // Before the user's apps are read the app opens as a placeholder.
        EXPECT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
        cocos2d::CCScene* scene = openApp(CampaignData::kAppId);
        // dynamic_cast cannot start from a void pointer, so the user data is first taken as a
        // CCObject. That holds only if a CCObject pointer was stored there.
        return scene ? dynamic_cast<vqCampaignApp*>(static_cast<cocos2d::CCObject*>(scene->getUserData()))
                     : nullptr;
    }
    // The cast gives null for a missing layer or one of another type; listed() and tapCard() need
    // a list that is not null.
    static vqCampageCamlist* campaignsTab(vqCampaignApp* home) {
        return dynamic_cast<vqCampageCamlist*>(home->tabLayer(vqCampaignApp::kCampaigns));
    }
    // The names of the listed campaigns once the list has ended.
    std::vector<std::string> listed(vqCampageCamlist* list) {
        // A timeout is recorded as a failure, but the names present at that moment are still
        // returned. The list's order is kept, so callers that compare the vectors check the order
        // too.
        EXPECT_TRUE(harness.stepUntil([&] { return list->state() == vqCampageCamlist::kEnded; }));
        std::vector<std::string> names;
        for (CampaignData* campaign : list->campaigns())
            names.push_back(campaign->active_name);
        return names;
    }
    // Taps the card of the campaign in the grid as a finger would.
    bool tapCard(vqCampageCamlist* list, int campaignId) {
        for (unsigned int i = 0; i < list->campaigns().size(); ++i) {
            // Grid cells and campaigns share one index. A null cell is passed over, so a campaign
            // that is listed but has no cell in the grid at the moment gives false.
            CCWaterFlowViewCell* cell = list->grid()->cellAtIndex(i);
            if (!cell || list->campaigns()[i]->active_id != campaignId)
                continue;
            const cocos2d::CCSize size = cell->getContentSize();
            cocos2d::CCPoint centre = cell->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
            // A card above the window is scrolled down into it first.
            const float top = harness.director().getWinSize().height;
            // World y grows upwards, so a centre above the window's height is out of reach of a
            // tap. Only this direction is handled; a card below the window is not scrolled up.
            if (centre.y > top) {
                const cocos2d::CCPoint offset = list->grid()->getContentOffset();
                // Moves the card to mid-window: with a window 800 high and a centre at 1000, the
                // offset drops by 600 and the card lands at 400.
                list->grid()->setContentOffset(cocos2d::CCPoint(offset.x, offset.y - (centre.y - top / 2)));
                harness.step();
                // The scroll and the step may have changed which cell object stands for this
                // index, so the cell is fetched again and its centre worked out anew.
                cell = list->grid()->cellAtIndex(i);
                if (!cell)
                    return false;
                centre = cell->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
            }
            harness.tap(centre);
            harness.step();
            // True means that a tap was sent, not that a campaign opened; callers look at the
            // running scene for that.
            return true;
        }
        return false;
    }

    // The title and summary texts under a node, each with whether it puts lines on display.
    static void textsOnDisplay(cocos2d::CCNode* node, std::vector<bool>* shown) {
        // Walks the tree depth first in child order, so the results follow that order. It stops at
        // a text control, so nodes inside one add no entries of their own.
        if (auto* text = dynamic_cast<CLCShowText*>(node)) {
            shown->push_back(text->GetLineLayers()->count() > 0);
            return;
        }
        // A node without children may give a null array, which the loop condition tests before it
        // asks for the count.
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            textsOnDisplay(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), shown);
    }
    // Does not scroll, so the node must already lie inside the window. The step gives the tap a
    // frame to take effect.
    void tapCentre(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }

    vqtest::RecordingDialogs dialogs;
    // Refers to the recorder above and so must be declared after it: members are destroyed in
    // reverse order, which ends the registration while the recorder still exists.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqNewCampaignRegistration campaigns;
};

// The home scene stays on the stack beneath the opened campaign, which is why the test can go on
// using its pointer after the pop.
TEST_F(DemoCampaignApp, APupilSeesTheCampaignsOfHerClassSchoolAndAreaAndOpensOne) {
    vqCampaignApp* home = openHome("pupil01", "pupil123");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->tabBar(), nullptr);
    EXPECT_EQ(home->tabBar()->GetItemCount(), 3) << "a pupil has no templates tab";
    vqCampageCamlist* list = campaignsTab(home);
    ASSERT_NE(list, nullptr);
    // The whole vector is compared, so an extra campaign or a changed order fails as well as a
    // missing one.
    EXPECT_EQ(listed(list), (std::vector<std::string>{"Tianhe autumn reading", "School art festival",
                                                      "Reading week"}))
        << "not the other class's science fair";
    EXPECT_EQ(list->footerKind(), "no_more");
    for (unsigned int i = 0; i < list->campaigns().size(); ++i) {
        CCWaterFlowViewCell* cell = list->grid()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << "all three cards are in view";
        std::vector<bool> shown;
        textsOnDisplay(cell, &shown);
        // The length counts as much as the values: {true, false} means a title without lines,
        // while {true} means that one of the two text controls is missing from the card.
        EXPECT_EQ(shown, (std::vector<bool>{true, true})) << "the summary and the title of card " << i;
    }
    ASSERT_TRUE(tapCard(list, 7));
    auto* content = running<vqCampaignContentScene>();
    ASSERT_NE(content, nullptr) << "the card opened the campaign";
    ASSERT_NE(content->campaign(), nullptr);
    EXPECT_EQ(content->campaign()->active_id, 7);
    EXPECT_EQ(content->currentTab(), vqCampaignContentScene::kDetail);
    auto* detail = dynamic_cast<vqCampcntDetailView*>(content->tabView(vqCampaignContentScene::kDetail));
    ASSERT_NE(detail, nullptr);
    // The list may not exist yet when the tab does, so the pointer is tested before the cell count
    // in each round.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->list() && detail->list()->GetCellCount() > 0; }));
    EXPECT_FALSE(dialogs.waitingShown);
    // Title, content, publisher, period, scope and two blank rows at least.
    EXPECT_GE(detail->list()->GetCellCount(), 7);
    // The home has to be the running scene again before its tab bar can be tapped.
    harness.director().popScene();
    harness.step();
    // The all-classes tab, second without the templates, lists her class and her school first.
    CHorMenuItem* allClasses = home->tabBar()->GetItem(1);
    ASSERT_NE(allClasses, nullptr);
    const cocos2d::CCSize size = allClasses->getContentSize();
    harness.tap(allClasses->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    harness.step();
    EXPECT_EQ(home->currentTab(), vqCampaignApp::kAllClasses);
    auto* classes = dynamic_cast<vqCampageClassilist*>(home->tabLayer(vqCampaignApp::kAllClasses));
    ASSERT_NE(classes, nullptr);
    // An ASSERT, since the checks below index the first two entries. It is a lower bound, so
    // further classes may follow them.
    ASSERT_GE(classes->items().size(), 2u);
    // Kind 1 with owner 601 is her class, kind 2 with owner 501 her school.
    EXPECT_EQ(classes->items()[0]->kind, 1);
    EXPECT_EQ(classes->items()[0]->ownerId, 601);
    EXPECT_EQ(classes->items()[1]->kind, 2);
    EXPECT_EQ(classes->items()[1]->ownerId, 501);
}

TEST_F(DemoCampaignApp, ATeacherOpensACampaignByItsLinkAndLeavesTheAppReported) {
    vqCampaignApp* home = openHome("teacher.wang", "teach123");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->tabBar()->GetItemCount(), 4) << "a teacher of a class may publish";
    EXPECT_NE(home->addButton(), nullptr);
    EXPECT_EQ(listed(campaignsTab(home)), (std::vector<std::string>{"Tianhe autumn reading", "School art festival",
                                                                     "Reading week"}));
    CURI link("vqshell://huodong?id=9&worksid=0");
    // Only builds the scene from the link; the push below puts it on the stack above the home.
    cocos2d::CCScene* scene = vqCampaignApp::scene(&link);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* content = running<vqCampaignContentScene>();
    ASSERT_NE(content, nullptr);
    // The link carries just the id 9, so the scene can be running before its campaign is read. A
    // scene opened from a card is checked for its campaign at once.
    ASSERT_TRUE(harness.stepUntil([&] { return content->campaign() != nullptr; }));
    EXPECT_EQ(content->campaign()->active_name, "School art festival");
    EXPECT_EQ(content->campaign()->summary, "Paintings, drawings and crafts of every class.");
    // The first pop leaves the campaign and the second the home. The step between them lets the
    // first change of scene happen before the next one is asked for.
    harness.director().popScene();
    harness.step();
    harness.director().popScene();
    harness.steps(3);
    // The two leave rows may arrive in different frames, so the count is polled. selectOne gives
    // text, hence the comparison with "2" and not with a number.
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne("SELECT COUNT(*) FROM campaign_action_log WHERE user_id = 1001 AND "
                                       "action = 6",
                                       {}) == "2";
    })) << "the content scene and the home reported their leave";
}

// Teacher Wang deletes her school's campaign from its detail: the home's list and the school's list screen
// lose its card, and the content scene closes with the success box.
TEST_F(DemoCampaignApp, ATeacherDeletesACampaignAndEveryListLosesIt) {
    vqCampaignApp* home = openHome("teacher.wang", "teach123");
    ASSERT_NE(home, nullptr);
    vqCampageCamlist* homeList = campaignsTab(home);
    // Reads the home's list before another scene covers it, so that the later check on the same
    // list starts from a known three.
    ASSERT_EQ(listed(homeList).size(), 3u);
    cocos2d::CCScene* schoolScene = vqCamlistScene::sceneForZone(0, 501);
    ASSERT_NE(schoolScene, nullptr);
    harness.director().pushScene(schoolScene);
    harness.step();
    auto* school = running<vqCamlistScene>();
    ASSERT_NE(school, nullptr);
    // The school's list lacks the area's campaign that the home shows beside these two.
    EXPECT_EQ(listed(school->list()), (std::vector<std::string>{"School art festival", "Reading week"}));
    ASSERT_TRUE(tapCard(school->list(), 9));
    auto* content = running<vqCampaignContentScene>();
    ASSERT_NE(content, nullptr);
    auto* detail = dynamic_cast<vqCampcntDetailView*>(content->tabView(vqCampaignContentScene::kDetail));
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->list() && detail->list()->GetCellCount() > 0; }));
    // The title row is the first item of the detail list and holds the button. A row that is no
    // control leaves the button null, which the assert below reports.
    CLCBase* title = CLCBase::AsControl(detail->list()->GetItemAt(0));
    CLCBase* more = title ? title->FindByName("Button_more") : nullptr;
    ASSERT_NE(more, nullptr) << "the creator has the more button";
    tapCentre(more);
    // An open menu is the user data of the running scene, so the cast also proves that the menu is
    // on top.
    auto* menu = dynamic_cast<vqSmallPopMenu*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(menu, nullptr) << "the menu opened";
    ASSERT_EQ(menu->GetItems()->getChildrenCount(), 3u);
    // Entry 1 of the three is the delete; the export of the participation details is entry 2.
    tapCentre(static_cast<cocos2d::CCNode*>(menu->GetItems()->getChildren()->objectAtIndex(1)));
    ASSERT_EQ(dialogs.boxes.size(), 1u) << "the delete is asked first";
    dialogs.press(vqAnswers::kOk);
    // Boxes pile up in the recorder and answered ones stay, so the success box is the second: size
    // 1 was the question, size 2 is the result.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == 2; })) << "the success box";
    // The campaign's row stays in the table and is only marked as deleted.
    EXPECT_EQ(platform.db().selectOne("SELECT deleted FROM campaigns WHERE id = 9", {}), "1");
    // Both lists are read while the success box is still unanswered, so they must lose the card
    // while other scenes cover them. listed() waits for the ended state again, in case a list is
    // reading anew.
    EXPECT_EQ(listed(school->list()), std::vector<std::string>{"Reading week"});
    EXPECT_EQ(listed(homeList), (std::vector<std::string>{"Tianhe autumn reading", "Reading week"}));
    dialogs.press(vqAnswers::kOk);
    harness.step();
    // Compares the pointers, so it must be the same list screen as before and not a newly built
    // one.
    EXPECT_EQ(running<vqCamlistScene>(), school) << "closing the box closed the campaign";
}

// The download of the campaign's more menu: the participation details into a folder the user chose.
class DemoCampaignExport : public DemoCampaignApp {
protected:
    // The creator's campaign 7 opened from the school's list, its exports going into `folder`.
    vqCampaignContentScene* openCreatorsCampaign() {
        std::filesystem::create_directories(folder);
        // The answer the platform recorder gives when the app asks for a folder, set before
        // anything can ask.
        files.chosenFolder = folder.string();
        if (!openHome("teacher.wang", "teach123"))
            return nullptr;
        cocos2d::CCScene* schoolScene = vqCamlistScene::sceneForZone(0, 501);
        if (!schoolScene)
            return nullptr;
        harness.director().pushScene(schoolScene);
        vqCamlistScene* school = nullptr;
        // The lambda stores the pointer while it tests it, so `school` is set as soon as the wait
        // ends.
        if (!harness.stepUntil([&] { return (school = running<vqCamlistScene>()) != nullptr; }))
            return nullptr;
        // Called for its wait alone: tapCard() needs the campaigns to be in the list. The names
        // are dropped.
        listed(school->list());
        if (!tapCard(school->list(), 7))
            return nullptr;
        // A loaded machine may take more than the tap's frame to push the campaign.
        vqCampaignContentScene* content = nullptr;
        // The result of the wait is not needed: after a timeout `content` is still null, and the
        // caller asserts on that.
        harness.stepUntil([&] { return (content = running<vqCampaignContentScene>()) != nullptr; });
        return content;
    }

    // Base members are built first, so the harness already exists when this initialiser asks for
    // its home.
    const std::filesystem::path folder = harness.home().root() / "exports";
    vqtest::RecordingPlatform files;
    // Must follow `files`, whose address it takes, so that the registration ends before the
    // recorder is destroyed.
    vqtest::ScopedService<CPlatformInterface> filesRegistered{&files};
};

TEST_F(DemoCampaignExport, TheCreatorSavesTheParticipationDetailsFromTheMoreMenu) {
    auto* content = openCreatorsCampaign();
    ASSERT_NE(content, nullptr);
    auto* detail = dynamic_cast<vqCampcntDetailView*>(content->tabView(vqCampaignContentScene::kDetail));
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->list() && detail->list()->GetCellCount() > 0; }));
    CLCBase* title = CLCBase::AsControl(detail->list()->GetItemAt(0));
    CLCBase* more = title ? title->FindByName("Button_more") : nullptr;
    ASSERT_NE(more, nullptr);
    tapCentre(more);
    auto* menu = dynamic_cast<vqSmallPopMenu*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(menu, nullptr);
    tapCentre(static_cast<cocos2d::CCNode*>(menu->GetItems()->getChildren()->objectAtIndex(2)));

    // Asked in the same step as the tap, without a further wait, and before the progress box
    // appears.
    ASSERT_EQ(files.folderChoices.size(), 1u) << "the folder is asked for";
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); })) << "the progress box";
    // The task is ready at its third call; the calls are a second apart.
    for (int poll = 0; poll < 3 && files.opened.empty(); ++poll)
        harness.advance(1.0f);
    // The loop above stops early once a file is opened. This wait covers what remains after the
    // last call, up to the opening of the table.
    ASSERT_TRUE(harness.stepUntil([&] { return !files.opened.empty(); })) << "the written table opens";
    const std::filesystem::path table = folder / "Reading week-_detail.csv";
    EXPECT_EQ(files.opened, std::vector<std::string>{table.string()});
    // Binary mode keeps the line ends and the leading bytes as they were written, which the checks
    // below depend on.
    std::ifstream in(table, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The UTF-8 byte order mark, which must be the first three bytes of the file.
    EXPECT_EQ(text.str().substr(0, 3), "\xEF\xBB\xBF");
    // The line break in front ties 31 to the start of a row, so 131 or a 31 in a later column does
    // not match, and the row cannot be the first line.
    EXPECT_NE(text.str().find("\r\n31,"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("My favourite book"), std::string::npos) << text.str();
    EXPECT_EQ(platform.db().selectOne("SELECT polls FROM campaign_stat_tasks", {}), "2");
}

// The works of the campaign as one page with their pictures beside it. The statistics tab that offers it
// is not there yet, so the export is started as its download menu will start it.
TEST_F(DemoCampaignExport, TheCreatorExportsTheWorksIntoAPageWithTheirPicturesBesideIt) {
    auto* content = openCreatorsCampaign();
    ASSERT_NE(content, nullptr);
    vqCampaignExport* exporter = vqCampaignExport::create(content->campaign());
    // The test takes a reference of its own so that it can still ask the exporter for its count
    // after the export has let go of it.
    exporter->retain();
    ASSERT_TRUE(exporter->Start(vqCampaignExport::kAllWorks));
    // A count of one means that only the test's reference is left, which is taken as the end of
    // the export. The release below gives that one back.
    ASSERT_TRUE(harness.stepUntil([&] { return exporter->retainCount() == 1; }));
    exporter->release();

    const std::filesystem::path page = folder / "Reading week-.html";
    // The text of the last box is printed on a failure, to tell why no page was opened.
    ASSERT_EQ(files.openedPages.size(), 1u) << dialogs.boxTexts().back();
    EXPECT_EQ(files.openedPages[0].page, page.string());
    std::ifstream in(page, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<h2>My favourite book</h2>"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("<h2>A book about the sea</h2>"), std::string::npos);
    EXPECT_EQ(text.str().find("Withdrawn"), std::string::npos);
    size_t copies = 0;
    // Empty files are not counted, so a picture that was created but got no content fails the
    // test. A missing images folder makes the iterator throw, which fails it too.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "images"))
        copies += entry.is_regular_file() && entry.file_size() > 0 ? 1 : 0;
    // Each work's main file; the seeded attachment names no type, so it is not exported.
    EXPECT_EQ(copies, 2u);
}

// The statistics tab of the creator's campaign: the classes of the school with their counts, a count that
// opens the works behind it, and the tab's download menu that exports the works into a page.
TEST_F(DemoCampaignExport, TheCreatorReadsTheStatisticsTabAndExportsTheWorksFromItsMenu) {
    auto* content = openCreatorsCampaign();
    ASSERT_NE(content, nullptr);
    CHorMenuBar* bar = content->tabBar();
    cocos2d::CCNode* tab = nullptr;
    // The tab is looked up by its id because its position depends on which tabs the user is given.
    for (int i = 0; i < bar->GetItemCount(); ++i)
        if (bar->GetItem(i)->GetId() == vqCampaignContentScene::kStatistics)
            tab = bar->GetItem(i);
    ASSERT_NE(tab, nullptr) << "the creator sees the statistics";
    tapCentre(tab);
    auto* stat = dynamic_cast<vqCampcntStatView*>(content->tabView(vqCampaignContentScene::kStatistics));
    ASSERT_NE(stat, nullptr);
    // The rows are read only after the state has become 1.
    ASSERT_TRUE(harness.stepUntil([&] { return stat->state() == 1; }));
    ASSERT_EQ(stat->rows().size(), 2u) << "class 601 and the total";
    EXPECT_EQ(stat->rows()[0]->objId, 601);
    EXPECT_EQ(stat->rows()[0]->amount, 2);
    // The total row carries this constant in the place of a class id, which is how it is told from
    // the classes.
    EXPECT_EQ(stat->rows()[1]->objId, vqCampcntStatView::kTotalRow);

    // The works count of the class opens the class's works.
    CCWaterFlowViewCell* cell = stat->grid()->cellAtIndex(0);
    ASSERT_TRUE(cell && cell->getChildrenCount() == 1) << "the class's row is in the grid";
    auto* row = static_cast<cocos2d::CCNode*>(cell->getChildren()->objectAtIndex(0));
    // A count's tag is the base plus its column, so the works count of the row is found without
    // knowing its place among the children.
    cocos2d::CCNode* works = row->getChildByTag(vqCampcntStatView::kTagBase + vqCampcntStatView::kWorks);
    ASSERT_NE(works, nullptr);
    tapCentre(works);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqCapWorkListScene>() != nullptr; }));
    // The id of the tapped row went along as the filter, so the screen is limited to class 601.
    EXPECT_EQ(running<vqCapWorkListScene>()->classFilter(), 601);
    // Brings the statistics tab back on top, where the download button can be tapped.
    harness.director().popScene();
    harness.step();

    tapCentre(stat->header()->FindByName("Button_download"));
    auto* menu = dynamic_cast<vqSmallPopMenu*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(menu, nullptr) << "the download menu opened";
    ASSERT_EQ(menu->GetItems()->getChildrenCount(), stat->menuTexts().size());
    // Entry 1 starts the export of the works, the same page that another test gets by starting the
    // exporter directly.
    tapCentre(static_cast<cocos2d::CCNode*>(menu->GetItems()->getChildren()->objectAtIndex(1)));
    ASSERT_EQ(files.folderChoices.size(), 1u);
    ASSERT_TRUE(harness.stepUntil([&] { return !files.openedPages.empty(); })) << dialogs.boxTexts().back();
    // Opens the path the recorder was given, so the test does not depend on the file's name; the
    // folder is checked below against the chosen one.
    std::ifstream in(files.openedPages[0].page, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(std::filesystem::path(files.openedPages[0].page).parent_path(), folder);
    EXPECT_NE(text.str().find("<h2>My favourite book</h2>"), std::string::npos) << text.str();
}

}  // namespace
