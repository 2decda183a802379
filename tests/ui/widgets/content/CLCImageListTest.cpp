/*
 * Drives the picture list through reading, saving and uploading its JSON, through its grid,
 * slideshow and strip, and through changes made by taps, the add menu and the item editor. The
 * fixture makes a list of known cell size, fake download nodes collect the picture nodes in the
 * order made, and a handler records the list's events and can veto them. Tests that look at nodes
 * set mode and flags first and then call Build, which picks the look from them. Time passes only
 * through the harness, so swaps, fades and glides are checked at chosen moments.
 */
#include "ui/widgets/content/CLCImageList.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/RecordingSceneServices.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingInsertScreen.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CListViewInCLCImageList.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "tests/ui/ContentJson.h"
#include "tests/ui/UiTestScene.h"
#include "tests/ui/widgets/content/ScriptedItemEditor.h"

#include "ui/widgets/base/vqUploadBatchServices.h"

#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Keeps what the list reports and answers it: returning true for the event id in veto stops the
// step the list was about to take. The tests set veto back to 0 to let everything through.
class Removals : public cocos2d::CCObject {
public:
    // The meaning of the pointers depends on the id: a removal brings the picture's record in p2,
    // a change brings the former path in p1. Both are copied into strings here, so the log does
    // not depend on how long the record lives.
    bool OnEvent(int id, void* p1, void* p2, void*) {
        if (id == CLCImageList::kEventRemoved)
            removed.push_back(static_cast<CImageRscInfo*>(p2)->rsc);
        if (id == CLCImageList::kEventChanged)
            changedFrom.push_back(static_cast<const char*>(p1));
        if (id == CLCImageList::kEventAdded)
            ++added;
        return id == veto;
    }
    std::vector<std::string> removed;
    std::vector<std::string> changedFrom;
    int added = 0;
    int veto = 0;
};

class ImageListTest : public UiSceneTest {
protected:
    void SetUp() override {
        // The base class sets up first, then the pictures are saved that the list draws while
        // editing. The delete icon is 64 square, which is why a test taps it at (32, 32).
        UiSceneTest::SetUp();
        SavePicture("images/addimage.png", 100, 100);
        SavePicture("images/ico/delicon.png", 64, 64);
    }
    // A list 430 wide with gap 10: cells of 100.
    CLCImageList* List(int pictures, bool isEditable) {
        CLCImageList* list = CLCImageList::create();
        // With no borders, four columns and three gaps give (430 - 3 * 10) / 4 = 100 for a cell.
        list->lrBorderGap = list->tbBorderGap = list->borderGap = 0;
        list->gap = 10;
        list->columns = 4;
        list->editable = isEditable;
        list->SetLayoutWidth(430);
        for (int i = 0; i < pictures; ++i)
            EXPECT_TRUE(list->AddImage(("p" + std::to_string(i) + ".jpg").c_str(), 40, 30, nullptr, nullptr));
        // Set only after the pictures are in, so nothing from this setup shows up in the log.
        list->event.SetHandler(&log, event_selector(Removals::OnEvent), nullptr);
        scene->addChild(list);
        return list;
    }

    // Shared by all lists of a test and added to by each build, so the newest nodes are at the end
    // of made.
    vqtest::FakeDownloadImageNodes nodes;
    Removals log;
};

TEST_F(ImageListTest, TheGridTakesRowsOfFourWithTheAddCellWhileEditing) {
    // Eight pictures and the add cell fill nine places, three rows: 3 * 100 + 2 * 10 = 320. Nine
    // pictures need the same three rows but leave no add cell, as the list is full. With no
    // pictures the add cell alone still makes a row of 100; without editing the height is 0.
    struct Case {
        int pictures;
        bool editable;
        float height;  // rows of 100 with gaps of 10
        bool addCell;
    } const cases[] = {
        {8, true, 320, true}, {9, true, 320, false}, {4, false, 100, false},
        {0, true, 100, true}, {0, false, 0, false}, {3, true, 100, true},
    };
    for (const Case& c : cases) {
        CLCImageList* list = List(c.pictures, c.editable);
        ASSERT_TRUE(list->Build()) << c.pictures;
        ASSERT_NE(list->contentNode, nullptr);
        EXPECT_FLOAT_EQ(list->contentNode->getContentSize().height, c.height) << c.pictures;
        EXPECT_EQ(list->addCell != nullptr, c.addCell) << c.pictures;
    }
    CLCImageList* eight = List(8, true);
    eight->Build();
    // Positions count from the bottom left. The fourth column starts at 3 * 110 = 330, and the
    // second of three rows stands one step of 110 above the bottom.
    EXPECT_EQ(nodes.made.back()->getPosition(), CCPoint(330, 110)) << "the eighth picture ends the second row";
    EXPECT_EQ(eight->addCell->getPosition(), CCPoint(0, 0)) << "the add cell opens the third";
    EXPECT_FLOAT_EQ(nodes.made.back()->getContentSize().width, 100);
}

