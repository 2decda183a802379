#include "ui/scene/edit/CSelectBGMusic.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "tests/ui/edit/EditSceneTest.h"
#include "tests/ui/edit/StoredListApp.h"
#include "ui/scene/edit/CSelectBGMusicView.h"
#include "ui/widgets/content/CLCBGMusic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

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
        target = CLCBGMusic::create();
        target->retain();
        target->volumeRate = 37;
    }
    void TearDown() override {
        EditSceneTest::TearDown();
        target->release();
    }
    CSelectBGMusic* OpenPicker() {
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
    static void Header(CSelectBGMusic* picker, int id) {
        picker->OnHeaderButton(CLCMultiNodeButton::kEventTapped, TappedRow(id), nullptr, nullptr);
    }

    StoreApp store;
    vqtest::ScopedService<vqAppServices> storeRegistration{&store};
    CLCBGMusic* target = nullptr;
};

TEST_F(MusicPicker, ThePickerNeedsTheControlItFills) {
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
    Header(picker, CSelectBGMusic::kOk);
    EXPECT_EQ(CEasyScene::GetCurrentScene(), picker) << "nothing chosen yet";
    page->OnItemEvent(CLCBase::kEventItemTouch, rain, nullptr, nullptr);
    EXPECT_EQ(picker->GetSelected(), rain);
    page->OnItemEvent(CLCBase::kEventItemTouch, rain, nullptr, nullptr);
    EXPECT_EQ(picker->GetSelected(), nullptr);
    page->OnItemEvent(CLCBase::kEventItemTouch, rain, nullptr, nullptr);
    page->OnItemEvent(CLCBase::kEventItemTouch, sea, nullptr, nullptr);
    EXPECT_EQ(picker->GetSelected(), sea);
    Header(picker, CSelectBGMusic::kOk);
    harness.steps(2);
    EXPECT_NE(CEasyScene::GetCurrentScene(), picker);
    EXPECT_EQ(target->rsc, "https://cdn.test/sea.mp3");
    EXPECT_EQ(target->note, "Sea");
    EXPECT_EQ(target->volumeRate, 37);
    EXPECT_FALSE(target->isLocal);
}

TEST_F(MusicPicker, ALocalMp3NeedsALength) {
    for (int milliseconds : {0, 125000}) {
        SCOPED_TRACE(milliseconds);
        CSelectBGMusic* picker = OpenPicker();
        ASSERT_NE(picker, nullptr);
        store.Answer(-1, "");
        platform.mediaDuration = milliseconds;
        picker->OnReturnDocument("up/Morning Song.MP3", "Morning Song.MP3");
        harness.steps(2);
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

}  // namespace
