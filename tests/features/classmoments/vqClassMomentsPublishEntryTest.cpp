#include "features/classmoments/publish/vqClassMomentsPublishEntry.h"

#include "features/classmoments/publish/vqClassMomentsLabelPopup.h"
#include "features/classmoments/publish/vqClassMomentsPublishPhoto.h"
#include "features/classmoments/publish/vqClassMomentsPublishVideo.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingShell.h"
#include "tests/features/classmoments/ClassMomentsFixture.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "app/public/vqTalentShowServices.h"

#include <string>
#include <vector>

namespace {

using classmoments_test::ClassMomentsFixture;

class ClassMomentsPublishEntry : public ClassMomentsFixture {
protected:
    // Settles twice, after opening and after the change of kind, so that requests of the first
    // kind don't mix with what a test looks at. The checks are EXPECTs because gtest's ASSERT
    // macros need a void function; callers therefore test the returned pointer themselves.
    vqClassMomentsScene* openAt(int kind) {
        vqClassMomentsScene* screen = open(true);
        EXPECT_TRUE(settle());
        if (screen)
            screen->selectKind(kind);
        EXPECT_TRUE(settle());
        return screen;
    }
    // User data is a void pointer, so it goes through CCObject before the dynamic_cast can check
    // the real type. The result is null when no scene runs, when the scene carries no user data or
    // when it belongs to another screen such as the feed.
    vqClassMomentsPublishPhoto* publisher() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running ? dynamic_cast<vqClassMomentsPublishPhoto*>(
                             static_cast<cocos2d::CCObject*>(running->getUserData()))
                       : nullptr;
    }
    // Reads the categories asked for by the latest list request. At least one such call must have
    // been recorded, since back() on an empty list is undefined.
    std::vector<int> growthCodes() {
        std::vector<int> codes;
        calls("get_content_list_by_categorys").back().v->getIntVector("v2", &codes);
        return codes;
    }

    vqtest::RecordingShell shell;
    // Declared after the shell it refers to: members are destroyed in reverse order, so the
    // registration ends while the shell still exists.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

// The publish button's tag, by kind and role, leads to the photo publisher with its category, or to the
// check-in app.
TEST_F(ClassMomentsPublishEntry, EachTagLeadsToItsPublisher) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    struct Case {
        int kind;
        int tag;
        int photoType;  // chosen in the type menu; 0 none
        int category;   // of the publisher; 0 none opens
        // The last link handed to the shell; empty when the case must open none.
        const char* uri;
    } cases[] = {
        {vqClassFeed::kGrowth, 2, 0, 100, ""},
        {vqClassFeed::kPhotos, 6, 205, 205, ""},
        {vqClassFeed::kCheckIns, 5, 0, 0, vqClassMomentsPublishEntry::kCheckInLink},
    };
    for (const Case& c : cases) {
        vqClassMomentsScene* screen = openAt(c.kind);
        ASSERT_NE(nullptr, screen);
        screen->GetPublishButton()->setTag(c.tag);
        screen->onPublishClicked();
        vqClassMomentsPublishEntry* entry = screen->GetPublishEntry();
        // Photos go through a type menu first, and the chosen type becomes the category: 205
        // chosen gives a post of category 205. Growth skips the menu and opens the panel at once,
        // with category 100.
        if (c.photoType) {
            ASSERT_NE(nullptr, entry->GetMenu());
            entry->OnPhotoTypeChosen(c.photoType);
        }
        if (c.category) {
            ASSERT_NE(nullptr, entry->GetPanel()) << c.kind;
            click(entry->GetPanel()->FindByName("Button_and"));
            harness.step(2);
            vqClassMomentsPublishPhoto* photos = publisher();
            ASSERT_NE(nullptr, photos) << c.kind;
            EXPECT_EQ(photos->GetPost().category, c.category);
            EXPECT_EQ(photos->GetPost().classId, 601);
            // The parameter is set while the publisher is open, which is how a publisher can tell
            // the feed to reload.
            EXPECT_NE(nullptr, GetGlobalParam("ForceUpdate"));
            EXPECT_EQ(nullptr, entry->GetPanel());
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step(2);
        } else {
            EXPECT_EQ(nullptr, entry->GetPanel());
        }
        // Compared for the photo cases too, where the empty string proves that no link was opened
        // besides the publisher.
        EXPECT_EQ(shell.uris.empty() ? std::string() : shell.uris.back(), c.uri);
        shell.uris.clear();
    }
}