TEST_F(ImageListTest, ShowModesBuildTheirOwnLookAndEditingAlwaysTheGrid) {
    CLCImageList* list = List(2, false);
    // Build has no look for mode 5 and fails. With editing on, the mode no longer matters and the
    // grid is built, add cell included.
    list->showMode = 5;
    EXPECT_FALSE(list->Build());
    list->editable = true;
    EXPECT_TRUE(list->Build());
    EXPECT_NE(list->addCell, nullptr);
}

TEST_F(ImageListTest, EntriesAreReadOnceEachAndOnlyWhole) {
    CLCImageList* list = CLCImageList::create();
    CLCContentOriginScope own(vqContentOrigin::Own);
    ASSERT_TRUE(list->InitFromJson(ParseContent(R"({"type":21,"showmode":1,"imagelist":[{"rsc":"a.jpg","w":4,"h":3},)"
                                         R"({"rsc":"A.JPG","w":4,"h":3},{"rsc":"b.jpg","w":4},{"w":1,"h":1},7,)"
                                         R"({"rsc":"c.jpg","h":3,"w":2,"url":"http://x/"}]})")
                                       .get(),
                                   400));
    // Of six entries only a.jpg and c.jpg stay: A.JPG repeats the first, b.jpg has no height, one
    // has no path, and the bare 7 is not an object. A bad entry is skipped and does not make the
    // whole read fail.
    ASSERT_EQ(list->GetImageCount(), 2);
    EXPECT_EQ(list->GetImage(0)->rsc, "a.jpg");
    EXPECT_EQ(list->GetImage(1)->url, "http://x/");
    EXPECT_EQ(list->showMode, 1);
    EXPECT_FALSE(list->AddImage("C.jpg", 1, 1, nullptr, nullptr)) << "the same path in another case";
    // Removing ignores letter case too: "A.jpg" takes out a.jpg, so the second call finds nothing.
    EXPECT_TRUE(list->RemoveImage("A.jpg"));
    EXPECT_FALSE(list->RemoveImage("a.jpg"));
}

TEST_F(ImageListTest, APictureWithoutAPositiveSizeIsNotRead) {
    CLCContentOriginScope own(vqContentOrigin::Own);
    // Both sides negative is a case of its own: -4 by -3 has a positive ratio, so a look at the
    // ratio alone would let it through.
    const char* const sizes[] = {R"("w":4,"h":-3)", R"("w":-4,"h":3)", R"("w":-4,"h":-3)", R"("w":4,"h":0)"};
    for (const char* size : sizes) {
        CLCImageList* list = List(0, false);
        list->SetLayoutWidth(400);
        const std::string text = std::string(R"({"type":21,"showmode":1,"imagelist":[{"rsc":"a.jpg","w":4,"h":3},)") +
                                 R"({"rsc":"b.jpg",)" + size + "}]}";
        ASSERT_TRUE(list->InitFromJson(ParseContent(text.c_str()).get(), 400)) << size;
        EXPECT_EQ(list->GetImageCount(), 1) << size;
        ASSERT_TRUE(list->Build()) << size;
        // Only a.jpg counts: 4 by 3 at a width of 400 is 400 * 3 / 4 = 300 high.
        EXPECT_FLOAT_EQ(list->contentNode->getContentSize().height, 300) << size << ": the slides keep a height";
        vqJson saved;
        list->SaveToJson(&saved, nullptr);
        EXPECT_EQ(ContentText(saved).find("b.jpg"), std::string::npos) << size;
    }
}

TEST_F(ImageListTest, SavingDropsTheVideosLocalFileOnlyInTheSavedCopy) {
    CLCContentOriginScope own(vqContentOrigin::Own);
    CLCImageList* list = CLCImageList::create();
    ASSERT_TRUE(list->InitFromJson(
        ParseContent(R"({"type":21,"imagelist":[{"rsc":"a.jpg","w":4,"h":3,"video":{"type":30,"local":"/v.mp4"}}]})").get(),
        400));
    // The plain save comes first on purpose. If it took the local path out of the list's own video
    // instead of out of a copy, the upload JSON and MakeImageListJson after it would no longer
    // find the path.
    vqJson saved, upload;
    ASSERT_TRUE(list->SaveToJson(&saved, nullptr));
    ASSERT_TRUE(list->SaveToJsonForUpload(&upload, nullptr));
    EXPECT_EQ(ContentText(saved), R"({"type":21,"showmode":0,"imagelist":[{"rsc":"a.jpg","w":4,"h":3,"video":{"type":30}}]})");
    EXPECT_NE(ContentText(upload).find(R"("local":"/v.mp4")"), std::string::npos);
    // The caller owns the JSON that is returned, so it goes into a unique_ptr. A null list of
    // pictures gives null back.
    std::unique_ptr<vqJson> made(CLCImageList::MakeImageListJson(list->images));
    EXPECT_NE(ContentText(*made).find(R"("local":"/v.mp4")"), std::string::npos);
    EXPECT_EQ(CLCImageList::MakeImageListJson(nullptr), nullptr);
    EXPECT_FALSE(list->AddUploadFiles(nullptr)) << "a video file without its resource name cannot go up";

    CLCImageList* empty = CLCImageList::create();
    vqJson parent;
    // An empty list saves like an empty row: the call succeeds and the object under the key has no
    // type.
    ASSERT_TRUE(empty->SaveToJson(&parent, "item"));
    ASSERT_NE(parent.getObject("item", false), nullptr);
    EXPECT_EQ(parent.getObject("item", false)->indexOf("type", false), -1);
}

// A picture's own video goes up with the post, named by its resource and its file.
TEST_F(ImageListTest, APicturesVideoFileGoesUpWithThePost) {
    // Notes the names in the order they are handed over and reports each file as taken.
    struct Uploads : vqUploadBatchServices {
        bool AddFile(cocos2d::CCObject*, const std::string& path, int, int, int, int) override {
            names.push_back(path);
            return true;
        }
        bool AddVideoFile(cocos2d::CCObject*, const std::string& name, int, int, int, int, float) override {
            names.push_back(name);
            return true;
        }
        std::vector<std::string> names;
    } uploads;
    // Declared after uploads and so destroyed before it: the registration never outlives the
    // object it points to.
    vqtest::ScopedService<vqUploadBatchServices> registration{uploads};
    CLCContentOriginScope own(vqContentOrigin::Own);
    CLCImageList* list = CLCImageList::create();
    ASSERT_TRUE(list->InitFromJson(ParseContent(R"({"type":21,"imagelist":[{"rsc":"/home/u/a.jpg","w":4,"h":3,)"
                                                R"("video":{"type":30,"rsc":"v1.mp4","local":"/v.mp4","d":8000}}]})")
                                       .get(),
                                   400));
    ASSERT_TRUE(list->AddUploadFiles(nullptr));
    // The picture goes first, then its video. The video's name joins both parts: rsc v1.mp4 and
    // local /v.mp4 give "v1.mp4?local=/v.mp4".
    EXPECT_EQ(uploads.names, (std::vector<std::string>{"/home/u/a.jpg", "v1.mp4?local=/v.mp4"}));
}

TEST_F(ImageListTest, OutsideContentNamesNoFileOfThisComputer) {
    CLCImageList* list = CLCImageList::create();
    // No scope for own content is open, so the picture with an absolute path is dropped whole.
    // b.jpg stays, but its video's local path does not, not even in the upload JSON, which keeps
    // such a path for own content.
    ASSERT_TRUE(list->InitFromJson(ParseContent(R"({"type":21,"imagelist":[{"rsc":"/home/u/a.jpg","w":4,"h":3},)"
                                         R"({"rsc":"b.jpg","w":4,"h":3,"video":{"local":"/v.mp4","rsc":"v1"}}]})")
                                       .get(),
                                   400));
    ASSERT_EQ(list->GetImageCount(), 1);
    vqJson upload;
    list->SaveToJsonForUpload(&upload, nullptr);
    EXPECT_EQ(ContentText(upload).find("local"), std::string::npos);
}

// A tap on a picture that carries a video plays the video; other pictures stay the viewer's.
TEST_F(ImageListTest, ATapOnAVideoPicturePlaysItsVideo) {
    vqtest::RecordingSceneServices screens;
    vqtest::ScopedService<vqSceneServices> registered(&screens);
    CLCImageList* list = CLCImageList::create();
    ASSERT_TRUE(list->InitFromJson(ParseContent(R"({"type":21,"imagelist":[{"rsc":"a.jpg","w":4,"h":3},)"
                                                R"({"rsc":"b.jpg","w":4,"h":3,"video":{"type":30,"rsc":"v1.mp4"}}]})")
                                       .get(),
                                   430));
    list->SetLayoutWidth(430);
    scene->addChild(list);
    ASSERT_TRUE(list->Build());
    ASSERT_EQ(nodes.made.size(), 2u);
    // The handler is called directly with the node that was tapped, and that node tells which
    // picture is meant. Here made[0] belongs to a.jpg and made[1] to b.jpg.
    list->PlayImageVideo(nodes.made[0], kTouchNodeTapped);
    EXPECT_TRUE(screens.playedVideos.empty()) << "no video on the first picture";
    list->PlayImageVideo(nodes.made[1], kTouchNodeTapped);
    // The screen is given the picture's video object as JSON text, not the whole picture entry.
    EXPECT_EQ(screens.playedVideos, std::vector<std::string>({R"({"type":30,"rsc":"v1.mp4"})"}));
    EXPECT_EQ(GetGlobalParam("VideoJson"), nullptr) << "published only while the screen is made";
}

TEST_F(ImageListTest, ADeleteIconRemovesItsPictureUnlessVetoed) {
    CLCImageList* list = List(3, true);
    list->itemEditing = true;
    ASSERT_TRUE(list->Build());
    harness.step();
    // The three newest nodes belong to the three pictures of this build, so the index counts from
    // there. The delete icon is the first child of its picture's node.
    auto badgeOf = [&](int index) {
        return nodes.made[nodes.made.size() - 3 + static_cast<size_t>(index)]->getChildren()->objectAtIndex(0);
    };
    auto* badge = static_cast<cocos2d::CCNode*>(badgeOf(1));
    // The same icon is tapped twice, first with the veto and then without, so the veto alone makes
    // the difference.
    log.veto = CLCImageList::kEventBeforeDelete;
    harness.tap(badge->convertToWorldSpace(CCPoint(32, 32)));
    harness.step();
    EXPECT_EQ(list->GetImageCount(), 3);
    log.veto = 0;
    harness.tap(badge->convertToWorldSpace(CCPoint(32, 32)));
    harness.step();
    EXPECT_EQ(log.removed, std::vector<std::string>{"p1.jpg"});
    ASSERT_EQ(list->GetImageCount(), 2);
    // The pictures behind the removed one move up: p2.jpg is now at index 1.
    EXPECT_EQ(list->GetImage(1)->rsc, "p2.jpg");
}

TEST_F(ImageListTest, TheAddCellPicksAtMostWhatIsLeftIntoTheList) {
    for (const char* icon : {"photo", "pickphoto", "capture"})
        SavePicture(std::string("images/multicontent/") + icon + ".png", 96, 96);
    auto* screen = vqtest::RecordingInsertScreen::create();
    scene->addChild(screen);
    CLCImageList* list = List(7, true);
    // List puts the list straight under the scene, but the insert screen has to be above it to
    // receive the pick. It is moved before any frame runs, so the autorelease reference from
    // create still holds it while it has no parent.
    list->removeFromParent();
    screen->addChild(list);
    ASSERT_TRUE(list->Build());
    harness.step();
    log.veto = CLCImageList::kEventBeforeAdd;
    harness.tap(list->addCell->convertToWorldSpace(CCPoint(50, 50)));
    harness.step();
    // The insert screen is the scene's only child, as the list sits below it. A menu would make
    // the count 2.
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "vetoed: no menu";
    log.veto = 0;
    harness.tap(list->addCell->convertToWorldSpace(CCPoint(50, 50)));
    harness.advance(0.5f);
    CLCMultiNodeButton* row = nullptr;
    // The menu is a bottom sheet added to the scene. Its cells are searched for the row of
    // buttons, and the first one found is kept; a sheet without a list view is passed over.
    for (unsigned i = 0; i < scene->getChildrenCount() && !row; ++i) {
        auto* sheet = dynamic_cast<CBottomListView*>(scene->getChildren()->objectAtIndex(i));
        for (int cell = 0; sheet && sheet->GetListView() && cell < sheet->GetListView()->GetCellCount(); ++cell)
            row = row ? row : dynamic_cast<CLCMultiNodeButton*>(sheet->GetListView()->GetNodeAt(cell));
    }
    ASSERT_NE(row, nullptr) << "the add menu";
    ASSERT_EQ(row->GetItemCount(), 3);
    // The second of the three buttons picks from the stored photos; (48, 48) is the middle of its
    // 96 pixel icon.
    harness.tap(row->GetItem(1)->convertToWorldSpace(CCPoint(48, 48)));
    harness.advance(0.5f);
    ASSERT_EQ(screen->actions.size(), 1u);
    EXPECT_EQ(screen->actions[0], vqInsertTargetScene::Action::InsertImage);
    EXPECT_EQ(screen->pickMode, 2) << "nine at most, seven there";
    EXPECT_EQ(screen->delegate, static_cast<CInsertObjectDelegate*>(list));
    // The picked picture comes back through InsertImage. The second call names the same path in
    // capitals and is refused, so seven become eight and not nine.
    list->InsertImage("new.jpg", 10, 10);
    list->InsertImage("NEW.jpg", 10, 10);
    EXPECT_EQ(list->GetImageCount(), 8);
}

TEST_F(ImageListTest, TheSlideshowCrossFadesOnlyWithSeveralPictures) {
    CLCImageList* one = List(1, false);
    one->showMode = CLCImageList::kSlideshow;
    ASSERT_TRUE(one->Build());
    ASSERT_EQ(one->slides->count(), 1u);
    EXPECT_NE(one->currentSlide, nullptr);
    EXPECT_NE(one->currentSlide->getParent(), nullptr) << "shown at once";
    harness.advance(10);
    EXPECT_EQ(one->previousSlide, nullptr) << "nothing else happens";

    CLCImageList* three = List(0, false);
    three->AddImage("wide.jpg", 400, 100, nullptr, nullptr);
    three->AddImage("tall.jpg", 100, 400, nullptr, nullptr);
    // AddImage takes a width of 0, which reading from JSON refuses, so Build has to lay out a
    // slide without a usable ratio.
    three->AddImage("nowidth.jpg", 0, 100, nullptr, nullptr);
    three->showMode = CLCImageList::kSlideshow;
    // The number is taken modulo the count of slides: 4 % 3 = 1, so the show starts at index 1 and
    // goes on to index 2.
    three->randomSource = [] { return 4; };  // the second of three
    ASSERT_TRUE(three->Build());
    // wide.jpg at the width of 430 is 430 * 100 / 400 = 107.5 high and tall.jpg would be 1720. The
    // picture without a width does not pull the height down to 0.
    EXPECT_FLOAT_EQ(three->contentNode->getContentSize().height, 107.5f) << "the lowest at full width";
    EXPECT_EQ(three->currentSlide, three->slides->objectAtIndex(1));
    harness.advance(1.3f);
    auto* next = static_cast<vqtest::FakeDownloadImageNode*>(three->currentSlide);
    // At a swap the next picture becomes currentSlide while still at opacity 0. The one on view is
    // previousSlide until the cross-fade is over.
    EXPECT_EQ(three->previousSlide, three->slides->objectAtIndex(1)) << "the first one shows from the start";
    EXPECT_EQ(next, three->slides->objectAtIndex(2));
    EXPECT_EQ(next->opacity, 0);
    // The swap is followed by 3.8 s of hold, of which 0.1 s has passed, and then a fade of 1.2 s.
    // After 0.6 s of the fade the opacity is half of 255, about 127.
    harness.advance(3.7f + 0.6f);  // the swap came 0.1 s before
    EXPECT_NEAR(next->opacity, 127, 10) << "half-way through the fade";
    // The fade has 0.6 s left, so one more second takes it past its end and into the next swap,
    // where the picture just faded in becomes the previous one.
    harness.advance(1);
    EXPECT_EQ(three->previousSlide, next);
}

// The parent program's first picture stands alone for twice the hold time and the fade time, the student
// program's for the hold and fade times; every later picture the same in both.
TEST_F(ImageListTest, TheParentProgramsFirstSlideStandsItsOwnHoldTimeFirst) {
    const struct {
        Edition edition;
        float firstSwap;  // seconds after the build
    } cases[] = {{Edition::Student, 1.2f}, {Edition::Parent, 5.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        // Made anew in each pass, before the list, so that the list is created and built under
        // this edition.
        const vqEdition::ScopedForTest edition(c.edition);
        CLCImageList* two = List(0, false);
        two->AddImage("a.jpg", 400, 100, nullptr, nullptr);
        two->AddImage("b.jpg", 400, 100, nullptr, nullptr);
        two->showMode = CLCImageList::kSlideshow;
        two->randomSource = [] { return 0; };
        ASSERT_TRUE(two->Build());
        cocos2d::CCNode* first = two->currentSlide;
        // Stops 0.1 s before the expected swap. The next 0.2 s ends 0.1 s after it, and that 0.1 s
        // is taken off again in the last wait.
        harness.advance(c.firstSwap - 0.1f);
        EXPECT_EQ(two->currentSlide, first) << "still alone";
        harness.advance(0.2f);
        auto* second = static_cast<vqtest::FakeDownloadImageNode*>(two->currentSlide);
        ASSERT_NE(second, first);
        EXPECT_EQ(second->opacity, 0);
        harness.advance(3.8f + 0.6f - 0.1f);
        EXPECT_NEAR(second->opacity, 127, 10) << "half-way through the first cross-fade";
    }
}

// Nodes over the slideshow's pictures: the student program places them at the picture's scale, on every
// build, the parent program keeps none.
TEST_F(ImageListTest, OnlyTheStudentProgramDrawsNodesOverItsSlides) {
    const struct {
        Edition edition;
        bool kept;
    } cases[] = {{Edition::Student, true}, {Edition::Parent, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        const vqEdition::ScopedForTest edition(c.edition);
        CLCImageList* two = List(0, false);
        two->AddImage("a.jpg", 860, 200, nullptr, nullptr);
        two->AddImage("b.jpg", 860, 200, nullptr, nullptr);
        two->showMode = CLCImageList::kSlideshow;
        cocos2d::CCNode* mark = cocos2d::CCNode::create();
        mark->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
        // Neither an index past the last picture nor a null node is accepted, in either edition.
        EXPECT_FALSE(two->AddInnerNode(2, mark, cocos2d::CCPoint(100, 40))) << "no third picture";
        EXPECT_FALSE(two->AddInnerNode(0, nullptr, cocos2d::CCPoint(100, 40)));
        EXPECT_EQ(c.kept, two->AddInnerNode(1, mark, cocos2d::CCPoint(100, 40)));
        // Build makes new slides each time, so the second pass shows that the node moves to the
        // new slide and is placed from its first values. Scaling what the first build left would
        // give 0.25 instead of 0.5.
        for (int build = 0; build < 2; ++build) {
            SCOPED_TRACE(build);
            ASSERT_TRUE(two->Build());
            if (!c.kept) {
                EXPECT_EQ(mark->getParent(), nullptr);
                continue;
            }
            EXPECT_EQ(mark->getParent(), two->slides->objectAtIndex(1));
            // 430 / 860 = 0.5, and the point (100, 40) shrinks with it to (50, 20). The anchor of
            // 0.5 set above is replaced by 0.
            EXPECT_FLOAT_EQ(mark->getScale(), 0.5f) << "the list is half as wide as the picture";
            EXPECT_FLOAT_EQ(mark->getPositionX(), 50);
            EXPECT_FLOAT_EQ(mark->getPositionY(), 20);
            EXPECT_FLOAT_EQ(mark->getAnchorPoint().x, 0);
            EXPECT_EQ(mark->getZOrder(), 100);
        }
        if (!c.kept)
            continue;
        // The frames before and after the removal let the autorelease pool empty, so the
        // difference of one is the reference held by the picture's record.
        harness.step();
        const unsigned held = mark->retainCount();
        EXPECT_TRUE(two->RemoveImage("b.jpg"));
        harness.step();
        EXPECT_EQ(held - 1, mark->retainCount()) << "the picture's record lets its node go";
    }
}

// The parent program's entries keep no remote name; both refuse a path they hold in other letter case.
TEST_F(ImageListTest, OnlyTheStudentProgramKeepsARemoteName) {
    const struct {
        Edition edition;
        const char* url;
    } cases[] = {{Edition::Student, "https://pics.test/a.jpg"}, {Edition::Parent, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        const vqEdition::ScopedForTest edition(c.edition);
        CLCImageList* list = List(0, false);
        // The parent edition still accepts the picture and only leaves its url empty.
        ASSERT_TRUE(list->AddImage("a.jpg", 10, 10, "https://pics.test/a.jpg", nullptr));
        EXPECT_EQ(list->GetImage(0)->url, c.url);
        EXPECT_FALSE(list->AddImage("A.JPG", 10, 10, nullptr, nullptr));
        EXPECT_EQ(list->GetImageCount(), 1);
    }
}

// Hold and fade times of 0 or less switch pictures at once, with no division by them.
TEST_F(ImageListTest, ASlideshowWithoutHoldOrFadeTimesSwitchesAtOnce) {
    // The negative time is tried as well, since a test for 0 alone would let it reach the fade's
    // arithmetic.
    for (float time : {0.0f, -2.0f}) {
        SCOPED_TRACE(time);
        CLCImageList* two = List(0, false);
        two->AddImage("a.jpg", 400, 100, nullptr, nullptr);
        two->AddImage("b.jpg", 400, 100, nullptr, nullptr);
        two->showMode = CLCImageList::kSlideshow;
        two->holdDuration = time;
        two->fadeDuration = time;
        two->randomSource = [] { return 0; };
        ASSERT_TRUE(two->Build());
        // A twentieth of a second is enough for the first switch when there is nothing to wait
        // for.
        harness.advance(0.05f);
        ASSERT_NE(two->previousSlide, nullptr) << "switched";
        for (unsigned i = 0; i < two->slides->count(); ++i) {
            const int opacity =
                static_cast<vqtest::FakeDownloadImageNode*>(two->slides->objectAtIndex(i))->opacity;
            // Only fully hidden or fully shown will do; any value between would mean that a fade
            // was still being worked out.
            EXPECT_TRUE(opacity == 0 || opacity == 255) << opacity;
        }
    }
}

TEST_F(ImageListTest, TheEditorChangesAPictureOrDropsItForADuplicate) {
    ScriptedItemEditor editor;
    CLCImageList* list = List(3, true);
    list->itemEditing = true;
    ASSERT_TRUE(list->Build());
    harness.step();
    // A tap on a picture, and the frames until its editor opened (a vetoed one opens none).
    auto tapPicture = [&](int index) {
        // The count before the tap is kept, so that waiting ends with the editor this tap opens
        // and not with one opened earlier.
        const size_t opened = editor.opened.size();
        harness.tap(nodes.made[nodes.made.size() - 3 + static_cast<size_t>(index)]->convertToWorldSpace(CCPoint(10, 10)));
        // Without a veto the frames run until the editor is there. With one there is nothing to
        // wait for, so ten frames give a wrongly opened editor time to show. A failed ASSERT_TRUE
        // in here leaves only the lambda.
        if (log.veto == 0)
            ASSERT_TRUE(harness.stepUntil([&] { return editor.opened.size() > opened; }));
        else
            harness.steps(10);
    };
    log.veto = CLCImageList::kEventBeforeEdit;
    tapPicture(0);
    EXPECT_TRUE(editor.opened.empty());
    log.veto = 0;
    tapPicture(0);
    ASSERT_EQ(editor.opened.size(), 1u);
    // The editor gets the picture as an item of type 23, with the path under "image" and the size
    // that List gave it, 40 by 30.
    EXPECT_EQ(editor.opened[0], R"({"type":23,"image":"p0.jpg","w":40,"h":30})");
    editor.Finish(R"({"type":23,"image":"new.jpg","w":7,"h":8})");
    harness.step();
    EXPECT_EQ(list->GetImage(0)->rsc, "new.jpg");
    EXPECT_EQ(list->GetImage(0)->width, 7);
    // The change event carries the path from before the edit, while the list already holds the new
    // one.
    EXPECT_EQ(log.changedFrom, std::vector<std::string>{"p0.jpg"});

    tapPicture(1);
    // The first picture is new.jpg by now, and NEW.JPG is the same path. Two entries for one path
    // are not allowed, so the edited picture is removed and reported as p1.jpg.
    editor.Finish(R"({"type":23,"image":"NEW.JPG","w":7,"h":8})");
    harness.step();
    EXPECT_EQ(log.removed, std::vector<std::string>{"p1.jpg"}) << "edited into another picture";
    ASSERT_EQ(list->GetImageCount(), 2);

    tapPicture(1);
    // A null result means that the editor was closed without a change.
    editor.Finish(nullptr);
    harness.step();
    EXPECT_EQ(list->GetImageCount(), 2) << "given up: nothing changes";
    EXPECT_EQ(list->GetImage(1)->rsc, "p2.jpg");
}

TEST_F(ImageListTest, AVideoFromTheEditorJoinsAsItsPreview) {
    ScriptedItemEditor editor;
    CLCImageList* list = List(1, true);
    ASSERT_TRUE(list->AddVideoByEditor());
    // The editor is asked for a new item of type 30, the type that videos have in this JSON.
    EXPECT_EQ(editor.opened, std::vector<std::string>{"new 30"});
    editor.Finish(R"({"type":30,"preview":"v.jpg","pw":16,"ph":9,"local":"/v.mp4"})");
    harness.step();
    ASSERT_EQ(list->GetImageCount(), 2);
    // The video's preview stands in the list as an ordinary picture: preview gives the path, pw
    // and ph the size. The video itself stays attached to that picture.
    EXPECT_EQ(list->GetImage(1)->rsc, "v.jpg");
    EXPECT_EQ(list->GetImage(1)->width, 16);
    ASSERT_NE(list->GetImage(1)->video, nullptr);
    EXPECT_EQ(log.added, 1);
    vqJson saved;
    list->SaveToJson(&saved, nullptr);
    // The plain save leaves out the video's local path here as well, though the video came from
    // the editor and not from JSON.
    EXPECT_EQ(ContentText(saved).find("local"), std::string::npos);
}

// A strip 1000 wide with gap 0: margins of 25, three pictures of 950 between them.
class StripTest : public ImageListTest {
protected:
    void SetUp() override {
        // The base fixture has to come first: it sets up the scene and the event log that List
        // uses.
        ImageListTest::SetUp();
        SavePicture("images/btn/imagelistframe.png", 256, 256);
        strip = List(0, false);
        // List sets a gap of 10 and a width of 430. Both are replaced before Build, as the cell
        // sizes follow from them.
        strip->gap = 0;
        strip->SetLayoutWidth(1000);
        for (const char* picture : {"a.jpg", "b.jpg", "c.jpg"})
            strip->AddImage(picture, 400, 300, nullptr, nullptr);
        strip->showMode = CLCImageList::kStrip;
        ASSERT_TRUE(strip->Build());
        harness.step();
    }
    // Falls as the strip moves left: 0 with the first picture in the middle, -950 with the second,
    // -1900 with the third.
    float Offset() { return strip->innerList->getContentOffset().x; }
    // A drag from the middle of the strip by dx, in steps of that many units a frame.
    void Drag(float dx, float perFrame) {
        const CCPoint start = strip->innerList->convertToWorldSpace(CCPoint(500, 300));
        harness.touchBegin(start);
        harness.step();
        float moved = 0;
        // Moves on until dx is reached, one step a frame. The step size thus sets the speed of the
        // release, which decides between a slow drag and a fast one.
        while (std::fabs(moved) < std::fabs(dx)) {
            moved += dx > 0 ? perFrame : -perFrame;
            harness.touchMove(start + CCPoint(moved, 0));
            harness.step();
        }
        harness.touchEnd(start + CCPoint(moved, 0));
        // Three seconds let the glide and the snap after it end before the offset is read.
        harness.advance(3);
    }

    // Added to the scene by List; the fixture keeps only a plain pointer to it.
    CLCImageList* strip = nullptr;
};

TEST_F(StripTest, PicturesAreFramedBetweenTwoMargins) {
    CListViewInCLCImageList* list = strip->innerList;
    ASSERT_NE(list, nullptr);
    // Three pictures and a margin at either end: cells 1 to 3 are pictures, cells 0 and 4 are
    // margins.
    ASSERT_EQ(list->GetCellCount(), 5);
    // A picture of 400 by 300 at a width of 950 is 950 * 300 / 400 = 712.5 high.
    EXPECT_FLOAT_EQ(strip->contentNode->getContentSize().height, 25 + 712.5f);
    EXPECT_FLOAT_EQ(list->GetCellAt(0)->GetSize().width, 25);
    EXPECT_FLOAT_EQ(list->GetCellAt(1)->GetSize().width, 950);
    EXPECT_EQ(list->GetCenterCell(), 1);
}

TEST_F(StripTest, ADragEndsWithOneCellInTheMiddle) {
    // The strip is 25 + 3 * 950 + 25 = 2900 wide in a view of 1000, so offsets run from 0 to
    // -1900. After a slow drag by -600 the middle of the view lies at 500 + 600 = 1100, inside the
    // second picture, which spans 975 to 1925. After -60 it lies at 560, still in the first.
    struct Case {
        int from;        // the cell in the middle before the drag
        float dx;        // leftwards is negative: towards the end
        float perFrame;  // fast drags run into an end of the strip
        float offset;    // where the strip comes to rest
    } const cases[] = {
        {1, -600, 5, -950},  // slow: the cell under the middle
        {1, -60, 5, 0},      // slow, not past half a cell: back to where it was
        {1, -300, 150, -950},   // fast: one cell on, however far the glide went
        {3, -300, 150, -1900},  // fast towards the end from the second-to-last: it stays
        {1, 300, 150, 0},       // fast towards the start from the first picture: it stays
    };
    for (const Case& c : cases) {
        // Cells out of view are not laid out: the strip is moved to the cell, then snapped there.
        strip->innerList->setContentOffset(CCPoint(-950.0f * static_cast<float>(c.from - 1), 0));
        harness.step();
        // Snapping to the cell already in the middle brings the strip to rest exactly on it, so a
        // glide left from the case before cannot shift the next start.
        strip->innerList->SnapTo(strip->innerList->GetCenterCell());
        harness.advance(1);
        // Checked before the drag, so that a wrong start is not taken for a wrong end.
        ASSERT_EQ(strip->innerList->GetCenterCell(), c.from);
        Drag(c.dx, c.perFrame);
        EXPECT_NEAR(Offset(), c.offset, 1) << c.from << " " << c.dx;
    }
}

}  // namespace
