/*
 * Checks the member grid of the group page, first its measuring and column arithmetic alone, then
 * the grid inside a running page. The page tests feed member lists through a fake server, wait
 * until the zone has read them, and open the page through the person page provider. They then look
 * at the grid's cells, tap them and follow the scenes that open. Members are read before the page
 * opens, except where a test is about missing or changed members.
 */
#include "features/contacts/groups/vqFriendGridUserCell.h"
#include "features/contacts/groups/vqFriendGroupInfoScene.h"
#include "features/contacts/groups/vqMemberGridGeometry.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/contacts/person/vqPersonPageProvider.h"
#include "runtime/vqPersonInfoServices.h"
#include "features/contacts/picker/vqFriendAidesSelectUserScene.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;
using Cell = vqFriendGroupInfoScene::vqFriendGridUserCell;

namespace {

TEST(MemberGridGeometry, GapsAndMarginsComeFromTheTemplatesAtTheScreensScale) {
    struct Case {
        const char* what;
        CCPoint scale;
        float horizontalGap, verticalGap, leftMargin, topMargin;
    } cases[] = {
        {"design size", CCPoint(1, 1), 20, 10, 40, 30},
        {"a wider and lower screen", CCPoint(1.5f, 0.5f), 30, 5, 60, 15},
    };
    // An add template 60 wide at x 40 and the remove template from x 120, below the member template.
    const CCRect member(40, 110, 60, 80), add(40, 40, 60, 60), remove(120, 40, 60, 60);
    for (const Case& c : cases) {
        const vqMemberGridGeometry g =
            vqMemberGridGeometry::Measure(CCSize(600, 220), member, add, remove, c.scale);
        EXPECT_FLOAT_EQ(g.horizontalGap, c.horizontalGap) << c.what;
        EXPECT_FLOAT_EQ(g.verticalGap, c.verticalGap) << c.what;
        EXPECT_FLOAT_EQ(g.leftMargin, c.leftMargin) << c.what;
        EXPECT_FLOAT_EQ(g.topMargin, c.topMargin) << c.what;
        EXPECT_FLOAT_EQ(g.cell.width, 60 * c.scale.x) << c.what;
    }
}

TEST(MemberGridGeometry, FourRowsOfTheColumnsLessTheAddAndRemovePlaces) {
    vqMemberGridGeometry g;
    g.cell = CCSize(100, 100);
    g.horizontalGap = 20;
    g.leftMargin = 30;
    struct Case {
        float width;
        int columns;
    } cases[] = {{880, 7}, {859, 6}, {100, 1}, {0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(g.Columns(c.width), c.columns) << c.width;
        // Two places of the four rows are kept back: 7 columns hold 26 members, and a single
        // column holds 2.
        EXPECT_EQ(g.MemberCap(c.width), c.columns * 4 - 2) << c.width;
    }
}

// The same number is written into the member URL in readMembers, so the two have to change
// together.
constexpr int kZone = 660001;

// name is sent as uname and cardName as c_uname; an empty cardName makes the cell fall back to the
// user name.
struct Member {
    int id;
    std::string name;
    std::string cardName;
};

class MemberGrid : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), "{}"));
        // The process id keeps test processes that run at the same time out of each other's
        // folder, and remove_all clears what an earlier run with the same id may have left.
        folder = ::testing::TempDir() + "member-grid-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(folder);
        session.readMembersFromApi(7, folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Roles are set before the members are read, so the zone is complete when a test opens the
    // page.
    CGroupInfo* zoneOf(int form, int role, int eduRole, const std::vector<Member>& members) {
        CGroupInfo* zone = session.addZone(kZone, form);
        zone->m_nRole = role;
        zone->m_nEduRole = eduRole;
        zone->m_strZoneName = "Readers";
        readMembers(zone, members);
        return zone;
    }
    // Names are put into the JSON unescaped, so they must not contain quotes or backslashes.
    void readMembers(CGroupInfo* zone, const std::vector<Member>& members) {
        std::string body = R"({"result":0,"zm":[)";
        for (size_t i = 0; i < members.size(); ++i)
            body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(members[i].id) +
                    R"(,"uname":")" + members[i].name + R"(","c_uname":")" + members[i].cardName + R"("})";
        server.on("GET", "/rest/zone/660001/all", vqtest::jsonReply(body + "]}"));
        zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
        // The size check matters on a second read, when MembersLoaded() may still be true from the
        // first. A new list therefore needs a different length for this wait to notice it.
        EXPECT_TRUE(harness.stepUntil(
            [&] { return zone->MembersLoaded() && zone->Members().size() == members.size(); }));
    }
    // Ids run from 100 and names from pupil0, so people(2) gives users 100 and 101, both without a
    // card name.
    static std::vector<Member> people(int count) {
        std::vector<Member> members;
        for (int i = 0; i < count; ++i)
            members.push_back({100 + i, "pupil" + std::to_string(i), ""});
        return members;
    }
    vqFriendGroupInfoScene* open() {
        if (!pages.OpenGroupInfo(kZone))
            return nullptr;
        harness.step();
        return dynamic_cast<vqFriendGroupInfoScene*>(harness.director().getRunningScene()->getUserObject());
    }
    // Returns the cells in grid order, or none if the grid has no cell array. The pointers are
    // borrowed from the grid, so fetch them again after anything that may rebuild it.
    static std::vector<Cell*> cells(vqFriendGroupInfoScene* page) {
        std::vector<Cell*> found;
        cocos2d::CCArray* infos = page->MemberGrid()->GetCells();
        for (unsigned i = 0; infos && i < infos->count(); ++i)
            if (auto* cell = dynamic_cast<Cell*>(page->MemberGrid()->CellAt(static_cast<int>(i))->m_pNode))
                found.push_back(cell);
        return found;
    }
    // Sums the grid up as text: 26 members, an add cell and a remove cell give "26 + -". The marks
    // keep grid order, but members are only counted, so the text does not show where they stand.
    static std::string kinds(vqFriendGroupInfoScene* page) {
        int members = 0;
        std::string extra;
        for (Cell* cell : cells(page)) {
            if (cell->Kind() == Cell::kMember)
                ++members;
            else
                extra += cell->Kind() == Cell::kAdd ? " +" : " -";
        }
        return std::to_string(members) + extra;
    }
    // A tap in the middle of the cell's box on the screen.
    void tapCell(Cell* cell) {
        const CCSize size = cell->getContentSize();
        harness.tap(cell->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // Pages are told apart by the user object of their scene, which can be compared with the
    // pointer that open() returned.
    cocos2d::CCObject* runningScreen() { return harness.director().getRunningScene()->getUserObject(); }

    vqtest::FakeHttpServer server;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::TestAppBase app;
    // One provider object plays two parts: open() calls it directly, and it is registered as the
    // person info service for the rest of the app.
    vqPersonPageProvider pages;
    vqtest::ScopedService<vqPersonInfoServices> pagesRegistered{pages};
    std::string folder;
};

TEST_F(MemberGrid, HoldsTheMembersThatFitThenTheCellsTheZonesFormAndRightsAllow) {
    struct Case {
        const char* what;
        int form, role, eduRole, members;
        const char* cells;
    } cases[] = {
        {"a chat group of 60, a plain member: 7 x 4 - 2 members", 301, 0, 0, 60, "26 +"},
        {"a chat group of 60, its manager", 301, 4, 0, 60, "26 + -"},
        {"a small chat group", 330, 0, 0, 3, "3 +"},
        {"a class seen by its teacher", 201, 0, 16, 60, "26"},
        {"a form-320 zone, its manager", 320, 4, 0, 3, "3 + -"},
        {"a form-320 zone, a plain member", 320, 0, 0, 3, "3"},
    };
    for (const Case& c : cases) {
        zoneOf(c.form, c.role, c.eduRole, people(c.members));
        vqFriendGroupInfoScene* page = open();
        ASSERT_NE(page, nullptr) << c.what;
        EXPECT_EQ(kinds(page), c.cells) << c.what;
        auto* count = dynamic_cast<CLCText*>(page->FindControl("all_group_members_number"));
        ASSERT_NE(count, nullptr);
        // The count label must name all members of the zone, 60 for instance, and not the 26 that
        // fit into the grid.
        EXPECT_NE(count->text.find(std::to_string(c.members)), std::string::npos)
            << c.what << ": " << count->text;
        harness.director().popScene();
        harness.step();
        // Each case adds a zone with the same id, so the previous one is released and removed
        // first.
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
    }
}

TEST_F(MemberGrid, AZoneWhoseMembersAreNotLoadedHasNoCellsAndNoPanel) {
    CGroupInfo* zone = session.addZone(kZone, 301);
    // This role gives a loaded 301 zone both an add and a remove cell, so their absence here comes
    // from the unread members alone.
    zone->m_nRole = 4;
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(kinds(page), "0");
    EXPECT_FALSE(CLCBase::AsControl(page->FindControl(vqFriendGroupInfoScene::kMemberPanel))->isVisible());
    EXPECT_FALSE(page->IsRowActive("all_group_members"));
}

TEST_F(MemberGrid, RowsBelowTheGridMoveDownAsItGrowsAndTheTemplatesStayHidden) {
    CGroupInfo* zone = zoneOf(301, 0, 0, people(3));
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    auto* members = CLCBase::AsControl(page->FindControl("all_group_members"));
    auto* panel = CLCBase::AsControl(page->FindControl(vqFriendGroupInfoScene::kMemberPanel));
    auto* intro = CLCBase::AsControl(page->FindControl("group_introduction"));
    ASSERT_TRUE(members && panel && intro);
    const float oneRow = panel->getContentSize().height;
    // Positions in this layout grow downwards: a row's y plus its height is the y of the row below
    // it.
    EXPECT_FLOAT_EQ(intro->getPositionY(), panel->getPositionY() + oneRow);
    EXPECT_FLOAT_EQ(panel->getPositionY(), members->getPositionY() + members->getContentSize().height);
    EXPECT_EQ(page->FindControl("tag_group"), nullptr) << "the templates are out of the page";

    // Three members and the add cell fill one row of seven; twenty members and the add cell are 21
    // cells, exactly three rows.
    readMembers(zone, people(20));
    // Covering the page and returning to it is what makes it show the new members. The wait below
    // needs both conditions, since the page may be running again before its grid is filled.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return runningScreen() == page && kinds(page) == "20 +"; }));
    EXPECT_GT(panel->getContentSize().height, oneRow) << "three rows instead of one";
    EXPECT_FLOAT_EQ(panel->getPositionY(), members->getPositionY() + members->getContentSize().height);
}

TEST_F(MemberGrid, AMemberCellShowsTheCardNameElseTheUserNameCutWhenLong) {
    zoneOf(
        301, 0, 0,
        {{101, "Ann", "Class rep"}, {102, "Bob", ""}, {103, "Bartholomew Maximilian Featherstonehaugh", ""}});
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    std::vector<Cell*> shown = cells(page);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0]->Name(), "Class rep");
    EXPECT_EQ(shown[1]->Name(), "Bob");
    // The content is created explicitly so that the name label exists, whether or not the grid has
    // drawn this cell yet.
    ASSERT_TRUE(shown[2]->CreateContent());
    auto* name = dynamic_cast<CLCText*>(
        CLCBase::AsControl(shown[2]->getChildren()->objectAtIndex(0))->FindByName("_UserNickName"));
    ASSERT_TRUE(name && name->GetLabel());
    // The shortening is checked on the string the label draws. It must be shorter than the full
    // name and end in two dots.
    const std::string label = name->GetLabel()->getString();
    EXPECT_LT(label.size(), std::string("Bartholomew Maximilian Featherstonehaugh").size());
    EXPECT_EQ(label.substr(label.size() - 2), "..") << label;
}

