#include "app/zones/vqZoneList.h"
#include "app/public/vqTalentShowServices.h"
#include "base/vqJson.h"
#include "features/search/public/vqSearchScreens.h"
#include "features/search/vqSearchScene.h"
#include "features/talentshow/home/vqNewArtShowScene.h"
#include "features/talentshow/publish/vqNewArtShowEditScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "features/talentshow/records/CNewArtShowInfo.h"
#include "features/talentshow/vqTalentShowRegistration.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "tests/e2e/DemoObjectStore.h"
#include "runtime/CPlatformInterface.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/nodes/vqDownloadImageNodeProvider.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CGradeMenubar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <sstream>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The talent show of the student client against the demo platform's works, flowers and awards.
class DemoTalentShow : public vqtest::DemoNoticesShell {
protected:
    DemoTalentShow() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    std::vector<int> shown(vqNewArtShowScene* home) {
        std::vector<int> ids;
        for (CNewArtShowInfo* work : home->GetWorks())
            ids.push_back(work->talent_id);
        return ids;
    }
    // Ms Wang signed in, her classes known, the show open with its first page listed.
    void openShowAsWang(vqNewArtShowScene** home) {
        ASSERT_TRUE(signIn("teacher.wang", "teach123"));
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
        ASSERT_NE(openApp(CNewArtShowInfo::kAppId), nullptr);
        *home = running<vqNewArtShowScene>();
        ASSERT_NE(*home, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !(*home)->IsLoading() && !(*home)->GetWorks().empty(); }));
    }
    CNewArtShowInfo* work(vqNewArtShowScene* home, int id) {
        for (CNewArtShowInfo* listed : home->GetWorks())
            if (listed->talent_id == id)
                return listed;
        return nullptr;
    }

    vqTalentShowRegistration talentShow;
    vqRegisteredProvider<vqDownloadImageNodeProvider, vqDownloadImageNodeServices> pictureNodes;
    vqtest::RecordingDialogs recordedDialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{recordedDialogs};
};

// Ms Wang opens the talent show, sees every work newest first with the award badge of the awarded one, and
// gives a red flower to a singing work of her class: the flower and the award reach the platform, the badge
// shows and the award button goes; the awarded range then lists it.
TEST_F(DemoTalentShow, ATeacherSeesTheWorksAndAwardsOneOfHerClassWithARedFlower) {
    vqNewArtShowScene* home = nullptr;
    ASSERT_NO_FATAL_FAILURE(openShowAsWang(&home));
    EXPECT_EQ((std::vector<int>{6, 5, 4, 1}), shown(home));
    CNewArtShowInfo* snow = work(home, 4);
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ("Snow day", snow->name);
    ASSERT_NE(snow->awardPanel, nullptr) << "a teacher of the work's class may award it";
    EXPECT_EQ(work(home, 5)->awardPanel, nullptr) << "another class's work";
    EXPECT_EQ(work(home, 6)->awardPanel, nullptr) << "an awarded work";

    // Singing works only: the work comes first on the screen.
    const std::vector<std::string> kinds = home->GetMenuBar()->GetItemOptions(vqNewArtShowScene::kTypeItem);
    const auto singing = std::find(kinds.begin(), kinds.end(), "Singing");
    ASSERT_NE(singing, kinds.end());
    ASSERT_TRUE(home->GetMenuBar()->SelectOption(vqNewArtShowScene::kTypeItem,
                                                 static_cast<int>(singing - kinds.begin())));
    ASSERT_TRUE(harness.stepUntil([&] { return !home->IsLoading(); }));
    EXPECT_EQ((std::vector<int>{4, 1}), shown(home));
    snow = work(home, 4);
    ASSERT_NE(snow, nullptr);
    ASSERT_NE(snow->awardPanel, nullptr);
    harness.steps(2);
    const float before = snow->cell->getContentSize().height;
    tapNode(snow->awardPanel->FindByName("Button_37"));
    ASSERT_TRUE(harness.stepUntil([&] { return snow->is_award == 1 && !snow->IsAwarding(); }));
    EXPECT_EQ(snow->awardPanel, nullptr);
    EXPECT_LT(snow->cell->getContentSize().height, before);
    CLCBase* badge = snow->cell->FindByName("Image_38");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ("1", platform.db().selectOne("SELECT is_award FROM talent WHERE id = 4", {}, "0"));
    EXPECT_EQ("1", platform.db().selectOne(
                       "SELECT COUNT(*) FROM talent_flowers WHERE work_id = 4 AND giver_id = 1001", {}, "0"));

    ASSERT_TRUE(home->GetMenuBar()->SelectOption(vqNewArtShowScene::kRangeItem, 1)) << "the awarded works";
    ASSERT_TRUE(harness.stepUntil([&] { return !home->IsLoading(); }));
    EXPECT_EQ((std::vector<int>{4}), shown(home)) << "the awarded singing works";
}

