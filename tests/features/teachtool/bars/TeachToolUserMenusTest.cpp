/*
 * Checks the menus and bar items that depend on who is signed in, which class is taught and which
 * page is open. The fixture prepares the session and settings, but leaves Init to the tests,
 * because classes, text tables and a cached avatar have to be in place before the menus are built.
 * A class switch is followed through the settings, a global parameter, the class log and a global
 * event. Text and pictures that an item draws are checked by their pixels or by the item's width.
 */
#include "app/public/CGroupInfo.h"
#include "app/public/CResourceRef.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqClassLogServices.h"
#include "engine/core/CCFileUtils.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/board/scene/CTTWhiteBoardScene.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "tests/features/teachtool/bars/DesktopBarFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Pixels of the item's picture in its present state, right of its icon (a labelled item's text box), that
// are mostly that colour and opaque enough.
int CountColour(CTTMenuItem* item, uint8_t r, uint8_t g, uint8_t b) {
    // A missing item or picture gives a null pointer here, which stops the loop at once and makes
    // the count 0.
    const vqBarPicture* picture = item ? item->PictureForState() : nullptr;
    int count = 0;
    for (size_t i = 0; picture && i + 3 < picture->pixels.size(); i += 4) {
        // The left 4/17 of each row is skipped so that the icon's own colours are not counted: in
        // a picture 170 pixels wide, columns 0 to 39 are left out.
        if (static_cast<int>(i / 4 % picture->width) < picture->width * 4 / 17)
            continue;
        const uint8_t* p = &picture->pixels[i];
        // Pixels are stored as blue, green, red, alpha, so p[0] is compared with b. The margin of
        // 40 per channel lets in the blended edges of letters, and the alpha limit drops pixels
        // that are half transparent or fainter.
        if (p[3] > 128 && std::abs(p[0] - b) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - r) < 40)
            ++count;
    }
    return count;
}

// The ids come in the bar's own item order, so a comparison with a list also checks the sequence.
std::vector<int> ShownIds(CTTMenuBar* bar) {
    std::vector<int> ids;
    for (CTTMenuItem* item : bar->GetItems())
        if (item->m_nState != CTTMenuItem::kHidden)
            ids.push_back(item->m_nId);
    return ids;
}

// Writes an action as "class:type:value" and a lesson as "user:class". The test sets lessonOpen to
// decide whether the menu is told that a lesson is being recorded.
struct SwitchLog : vqClassLogServices {
    bool AddActionLog(int64_t, int classId, int type, int value, const char*) override {
        actions.push_back(std::to_string(classId) + ":" + std::to_string(type) + ":" + std::to_string(value));
        return true;
    }
    void BeginLessonStats(int userId, int classId, const std::string&, vqJson*) override {
        lessons.push_back(std::to_string(userId) + ":" + std::to_string(classId));
    }
    bool IsLessonStatsOpen() override { return lessonOpen; }
    std::vector<std::string> actions;
    std::vector<std::string> lessons;
    bool lessonOpen = false;
};

// The event carries the class id itself in its first pointer argument, so it is converted back to
// a number and must not be dereferenced.
struct ClassChanges : cocos2d::CCObject {
    void OnGlobal(int, void* p1, void*, void*) {
        classes.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
    }
    std::vector<int> classes;
};

// The user and class menus of a teacher signed in with the classes the test gives.
class TeachToolUserMenus : public vqtest::DesktopBarFixture {
protected:
    void SetUp() override {
        DesktopBarFixture::SetUp();
        if (IsSkipped())
            return;
        // The zone gets its name and teacher role before the settings are loaded, because loading
        // picks the class from those the user teaches.
        session.findZone(500)->m_strZoneName = "Class One";
        session.findZone(500)->m_nEduRole = kTeacherRole;
        // The settings choose the class the user teaches.
        menu->GetDrawInfo().Load();
        CGlobalEvent::AddListener(CTeachToolMenu::kClassChangedEvent, 0, &changes,
                                  globalevent_selector(ClassChanges::OnGlobal), nullptr);
    }
    void TearDown() override {
        // The listener is registered by address, so it has to go before the fixture and its
        // changes member are destroyed; otherwise a later event would reach a dead object.
        CGlobalEvent::RemoveListenersOf(&changes);
        DesktopBarFixture::TearDown();
    }
    // Has to run before Init, which builds the menus from the classes known at that time.
    void addSecondClass() {
        CGroupInfo* zone = session.addZone(600, vqtest::SessionUser::kClassForm);
        zone->m_strZoneName = "Class Two";
        zone->m_nEduRole = kTeacherRole;
    }
    static constexpr int kTeacherRole = 0x10;
    CTTMenuBar* more() {
        // The item is looked up afresh on each call, so a test sees the submenu it has at that
        // moment, or null if there is none.
        CTTMenuItem* item = menu->GetSideBar(1)->GetInner()->FindItem(1009);
        return item ? item->m_pSubMenu : nullptr;
    }

