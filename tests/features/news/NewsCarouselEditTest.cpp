#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsCarouselEdit.h"
#include "features/news/vqNewsVqzoEditScrollImageScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "features/news/vqNewsVqzoScrollImageScene.h"
#include "runtime/CURI.h"
#include "runtime/vqReturnRecord.h"
#include "tests/engine/core/TestPictures.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsServiceFake.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Editor = vqNewsVqzoEditScrollImageScene;

vqNewsCarouselItem Item(const char* img) {
    vqNewsCarouselItem item;
    item.img = img;
    return item;
}

std::string Pictures(const vqNewsCarouselEdit& carousel) {
    std::string shown;
    for (const vqNewsCarouselItem& item : carousel.Items())
        shown += item.img + std::to_string(item.index) + " ";
    return shown;
}

TEST(NewsCarouselEdit, NewPicturesGoFirstAndMovesKeepIndicesInPlace) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;  // "+P" adds P, "^i" moves i up, "vi" down, "-i" deletes
        std::string shown;
        std::vector<bool> applied;
    } cases[] = {
        {"added pictures go first", {"+P1", "+P2"}, "P20 P11 ", {true, true}},
        {"moving the second up", {"+P1", "+P2", "^1"}, "P10 P21 ", {true, true, true}},
        {"the first does not move up", {"+P1", "+P2", "^0"}, "P20 P11 ", {true, true, false}},
        {"the last does not move down", {"+P1", "+P2", "v1"}, "P20 P11 ", {true, true, false}},
        {"moving the first down", {"+P1", "+P2", "v0"}, "P10 P21 ", {true, true, true}},
        {"deleting the middle of three", {"+P1", "+P2", "+P3", "-1"}, "P30 P11 ", {true, true, true, true}},
        {"deleting past the end", {"+P1", "-1"}, "P10 ", {true, false}},
        {"a sixth picture",
         {"+P1", "+P2", "+P3", "+P4", "+P5", "+P6"},
         "P50 P41 P32 P23 P14 ",
         {true, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqNewsCarouselEdit carousel;
        std::vector<bool> applied;
        for (const std::string& step : c.steps) {
            const int index = std::atoi(step.c_str() + 1);
            switch (step[0]) {
                case '+':
                    applied.push_back(carousel.Add(Item(step.c_str() + 1)));
                    break;
                case '^':
                    applied.push_back(carousel.MoveUp(index));
                    break;
                case 'v':
                    applied.push_back(carousel.MoveDown(index));
                    break;
                default:
                    applied.push_back(carousel.Remove(index));
                    break;
            }
        }
        EXPECT_EQ(Pictures(carousel), c.shown);
        EXPECT_EQ(applied, c.applied);
    }
}

TEST(NewsCarouselEdit, TheTextSentListsThePicturesInTheirOrder) {
    EXPECT_EQ(vqNewsCarouselEdit().Text(), "{}");
    vqNewsCarouselEdit carousel(R"({"ScrollImage":[{"img":"a","text":"A","url":"u"},{"img":"b"}]})");
    ASSERT_TRUE(carousel.MoveUp(1));
    EXPECT_EQ(carousel.Text(),
              R"({"ScrollImage":[{"img":"b","text":"","url":""},{"img":"a","text":"A","url":"u"}]})");
}

// The carousel of every view: two pictures the server has not, each download ending at once.
std::string ColumnCarousel(FakeHttpServer& server) {
    for (const char* name : {"/one.png", "/two.png"})
        server.on("GET", name, [](const RecordedRequest&) { return jsonReply("", 404); });
    return R"({"result":0,"data":"{\"ScrollImage\":[{\"img\":\")" + server.baseUrl() +
           R"(/one.png\",\"text\":\"One\",\"url\":\"\"},{\"img\":\")" + server.baseUrl() +
           R"(/two.png\",\"text\":\"Two\",\"url\":\"\"}]}"})";
}

class NewsCarouselEditor : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        news.Reply("GetColumnList", R"({"result":0,"data":[{"columnid":31,"name":"Life"}]})");
        news.Reply("GetRecomInformationList", R"({"total":0,"data":[]})");
        news.Reply("GetCarouselImages", ColumnCarousel(server));
        CURI params("vqapp://x");
        vqAppEntry entry;
        entry.appId = vqNewsVqzoHomeScene::kAppId;
        entry.params = &params;
        harness.director().pushScene(vqNewsVqzoHomeScene::sceneFromApp(entry));
        ASSERT_TRUE(harness.stepUntil([] {
            vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::Registered();
            return home && home->findColumn(31) && !home->findColumn(31)->carousel.empty();
        }));
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    }
    void TearDown() override {
        harness.director().popToRootScene();
        EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
    }
    Editor* OpenEditor(int columnId) {
        cocos2d::CCScene* scene = Editor::scene(columnId);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        dialogs.boxes.clear();
        return dynamic_cast<Editor*>(scene->getUserObject());
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        auto* list = dynamic_cast<CLCListView*>(named("ListView_12"));
        for (CLCBase* row : ListRows(list->listView))
            if (row && row->name == "Panel_81_00")
                captions.push_back(dynamic_cast<CLCText*>(named("Label_83", row))->text);
        return captions;
    }
    CLCBase* ItemButton(size_t row, const char* name) {
        std::vector<CLCBase*> rows;
        for (CLCBase* found : ListRows(dynamic_cast<CLCListView*>(named("ListView_12"))->listView))
            if (found && found->name == "Panel_81_00")
                rows.push_back(found);
        return row < rows.size() ? CLCBase::AsControl(named(name, rows[row])) : nullptr;
    }
    std::vector<std::string> SentImages() {
        std::vector<std::string> sent;
        for (const RecordedRequest& request : news.Requests())
            if (request.formValue("m") == "SetCarouselImages")
                sent.push_back(request.formValue("carouselid") + " " + request.formValue("images"));
        return sent;
    }

    NewsServiceFake news{server};
};

