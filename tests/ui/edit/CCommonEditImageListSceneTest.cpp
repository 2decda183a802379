/*
 * Checks the screen that edits a list of pictures. The pending array is the source of truth: picks
 * are added to it, deletions leave it, and the grid is rebuilt from it when a pick finishes. The
 * chosen view decides how the list is shown and whether the note is on the page and in the saved
 * item. Records start either as fresh picks or as JSON of an existing item, and the tests compare
 * the pending paths, the grid, the view buttons and the result.
 */
#include "ui/scene/edit/CCommonEditImageListScene.h"

#include "engine/core/CCArray.h"
#include "tests/ui/edit/EditSceneTest.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/controls/CLCStdButtonList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ImageList = CCommonEditImageListScene;
constexpr int kGrid = ImageList::kViewGrid;
constexpr int kTurn = ImageList::kViewTurn;
constexpr int kOneByOne = ImageList::kViewOneByOne;

class ImageListEdit : public EditSceneTest {
protected:
    ImageList* OpenList(CCommonEditParamInfo* record) { return Open<ImageList>(record, vqEditScreen::ImageList); }
    // A new list of the pictures picked, in that order.
    CCommonEditParamInfo* Picked(const std::vector<std::string>& paths) {
        CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kImageList);
        for (const std::string& path : paths)
            record->image.AddImage(path.c_str(), 40, 30);
        return record;
    }
    // An existing list of count pictures p0.png ... in show mode showMode.
    CCommonEditParamInfo* Existing(int count, int showMode) {
        // Builds the JSON by hand; each picture gets a link ending in its own index, so a saved
        // entry can be matched to its source.
        std::string json = R"({"type":21,"showmode":)" + std::to_string(showMode) + R"(,"imagelist":[)";
        for (int i = 0; i < count; ++i)
            json += (i ? "," : "") + std::string(R"({"rsc":"p)") + std::to_string(i) +
                    R"(.png","w":40,"h":30,"url":"https://a.test/)" + std::to_string(i) + R"("})";
        return RecordOf((json + "]}").c_str());
    }
    // Paths in pending order. The array holds plain CCObject pointers, and the cast relies on them
    // all being CImageRscInfo.
    static std::vector<std::string> Pending(ImageList* screen) {
        std::vector<std::string> paths;
        for (cocos2d::CCObject* object : *screen->GetPending())
            paths.push_back(static_cast<CImageRscInfo*>(object)->rsc);
        return paths;
    }
    // The views the buttons choose.
    static std::vector<int> Views(CLCStdButtonList* views) {
        std::vector<int> offered;
        // A null list gives an empty result, so a screen without view buttons compares equal to no
        // views. The view is stored in the button's pointer value as an integer.
        for (int i = 0; views && i < views->GetButtonCount(); ++i)
            offered.push_back(static_cast<int>(reinterpret_cast<intptr_t>(views->GetButton(i)->value)));
        return offered;
    }
    static bool OnPage(ImageList* screen, cocos2d::CCNode* node) {
        return screen->GetListView()->GetNodeIndex(node) >= 0;
    }
    // The index is the button's position and not the view's id: without the turn view, one by one
    // moves from 2 to 1. The selection is set before the event is sent, because the event carries
    // the list but no index.
    static void ChooseView(ImageList* screen, int index) {
        screen->GetViewTypes()->SetSelected(index, CStdButtonNode::kSelected);
        screen->OnViewTypeChanged(CLCStdButtonList::kEventTapped, screen->GetViewTypes(), nullptr, nullptr);
    }
};

TEST_F(ImageListEdit, AScreenWithoutAnEditableRecordIsNotMade) {
    // No record has been opened here, so there is nothing to edit.
    EXPECT_EQ(ImageList::scene(), nullptr);
}

