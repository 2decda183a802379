/*
 * Exercises the background music picker from opening to result: it takes the control to fill from
 * a global parameter, asks the store for a list, shows the categories as pages and, on OK or after
 * a local file, writes the music into that control. The store is a fake whose answer the test
 * gives by hand, so a picker has no pages until a test answers. Item touches and menu actions go
 * directly to the page, while the footer is also tapped for real. Registering an editor for the
 * session turns on the long-press menu that the later tests use.
 */
#include "ui/scene/edit/CSelectBGMusic.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedAppServices.h"
#include "tests/ui/edit/EditSceneTest.h"
#include "tests/ui/edit/StoredListApp.h"
#include "ui/scene/edit/CSelectBGMusicView.h"
#include "ui/widgets/content/CLCBGMusic.h"

#include <gtest/gtest.h>

#include <vector>

#include <cstdint>
#include <string>

namespace {

// The second category has neither a name nor music and gets no page, so "Calm" is page 0 and
// "Happy" page 1. "Mine" is marked local and is left out of its page, which makes "Sea" item 1 and
// not item 2.
const char* const kList = R"({"list":[
    {"name":"Calm","list":[{"type":31,"note":"Rain","rsc":"https://cdn.test/rain.mp3","d":60000,"vr":80},
                           {"type":31,"note":"Mine","rsc":"/home/someone/mine.mp3","d":1000,"local":1},
                           {"type":31,"note":"Sea","rsc":"https://cdn.test/sea.mp3","d":90000}]},
    {"name":"","list":[]},
    {"name":"Happy","list":[{"type":31,"note":"Drums","rsc":"https://cdn.test/drums.mp3","d":30000}]}]})";

class MusicPicker : public EditSceneTest {
protected:
    void SetUp() override {
        EditSceneTest::SetUp();
        // The control comes from create(), which by the cocos2d convention hands over no
        // ownership, so the fixture retains it for the whole test. The volume of 37 is a value of
        // its own that the picker must not overwrite.
        target = CLCBGMusic::create();
        target->retain();
        target->volumeRate = 37;
    }
    void TearDown() override {
        // The base tears down first and the control is released after it, so the control outlives
        // whatever the base still has to take apart.
        EditSceneTest::TearDown();
        target->release();
    }
    CSelectBGMusic* OpenPicker() {
        // The parameter is set just around the call that reads it. Left in place, it would still
        // name this control when a later scene is made. A null scene is passed on as a null
        // picker, which the tests assert against.
        SetGlobalParam("BGMusic", target);
        cocos2d::CCScene* holder = CSelectBGMusic::scene();
        RemoveGlobalParam("BGMusic");
        if (!holder)
            return nullptr;
        harness.director().pushScene(holder);
        harness.step();
        return static_cast<CSelectBGMusic*>(holder->getUserData());
    }
    static CLCBGMusic* Item(CSelectBGMusicView* page, unsigned i) {
        return static_cast<CLCBGMusic*>(page->GetItems()->objectAtIndex(i));
    }
    // The page of a category, once the list has been read.
    CSelectBGMusicView* Page(CSelectBGMusic* picker, int index) {
        // The frame after the selection lets the page come up before it is asked for. The result
        // is null if there is no such page or it is of another type.
        picker->SelectPage(index);
        harness.step();
        return dynamic_cast<CSelectBGMusicView*>(picker->GetPageByType(index));
    }
    static std::vector<std::string> Titles(CSelectBGMusicView* page) {
        std::vector<std::string> titles;
        for (unsigned i = 0; i < page->GetItems()->count(); ++i)
            titles.push_back(Item(page, i)->note);
        return titles;
    }
    // Calls the button handler directly, without a touch; TapFooter below is for the cases where
    // the touch itself has to find its way to the button.
    static void Header(CSelectBGMusic* picker, int id) {
        picker->OnHeaderButton(CLCMultiNodeButton::kEventTapped, TappedRow(id), nullptr, nullptr);
    }
    // A real tap on the footer's button of that id, below the pages.
    void TapFooter(CSelectBGMusic* picker, int id) {
        // The buttons are looked up by their id, not by position. The touch goes to the middle of
        // the button, converted from its own coordinates to the world's, so the normal touch
        // handling decides who receives it. An id that no button has fails the test instead of
        // passing silently.
        CLCMultiNodeButton* footer = picker->GetHeader();
        for (int i = 0; i < footer->GetItemCount(); ++i) {
            if (footer->GetItemValue(i) != id)
                continue;
            cocos2d::CCNode* button = footer->GetItem(i);
            harness.tap(button->convertToWorldSpace(
                cocos2d::CCPoint(button->getContentSize().width / 2, button->getContentSize().height / 2)));
            return;
        }
        ADD_FAILURE() << "no button " << id;
    }