// The editor reads the column's carousel from the portal; its rows follow moves and deletes, and saving
// an unchanged set of the service's own pictures uploads nothing and sends the text at once, which the
// portal then keeps as the column's carousel.
TEST_F(NewsCarouselEditor, MovesDeletesAndSavesTheColumnsCarousel) {
    Editor* editor = OpenEditor(31);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_6"))->text, "Carousel of Life");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"One", "Two"}));

    click(ItemButton(1, "Button_77"));  // the last does not move down
    EXPECT_FALSE(editor->IsChanged());
    click(ItemButton(1, "Button_76"));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Two", "One"}));
    click(ItemButton(0, "Button_78"));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_news_del_scrollimage");
    dialogs.press(DialogAnswer::Cancel);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Two", "One"}));

    click(CLCBase::AsControl(named("Button_22")));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_news_is_update");
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->IsChanged(); }));
    const std::string sent = R"({"ScrollImage":[{"img":")" + server.baseUrl() +
                             R"(/two.png","text":"Two","url":""},)" + R"({"img":")" + server.baseUrl() +
                             R"(/one.png","text":"One","url":""}]})";
    EXPECT_EQ(SentImages(), (std::vector<std::string>{"31 " + sent}));
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_update_success");
    EXPECT_EQ(vqNewsVqzoHomeScene::Registered()->findColumn(31)->carousel, sent);

    // Deleting both and saving sends an empty carousel.
    for (int i = 0; i < 2; ++i) {
        click(ItemButton(0, "Button_78"));
        dialogs.press(DialogAnswer::Ok);
    }
    EXPECT_TRUE(Captions().empty());
    click(CLCBase::AsControl(named("Button_22")));
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return SentImages().size() == 2; }));
    EXPECT_EQ(SentImages().back(), "31 {}");
}

// Leaving asks first once anything changed, even a move up of the first picture.
TEST_F(NewsCarouselEditor, LeavingAfterAChangeAsksFirst) {
    struct Case {
        const char* name;
        const char* button;  // on the first row, or none
        bool asks;
    } cases[] = {{"nothing done", nullptr, false},
                 {"the first moved up", "Button_76", true},
                 {"the first moved down", "Button_77", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor* editor = OpenEditor(31);
        ASSERT_NE(editor, nullptr);
        cocos2d::CCScene* shown = harness.director().getRunningScene();
        if (c.button)
            click(ItemButton(0, c.button));
        dialogs.boxes.clear();
        click(CLCBase::AsControl(named("Button_back")));
        harness.step();
        EXPECT_EQ(!dialogs.boxes.empty(), c.asks);
        if (c.asks) {
            EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_leave_scrollimage");
            EXPECT_EQ(harness.director().getRunningScene(), shown);
            dialogs.press(DialogAnswer::Ok);
            harness.step();
        }
        EXPECT_NE(harness.director().getRunningScene(), shown);
    }
}

// A picked picture must be still, and at least 720 x 280; one in that proportion goes in as it is, any
// other is cropped first.
TEST_F(NewsCarouselEditor, PicturesAreTakenCroppedOrRefusedBySize) {
    auto still = [](int width, int height) {
        return enginetest::makePng(width, height, [](int, int) {
            return enginetest::Rgba{200, 80, 40, 255};
        });
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* refusal;  // or none
        bool cropped;
    } cases[] = {
        {"wide.png", still(1440, 560), nullptr, false},
        {"tall.png", still(1440, 600), nullptr, true},
        {"small.png", still(700, 400), "@msg_news_pic_pix_too_low", false},
        {"moving.gif", enginetest::makeGif(800, 400, {{0, 0, 800, 400, 1, 10}, {0, 0, 800, 400, 2, 10}}),
         "@msg_no_dynamic_img", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor* editor = OpenEditor(31);
        ASSERT_NE(editor, nullptr);
        cocos2d::CCScene* shown = harness.director().getRunningScene();
        static_cast<CEasyScene*>(editor)->clipRequired = true;
        vqReturnRecord picked;
        picked.type = 2;
        picked.hasData = true;
        picked.data = WritePicture(c.name, c.bytes);
        static_cast<CEasyScene*>(editor)->OnReturnBuf(picked);
        harness.steps(2);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        EXPECT_EQ(dialogs.boxTexts(),
                  c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
        EXPECT_EQ(harness.director().getRunningScene() != shown, c.cropped) << "the crop screen";
        EXPECT_EQ(!editor->PickedPicture().empty(), !c.refusal && !c.cropped);
        harness.director().popToSceneStackLevel(2);
        harness.step();
    }
}

// A picture picked here goes first with the typed caption and link; the sixth is refused.
TEST_F(NewsCarouselEditor, AddingNeedsAPictureAndRoom) {
    Editor* editor = OpenEditor(31);
    ASSERT_NE(editor, nullptr);
    click(CLCBase::AsControl(named("Button_19")));
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_mysetup_pick_pic");

    vqReturnRecord picked;
    picked.type = 2;
    picked.hasData = true;
    picked.data = WritePicture("new.png", enginetest::makePng(1440, 560, [](int, int) {
                                   return enginetest::Rgba{10, 20, 30, 255};
                               }));
    static_cast<CEasyScene*>(editor)->OnReturnBuf(picked);
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->PickedPicture().empty(); }));
    ASSERT_FALSE(editor->PickedPicture().empty());
    std::vector<std::string> expected{"One", "Two"};
    for (int added = 0; added < 3; ++added) {
        click(CLCBase::AsControl(named("Button_19")));
        expected.insert(expected.begin(), "");
    }
    EXPECT_EQ(Captions(), expected);
    EXPECT_EQ(editor->Carousel().Items().front().img, editor->PickedPicture());
    dialogs.boxes.clear();
    click(CLCBase::AsControl(named("Button_19")));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_max_scrollimage"});
    EXPECT_EQ(Captions().size(), 5u);
}