TEST_F(MemberGrid, AnAddCellAnswersOnlyForItsPicture) {
    zoneOf(301, 4, 0, people(1));
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    std::vector<Cell*> shown = cells(page);
    // One member plus the add and remove cells of a manager, so the add cell is at index 1.
    ASSERT_EQ(shown.size(), 3u);
    Cell* add = shown[1];
    ASSERT_EQ(add->Kind(), Cell::kAdd);
    ASSERT_TRUE(add->CreateContent());
    // HitTest is given points in the space of the cell's parent, so each offset is added to the
    // cell's own position.
    const CCPoint origin = add->getPosition();
    const CCSize size = add->getContentSize();
    auto* picture = static_cast<cocos2d::CCNode*>(add->getChildren()->objectAtIndex(0));
    // The picture's y is the height of the empty strip beneath it. Half of that is a point inside
    // the cell but outside the picture, and the assertion below makes sure the strip exists.
    const float below = picture->getPositionY();
    ASSERT_GT(below, 1) << "the picture is smaller than the cell";
    EXPECT_TRUE(add->HitTest(origin + CCPoint(size.width / 2, size.height / 2)));
    EXPECT_TRUE(add->IsTouched());
    EXPECT_FALSE(add->HitTest(origin + CCPoint(size.width / 2, below / 2)))
        << "inside the cell, below the picture";
    // The hit just before had set the touched state, so this shows that a miss clears it again.
    EXPECT_FALSE(add->IsTouched());
    EXPECT_TRUE(shown[0]->HitTest(shown[0]->getPosition() + CCPoint(1, 1)))
        << "a member cell answers in its box";
}