    // Declared before its registration, so it is built first and destroyed last: the registered
    // pointer does not outlive the store it points to.
    StoreApp store;
    vqtest::ScopedAppServices storeRegistration{&store};
    CLCBGMusic* target = nullptr;
};

TEST_F(MusicPicker, ThePickerNeedsTheControlItFills) {
    // No global parameter has been set here, so there is no control to fill and no scene is made.
    EXPECT_EQ(CSelectBGMusic::scene(), nullptr);
}

// A tap plays a music and a second stops it; another tap moves the choice; OK gives the caller's
// control the chosen music with the control's own volume.
TEST_F(MusicPicker, OkGivesTheChosenMusicToTheCallersControl) {
    CSelectBGMusic* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(store.asked, std::vector<std::string>{"BGMusic_List"});
    store.Answer(0, kList);
    harness.step();
    ASSERT_EQ(picker->GetPageCount(), 2);
    auto* page = dynamic_cast<CSelectBGMusicView*>(picker->GetPageByType(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "Calm");
    // The music naming a file of this computer is not offered.
    ASSERT_EQ(page->GetItems()->count(), 2u);
    CLCBGMusic* rain = Item(page, 0);
    CLCBGMusic* sea = Item(page, 1);
    // OK without a choice must leave the picker open, since there is nothing to hand over yet.
    Header(picker, CSelectBGMusic::kOk);
    EXPECT_EQ(CEasyScene::GetCurrentScene(), picker) << "nothing chosen yet";
    // The four touches walk through the choice: rain is chosen, the same touch again clears it,
    // rain is chosen once more, and sea then replaces it without rain being cleared first.
    page->OnItemEvent(CLCBase::kEventItemTouch, rain, nullptr, nullptr);
    EXPECT_EQ(picker->GetSelected(), rain);
    page->OnItemEvent(CLCBase::kEventItemTouch, rain, nullptr, nullptr);
    EXPECT_EQ(picker->GetSelected(), nullptr);
    page->OnItemEvent(CLCBase::kEventItemTouch, rain, nullptr, nullptr);
    page->OnItemEvent(CLCBase::kEventItemTouch, sea, nullptr, nullptr);
    EXPECT_EQ(picker->GetSelected(), sea);
    TapFooter(picker, CSelectBGMusic::kOk);
    harness.steps(2);
    EXPECT_NE(CEasyScene::GetCurrentScene(), picker);
    // The source and title come from the chosen music, while the volume is still the 37 set by the
    // fixture.
    EXPECT_EQ(target->rsc, "https://cdn.test/sea.mp3");
    EXPECT_EQ(target->note, "Sea");
    EXPECT_EQ(target->volumeRate, 37);
    EXPECT_FALSE(target->isLocal);
}

// The footer's buttons lie below the pages, whose area keeps the other touches: a tap still reaches them.
TEST_F(MusicPicker, TheFootersButtonsAnswerTaps) {
    CSelectBGMusic* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    // The list request is answered with a failure, so there are no categories; choosing a file of
    // this device must work all the same.
    store.Answer(-1, "");
    platform.calls.clear();
    TapFooter(picker, CSelectBGMusic::kLocal);
    harness.steps(3);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"mp3 1"});
}