// The panel's cancel and the back key close it without opening anything.
TEST_F(ClassMomentsPublishEntry, CancelOrBackClosesThePanel) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    vqClassMomentsScene* screen = openAt(vqClassFeed::kGrowth);
    ASSERT_NE(nullptr, screen);
    screen->GetPublishButton()->setTag(2);
    screen->onPublishClicked();
    ASSERT_NE(nullptr, screen->GetPublishEntry()->GetPanel());
    click(screen->GetPublishEntry()->GetPanel()->FindByName("Button_cancel"));
    EXPECT_EQ(nullptr, screen->GetPublishEntry()->GetPanel());
    // The button still has tag 2, so the same click brings the panel back for the back-key half of
    // the test.
    screen->onPublishClicked();
    screen->keyBackClicked();
    EXPECT_EQ(nullptr, screen->GetPublishEntry()->GetPanel());
    EXPECT_EQ(nullptr, publisher());
    // Back was used up by the panel: the feed's own scene is still the running one.
    EXPECT_EQ(screen->getParent(), cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

// In the growth kind the label button opens the labels; a label reloads the kind under 100 + label and
// "determine" under all labels; elsewhere it opens nothing. Back closes the panel before leaving.
TEST_F(ClassMomentsPublishEntry, TheGrowthLabelReloadsTheKindUnderItsCategory) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    vqClassMomentsScene* screen = openAt(vqClassFeed::kPhotos);
    ASSERT_NE(nullptr, screen);
    screen->onLabelButtonTapped();
    // Either state is right here: the popup was never created, or it exists but is closed.
    EXPECT_TRUE(!screen->GetLabelPopup() || !screen->GetLabelPopup()->IsOpen());

    screen->selectKind(vqClassFeed::kGrowth);
    ASSERT_TRUE(settle());
    struct Case {
        const char* panel;
        const char* button;
        int label;
    } cases[] = {{"Panel_zh", "Button_133", 20}, {"Panel_de", "Button_126", 1}, {nullptr, "determine", 0}};
    for (const Case& c : cases) {
        // The count is taken before the click, so that the wait below ends on the new request and
        // not on one that an earlier label caused.
        const size_t before = calls("get_content_list_by_categorys").size();
        screen->onLabelButtonTapped();
        ASSERT_TRUE(screen->GetLabelPopup()->IsOpen());
        CLCBase* popup = screen->GetLabelPopup()->GetPopup();
        // Label buttons are looked up inside their own panel, while "determine" is looked up from
        // the popup itself.
        CLCBase* panel = c.panel ? popup->FindByName(c.panel) : popup;
        click(panel->FindByName(c.button));
        EXPECT_FALSE(screen->GetLabelPopup()->IsOpen());
        EXPECT_EQ(screen->GetGrowthLabel(), c.label);
        ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", before + 1));
        ASSERT_TRUE(settle());
        // Exactly one code is requested: Button_133 sets label 20 and asks for 120, Button_126
        // sets 1 and asks for 101, "determine" sets 0 and asks for 100.
        EXPECT_EQ(growthCodes(), std::vector<int>{100 + c.label});
    }
    screen->onLabelButtonTapped();
    screen->keyBackClicked();
    EXPECT_FALSE(screen->GetLabelPopup()->IsOpen());
    EXPECT_EQ(screen->getParent(), cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

// The panel's video choice picks a video: a cancelled pick opens nothing, a picked one the video publisher
// of the kind.
TEST_F(ClassMomentsPublishEntry, APickedVideoOpensTheVideoPublisherACancelledPickNothing) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    vqClassMomentsScene* screen = openAt(vqClassFeed::kGrowth);
    ASSERT_NE(nullptr, screen);
    vqClassMomentsPublishEntry* entry = screen->GetPublishEntry();
    // Runs the way from the button to a pending pick and returns that pick, which the test then
    // finishes in place of a real video chooser.
    const auto pickVideo = [&] {
        screen->GetPublishButton()->setTag(2);
        screen->onPublishClicked();
        EXPECT_NE(nullptr, entry->GetPanel());
        if (entry->GetPanel())
            click(entry->GetPanel()->FindByName("Button_video"));
        return entry->GetVideoPick();
    };
    cocos2d::CCScene* feed = cocos2d::CCDirector::sharedDirector()->getRunningScene();

    CCommonEditParamInfo* cancelled = pickVideo();
    ASSERT_NE(nullptr, cancelled);
    // Finishing without a result is what makes this a cancelled pick.
    cancelled->Finish();
    ASSERT_TRUE(harness.stepUntil([&] { return entry->GetVideoPick() == nullptr; }));
    // Extra frames after the pick is gone, so that a scene opened late would still be caught by
    // the next check.
    harness.step(2);
    EXPECT_EQ(feed, cocos2d::CCDirector::sharedDirector()->getRunningScene());

    CCommonEditParamInfo* picked = pickVideo();
    ASSERT_NE(nullptr, picked);
    auto* video = new vqJson();
    video->parse(
        R"({"type":30,"rsc":"5f1e2d3c4b5a69788796a5b4c3d2e1f0a1b2c3d4.mp4","w":640,"h":360,"d":12000})");
    // The result has to be in place before Finish, or the pick would count as cancelled as above.
    picked->SetResult(video);
    picked->Finish();
    ASSERT_TRUE(
        harness.stepUntil([&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() != feed; }));
    harness.step(2);
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    // This local hides the fixture's publisher(), which looks for the photo publisher and would
    // give null here.
    auto* publisher =
        dynamic_cast<vqClassMomentsPublishVideo*>(static_cast<cocos2d::CCObject*>(running->getUserData()));
    ASSERT_NE(nullptr, publisher);
    EXPECT_EQ(vqClassMomentsPost::kGrowthCategory, publisher->GetPost().category);
    EXPECT_EQ(601, publisher->GetPost().classId);
    EXPECT_NE(nullptr, publisher->GetVideo());
    // The pick must not stay behind in the global parameters, where a later screen could take it
    // for its own.
    EXPECT_EQ(nullptr, GetGlobalParam(CCommonEditParamInfo::kParamName));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step(2);
}

}  // namespace

