#include "features/classtools/CSelectZoneUser.h"

#include "tests/features/classtools/SelectZoneFixture.h"

#include "engine/core/CCArray.h"
#include "engine/core/ui/CheckBox.h"
#include "ui/widgets/views/CGridView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Member = vqSessionUserServices::ZoneMember;

// The member selector as the event-students control opens it: the zones to list and its own choice.
class SelectZoneUser : public classtoolstest::SelectZone {
protected:
    void SetUp() override {
        SelectZone::SetUp();
        RemoveGlobalParam("FlushUserList");
    }
    void TearDown() override { RemoveGlobalParam("FlushUserList"); }
    CSelectZoneUser* open(std::vector<int> zones, bool withList = true) {
        SetGlobalParam("grouplist", &zones);
        if (withList)
            SetGlobalParam("userlist", &picked);
        cocos2d::CCLayer* made = GetClassToolServices().CreateSelectZoneUser();
        RemoveGlobalParam("grouplist");
        RemoveGlobalParam("userlist");
        if (!PushSelectorScene(made))
            return nullptr;
        harness.step();
        return dynamic_cast<CSelectZoneUser*>(made);
    }
    // The grid's cells in order as "group:user" ("+" when ticked), headings as "#zone".
    static std::vector<std::string> cells(CSelectZoneUser* screen) {
        std::vector<std::string> found;
        CGridView* grid = screen->GetGrid();
        for (unsigned h = 0; h < grid->GetHeaders()->count(); ++h) {
            auto* header = static_cast<CGridViewCellInfo*>(grid->GetHeaders()->objectAtIndex(h));
            found.push_back("#" + std::to_string(static_cast<CSelectZoneUserGroupCell*>(header->m_pNode)->GetZoneId()));
            for (unsigned i = 0; i < grid->GetCells()->count(); ++i) {
                CGridViewCellInfo* info = grid->CellAt(static_cast<int>(i));
                if (info->m_nGroup != static_cast<int>(h))
                    continue;
                auto* cell = static_cast<CSelectZoneUserCell*>(info->m_pNode);
                found.push_back(std::to_string(cell->GetUserId()) + (grid->IsChecked(static_cast<int>(i)) ? "+" : ""));
            }
        }
        return found;
    }
    void tapCell(CSelectZoneUser* screen, int userId) {
        CGridView* grid = screen->GetGrid();
        for (unsigned i = 0; i < grid->GetCells()->count(); ++i) {
            cocos2d::CCNode* node = grid->CellAt(static_cast<int>(i))->m_pNode;
            if (static_cast<CSelectZoneUserCell*>(node)->GetUserId() != userId)
                continue;
            const cocos2d::CCSize size = node->getContentSize();
            harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
            harness.steps(2);
            return;
        }
        ADD_FAILURE() << "no cell of " << userId;
    }

    std::vector<int> picked;
};

// A class whose members are known: its pupils sorted by name under its heading, the user and its
// teachers left out, the earlier choice ticked; "ok" gives the ticked ones in the grid's order.
TEST_F(SelectZoneUser, TheClassesPupilsAreTickedAndOkGivesTheTickedOnesInOrder) {
    user.members[301] = {{1001, 0x10, "Wang"}, {2002, 1, "Ben"}, {2001, 1, "Ada"}, {1003, 0x20, "Head"},
                         {2003, 1, "Chen"}};
    picked = {2002, 2999};
    CSelectZoneUser* screen = open({301});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(user.reads.empty()) << "the loaded members serve";
    EXPECT_EQ(cells(screen), (std::vector<std::string>{"#301", "2001", "2002+", "2003"}));

    tapCell(screen, 2003);
    tapCell(screen, 2002);
    EXPECT_EQ(cells(screen), (std::vector<std::string>{"#301", "2001", "2002", "2003+"}));
    screen->OnOk();
    harness.step();
    EXPECT_EQ(picked, std::vector<int>{2003}) << "the member who left the class drops out";
    EXPECT_NE(GetGlobalParam("FlushUserList"), nullptr);
    EXPECT_EQ(harness.director().getRunningScene(), scene);

    RemoveGlobalParam("FlushUserList");
    screen = open({301});
    ASSERT_NE(screen, nullptr);
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(picked, std::vector<int>{2003}) << "back leaves the choice";
    EXPECT_EQ(GetGlobalParam("FlushUserList"), nullptr);

    EXPECT_EQ(open({301}, false), nullptr) << "without a list to fill";
}

// Zones whose members are not loaded are read first, behind a waiting box; a zone that has no members or
// could not be read gets no heading, and the user's other zones are not listed.
TEST_F(SelectZoneUser, MembersThatAreNotLoadedAreReadBeforeTheGridIsBuilt) {
    CSelectZoneUser* screen = open({302, 301, 501, 999});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(user.reads.size(), 3u) << "the listed zones the user has";
    EXPECT_EQ(user.reads[0].zoneId, 301) << "in the order of the user's zone list";
    EXPECT_EQ(screen->PendingLoads(), 3);
    EXPECT_TRUE(dialogs.waitingShown);
    EXPECT_EQ(dialogs.waitingText, "Reading the members of the class...");
    user.members[301] = {{2001, 1, "Ada"}};
    user.AnswerMembers(true, {2001});
    harness.step();
    EXPECT_TRUE(screen->GetGrid()->GetCells()->count() == 0) << "the grid waits for every zone";
    user.members[302] = {};
    user.AnswerMembers(true, {});
    user.AnswerMembers(false, {});
    harness.step();
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(cells(screen), (std::vector<std::string>{"#301", "2001"}));
    screen->OnOk();
    harness.step();
    EXPECT_TRUE(picked.empty()) << "nothing ticked";
    EXPECT_NE(GetGlobalParam("FlushUserList"), nullptr);
}

}  // namespace