TEST_F(MusicPicker, ALocalMp3NeedsALength) {
    for (int milliseconds : {0, 125000}) {
        SCOPED_TRACE(milliseconds);
        CSelectBGMusic* picker = OpenPicker();
        ASSERT_NE(picker, nullptr);
        store.Answer(-1, "");
        platform.mediaDuration = milliseconds;
        // The title is the file name without its extension, which is recognised in capitals too:
        // "Morning Song.MP3" becomes "Morning Song". The length of 125000 milliseconds becomes 125
        // seconds in the control.
        picker->OnReturnDocument("up/Morning Song.MP3", "Morning Song.MP3");
        harness.steps(2);
        // A file with no length is refused: the picker stays and the control is still empty. The
        // two passes share that control, so this one has to come first. Going back then clears the
        // way for the next picker.
        if (!milliseconds) {
            EXPECT_EQ(CEasyScene::GetCurrentScene(), picker);
            EXPECT_TRUE(target->IsEmpty());
            picker->OnBackButton(nullptr, 2);
            harness.steps(2);
            continue;
        }
        EXPECT_NE(CEasyScene::GetCurrentScene(), picker);
        EXPECT_EQ(target->note, "Morning Song");
        EXPECT_EQ(target->rsc, "up/Morning Song.MP3");
        EXPECT_FLOAT_EQ(target->duration, 125);
        EXPECT_TRUE(target->isLocal);
    }
}

using Action = vqStoredListPage::Action;
using Names = std::vector<std::string>;

TEST_F(MusicPicker, AReadersLongPressOpensNoMenu) {
    CSelectBGMusic* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    store.Answer(0, kList);
    CSelectBGMusicView* page = Page(picker, 0);
    ASSERT_NE(page, nullptr);
    // No editor is registered for this session, so the page leaves the long press unhandled and
    // opens no menu.
    EXPECT_FALSE(page->OnItemEvent(CLCBase::kEventItemLongPress, Item(page, 0), nullptr, nullptr));
    EXPECT_EQ(StoreEditing::Shown<CLabelSelect>(), nullptr);
}

// Moves stop at the ends; delete and cut ask first; a cut music goes before the one long-pressed on
// another page and leaves the clipboard empty; the chosen music that leaves the list stops being chosen.
TEST_F(MusicPicker, EditorsMoveDeleteCutAndPasteMusics) {
    // The registration is declared after the editor and so ends before it. It has to be in place
    // before the long presses below, which get a menu because of it.
    StoreEditor editor;
    vqtest::ScopedService<vqSessionUserServices> editorRegistration{&editor};
    CSelectBGMusic* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    store.Answer(0, kList);
    CSelectBGMusicView* calm = Page(picker, 0);
    ASSERT_NE(calm, nullptr);
    CLCBGMusic* rain = Item(calm, 0);
    CLCBGMusic* sea = Item(calm, 1);
    EXPECT_TRUE(calm->OnItemEvent(CLCBase::kEventItemLongPress, rain, nullptr, nullptr));
    EXPECT_NE(StoreEditing::Shown<CLabelSelect>(), nullptr);
    // Paste is missing from this menu because nothing has been cut yet.
    EXPECT_EQ(calm->GetMenuActions(), (std::vector<Action>{Action::MoveUp, Action::MoveDown, Action::Edit,
                                                            Action::Delete, Action::Insert, Action::Cut}));
    StoreEditing::CloseMenu();

    // Moving the first music up and the last one down must leave the order as it is, without
    // wrapping around to the other end.
    calm->RunAction(Action::MoveUp, rain);
    calm->RunAction(Action::MoveDown, sea);
    EXPECT_EQ(Titles(calm), (Names{"Rain", "Sea"}));
    calm->RunAction(Action::MoveDown, rain);
    EXPECT_EQ(Titles(calm), (Names{"Sea", "Rain"}));
    EXPECT_EQ(calm->GetCellCount(), 4) << "a line under each music";

    // The cut waits for an answer. Refusing it must keep the music in the list; the run after it
    // goes through and takes "Rain" out.
    calm->RunAction(Action::Cut, rain);
    EXPECT_TRUE(StoreEditing::Answer(false));
    EXPECT_EQ(Titles(calm), (Names{"Sea", "Rain"}));
    StoreEditing::Run(calm, Action::Cut, rain);
    EXPECT_EQ(Titles(calm), (Names{"Sea"}));

    CSelectBGMusicView* happy = Page(picker, 1);
    ASSERT_NE(happy, nullptr);
    CLCBGMusic* drums = Item(happy, 0);
    EXPECT_TRUE(happy->OnItemEvent(CLCBase::kEventItemLongPress, drums, nullptr, nullptr));
    // The clipboard belongs to no single page: the music cut from "Calm" can be pasted in "Happy".
    // Paste is added as the last action, which is why looking at the back of the list is enough.
    EXPECT_EQ(happy->GetMenuActions().back(), Action::Paste);
    StoreEditing::CloseMenu();
    happy->RunAction(Action::Paste, drums);
    EXPECT_EQ(Titles(happy), (Names{"Rain", "Drums"}));
    EXPECT_TRUE(happy->OnItemEvent(CLCBase::kEventItemLongPress, drums, nullptr, nullptr));
    EXPECT_NE(happy->GetMenuActions().back(), Action::Paste) << "the clipboard was emptied";
    StoreEditing::CloseMenu();

    // The music is chosen first so that deleting it has a choice to clear. Otherwise the picker
    // would go on naming a music that is no longer in the list.
    picker->ToggleMusic(drums);
    StoreEditing::Run(happy, Action::Delete, drums);
    EXPECT_EQ(Titles(happy), (Names{"Rain"}));
    EXPECT_EQ(picker->GetSelected(), nullptr);
}