// A picked picture that cannot be stored keeps the editor as it was and sends no carousel.
TEST_F(NewsCarouselEditor, AFailedUploadKeepsTheItemsAndSendsNothing) {
    Editor* editor = OpenEditor(31);
    ASSERT_NE(editor, nullptr);
    vqReturnRecord picked;
    picked.type = 2;
    picked.hasData = true;
    picked.data = WritePicture("new.png", enginetest::makePng(1440, 560, [](int, int) {
                                   return enginetest::Rgba{10, 20, 30, 255};
                               }));
    static_cast<CEasyScene*>(editor)->OnReturnBuf(picked);
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->PickedPicture().empty(); }));
    click(CLCBase::AsControl(named("Button_19")));
    click(CLCBase::AsControl(named("Button_22")));
    dialogs.press(DialogAnswer::Ok);
    // Nothing here stores the picture.
    ASSERT_TRUE(harness.stepUntil([&] {
        const std::vector<std::string> texts = dialogs.boxTexts();
        return !texts.empty() && texts.back() == "@msg_uploadingrscfail";
    }));
    harness.steps(2);
    EXPECT_TRUE(SentImages().empty());
    EXPECT_EQ(editor->Carousel().Items().size(), 3u);
    EXPECT_TRUE(editor->IsChanged());
}

// Without the portal underneath there is no carousel to edit: the screens say so and close.
TEST_F(NewsCarouselEditor, WithoutThePortalTheScreensClose) {
    harness.director().popToRootScene();
    ASSERT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
    for (bool editor : {true, false}) {
        cocos2d::CCScene* scene = editor ? Editor::scene(31) : vqNewsVqzoScrollImageScene::scene();
        ASSERT_NE(scene, nullptr);
        dialogs.boxes.clear();
        harness.director().pushScene(scene);
        harness.steps(3);
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_bad_operation"});
        EXPECT_NE(harness.director().getRunningScene(), scene);
    }
}

// The list offers the portal's own carousel, then each column's, and opens the editor of the row tapped.
TEST_F(NewsCarouselEditor, TheListOpensTheEditorOfTheTappedCarousel) {
    cocos2d::CCScene* scene = vqNewsVqzoScrollImageScene::scene();
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    std::vector<std::string> names;
    std::vector<CLCBase*> targets;
    for (CLCBase* row : ListRows(dynamic_cast<CLCListView*>(named("ListView_72"))->listView))
        if (row && row->name == "Panel_74") {
            names.push_back(dynamic_cast<CLCText*>(named("Label_75", row))->text);
            targets.push_back(CLCBase::AsControl(named("Panel_73", row)));
        }
    EXPECT_EQ(names, (std::vector<std::string>{"Recommended", "Life"}));
    ASSERT_EQ(targets.size(), 2u);
    tap(targets[1]);
    harness.steps(2);
    auto* editor = dynamic_cast<Editor*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Carousel().Items().size(), 2u);
}

}  // namespace
