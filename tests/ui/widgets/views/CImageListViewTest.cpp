#include "ui/widgets/views/CImageListView.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/common/CImageCellInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCSize;

namespace {

class ImageListViewTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        app.shareDir = (harness.home().root() / "share").string();
        std::filesystem::create_directories(app.shareDir);
    }
    void TearDown() override {
        if (list)
            list->removeFromParent();
        list = nullptr;
        harness.step();
        UiSceneTest::TearDown();
    }
    CImageListView* MakeList(CCSize view = CCSize(800, 600)) {
        list = CImageListView::create();
        EXPECT_TRUE(list->InitWithViewSize(view));
        scene->addChild(list);
        return list;
    }
    void Show() {
        list->reloadData();
        list->ScrollToPage(0, false);
        harness.step();
    }
    // The holder of a shown page's picture: its scale, and its size after the turn.
    CCNode* Holder(int page) {
        auto* cell = dynamic_cast<CImageCell*>(list->PageNodeAt(page));
        if (!cell || !cell->getContainer()->getChildren() || cell->getContainer()->getChildren()->count() == 0)
            return nullptr;
        return static_cast<CCNode*>(cell->getContainer()->getChildren()->objectAtIndex(0));
    }
    // Destroys the list, which writes the store when a turn was stored.
    void CloseList() {
        list->removeFromParent();
        list = nullptr;
        harness.step();
    }
    std::string StoreFile() const { return app.shareDir + "/imagedir.json"; }
    std::string StoreText() const {
        vqJson json;
        std::string text;
        if (json.loadFromFile(StoreFile().c_str()))
            json.toString(&text);
        return text;
    }

    vqtest::FakeScreenApp app;
    vqtest::FakeDownloadImageNodes nodes;
    CImageListView* list = nullptr;
};

// Pictures are fitted into an 800 x 600 page and enlarged at most twofold; a turned picture is fitted
// with its sides exchanged.
TEST_F(ImageListViewTest, FitsEachPictureIntoThePageEnlargingItAtMostTwofold) {
    struct Case {
        int width, height, turn;
        float scale;
        CCSize holder;
    } cases[] = {
        {400, 300, 0, 2.0f, {400, 300}},   {200, 100, 0, 2.0f, {200, 100}},  {1600, 600, 0, 0.5f, {1600, 600}},
        {800, 600, 0, 1.0f, {800, 600}},   {400, 300, 90, 1.5f, {300, 400}}, {300, 1200, 270, 2.0f / 3, {1200, 300}},
    };
    for (const Case& c : cases) {
        MakeList();
        const std::string path = WritePicture("p.png", c.width, c.height);
        list->AddLocalImage(path.c_str(), 0, 0, false, 0, 0);
        list->GetRecord(0)->rotation = c.turn;
        Show();
        CCNode* holder = Holder(0);
        ASSERT_NE(holder, nullptr) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(holder->getScale(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(holder->getContentSize(), c.holder) << c.width << "x" << c.height;
        const float x = (800 - c.scale * c.holder.width) / 2, y = (600 - c.scale * c.holder.height) / 2;
        EXPECT_FLOAT_EQ(holder->getPosition().x, x);
        EXPECT_FLOAT_EQ(holder->getPosition().y, y);
        CImageCellInfo* record = list->GetRecord(0);
        EXPECT_TRUE(record->loaded);
        EXPECT_EQ(record->width, c.width);
        EXPECT_EQ(record->height, c.height);
        CloseList();
    }
}

TEST_F(ImageListViewTest, APictureThatCannotBeReadIsNotMarkedLoaded) {
    MakeList();
    harness.home().writeFile("broken.png", "not a picture");
    list->AddLocalImage((harness.home().root() / "broken.png").c_str(), 0, 0, false, 640, 480);
    list->AddLocalImage("", 0, 0, false, 0, 0);
    Show();
    EXPECT_FALSE(list->GetRecord(0)->loaded);
    EXPECT_EQ(list->GetRecord(0)->width, 0);
    list->ScrollToPage(1, false);
    harness.step();
    EXPECT_FALSE(list->GetRecord(1)->loaded);
}

TEST_F(ImageListViewTest, FourTurnsStoreNothingAndOneTurnIsRememberedByName) {
    MakeList();
    list->AddImageCell(0, nullptr, nullptr, "pic-a", 400, 300);
    list->AddImageCell(0, nullptr, nullptr, "pic-b", 400, 300);
    Show();
    std::vector<int> turns;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(list->RotateCurrent());
        turns.push_back(list->GetRecord(0)->rotation);
    }
    EXPECT_EQ(turns, (std::vector<int>{270, 180, 90, 0}));
    list->ScrollToPage(1, false);
    list->RotateCurrent();
    EXPECT_EQ(list->GetCurrentPage(), 1);
    CloseList();
    EXPECT_EQ(StoreText(), R"({"pic-b":270})");

    MakeList();  // a later viewer shows the remembered turn
    list->AddImageCell(0, nullptr, nullptr, "pic-b", 400, 300);
    EXPECT_EQ(list->GetRecord(0)->rotation, 270);
}

TEST_F(ImageListViewTest, InDocumentModeATurnTurnsEveryPageAndIsNotStored) {
    MakeList();
    for (const char* page : {"page-1", "page-2", "page-3"})
        list->AddImageCell(0, nullptr, nullptr, page, 600, 800);
    list->SetDocumentMode(true);
    Show();
    list->RotateCurrent();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->GetRecord(i)->rotation, 270) << i;
    CloseList();
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
}

