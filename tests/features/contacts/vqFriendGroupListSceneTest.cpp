/*
 * Runs the friend group list screen inside a signed-in app with a fake server and a recording chat
 * service. Zones go into the session first, then the screen is pushed as a scene, and the checks
 * read its list records, its row nodes and what the chat service recorded. Later changes reach an
 * open screen through global events followed by a harness step. Record 0 is a spacer with group id
 * 0, so the first zone sits at index 1.
 */
#include "features/contacts/groups/vqFriendGroupListScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/groups/vqFriendGroupListView.h"
#include "features/contacts/groups/vqFriendGroupPanelItem.h"
#include "features/contacts/groups/vqGroupObject.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingChat.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Equality lets whole vectors of rows be compared in one EXPECT_EQ, which checks ids, order and
// last flags together.
struct ZoneRow {
    int id;
    bool last;
    bool operator==(const ZoneRow& other) const { return id == other.id && last == other.last; }
};

// GoogleTest finds this operator through the namespace of ZoneRow and prints a failed row as {40
// last} instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ZoneRow& row) {
    return out << "{" << row.id << (row.last ? " last}" : "}");
}

class GroupList : public vqtest::SignedInScreenFixture {
protected:
    // A fatal failure during sign-in ends SetUp here, and GoogleTest then skips the test body, so
    // no test runs without a session.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom")));
    }
    // Ids follow the position in forms: {201, 301, 330} gives zones 10, 20 and 30, named "Zone 10"
    // and so on. Ids start again at 10 on a second call, so earlier zones have to be cleared
    // first.
    void addZones(const std::vector<int>& forms) {
        for (size_t i = 0; i < forms.size(); ++i) {
            CGroupInfo* zone = session.addZone(static_cast<int>(i + 1) * 10, forms[i]);
            zone->m_strZoneName = "Zone " + std::to_string(zone->m_nZoneId);
        }
    }
    // The step after pushScene lets the director make the new scene current before anyone reads
    // it. The screen object is reached through the scene's user object; the result is null if
    // there is no scene or the object has another type.
    vqFriendGroupListScene* open(int mode) {
        below = runScene();
        cocos2d::CCScene* scene = vqFriendGroupListScene::SceneFor(mode);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendGroupListScene*>(scene->getUserObject());
    }
    // The zone rows (the spacer left out), with the flag that selects the last-row template.
    static std::vector<ZoneRow> rows(vqFriendGroupListScene* screen) {
        std::vector<ZoneRow> found;
        for (int i = 0; screen->List() && i < screen->List()->GetCellCount(); ++i) {
            vqGroupObject* record = screen->List()->RecordAt(i);
            if (record && record->groupId != 0)
                found.push_back({record->groupId, record->isLast});
        }
        return found;
    }
    // The index counts the spacer. The cell is loaded first because its node is wanted whether or
    // not the row has been scrolled into view.
    vqFriendGroupPanelItem* rowNode(vqFriendGroupListScene* screen, int index) {
        screen->List()->LoadCellAt(index);
        CListViewCellInfo* cell = screen->List()->GetCellAt(index);
        return dynamic_cast<vqFriendGroupPanelItem*>(cell ? cell->GetNode() : nullptr);
    }
    std::string rowName(vqFriendGroupPanelItem* row) {
        auto* text = row ? dynamic_cast<CLCText*>(row->FindByName("_groupName")) : nullptr;
        return text ? text->text : "<none>";
    }
    // A widget that cannot be found gives false just like a hidden one, so only a true result
    // proves that the name exists.
    bool widgetShown(vqFriendGroupListScene* screen, const char* panel, const char* name) {
        cocos2d::ui::Widget* widget = vqFindWidget(vqFindWidget(screen->layoutRoot, panel), name);
        return widget && widget->isVisible();
    }

    // Declaration order matters: chat is built before the registration that refers to it and, as
    // members are destroyed in reverse, outlives it.
    vqtest::FakeHttpServer server;
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::TestAppBase app;
    cocos2d::CCScene* below = nullptr;
};