// Ben publishes a picture already on the platform as a photo through the publishing editor that class
// moments opens too: the platform stores it in his class, and the show lists it first when he comes back.
TEST_F(DemoTalentShow, APupilPublishesAPhotoAndTheShowListsItOnReturn) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_NE(openApp(CNewArtShowInfo::kAppId), nullptr);
    auto* home = running<vqNewArtShowScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !home->IsLoading() && !home->GetWorks().empty(); }));

    cocos2d::CCRetained<CCommonEditParamInfo> picked(CCommonEditParamInfo::create());
    auto* picture = new vqJson();
    picture->parse(
        (R"({"type":23,"image":")" + platform.baseUrl() + R"(/rest/dl/notice-picture","w":640,"h":480})")
            .c_str());
    picked->SetResult(picture);
    SetGlobalParam(vqNewArtShowEditScene::kTypeParam, GlobalParamInt(104));
    SetGlobalParam(CCommonEditParamInfo::kParamName, picked.get());
    cocos2d::CCScene* scene = GetTalentShowServices().CreateArtShowEditScene();
    RemoveGlobalParam(vqNewArtShowEditScene::kTypeParam);
    RemoveGlobalParam(CCommonEditParamInfo::kParamName);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.steps(2);
    auto* editor = running<vqNewArtShowEditScene>();
    ASSERT_NE(editor, nullptr);
    editor->GetTitleEdit()->SetPlainText("My kite");
    tapNode(vqtest::FindNamed(scene, "Button_52"));
    ASSERT_FALSE(recordedDialogs.boxes.empty());
    recordedDialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] {
        return !recordedDialogs.boxes.empty() &&
               recordedDialogs.boxes.back().text == "@artshow_new_successed";
    }));
    recordedDialogs.press(vqAnswers::kOk);
    harness.steps(2);
    EXPECT_EQ(home, running<vqNewArtShowScene>());
    ASSERT_TRUE(harness.stepUntil([&] { return !home->IsLoading(); }));
    ASSERT_FALSE(home->GetWorks().empty());
    CNewArtShowInfo* newest = home->GetWorks()[0];
    EXPECT_EQ("My kite", newest->name);
    EXPECT_EQ(2002, newest->user_id);
    EXPECT_EQ(104, newest->type);
    EXPECT_EQ("601", platform.db().selectOne("SELECT class_id FROM talent WHERE title = 'My kite'", {}, ""));
}

// Ben searches the show for a word of a title: the platform's found work is drawn as the show draws its
// works, with its author line, picture and title.
TEST_F(DemoTalentShow, ASearchListsTheFoundWorkInTheShowsOwnCell) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    vqSearchScene* search = vqSearch::OpenSearch(CNewArtShowInfo::kAppId, 0);
    ASSERT_NE(search, nullptr);
    harness.step();
    search->GetInput()->SetText("Autumn");
    search->Search();
    ASSERT_TRUE(harness.stepUntil([&] { return search->GetLoadedCount() > 0; }));
    EXPECT_EQ(1, search->GetLoadedCount());
    CLCListView* results = search->GetResultList();
    ASSERT_NE(nullptr, results);
    EXPECT_NE(nullptr, vqtest::FindNamed(results, "Panel_37_0_1_2")) << "the author line";
    auto* title = dynamic_cast<CLCText*>(vqtest::FindNamed(results, "Label_36"));
    ASSERT_NE(nullptr, title);
    EXPECT_EQ("Autumn leaves", title->GetDisplayText());
}

// The show's export into a folder the teacher picks, with the platform's downloads running.
class DemoTalentShowExport : public DemoTalentShow {
protected:
    void SetUp() override {
        DemoTalentShow::SetUp();
        ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    }
    void TearDown() override {
        CBackgroundThread::DestroyBackgroundThread();
        DemoTalentShow::TearDown();
    }

    vqtest::RecordingPlatform files;
    vqtest::ScopedService<CPlatformInterface> filesRegistered{&files};
};

// Ms Wang exports what the show lists to her into a folder she picks: one page holds every work with its
// title, its class and author, and refers to its pictures, which lie downloaded beside it; the page opens.
TEST_F(DemoTalentShowExport, ATeacherExportsTheListedWorksToAPageWithTheirPicturesBesideIt) {
    const std::filesystem::path folder = harness.home().root() / "exports";
    std::filesystem::create_directories(folder);
    files.chosenFolder = folder.string();
    vqNewArtShowScene* home = nullptr;
    ASSERT_NO_FATAL_FAILURE(openShowAsWang(&home));

    tapNode(home->FindControl("Button_34"));
    ASSERT_EQ(files.folderChoices.size(), 1u) << "the folder is asked for";
    ASSERT_TRUE(harness.stepUntil([&] { return !files.openedPages.empty(); })) << "the written page opens";
    EXPECT_EQ(files.openedPages[0].folder, folder.string());
    const std::filesystem::path page = files.openedPages[0].page;
    EXPECT_EQ(page.parent_path(), folder);
    EXPECT_EQ(page.extension(), ".html");
    std::ifstream in(page, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string html = text.str();
    for (const char* title : {"Autumn leaves", "My garden", "Snow day", "Spring painting"})
        EXPECT_NE(html.find(std::string("<h2>") + title + "</h2>"), std::string::npos) << title;
    EXPECT_NE(html.find("Taken after school"), std::string::npos) << "a work's note";
    EXPECT_EQ(html.find("Winter poem"), std::string::npos) << "a work without content";

    // Every picture the page shows lies in its folder, downloaded from the platform.
    constexpr std::string_view kSource = "src=\"images/";
    int pictures = 0;
    for (size_t at = html.find(kSource); at != std::string::npos; at = html.find(kSource, at + 1)) {
        const size_t start = at + kSource.size() - std::string_view("images/").size();
        std::string name = html.substr(start, html.find('"', start) - start);
        for (size_t space = name.find("%20"); space != std::string::npos; space = name.find("%20"))
            name.replace(space, 3, " ");
        EXPECT_GT(std::filesystem::file_size(folder / name), 0u) << name;
        ++pictures;
    }
    EXPECT_GE(pictures, 4);
    for (const std::string& box : recordedDialogs.boxTexts())
        EXPECT_EQ(box.find("could not write"), std::string::npos) << box;
}

}  // namespace