    SwitchLog log;
    vqtest::ScopedService<vqClassLogServices> logSlot{log};
    ClassChanges changes;
};

// With a single class there is nothing to switch to, so the user menu lists no class items, no
// class menu is made and item 5008, which would open it, is hidden. Both side bars hang the same
// user menu object on their item 1001.
TEST_F(TeachToolUserMenus, OneClassOffersOnlyTheChangeOfUser) {
    ASSERT_TRUE(menu->Init());
    CTTMenuBar* user = menu->GetUserMenu();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(ShownIds(user), (std::vector<int>{4100})) << "the pad code is not offered here";
    EXPECT_EQ(menu->GetClassMenu(), nullptr);
    ASSERT_NE(more(), nullptr);
    EXPECT_EQ(more()->FindItem(5008)->m_nState, CTTMenuItem::kHidden);
    for (int side : {1, 2})
        EXPECT_EQ(menu->GetSideBar(side)->GetInner()->FindItem(1001)->m_pSubMenu, user) << side;
}

// Both menus list the two classes by name, the current one in blue; a switch moves the blue, saves the
// class, logs it and tells the tools, and the current class switches nothing.
TEST_F(TeachToolUserMenus, TwoClassesAreListedAndSwitched) {
    addSecondClass();
    ASSERT_TRUE(menu->Init());
    ASSERT_EQ(menu->GetClassId(), 500);
    // Class items are numbered from 4200 in the order of the list, so 4200 is class 500 and 4201
    // is class 600. Both menus use the same ids, which lets one command serve either of them.
    for (CTTMenuBar* list : {menu->GetUserMenu(), menu->GetClassMenu()}) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->FindItem(4200)->GetLabel(), "Class One");
        EXPECT_EQ(list->FindItem(4201)->GetLabel(), "Class Two");
        EXPECT_GT(CountColour(list->FindItem(4200), 0, 0, 255), 0) << "the current class";
        EXPECT_EQ(CountColour(list->FindItem(4201), 0, 0, 255), 0);
        EXPECT_GT(CountColour(list->FindItem(4201), 62, 64, 68), 0);
    }
    EXPECT_EQ(ShownIds(menu->GetUserMenu()), (std::vector<int>{4100, 4200, 4201}));
    EXPECT_EQ(more()->FindItem(5008)->m_nState, CTTMenuItem::kNormal);
    EXPECT_EQ(more()->FindItem(5008)->m_pSubMenu, menu->GetClassMenu());

    // Choosing the current class counts as handled and returns true; that nothing was switched
    // shows only in the empty log.
    EXPECT_TRUE(menu->DoCommand(4200));
    EXPECT_TRUE(log.actions.empty()) << "already the current class";
    EXPECT_TRUE(menu->DoCommand(4201));
    EXPECT_EQ(menu->GetClassId(), 600);
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetGlobalParam("classtool_classid")), 600);
    // The entry is filed under the class being left, with the new one as its value: from 500 to
    // 600 gives "500:101:600".
    EXPECT_EQ(log.actions, (std::vector<std::string>{"500:101:600"}));
    EXPECT_EQ(changes.classes, (std::vector<int>{600}));
    EXPECT_GT(CountColour(menu->GetClassMenu()->FindItem(4201), 0, 0, 255), 0);
    EXPECT_EQ(CountColour(menu->GetClassMenu()->FindItem(4200), 0, 0, 255), 0);
    // The next start of the tools keeps the class.
    CTTDrawInfo reread(1920, false, 96);
    // The second settings object was made after the switch and shares nothing with the first, so
    // finding 600 in it shows that the class was stored outside the menu.
    EXPECT_EQ(reread.m_nClassId, 600);
    EXPECT_FALSE(menu->DoCommand(4299)) << "no such item";
}

// A lesson whose statistics are being recorded goes on under the new class; with none recorded, a switch
// begins none.
TEST_F(TeachToolUserMenus, ASwitchMovesARecordedLessonToTheNewClass) {
    addSecondClass();
    ASSERT_TRUE(menu->Init());
    ASSERT_EQ(menu->GetClassId(), 500);
    // The first switch, to class 600, runs while no lesson is open. The one back to 500 runs with
    // the flag set, so the single entry expected at the end can only come from it.
    ASSERT_TRUE(menu->DoCommand(4201));
    EXPECT_TRUE(log.lessons.empty()) << "no lesson was recorded";
    log.lessonOpen = true;
    ASSERT_TRUE(menu->DoCommand(4200));
    const std::string user = std::to_string(vqApp::GetLoginUserInfo()->m_nUserID);
    EXPECT_EQ(log.lessons, (std::vector<std::string>{user + ":500"}));
}