TEST_F(MemberGrid, TapsOpenThePersonPageAndThePickersAndComingBackKeepsTheScroll) {
    zoneOf(301, 4, 0, people(2));
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPickerKind(), vqFriendGroupInfoScene::kPickDefault);
    vqScrollView* view = page->PageView()->scrollView;
    // Without more content than view there would be no scroll range, and the offset check at the
    // end would mean little.
    ASSERT_GT(view->getContentSize().height, view->getViewSize().height)
        << "the rows are more than the page holds";
    const CCPoint top = view->getContentOffset();

    // Indexes follow the grid "2 + -": 0 is the first member, 2 the add cell and 3 the remove
    // cell.
    struct Case {
        size_t cell;
        const char* opens;
    } cases[] = {{0, "person page"}, {2, "add picker"}, {3, "remove picker"}};
    ASSERT_EQ(kinds(page), "2 + -");
    for (const Case& c : cases) {
        const CCPoint scrolled(0, top.y + 40);
        view->setContentOffset(scrolled, false);
        // The cells are fetched anew in each round, so a grid rebuilt on return leaves no stale
        // pointer behind.
        Cell* cell = cells(page)[c.cell];
        tapCell(cell);
        ASSERT_TRUE(harness.stepUntil([&] { return runningScreen() != page; })) << c.opens;
        cocos2d::CCObject* screen = runningScreen();
        if (c.cell == 0) {
            // The person page gets its user id as a number stored in the scene's user data
            // pointer. The first member is user 100, hence -100.
            EXPECT_EQ(static_cast<int>(
                          reinterpret_cast<intptr_t>(harness.director().getRunningScene()->getUserData())),
                      -100)
                << "not a friend: the id is negated";
        } else if (c.cell == 2) {
            EXPECT_NE(dynamic_cast<vqFriendAidesSelectUserScene*>(screen), nullptr);
            // For adding, the picker kind is the zone id itself; removing uses a constant of its
            // own.
            EXPECT_EQ(page->GetPickerKind(), kZone);
        } else {
            EXPECT_NE(dynamic_cast<vqFriendSelectUserScene*>(screen), nullptr);
            EXPECT_EQ(page->GetPickerKind(), vqFriendGroupInfoScene::kPickRemove);
        }
        // The covered page is moved back to the top on purpose. The final check then passes only
        // if returning restores the offset, not if it was merely left alone.
        view->setContentOffset(top, false);
        harness.director().popScene();
        ASSERT_TRUE(harness.stepUntil([&] { return runningScreen() == page; })) << c.opens;
        EXPECT_FLOAT_EQ(view->getContentOffset().y, scrolled.y) << c.opens << ": back where it was left";
    }
}