// Picks join the pending pictures once each and the grid is made again from them; a picture taken out
// of the grid leaves them; the item's own pictures stay beyond the maximum with their links.
TEST_F(ImageListEdit, ThePendingPicturesAreTheListsTruth) {
    ImageList* screen = OpenList(Picked({"a.png", "a.png", "A.png"}));
    ASSERT_NE(screen, nullptr);
    // The repeated path is dropped, but paths are compared with case, so A.png counts as another
    // picture.
    EXPECT_EQ(Pending(screen), (std::vector<std::string>{"a.png", "A.png"}));
    screen->OnReturnFile("b.png", 40, 30);
    screen->OnReturnFile("a.png", 40, 30);
    // The returned files reach the grid here: b.png as the third picture, and a.png not again.
    screen->OnPickFinished();
    CLCImageList* list = screen->GetImageList();
    ASSERT_EQ(list->GetImageCount(), 3);
    EXPECT_EQ(list->GetImage(2)->rsc, "b.png");
    cocos2d::CCNode* icon = cocos2d::CCNode::create();
    // The tapped icon names its picture through its user data, so a bare node is enough to stand
    // for it.
    icon->setUserData(list->GetImage(0));
    list->DeleteImage(icon, kTouchNodeTapped);
    EXPECT_EQ(Pending(screen), (std::vector<std::string>{"A.png", "b.png"}));
    // A second rebuild shows that the deleted picture does not come back.
    screen->OnPickFinished();
    EXPECT_EQ(list->GetImageCount(), 2);
    screen->OnBackButton(nullptr, 2);
    harness.steps(2);

    // Ten pictures are one more than the list takes by picking, yet all of them must open and be
    // saved.
    CCommonEditParamInfo* record = Existing(10, 0);
    screen = OpenList(record);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Pending(screen).size(), 10u);
    EXPECT_EQ(screen->GetImageList()->GetImageCount(), 10);
    Tap(screen, ImageList::kSave);
    ASSERT_TRUE(WaitDone(record));
    ASSERT_NE(record->resultJson, nullptr);
    std::vector<vqJsonNode*>* saved = record->resultJson->getArray("imagelist");
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->size(), 10u);
    // The last entry is the one beyond the maximum, and it still has its link.
    EXPECT_STREQ(saved->back()->getObject()->getString("url", ""), "https://a.test/9");
}

// With the maximum reached the picture sources do nothing, and OK still saves.
TEST_F(ImageListEdit, AtTheMaximumTheSourcesDoNothingAndOkSaves) {
    CCommonEditParamInfo* record = Existing(9, 0);
    ImageList* screen = OpenList(record);
    ASSERT_NE(screen, nullptr);
    for (int source : {kEditSourcePhoto, kEditSourceAlbum, kEditSourceCapture})
        Tap(screen, source);
    // A frame is run so that a request put off until then would be seen as well.
    harness.step();
    EXPECT_TRUE(platform.calls.empty());
    Tap(screen, ImageList::kSave);
    ASSERT_TRUE(WaitDone(record));
    EXPECT_NE(record->resultJson, nullptr);
}

TEST_F(ImageListEdit, TheAlbumPicksAsManyAsTheListStillTakes) {
    ImageList* screen = OpenList(Existing(6, 0));
    ASSERT_NE(screen, nullptr);
    Tap(screen, kEditSourceAlbum);
    harness.step();
    // The list takes 9 pictures and holds 6, so the album may give 3.
    EXPECT_EQ(platform.calls, std::vector<std::string>{"pictures 3"});
}