namespace {

// The talent show's art-show editor, recorded with the type and content it was made for.
class RecordingTalentShow : public vqTalentShowServices {
public:
    bool HasArtShowEditor() override { return true; }
    cocos2d::CCScene* CreateArtShowEditScene() override {
        // The type travels as an integer stored in the pointer itself, so 110 is read back by a
        // cast and an absent parameter reads as 0. It has to be read during this call, because the
        // parameter is gone afterwards.
        madeFor.push_back(static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("ArtShowType"))));
        picked = GetGlobalParam(CCommonEditParamInfo::kParamName) != nullptr;
        return cocos2d::CCScene::create();
    }
    bool OpenBlogDrafts() override {
        ++draftListsOpened;
        return true;
    }
    std::vector<int> madeFor;
    bool picked = false;
    int draftListsOpened = 0;
};

// Reads the first row of the menu, in display order. A null menu, an empty one or a first row of
// another type gives an empty list, so callers can compare without checking the menu first.
std::vector<int> MenuValues(CBottomListView* menu) {
    std::vector<int> values;
    auto* row = menu && menu->items && menu->items->count()
                    ? dynamic_cast<CLCMultiNodeButton*>(menu->items->objectAtIndex(0))
                    : nullptr;
    for (int i = 0; row && i < row->GetItemCount(); ++i)
        values.push_back(row->GetItemValue(i));
    return values;
}