// The remove picker closes itself once the server took the removal, and the page shows the member gone.
TEST_F(MemberGrid, AMemberRemovedThroughTheRemoveCellLeavesTheGrid) {
    zoneOf(301, 4, 0, people(2));
    server.on("POST", "/rest/chat/remove.ashx", vqtest::jsonReply(R"({"result":0})"));
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(kinds(page), "2 + -");
    tapCell(cells(page)[3]);
    vqFriendSelectUserScene* picker = nullptr;
    // Finds a user's row in the picker, or null while the picker or its list is not there yet. The
    // kind is checked before the id, because the list can hold rows that are not friends.
    auto rowOf = [&](int userId) -> vqFriendObject* {
        vqFriendListView* list = picker ? picker->List() : nullptr;
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            vqFriendObject* record = list->RecordAt(i);
            if (record && vqFriendObject::IsFriendRow(record->kind) && record->id == userId)
                return record;
        }
        return nullptr;
    };
    // Each attempt looks up the picker again, and rowOf sees the new value because it captures by
    // reference. The wait ends only when user 100 has a row to click.
    ASSERT_TRUE(harness.stepUntil([&] {
        picker = dynamic_cast<vqFriendSelectUserScene*>(runningScreen());
        return rowOf(100) != nullptr;
    }));
    picker->OnFriendClicked(rowOf(100));
    harness.step();
    tap(vqFriendSelectUserScene::kConfirmName);
    ASSERT_TRUE(harness.stepUntil([&] { return runningScreen() == page; })) << "the picker closed";
    EXPECT_EQ(server.requestsTo("/rest/chat/remove.ashx").size(), 1u);
    // The fake server's member reply still holds both people, so a count of one cannot come from
    // reading that reply again.
    EXPECT_EQ(kinds(page), "1 + -");
    // User 101 moves up into the first cell, which proves that the right member was taken out.
    EXPECT_EQ(cells(page)[0]->UserId(), 101);
}

}  // namespace