// The views offered by record; an existing list never offers one by one, and opens in the view it is
// shown in.
TEST_F(ImageListEdit, TheViewsFollowTheRecord) {
    struct Case {
        const char* name;
        int existingShowMode;  // -1: a new list
        bool allowViewOne;
        bool turn;
        std::vector<int> views;
        int selected;
    };
    // selected is a position among the offered buttons, and -1 means that there are none. A new
    // list selects one by one where it is offered, an existing one the view it was shown in. With
    // a single view left, no buttons are made.
    const Case cases[] = {
        {"new, all", -1, true, true, {kGrid, kTurn, kOneByOne}, 2},
        {"new, no turn", -1, true, false, {kGrid, kOneByOne}, 1},
        {"new, grid only", -1, false, false, {}, -1},
        {"existing turn", 1, true, true, {kGrid, kTurn}, 1},
        {"existing grid", 0, true, true, {kGrid, kTurn}, 0},
        {"existing, no turn", 1, true, false, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCommonEditParamInfo* record = c.existingShowMode < 0 ? Picked({"a.png"}) : Existing(2, c.existingShowMode);
        record->image.allowViewOne = c.allowViewOne;
        if (c.turn)
            record->flags |= CCommonEditParamInfo::kFlagTurnView;
        ImageList* screen = OpenList(record);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Views(screen->GetViewTypes()), c.views);
        if (c.existingShowMode >= 0) {
            // Checked even where no buttons appear: the last case has show mode 1 and must keep
            // the turn view although nothing offers it.
            EXPECT_EQ(record->image.viewMode, c.existingShowMode == 0 ? ImageList::kViewGrid : ImageList::kViewTurn);
        }
        if (c.selected >= 0) {
            ASSERT_NE(screen->GetViewTypes(), nullptr);
            EXPECT_EQ(screen->GetViewTypes()->selectedIndex, c.selected);
        }
        screen->OnBackButton(nullptr, 2);
        harness.steps(2);
    }
}

// One by one takes the note off the page, and the saved item has none; another view puts it back where
// it was, and its note is saved.
TEST_F(ImageListEdit, OneByOneHidesTheNote) {
    // Both rounds choose the turn view and type a note; just the first goes back to one by one
    // before saving.
    for (bool oneByOne : {true, false}) {
        SCOPED_TRACE(oneByOne);
        CCommonEditParamInfo* record = Picked({"a.png"});
        record->flags |= CCommonEditParamInfo::kFlagTurnView;
        ImageList* screen = OpenList(record);
        ASSERT_NE(screen, nullptr);
        CLCEdit* note = screen->GetNoteEdit();
        ASSERT_NE(note, nullptr);
        EXPECT_FALSE(OnPage(screen, note)) << "new lists start one by one";
        // Button 1 is the turn view here, since all three are offered.
        ChooseView(screen, 1);
        ASSERT_TRUE(OnPage(screen, note));
        // One row lies between the pictures and the note, hence 2.
        EXPECT_EQ(screen->GetListView()->GetNodeIndex(note), screen->GetListView()->GetNodeIndex(screen->GetImageList()) + 2);
        EXPECT_EQ(screen->GetImageList()->showMode, CLCImageList::kSlideshow);
        note->SetText("our trip");
        if (oneByOne)
            ChooseView(screen, 2);
        // Typed text does not keep the note on the page.
        EXPECT_EQ(OnPage(screen, note), !oneByOne);
        Tap(screen, ImageList::kSave);
        ASSERT_TRUE(WaitDone(record));
        ASSERT_NE(record->resultJson, nullptr);
        // The null default tells a missing note from an empty one.
        EXPECT_EQ(record->resultJson->getString("note", nullptr) != nullptr, !oneByOne);
        EXPECT_EQ(record->image.viewMode, oneByOne ? ImageList::kViewOneByOne : ImageList::kViewTurn);
    }
}

TEST_F(ImageListEdit, SavingWithoutAPictureWarnsAndStays) {
    CCommonEditParamInfo* record = Picked({});
    ImageList* screen = OpenList(record);
    ASSERT_NE(screen, nullptr);
    Tap(screen, ImageList::kSave);
    harness.step();
    EXPECT_EQ(OpenMessage(), "Nothing to save");
    // The refused save must leave the screen current and the record open, so the user can still
    // add a picture.
    EXPECT_EQ(CEasyScene::GetCurrentScene(), screen);
    EXPECT_FALSE(record->done);
    CloseMessages();
}

}  // namespace