TEST_F(ClassMomentsPublishEntry, WithoutTheTalentShowTheArtShowAndBlogEntriesSaySoAndOfferNothing) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    vqClassMomentsScene* screen = openAt(vqClassFeed::kArtShow);
    ASSERT_NE(nullptr, screen);
    // No talent show is registered in this test, so both tags must end in exactly one new message
    // box and no menu.
    for (const int tag : {3, 4}) {
        screen->GetPublishButton()->setTag(tag);
        const size_t boxes = dialogs.boxes.size();
        screen->onPublishClicked();
        EXPECT_EQ(nullptr, screen->GetPublishEntry()->GetMenu()) << tag;
        EXPECT_EQ(boxes + 1, dialogs.boxes.size()) << tag;
    }
}

TEST_F(ClassMomentsPublishEntry, TheBlogEntryOpensTheBlogListsDrafts) {
    RecordingTalentShow talentShow;
    vqtest::ScopedService<vqTalentShowServices> talentShowRegistered{talentShow};
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    vqClassMomentsScene* screen = openAt(vqClassFeed::kBlogs);
    ASSERT_NE(nullptr, screen);
    screen->GetPublishButton()->setTag(4);
    const size_t boxes = dialogs.boxes.size();
    screen->onPublishClicked();
    EXPECT_EQ(1, talentShow.draftListsOpened);
    EXPECT_EQ(boxes, dialogs.boxes.size());
}

TEST_F(ClassMomentsPublishEntry, ArtShowTypesOfferTheirMediaAndAPickedWorkOpensTheEditorWithItsType) {
    RecordingTalentShow talentShow;
    vqtest::ScopedService<vqTalentShowServices> talentShowRegistered{talentShow};
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    vqClassMomentsScene* screen = openAt(vqClassFeed::kArtShow);
    ASSERT_NE(nullptr, screen);
    vqClassMomentsPublishEntry* entry = screen->GetPublishEntry();
    // Media are compared with their order. Type 199 offers the media of 109 followed by those of
    // 103.
    const struct {
        int type;
        std::vector<int> media;
    } cases[] = {
        {110, {16}},
        {109, {1, 2, 3}},
        {103, {10, 11, 16}},
        {199, {1, 2, 3, 10, 11, 16}},
    };
    for (const auto& c : cases) {
        screen->GetPublishButton()->setTag(3);
        screen->onPublishClicked();
        // Thirteen entries show that the type menu is open; after a type is chosen, GetMenu
        // returns the media menu in its place.
        ASSERT_EQ(13u, MenuValues(entry->GetMenu()).size()) << "the art-show types";
        entry->OnArtShowTypeChosen(c.type);
        EXPECT_EQ(c.media, MenuValues(entry->GetMenu())) << c.type;
        // Closes the media menu so that the next round's click starts from the types again.
        entry->CloseOpen();
    }

    screen->GetPublishButton()->setTag(3);
    screen->onPublishClicked();
    entry->OnArtShowTypeChosen(110);
    // Type 110 has 16 as its single medium, and choosing it starts a video pick. The type must
    // survive that pick until the editor is made.
    entry->OnMediaChosen(16);
    CCommonEditParamInfo* pick = entry->GetVideoPick();
    ASSERT_NE(nullptr, pick);
    auto* video = new vqJson();
    video->parse(
        R"({"type":30,"rsc":"5f1e2d3c4b5a69788796a5b4c3d2e1f0a1b2c3d4.mp4","w":640,"h":360,"d":12000})");
    pick->SetResult(video);
    pick->Finish();
    // The editor is created some frames after Finish; its recorded type serves as the signal to go
    // on.
    ASSERT_TRUE(harness.stepUntil([&] { return !talentShow.madeFor.empty(); }));
    EXPECT_EQ((std::vector<int>{110}), talentShow.madeFor);
    EXPECT_TRUE(talentShow.picked);
    // Cleared once the editor exists, so the type can't leak into a later one.
    EXPECT_EQ(nullptr, GetGlobalParam("ArtShowType"));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step(2);
}

}  // namespace