// Rebuilding for a signed-out user has to clear the submenu pointers on the bar items as well as
// the menus. A class command is then refused, because the item it names no longer exists.
TEST_F(TeachToolUserMenus, SigningOutTakesTheMenusAway) {
    addSecondClass();
    ASSERT_TRUE(menu->Init());
    ASSERT_NE(menu->GetClassMenu(), nullptr);
    menu->RebuildUserMenus(false);
    EXPECT_EQ(menu->GetUserMenu(), nullptr);
    EXPECT_EQ(menu->GetClassMenu(), nullptr);
    EXPECT_EQ(menu->GetSideBar(1)->GetInner()->FindItem(1001)->m_pSubMenu, nullptr)
        << "the user item asks for a sign-in";
    EXPECT_EQ(more()->FindItem(5008)->m_nState, CTTMenuItem::kHidden);
    EXPECT_FALSE(menu->DoCommand(4201));
}

// The page item shows "current/total" on the bar's green band, as wide as its text; high contrast makes
// the band opaque.
TEST_F(TeachToolUserMenus, ThePageItemShowsThePageText) {
    ASSERT_TRUE(menu->Init());
    ASSERT_TRUE(menu->SetMenuMode(2, true));
    CTTMenuItem* page = menu->GetSideBar(4)->GetInner()->FindItem(2502);
    ASSERT_NE(page, nullptr);
    const int height = page->m_nHeight;
    // "1/2" has three characters and "3/12" has four, so the item has to grow in width while its
    // height stays as it was.
    ASSERT_TRUE(menu->ShowPageNumber(1, 2));
    const int narrow = page->m_nWidth;
    ASSERT_TRUE(menu->ShowPageNumber(3, 12));
    EXPECT_GT(page->m_nWidth, narrow) << "one more digit";
    EXPECT_EQ(page->m_nHeight, height);
    const vqBarPicture* picture = page->PictureForState();
    ASSERT_NE(picture, nullptr);
    const uint8_t* corner = picture->pixels.data();
    // The corner lies outside the text and so shows the bare band. In blue, green, red, alpha
    // order this is red 53, green 135, blue 119 with alpha 179, about 70 percent opaque.
    EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2], corner[3]}),
              (std::vector<int>{119, 135, 53, 179}));
    EXPECT_GT(CountColour(page, 255, 255, 255), 0) << "the text";
    menu->GetDrawInfo().m_bHighContrast = true;
    // The same text is sent again because the picture is redrawn by this call; changing the
    // contrast setting alone is not relied on to repaint it.
    ASSERT_TRUE(menu->ShowPageNumber(3, 12));
    EXPECT_EQ(page->PictureForState()->pixels[3], 255);
}

// The whiteboard tells the page item its board's place and the set's size as it opens and as the teacher
// pages.
TEST_F(TeachToolUserMenus, TheWhiteboardKeepsThePageTextCurrent) {
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellSlot{shell};
    ASSERT_TRUE(menu->Init());
    CTTMenuItem* page = menu->GetSideBar(4)->GetInner()->FindItem(2502);
    // The item's width serves as a measure of its text: "10/10" has five characters and "1/1" has
    // three. Putting "10/10" back before each step makes the item wide, so a narrow one afterwards
    // proves that the whiteboard wrote its own text.
    ASSERT_TRUE(menu->ShowPageNumber(10, 10));
    const int fiveCharacters = page->m_nWidth;
    ASSERT_TRUE(menu->ShowPageNumber(1, 1));
    const int threeCharacters = page->m_nWidth;
    ASSERT_GT(fiveCharacters, threeCharacters);
    // Hands the menu the event a bar would send, with the item id packed into the first pointer
    // and the inner bar as the sender.
    const auto click = [&](int id) {
        menu->OnMenuEvent(CTTMenuBar::kItemClicked, reinterpret_cast<void*>(static_cast<intptr_t>(id)),
                          menu->GetSideBar(4)->GetInner(), nullptr);
    };
    menu->ShowPageNumber(10, 10);
    ASSERT_TRUE(menu->DoCommand(1002));
    harness.step();
    ASSERT_NE(CTTWhiteBoardScene::GetNormalScene(), nullptr);
    EXPECT_EQ(page->m_nWidth, threeCharacters) << "1/1 on opening";
    EXPECT_NE(page->PictureForState(), nullptr) << "shown in the whiteboard's mode";
    menu->ShowPageNumber(10, 10);
    click(2501);
    // Width cannot tell "2/2" from "1/2", so the board's index, counted from 0, shows that the
    // click really moved on to a second board.
    ASSERT_EQ(CTTWhiteBoardScene::GetNormalScene()->GetCurrentIndex(), 1);
    EXPECT_EQ(page->m_nWidth, threeCharacters) << "2/2 after a new board";
    menu->ShowPageNumber(10, 10);
    click(2500);
    EXPECT_EQ(page->m_nWidth, threeCharacters) << "1/2 back on the first";
}