TEST_F(GroupList, EachModeListsItsZonesInTheZoneListsOrder) {
    struct Case {
        const char* what;
        int mode;
        std::vector<int> forms;
        std::vector<ZoneRow> rows;
        bool emptyState;
    } cases[] = {
        {"groups among other zones", 0, {201, 301, 330, 301}, {{20, false}, {40, true}}, false},
        {"no group", 0, {201, 101}, {}, true},
        {"no zone at all", 0, {}, {}, true},
        {"classes and schools, never groups, spaces or unlisted forms",
         1,
         {101, 201, 210, 301, 310, 330, 302},
         {{10, false}, {20, false}, {70, true}},
         false},
        {"the final zone filtered out marks no row last", 1, {201, 301}, {{10, false}}, false},
    };
    for (const Case& c : cases) {
        // The vector holds plain pointers, so each zone is released before clear() drops them.
        // Left in place, they would share ids with the zones of the next case.
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        addZones(c.forms);
        vqFriendGroupListScene* screen = open(c.mode);
        ASSERT_NE(screen, nullptr) << c.what;
        EXPECT_EQ(rows(screen), c.rows) << c.what;
        EXPECT_EQ(widgetShown(screen, "panel_space", "group_1"), c.emptyState) << c.what;
        // Holds for the cases without zones too: the spacer is there even when the empty state
        // shows.
        ASSERT_GT(screen->List()->GetCellCount(), 0);
        EXPECT_EQ(screen->List()->RecordAt(0)->groupId, 0) << "the spacer comes first";
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(GroupList, OnlyStaffStartNewGroupsAndOnlyInGroupMode) {
    struct Case {
        int role;
        int mode;
        bool upload;
    } cases[] = {{1, 0, false}, {2, 0, false}, {3, 0, true}, {3, 1, false}};
    for (const Case& c : cases) {
        // The role is set before the screen opens, and each case opens a new screen, so no case
        // depends on a role change reaching an open one.
        vqApp::GetLoginUserInfo()->m_nUserRole = c.role;
        vqFriendGroupListScene* screen = open(c.mode);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(widgetShown(screen, "top_menu", "upload"), c.upload) << c.role << " " << c.mode;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(GroupList, ARowOpensItsChatAndTheSpacerNothing) {
    addZones({301, 301});
    vqFriendGroupListScene* screen = open(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->List()->onGroupClicked(rowNode(screen, 0)));
    EXPECT_TRUE(screen->List()->onGroupClicked(rowNode(screen, 2)));
    // Comparing the whole vector also proves that the click on the spacer started no chat. Index 2
    // is zone 20, after the spacer and zone 10.
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"20 push 0"});
}

TEST_F(GroupList, ARenamedZoneChangesItsRowInPlace) {
    addZones({301, 301});
    vqFriendGroupListScene* screen = open(0);
    ASSERT_NE(screen, nullptr);
    vqFriendGroupPanelItem* row = rowNode(screen, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rowName(row), "Zone 10");

    session.zones[0]->m_strZoneName = "Readers";
    // The zone id travels as the pointer value itself, not as an address. The second event names
    // zone 99, which the session lacks, and must leave the rows alone.
    CGlobalEvent::Fire(vqEvents::kMembersChanged, reinterpret_cast<void*>(intptr_t{10}), nullptr);
    CGlobalEvent::Fire(vqEvents::kMembersChanged, reinterpret_cast<void*>(intptr_t{99}), nullptr);
    harness.step();
    // The same node pointer before and after shows that the row was updated, not replaced; the
    // record behind it must carry the new name as well.
    EXPECT_EQ(rowNode(screen, 1), row) << "no rebuild";
    EXPECT_EQ(rowName(row), "Readers");
    EXPECT_EQ(screen->List()->RecordAt(1)->name, "Readers");
    EXPECT_EQ(rows(screen), (std::vector<ZoneRow>{{10, false}, {20, true}}));
}

TEST_F(GroupList, AZoneListReloadUnderAnotherScreenRebuildsOnReturn) {
    addZones({301});
    vqFriendGroupListScene* screen = open(0);
    ASSERT_NE(screen, nullptr);
    vqFriendGroupListView* first = screen->List();
    // Covers the list with an empty scene, so the event below arrives while the list screen is not
    // the running one.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    session.addZone(20, 301)->m_strZoneName = "New group";
    CGlobalEvent::Fire(vqEvents::kZoneListChanged, nullptr, nullptr);
    harness.step();
    // The session already holds two zones here, but the covered screen keeps its old view and its
    // single row.
    EXPECT_EQ(screen->List(), first);
    EXPECT_EQ(rows(screen), (std::vector<ZoneRow>{{10, true}}));

    harness.director().popScene();
    harness.step();
    // The old pointer serves only as an address to compare and is not dereferenced after the
    // rebuild. Row 10 loses its last flag because zone 20 now ends the list.
    EXPECT_NE(screen->List(), first);
    EXPECT_EQ(rows(screen), (std::vector<ZoneRow>{{10, false}, {20, true}}));
    EXPECT_FALSE(screen->IsRebuildPending());
}

// A window whose screen scale is not the view's, as a scaled desktop window has.
class ScaledScreen : public vqScreenStateServices {
public:
    float GetScreenScaleX() override { return 0.625f; }
    float GetScreenScaleY() override { return 0.625f; }
};

TEST_F(GroupList, TheFirstGroupIsDrawnRightBelowTheTopMenu) {
    addZones({301, 301});
    vqFriendGroupListScene* screen = open(0);
    ASSERT_NE(screen, nullptr);
    vqFriendGroupPanelItem* first = rowNode(screen, 1);
    ASSERT_NE(first, nullptr);
    harness.step();
    ASSERT_GT(first->getChildrenCount(), 0u);
    // Node space starts at the lower left with y upwards, so the content height is the top edge of
    // the drawn row and the zero point of the menu is its bottom edge. Both are converted to world
    // space because the two nodes have different parents.
    auto* drawn = static_cast<cocos2d::CCNode*>(first->getChildren()->objectAtIndex(0));
    const float top = drawn->convertToWorldSpace(cocos2d::CCPoint(0, drawn->getContentSize().height)).y;
    const float menuBottom = screen->TopMenu()->convertToWorldSpace(cocos2d::CCPointZero).y;
    EXPECT_NEAR(top, menuBottom, 1) << "the row's content fills its row, under the menu";
}

}  // namespace