TEST_F(ImageListViewTest, AStoreOfMoreThan500IsCutToItsLast450OnTheNextSave) {
    vqJson full;
    for (int i = 0; i < 501; ++i)
        full.setInt(("p" + std::to_string(i)).c_str(), 90);
    ASSERT_TRUE(full.saveToFile(StoreFile().c_str()));
    MakeList();
    list->AddImageCell(0, nullptr, nullptr, "p500", 10, 10);
    EXPECT_EQ(list->GetRecord(0)->rotation, 90);
    Show();
    list->RotateCurrent();  // 90 -> 0 removes p500
    list->RotateCurrent();  // 0 -> 270 appends it again
    CloseList();
    vqJson saved;
    ASSERT_TRUE(saved.loadFromFile(StoreFile().c_str()));
    std::vector<std::string> keys;
    for (int i = 0; saved.getNodeAt(i); ++i)
        keys.push_back(saved.getNodeAt(i)->key);
    ASSERT_EQ(keys.size(), 450u);
    EXPECT_EQ(keys.front(), "p51");  // 501 members again: the oldest 51 go
    EXPECT_EQ(keys.back(), "p500");
    EXPECT_EQ(saved.getInt("p500", 0), 270);
}

TEST_F(ImageListViewTest, ADamagedStoreCountsAsEmptyAndIsWrittenAnew) {
    harness.home().writeFile("share/imagedir.json", R"({"pic-a":90,"pic-b":)");
    MakeList();
    list->AddImageCell(0, nullptr, nullptr, "pic-a", 10, 10);
    EXPECT_EQ(list->GetRecord(0)->rotation, 0);
    Show();
    list->RotateCurrent();
    CloseList();
    EXPECT_EQ(StoreText(), R"({"pic-a":270})");
}

TEST_F(ImageListViewTest, RemovingTheShownLastPictureLeavesTheViewOnTheNewLastPage) {
    MakeList();
    for (const char* name : {"a", "b", "c"})
        list->AddImageCell(0, nullptr, nullptr, name, 100, 100);
    Show();
    list->ScrollToPage(2, false);
    EXPECT_FALSE(list->RemoveImage(3));
    EXPECT_TRUE(list->RemoveImage(2));
    EXPECT_EQ(list->NumberOfPages(), 2);
    EXPECT_EQ(list->GetCurrentPage(), 1);
    EXPECT_EQ(list->GetCurrentRecord()->path, "b");
    EXPECT_TRUE(list->RemoveImage(0));
    EXPECT_EQ(list->GetCurrentRecord()->path, "b");
}

// A server picture is marked loaded when its node reports the picture; one of unknown size sits at scale
// 1 until then and is fitted by the size it reports.
TEST_F(ImageListViewTest, AServerPictureIsLoadedWhenItArrivesAndFittedByTheSizeItReports) {
    MakeList();
    list->AddImageCell(0, nullptr, nullptr, "imfile:known", 400, 300);
    list->AddImageCell(0, nullptr, nullptr, "imfile:unknown", 0, 0);
    list->AddImageCell(0, nullptr, nullptr, "imfile:absurd", 100000, 3);
    Show();
    ASSERT_FALSE(nodes.made.empty());
    EXPECT_EQ(nodes.made[0]->initPath, "imfile:known");
    EXPECT_FALSE(list->GetRecord(0)->loaded);
    nodes.made[0]->Arrive();
    EXPECT_TRUE(list->GetRecord(0)->loaded);
    EXPECT_FLOAT_EQ(Holder(0)->getScale(), 2.0f);

    list->ScrollToPage(1, false);
    harness.step();
    vqtest::FakeDownloadImageNode* unknown = nodes.made.back();
    EXPECT_EQ(unknown->initPath, "imfile:unknown");
    EXPECT_FLOAT_EQ(Holder(1)->getScale(), 1.0f);
    unknown->pictureSize = CCSize(1600, 600);
    unknown->Arrive();
    EXPECT_FLOAT_EQ(Holder(1)->getScale(), 0.5f);
    EXPECT_EQ(list->GetRecord(1)->width, 1600);

    list->ScrollToPage(2, false);
    harness.step();
    EXPECT_EQ(nodes.made.back()->initPath, "imfile:absurd");
    EXPECT_FLOAT_EQ(Holder(2)->getScale(), 1.0f);
}

}  // namespace
