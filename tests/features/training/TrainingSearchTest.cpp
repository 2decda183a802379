/*
 * Covers the file of recent training searches and the screen that lists them and takes a new
 * search. The fixture signs a pupil in against a fake server and looks up the history path, so the
 * tests and the screen work on the same file. The screen gets the address of param and leaves its
 * answer there, and Listed() reads back what was saved.
 */
#include "features/training/search/CSearchParam.h"
#include "features/training/search/CSearchScene.h"
#include "features/training/search/vqSearchHistoryFile.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 2001;

// Returns the saved texts in file order. A file that cannot be read and a missing category both
// give an empty list, and an entry without text becomes "" so that the others keep their places.
std::vector<std::string> Listed(const std::string& path, const char* category = "training") {
    vqJson doc;
    std::vector<std::string> out;
    if (!vqSearchHistoryFile::Read(path, &doc))
        return out;
    for (vqJsonNode* node : doc.getArray(category) ? *doc.getArray(category) : std::vector<vqJsonNode*>{})
        out.emplace_back(node->text ? node->text : "");
    return out;
}

class TrainingSearchTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(kMe)));
        // The login's own folder, as a sign-in makes it.
        ASSERT_TRUE(app.GetDirMng()->SetLoginFolder("pupil2001"));
        // Asked for only after the login folder is set, since the history belongs to that login.
        path = vqSearchHistoryFile::Path();
        ASSERT_FALSE(path.empty());
        param.InitForTraining();
    }
    // The screens hold the address of param, so they are popped, and the harness stepped, before
    // the fixture's members are destroyed.
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    CSearchScene* open() {
        CSearchScene* scene = CSearchScene::create(&param);
        EXPECT_NE(scene, nullptr);
        harness.director().pushScene(CEasyScene::SceneHolding(scene));
        harness.steps(2);
        return scene;
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the next read.
    void write(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    std::string path;
    CSearchParam param;
};

// Adding "piano" again moves it to the front instead of listing it twice, while "Piano" counts as
// a different search. The ten numbered words then push out all three earlier entries.
TEST_F(TrainingSearchTest, RecentSearchesMoveToTheFrontKeepCaseAndHoldTen) {
    for (const char* text : {"piano", "Piano", "art", "piano"})
        ASSERT_TRUE(vqSearchHistoryFile::Add(path, "training", text));
    EXPECT_EQ(Listed(path), (std::vector<std::string>{"piano", "art", "Piano"}));
    for (int i = 1; i <= 10; ++i)
        vqSearchHistoryFile::Add(path, "training", "word " + std::to_string(i));
    const std::vector<std::string> ten = Listed(path);
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten.front(), "word 10");
    EXPECT_EQ(ten.back(), "word 1") << "the eleventh distinct search drops the oldest";
    EXPECT_FALSE(vqSearchHistoryFile::Add(path, "training", ""));
}

// The three damaged forms are text that is no JSON, JSON whose top level is an array, and a file
// one byte over the size limit. Each must leave the path free, so that a new history can be saved
// there.
TEST_F(TrainingSearchTest, ADamagedFileIsMovedAsideAndCountsAsEmpty) {
    const std::string cases[] = {"not json", "[\"piano\"]", std::string(vqSearchHistoryFile::kMaxFileBytes + 1, ' ')};
    for (const std::string& text : cases) {
        write(text);
        vqJson doc;
        EXPECT_FALSE(vqSearchHistoryFile::Read(path, &doc)) << text.substr(0, 20);
        EXPECT_TRUE(vq_file_exists((path + ".damaged").c_str()));
        EXPECT_FALSE(vq_file_exists(path.c_str()));
    }
    write(R"({"training":["", "piano", 3, "art"],"other":["keep"]})");
    CSearchScene* scene = open();
    ASSERT_NE(scene->GetRecentList(), nullptr);
    EXPECT_EQ(scene->GetRecentList()->GetItemCount(), 2) << "empty and other entries are skipped";
    scene->GetEdit()->SetPlainText("drums");
    scene->Search();
    // Saving "drums" rewrites the training list, and the other category in the same file must come
    // through untouched.
    EXPECT_EQ(Listed(path, "other"), std::vector<std::string>{"keep"});
}

TEST_F(TrainingSearchTest, TheScreenAnswersSearchCancelOrNothing) {
    CSearchScene* scene = open();
    EXPECT_EQ(scene->GetRecentList(), nullptr) << "no recent searches, no list and no caption";
    scene->Search();
    EXPECT_EQ(param.result, CSearchParam::kNotAnswered) << "an empty edit searches nothing";
    scene->GetEdit()->SetPlainText("piano");
    scene->Search();
    harness.steps(2);
    EXPECT_EQ(param.result, CSearchParam::kSearch);
    EXPECT_EQ(param.text, "piano");
    EXPECT_EQ(Listed(path), std::vector<std::string>{"piano"});

    // Clears the answer of the first screen, so the cancel below cannot be mistaken for a
    // leftover.
    param.InitForTraining();
    CSearchScene* again = open();
    EXPECT_EQ(again->GetEdit()->GetText(), std::string("piano")) << "the last search is shown again";
    // The id of the tapped row travels in a pointer argument, hence the cast by way of intptr_t.
    again->OnSearchRowEvent(CLCNodeContainer::kEventNodeTapped, nullptr,
                            reinterpret_cast<void*>(static_cast<intptr_t>(CSearchScene::kBack)), nullptr);
    EXPECT_EQ(param.result, CSearchParam::kCancelled);
}

TEST_F(TrainingSearchTest, TheTrashIconClearsTheRowsButNotTheFile) {
    vqSearchHistoryFile::Add(path, "training", "piano");
    CSearchScene* scene = open();
    ASSERT_NE(scene->GetRecentList(), nullptr);
    // Calls the handler directly with the event that the trash icon stands for. Only the list on
    // the screen goes; the saved search is still read back afterwards.
    scene->OnRecentEvent(CLCBase::kEventNotify, nullptr, nullptr, nullptr);
    EXPECT_EQ(scene->GetRecentList(), nullptr);
    EXPECT_EQ(Listed(path), std::vector<std::string>{"piano"});
}

}  // namespace