// The exam menu's items carry their names from the text table, written right of their pictures' icon.
TEST_F(TeachToolUserMenus, TheExamItemsCarryTheirNames) {
    // The tables are installed before Init because the items take their labels while the menus are
    // being built.
    installTextTables(
        R"({"RscStrings":{"ct_exam_baogao":"Reports","ct_exam_kaoshi":"Exams","ct_exam_oldexam":"Class test"}})");
    ASSERT_TRUE(menu->Init());
    CTTMenuItem* exam = menu->GetSideBar(1)->GetInner()->FindItem(1005);
    ASSERT_NE(exam, nullptr);
    ASSERT_NE(exam->m_pSubMenu, nullptr);
    const struct {
        int id;
        const char* name;
    } cases[] = {{3100, "Reports"}, {3101, "Exams"}, {3102, "Class test"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CTTMenuItem* item = exam->m_pSubMenu->FindItem(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetLabel(), c.name);
        // Looks for the dark text colour right of the icon, so a label that was stored but never
        // drawn would still fail.
        EXPECT_GT(CountColour(item, 62, 64, 68), 0);
    }
}

// A cached avatar shows in the user item inside its frame: the avatar in the middle, the frame in the
// corners; signed out the item shows its plain picture again.
TEST_F(TeachToolUserMenus, TheUserItemShowsTheAvatarInItsFrame) {
    // The picture is put at the path where the avatar cache would keep it, before Init, so the
    // item finds it there when the menus are built. Any picture file will do; this one comes with
    // the tools.
    const std::string cached = CResourceRef("userlogo:1001").GetLocalPath();
    ASSERT_FALSE(cached.empty());
    std::filesystem::create_directories(std::filesystem::path(cached).parent_path());
    const std::string avatar =
        cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename("ui/teachtool/new/select1.png");
    ASSERT_FALSE(avatar.empty());
    std::filesystem::copy_file(avatar, cached, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(menu->Init());
    CTTMenuItem* item = menu->GetSideBar(1)->GetInner()->FindItem(1001);
    ASSERT_NE(item, nullptr);
    const int side = item->m_nWidth;
    vqBarPicture expected;
    // The avatar and frame are loaded at the item's own size, so their pixels can be compared
    // directly with the shown picture at the same coordinates.
    ASSERT_TRUE(expected.LoadAt(avatar, side, side));
    vqBarPicture frame;
    ASSERT_TRUE(frame.LoadAt("ui/teachtool/new/logomask.png", side, side));
    vqBarPicture plain;
    ASSERT_TRUE(plain.Load("ui/teachtool/new/logo1.png", item->m_fScale));
    const vqBarPicture* shown = item->PictureForState();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->width, side);
    const auto pixel = [](const vqBarPicture& picture, int x, int y) {
        // Four bytes belong to a pixel and rows follow one another without gaps, so in a picture
        // 50 wide the pixel (2, 1) starts at byte (1 * 50 + 2) * 4 = 208.
        const size_t at = (static_cast<size_t>(y) * picture.width + x) * 4;
        return std::vector<int>(picture.pixels.begin() + at, picture.pixels.begin() + at + 4);
    };
    EXPECT_EQ(pixel(*shown, side / 2, side / 2), pixel(expected, side / 2, side / 2)) << "the avatar";
    EXPECT_EQ(pixel(*shown, 0, 0), pixel(frame, 0, 0)) << "the frame";
    EXPECT_EQ(menu->GetSideBar(2)->GetInner()->FindItem(1001)->PictureForState()->pixels, shown->pixels);

    menu->RebuildUserMenus(false);
    // The whole picture is compared, so any trace of the avatar or its frame left behind after
    // signing out would fail.
    EXPECT_EQ(item->PictureForState()->pixels, plain.pixels);
}

}  // namespace