// Edit and insert go through the audio editor with the list's options; its result takes the music's
// place or goes before it, and an edit given up changes nothing.
TEST_F(MusicPicker, TheEditorsResultTakesTheMusicsPlaceOrGoesBeforeIt) {
    StoreEditor editor;
    vqtest::ScopedService<vqSessionUserServices> editorRegistration{&editor};
    struct Case {
        Action action;
        bool result;
        Names titles;
    };
    // The actions are run on "Sea", the second music. Edit puts "Storm" in its place, insert puts
    // it before "Sea", and the edit finished without a result leaves both titles as they were.
    for (const Case& c : {Case{Action::Edit, true, {"Rain", "Storm"}}, Case{Action::Insert, true, {"Rain", "Storm", "Sea"}},
                          Case{Action::Edit, false, {"Rain", "Sea"}}}) {
        SCOPED_TRACE(c.titles.size());
        CSelectBGMusic* picker = OpenPicker();
        ASSERT_NE(picker, nullptr);
        store.Answer(0, kList);
        CSelectBGMusicView* calm = Page(picker, 0);
        ASSERT_NE(calm, nullptr);
        calm->RunAction(c.action, Item(calm, 1));
        CCommonEditParamInfo* record = calm->GetPendingEdit();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->contentType, CCommonEditParamInfo::kAudio);
        // An edit starts from the existing music and so has an input, while an insert starts
        // empty. The insert is also limited to MP3 files as its source.
        EXPECT_EQ(record->inputJson != nullptr, c.action == Action::Edit);
        EXPECT_EQ(record->flags & CCommonEditParamInfo::kFlagNoMusic, CCommonEditParamInfo::kFlagNoMusic);
        EXPECT_EQ(record->requiredParts, 3);
        EXPECT_FALSE(record->audio.withCover);
        if (c.action == Action::Insert) {
            EXPECT_EQ(record->audio.sources, CCommonEditParamExtraInfoAudio::kSourceMp3);
        }
        // SetResult takes over the parsed object, hence the release(). With no result set,
        // finishing the record is what giving up the edit looks like to the page.
        if (c.result)
            record->SetResult(Parse(R"({"type":22,"note":"Storm","rsc":"imfile:storm.mp3","d":5000,
                                        "image":"imfile:storm.png","w":64,"h":64})").release());
        record->Finish();
        // The page takes the finished record over during a frame, so the pending edit and the
        // titles are checked after one step.
        harness.step();
        EXPECT_EQ(calm->GetPendingEdit(), nullptr);
        EXPECT_EQ(Titles(calm), c.titles);
        // Leaves this pass's picker so that the next case opens its own and asks for the list
        // again, without the titles changed here.
        harness.director().popToRootScene();
        harness.steps(2);
    }
}

}  // namespace
