/*
 * Drives the group selector panel against a faked session and checks which areas, schools, zones
 * and users it shows, collects and hands back. A shared fixture fills the session with zones,
 * friends and powers, pushes the panel on a scene of its own and turns its table into short row
 * codes that the tests compare as text. Choices are made by calling the panel's click handlers or
 * its nodes directly, and are read back from the panel's lists or from the range delivered on
 * confirming. Member files, server replies and names are supplied by hand, so a test decides when
 * data arrives. Session data has to be in place before a panel is opened; what comes later reaches
 * it through loading rows or reply handlers.
 */
#include "features/classtools/CGroupSelectorOpt.h"
#include "features/classtools/CGroupSelectorView.h"
#include "features/classtools/GroupSelectorTemplates.h"
#include "features/classtools/vqSelectZoneProvider.h"

#include "app/public/CAreaInfo.h"
#include "app/public/SyncIdList.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeSessionData.h"
#include "testing/GroupSelectorRows.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Opt = CGroupSelectorOpt;
// Put into member lists on purpose: the panel leaves the signed-in user out, so a zone cached with
// this id and two others lists two members.
constexpr int kMe = 1001;

// The signed-in user's zones (with member caches in a group folder), friends, areas and app powers.
class GroupSelector : public vqtest::AppTestFixture {
protected:
    // The folder has to exist before addZone writes into it, because an ofstream does not create
    // directories. The trailing slash is part of what the host hands out as its group folder, and
    // the lambda holds its own copy of the path.
    GroupSelector() {
        std::filesystem::create_directories(groups);
        auto host = std::make_shared<vqSessionStoreHost>();
        const std::string path = groups.string() + "/";
        host->groupFolder = [path] { return path; };
        session.host = host;
    }
    void SetUp() override {
        // The user id is set before a test can open a panel. 2001 is the one user whose name is
        // known from the start; other ids have to be fetched or are given a name by the test
        // itself.
        user.userId = kMe;
        names.names[2001] = "Ada";
        // A root scene runs first, so that panels are pushed on top of it and can be popped again.
        // Without the main templates no row could be checked, hence the fatal assertion, which
        // ends the test here.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        ASSERT_TRUE(GroupSelectorTemplates::Get().HasMainTemplates());
    }
    // A zone named after its id, with the members its cache file lists when cached.
    CGroupInfo* addZone(int id, int form, const std::vector<int>& members, bool cached = true) {
        CGroupInfo* zone = session.addZone(id, form);
        zone->m_strZoneName = "Zone " + std::to_string(id);
        // With cached false no file is written, and the zone starts out with a loading row in
        // place of its members. An empty member list still writes a valid file with an empty
        // array.
        if (cached) {
            std::ofstream out(groups / (std::to_string(id) + ".json"));
            out << "{\"Version\":0,\"zm\":[";
            for (size_t i = 0; i < members.size(); ++i)
                out << (i ? "," : "") << "{\"user_id\":" << members[i] << "}";
            out << "]}";
        }
        return zone;
    }
    // A panel set up on its own scene, as the view shows it.
    Opt* open(const GroupSelectorRange& current, int mask, bool withUsers = true, int appId = 1118) {
        // The caller's range and the users flag are given before Setup, so they are known when the
        // nodes are built and matched. The step after pushScene lets the director switch to the
        // new scene, so the panel is running when it is returned.
        Opt* panel = Opt::create();
        if (!panel)
            return nullptr;
        panel->Prefill(current, true);
        panel->withUsers = withUsers;
        panel->SetResultTarget(answers, (SEL_vqRangeChosen)(&Answers::OnRange));
        panel->Setup(mask, appId);
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(panel);
        harness.director().pushScene(scene);
        harness.step();
        return panel;
    }
    // The rows as the table lists them: titles T<code>, zones Z, users U<ids>, loading L, schools S,
    // grades G, classes C, areas A and county schools AS.
    static std::vector<std::string> rows(Opt* panel) {
        // The last table row is an empty one and is left out: a count of 3 gives rows 0 and 1.
        // Writing i + 1 < count rather than i < count - 1 keeps a count of 0 from wrapping round
        // in unsigned arithmetic.
        std::vector<std::string> out;
        const unsigned count = panel->numberOfCellsInTableView(panel->GetTable());
        for (unsigned i = 0; i + 1 < count; ++i)
            out.push_back(describe(panel->NodeAtRow(i)));
        return out;
    }
    // The first cast that fits decides the code, so a cell type derived from another in this chain
    // would have to be tested before its base.
    static std::string describe(Opt::CCellData* node) {
        const std::string id = std::to_string(node->RowId());
        // A row has a fixed set of entries, and those with user id 0 are unfilled. They are
        // skipped, so the last of seven friends reads U3007 with no commas after it.
        if (auto* users = dynamic_cast<Opt::CUsersCell*>(node)) {
            std::string text = "U";
            for (const auto& entry : users->entries)
                if (entry.userId)
                    text += (text.size() > 1 ? "," : "") + std::to_string(entry.userId);
            return text;
        }
        if (dynamic_cast<Opt::CCellTitle*>(node))
            return "T" + id;
        if (dynamic_cast<Opt::CLoadingCell*>(node))
            return "L";
        if (dynamic_cast<Opt::CZoneCell*>(node))
            return "Z" + id;
        if (dynamic_cast<Opt::CSchoolCell*>(node))
            return "S" + id;
        if (dynamic_cast<Opt::CGradeCell*>(node))
            return "G" + id;
        if (dynamic_cast<Opt::CClassCell*>(node))
            return "C" + id;
        if (auto* area = dynamic_cast<Opt::CAreaCell*>(node))
            return "A" + std::to_string(area->AreaId());
        if (dynamic_cast<Opt::CAreaSchool*>(node))
            return "AS" + id;
        return "?";
    }
    // The click is a toggle: the same call opens a closed node and closes an open one. The tree
    // changes in the handler, and the step then lets the table catch up.
    void expand(Opt* panel, Opt::CCellData* node) {
        panel->OnExpandClicked(node, nullptr);
        harness.step();
    }
    // Gives null when the child is another kind of cell, such as the loading row of a zone whose
    // members have not arrived.
    static Opt::CUsersCell* usersRow(Opt::CCellData* zone, int index) {
        return dynamic_cast<Opt::CUsersCell*>(zone->Children().at(index).get());
    }

    // Keeps each delivered range in order, so the size of the list also shows whether an answer
    // came at all and whether it came twice.
    struct Answers : public cocos2d::CCObject {
        void OnRange(const GroupSelectorRange& range, void*) { results.push_back(range); }
        std::vector<GroupSelectorRange> results;
    };

    // Declaration order matters here. Each service is declared before the object that registers
    // it, and members are destroyed in reverse, so a registration ends before its service goes
    // away.
    vqtest::ScopedSourceResources resources;
    vqtest::RecordingSessionUser user;
    vqtest::RecordingNames names;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    // Taken from the base fixture's harness, which is built before this class's members. It is
    // ready when the constructor body creates the folder.
    std::filesystem::path groups = harness.home().dataRoot() / "groups";
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{&session};
    // Held by the panels too, which the engine lets go after the test.
    Answers* answers = new Answers();
    // Drops the reference that came with new. Deleting the object instead would leave panels that
    // still hold it with a dangling target.
    ~GroupSelector() override { answers->release(); }
};

// The list is what the user sees, so ids that stay must not move. From list {3} and ids {1, 2, 3}
// the result is {3, 1, 2}: 3 keeps its place and the new ones follow in ascending order. A
// repeated id keeps its first place, so {9, 4, 9} becomes {9, 4} and counts as a change.
TEST(GroupSelectorIds, SyncKeepsTheOrderOfWhatStaysAndAppendsNewIdsAscending) {
    struct Case {
        std::set<int> ids;
        std::vector<int> list;
        std::vector<int> expected;
        bool changed;
    } cases[] = {
        {{}, {}, {}, false},
        {{3, 1}, {3, 1}, {3, 1}, false},
        {{1, 2, 3}, {3}, {3, 1, 2}, true},
        {{2}, {5, 2, 7}, {2}, true},
        {{4, 9}, {9, 4, 9}, {9, 4}, true},
        {{}, {8}, {}, true},
    };
    for (const Case& c : cases) {
        // A copy, because SyncIdList edits the list in place and the table row is const.
        std::vector<int> list = c.list;
        EXPECT_EQ(Opt::SyncIdList(c.ids, list), c.changed);
        EXPECT_EQ(list, c.expected);
    }
}

// The expected masks add up from 3, the part present in each case: area powers add 32 (35),
// organisation schools add 8 (11), and both together give 43. An entry for the app with two empty
// lists adds nothing, so it is the contents that count and not the entry's presence.
TEST_F(GroupSelector, RangeMaskFollowsTheAppsPowersAndTheSchool) {
    struct Case {
        const char* what;
        std::vector<int> zones;
        std::vector<int> schools;
        bool powers;
        int expected;
    } cases[] = {
        {"no power and no school", {}, {}, false, 3},
        {"area powers", {440106}, {}, true, 35},
        {"organisation schools", {}, {601}, true, 11},
        {"both", {440106}, {601}, true, 43},
        {"an entry with no zones", {}, {}, true, 3},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or the entry of the case before would still be there when the
        // next one has no powers.
        session.powers.clear();
        if (c.powers)
            session.powers[1068] = {c.zones, c.schools};
        EXPECT_EQ(Opt::GetRangeMask(1068), c.expected) << c.what;
    }
    // Role and zone count are both needed. Role 1 with two class zones is refused, role 3 with the
    // same two is accepted, and role 3 with none is refused again.
    user.userRole = 1;
    session.classZoneCount = 2;
    EXPECT_FALSE(Opt::IsClassMemberTeacher()) << "pupils never count as class teachers";
    user.userRole = 3;
    EXPECT_TRUE(Opt::IsClassMemberTeacher());
    session.classZoneCount = 0;
    EXPECT_FALSE(Opt::IsClassMemberTeacher());
}

// Zone 401 has form 101 and must not appear among the groups. Friend 3099, added with another
// relation mode, must not appear among the friends: the seven ordinary ones fill rows of 3, 3 and
// 1, and 3099 is in none of them.
TEST_F(GroupSelector, ANewPanelShowsItsSectionTitlesAndFriendsComeInRowsOfThree) {
    addZone(501, 302, {kMe, 2001});
    addZone(401, 101, {});
    for (int id = 3001; id <= 3007; ++id)
        session.addFriend(id);
    session.addFriend(3099, CFriendUserInfo::kRelMode1001);
    Opt* panel = open({}, 3);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(rows(panel), (std::vector<std::string>{"T2", "T1"})) << "groups, then friends; not the school zone";
    EXPECT_EQ(panel->numberOfCellsInTableView(panel->GetTable()), 3u) << "and one empty row";

    expand(panel, panel->TopNodes()[1].get());
    EXPECT_EQ(rows(panel), (std::vector<std::string>{"T2", "T1", "U3001,3002,3003", "U3004,3005,3006", "U3007"}));
    // Row 4 is the last friend row, after two titles and two full rows. Its view must hold one
    // chip and not keep places for two missing friends.
    CLCBase* friendRow = vqtest::RowViewOf(panel, panel->NodeAtRow(4));
    ASSERT_NE(friendRow, nullptr);
    ASSERT_NE(friendRow->FindByName("p1"), nullptr);
    EXPECT_EQ(friendRow->FindByName("p1")->getParent()->getChildrenCount(), 1u) << "a row of one friend has one chip";

    // Mask 1 asks for friends alone, and withUsers false takes that section away, which leaves no
    // titles. The table still counts its one empty row.
    Opt* none = open({}, 1, false);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(rows(none).empty()) << "no friends without users";
    EXPECT_EQ(none->numberOfCellsInTableView(none->GetTable()), 1u) << "a table with no sections has one row";
}

// The node rules alone: what a zone and its members give to the users and zones collected, and how a
// zone follows its members, as a table of steps on one zone of three.
TEST_F(GroupSelector, AZoneSpeaksForItsMembersOnlyWhileSelected) {
    // The signed-in user is left out of this zone, so its three members fill exactly one row and
    // member(k) can address them all in row 0.
    addZone(601, 201, {2001, 2002, 2003});
    Opt* panel = open({}, 2);
    ASSERT_NE(panel, nullptr);
    auto* zone = dynamic_cast<Opt::CZoneCell*>(panel->TopNodes()[0]->Children()[0].get());
    ASSERT_NE(zone, nullptr);
    // Does by hand what a tap needs at node level: ToggleEntry changes the row's entry, and
    // UpdateFromChildren then lets the zone work out its own state from its rows.
    auto member = [&](int k) {
        usersRow(zone, 0)->ToggleEntry(k);
        zone->UpdateFromChildren();
    };
    // The steps build on each other and cannot be reordered. The third, for example, must leave no
    // member chosen, or the fourth would not give exactly 2001 and 2002. After the fifth only 2002
    // is left, so toggling entries 0 and 2 completes the zone and turns three user ids into the
    // one zone id.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::set<int> users, zones;
        bool zoneSelected;
    } steps[] = {
        {"one member", [&] { member(0); }, {2001}, {}, false},
        {"the zone's own check", [&] { zone->ToggleSelected(); zone->UpdateFromChildren(); }, {}, {601}, true},
        {"the zone unchecked", [&] { zone->ToggleSelected(); }, {}, {}, false},
        {"two members", [&] { member(0); member(1); }, {2001, 2002}, {}, false},
        {"one of them dropped by id", [&] { zone->DeselectUser(2001); zone->UpdateFromChildren(); }, {2002}, {},
         false},
        {"all three", [&] { member(0); member(2); }, {}, {601}, true},
        {"one dropped while the zone is chosen", [&] { zone->DeselectUser(2003); }, {}, {601}, true},
    };
    for (const Step& step : steps) {
        step.act();
        // Fresh sets for each step, because the collecting calls add to what they are given and
        // ids from the step before would stay in.
        std::set<int> users, zones;
        zone->CollectUsers(users);
        zone->CollectZones(zones);
        EXPECT_EQ(users, step.users) << step.what;
        EXPECT_EQ(zones, step.zones) << step.what;
        EXPECT_EQ(zone->IsSelected(), step.zoneSelected) << step.what;
    }
}

// The table asks for rows by index in any order; counts kept between look-ups follow every opening and
// closing.
TEST_F(GroupSelector, RowsByIndexAreTheSameInAnyOrderAndFollowOpeningAndClosing) {
    // With the signed-in user left out, 601 lists seven members in rows of 3, 3 and 1, 602 lists
    // four in rows of 3 and 1, and 603 lists one. With the title and three zones that makes ten
    // rows, index 0 to 9.
    addZone(601, 201, {kMe, 2001, 2002, 2003, 2004, 2005, 2006, 2007});
    addZone(602, 201, {2011, 2012, 2013, 2014});
    addZone(603, 201, {2021});
    Opt* panel = open({}, 2);
    ASSERT_NE(panel, nullptr);
    Opt::CCellData* title = panel->TopNodes()[0].get();
    expand(panel, title);
    for (const auto& zone : title->Children())
        expand(panel, zone.get());
    const std::vector<std::string> forward = rows(panel);
    EXPECT_EQ(forward, (std::vector<std::string>{"T" + std::to_string(title->RowId()), "Z601", "U2001,2002,2003",
                                                 "U2004,2005,2006", "U2007", "Z602", "U2011,2012,2013", "U2014",
                                                 "Z603", "U2021"}));
    const unsigned count = static_cast<unsigned>(forward.size());
    // Jumps back and forth over all ten indices, so a look-up that only worked when continuing
    // from the row before would be found out. The index just past the end must give null, not the
    // last row.
    for (unsigned row : {9u, 0u, 5u, 4u, 6u, 1u, 8u, 2u, 7u, 3u})
        EXPECT_EQ(describe(panel->NodeAtRow(row)), forward[row]) << "row " << row;
    EXPECT_EQ(panel->NodeAtRow(count), nullptr);

    // Closing 602 takes away its two member rows and shifts 603 up from index 8 to 6. Closing the
    // title afterwards hides 601 and 603 with their rows, although neither was closed first.
    expand(panel, title->Children()[1].get());  // 602 closes
    EXPECT_EQ(rows(panel), (std::vector<std::string>{"T" + std::to_string(title->RowId()), "Z601", "U2001,2002,2003",
                                                     "U2004,2005,2006", "U2007", "Z602", "Z603", "U2021"}));
    expand(panel, title);
    EXPECT_EQ(rows(panel), (std::vector<std::string>{"T" + std::to_string(title->RowId())}));
}

// Nine cached members less the signed-in user make eight, in rows of 3, 3 and 2. Zone 602 holds
// nobody else, so it has no rows and an empty count text instead of a zero count.
TEST_F(GroupSelector, AZoneFollowsItsMembersAndItsCountSaysHowManyAreChosen) {
    addZone(601, 201, {kMe, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008});
    addZone(602, 201, {kMe});
    Opt* panel = open({}, 2);
    ASSERT_NE(panel, nullptr);
    auto* zone = dynamic_cast<Opt::CZoneCell*>(panel->TopNodes()[0]->Children()[0].get());
    auto* lonely = dynamic_cast<Opt::CZoneCell*>(panel->TopNodes()[0]->Children()[1].get());
    ASSERT_TRUE(zone && lonely);
    EXPECT_EQ(zone->memberCount, 8) << "the user is not listed";
    EXPECT_EQ(zone->Children().size(), 3u);
    EXPECT_EQ(lonely->memberCount, 0);
    EXPECT_TRUE(lonely->Children().empty());
    EXPECT_EQ(lonely->CountText(), "");

    // The taps come without a chip and must choose nobody, or the count after the real clicks
    // below would not be 3/8.
    for (int k = 0; k < 3; ++k)
        panel->OnUserChipClicked(usersRow(zone, 0), k, nullptr);
    EXPECT_TRUE(panel->userSet.empty()) << "a tap needs the chip's name text";

    // The title and then the zone are opened, so the member rows are in the table and have views
    // from which chips can be taken.
    expand(panel, panel->TopNodes()[0].get());
    expand(panel, zone);
    CLCBase* view = vqtest::RowViewOf(panel, usersRow(zone, 0));
    ASSERT_NE(view, nullptr);
    // Looks the chip up anew at each use, so no pointer to a chip is kept while taps change the
    // table.
    auto chip = [&](Opt::CUsersCell* row, int k) { return vqtest::UserChipOf(panel, row, static_cast<unsigned>(k)); };
    for (int k = 0; k < 3; ++k)
        chip(usersRow(zone, 0), k)->event.Fire(CLCCheckButton::kEventClicked, chip(usersRow(zone, 0), k), nullptr);
    harness.step();
    EXPECT_EQ(zone->CountText(), "3/8");
    EXPECT_EQ(panel->userList, (std::vector<int>{2001, 2002, 2003}));
    EXPECT_TRUE(chip(usersRow(zone, 0), 1)->checked) << "the chip shows its choice";

    // Completes the zone with the members of rows 1 and 2. The last row has two people, so the
    // loop also stops at the first entry with user id 0; k < 3 is tested first to keep the index
    // inside the row.
    for (int row = 1; row < 3; ++row)
        for (int k = 0; k < 3 && usersRow(zone, row)->entries[k].userId; ++k)
            panel->OnUserChipClicked(usersRow(zone, row), k, chip(usersRow(zone, row), k));
    EXPECT_TRUE(zone->IsSelected()) << "all its members select the zone";
    EXPECT_EQ(zone->CountText(), "8/8");
    EXPECT_EQ(panel->zoneList, std::vector<int>{601});
    EXPECT_TRUE(panel->userList.empty()) << "the zone speaks for its members";

    // Entry 1 of row 2 is 2008, the last of the eight. Taking it out swaps the single zone id for
    // the seven remaining user ids, so the choice is narrowed and not lost.
    panel->OnUserChipClicked(usersRow(zone, 2), 1, chip(usersRow(zone, 2), 1));
    EXPECT_FALSE(zone->IsSelected());
    EXPECT_TRUE(panel->zoneList.empty());
    EXPECT_EQ(panel->userList.size(), 7u) << "the other members stay chosen";
    EXPECT_EQ(zone->CountText(), "7/8");

    // A zone without listed members has nothing to follow, so its state has to come from its own
    // check and must not be cleared because no child is chosen.
    panel->OnSelectClicked(lonely, nullptr);
    EXPECT_EQ(panel->zoneList, std::vector<int>{602}) << "a zone without other members by its own mark";
}

// Three ids with three fates: 2002 is found in the cached zone 601, 2004 belongs to 602, whose
// members are not there yet, and 9999 is in no zone at all. The last two wait in initialUsers and
// still count as chosen, because dropping them would silently shrink the caller's range.
TEST_F(GroupSelector, TheCallersRangeIsMatchedAndKeptWhileItsNodesAreNotLoaded) {
    addZone(601, 201, {kMe, 2001, 2002});
    addZone(602, 201, {2003, 2004}, false);
    addZone(603, 302, {2005});
    GroupSelectorRange current;
    current.zoneIds = {603};
    current.userIds = {2002, 2004, 9999};
    Opt* panel = open(current, 2);
    ASSERT_NE(panel, nullptr);
    auto* first = dynamic_cast<Opt::CZoneCell*>(panel->TopNodes()[0]->Children()[0].get());
    auto* waiting = dynamic_cast<Opt::CZoneCell*>(panel->TopNodes()[0]->Children()[1].get());
    auto* group = dynamic_cast<Opt::CZoneCell*>(panel->TopNodes()[0]->Children()[2].get());
    // Entry 1 is 2002, since the signed-in user is not listed and 2001 takes entry 0.
    EXPECT_TRUE(usersRow(first, 0)->entries[1].selected);
    EXPECT_TRUE(group->IsSelected());
    EXPECT_EQ(panel->initialUsers, (std::set<int>{2004, 9999})) << "what no node took waits";
    EXPECT_EQ(panel->initialZones, std::set<int>{});
    EXPECT_EQ(describe(waiting->Children()[0].get()), "L");
    EXPECT_EQ(panel->userList, (std::vector<int>{2002, 2004, 9999})) << "shown in the given order";

    // The tap has no chip and chooses nobody, so 2001 does not turn up below. The click on 603 is
    // the real change: it takes the group off, and the lists must be renewed without losing ids
    // that no node speaks for.
    panel->OnUserChipClicked(usersRow(first, 0), 0, nullptr);
    panel->OnSelectClicked(group, nullptr);
    EXPECT_EQ(panel->userList, (std::vector<int>{2002, 2004, 9999}))
        << "a change elsewhere keeps the users whose zone is not loaded";
    EXPECT_TRUE(panel->zoneList.empty());

    // The waiting zone's members arrive; its loading row matches them.
    std::ofstream(groups / "602.json") << R"({"Version":0,"zm":[{"user_id":2003},{"user_id":2004}]})";
    // The member file exists only from here on, after the panel was built. Both levels are opened
    // and time is let pass, so the loading row can give way to the real members.
    expand(panel, panel->TopNodes()[0].get());
    expand(panel, waiting);
    harness.advance(0.25f);
    ASSERT_EQ(waiting->Children().size(), 1u);
    EXPECT_EQ(describe(waiting->Children()[0].get()), "U2003,2004");
    EXPECT_TRUE(usersRow(waiting, 0)->entries[1].selected) << "the earlier choice, not taken back by the zone";
    // 2004 now has a node and stops waiting, while 9999 goes on waiting. The answer below still
    // has all three users in the caller's order.
    EXPECT_EQ(panel->initialUsers, std::set<int>{9999});

    panel->OnConfirmClicked();
    ASSERT_EQ(answers->results.size(), 1u);
    EXPECT_EQ(answers->results[0].userIds, (std::vector<int>{2002, 2004, 9999}));
    EXPECT_TRUE(answers->results[0].zoneIds.empty());
}

TEST_F(GroupSelector, ChipsRemoveTheirItemsAndResetClearsEverything) {
    addZone(601, 201, {kMe, 2001, 2002});
    addZone(603, 302, {2005});
    Opt* panel = open({}, 2);
    ASSERT_NE(panel, nullptr);
    auto* zone = dynamic_cast<Opt::CZoneCell*>(panel->TopNodes()[0]->Children()[0].get());
    auto* group = panel->TopNodes()[0]->Children()[1].get();
    // Clicked against the order of the tree, 603 before 601, so the expected list can tell the
    // order of choosing from the order of the rows.
    panel->OnSelectClicked(group, nullptr);
    panel->OnSelectClicked(zone, nullptr);
    EXPECT_EQ(panel->zoneList, (std::vector<int>{603, 601})) << "in the order chosen";
    CListView* chips = panel->GetChosenList()->listView;
    // Both chips share one cell of the chosen list, so the cell count is 1 for two zones.
    ASSERT_EQ(chips->GetCellCount(), 1);
    CLCBase* second = CLCBase::AsControl(chips->GetNodeAt(0))->FindByName("xuanz");
    ASSERT_NE(second, nullptr);

    panel->RemoveChosen(Opt::kZoneChip, 603);
    EXPECT_FALSE(group->IsSelected());
    EXPECT_EQ(panel->zoneList, std::vector<int>{601});
    // Removing is no toggle. If it were, this second call for 603 would choose the zone again.
    panel->RemoveChosen(Opt::kZoneChip, 603);
    EXPECT_EQ(panel->zoneList, std::vector<int>{601}) << "a chip no longer chosen does nothing";
    panel->RemoveChosen(Opt::kUserChip, 2001);
    EXPECT_TRUE(zone->IsSelected()) << "a member of a chosen zone has no chip of its own";

    // Reset has to reach the nodes as well as the lists. A member entry left selected would come
    // back into the lists at the next change. Confirming an empty choice still delivers an answer,
    // which a caller can tell from closing without one.
    panel->OnResetClicked();
    EXPECT_FALSE(zone->IsSelected());
    EXPECT_FALSE(usersRow(zone, 0)->entries[0].selected);
    EXPECT_TRUE(panel->zoneList.empty() && panel->userList.empty());
    panel->OnConfirmClicked();
    ASSERT_EQ(answers->results.size(), 1u);
    EXPECT_EQ(answers->results[0], GroupSelectorRange()) << "four empty lists";
}

// An area manager's panel: the area tree down to the counties, whose schools come from the school list.
TEST_F(GroupSelector, ACountyListsItsSchoolsOnceAndAllOfThemSelectIt) {
    // The power names the city, so the tree starts at 4401 with its two counties below it. Mask 0
    // names no section, yet the area and friends sections appear, in line with what area powers
    // give app 1068.
    CAreaInfo* city = session.addArea(4401, 2, "Guangzhou");
    city->m_nProvinceId = 44;
    CAreaInfo* tianhe = session.addArea(440106, 3, "Tianhe", city);
    session.addArea(440104, 3, "Yuexiu", city);
    session.powers[1068] = {{4401}, {}};
    Opt* panel = open({}, 0, true, 1068);
    ASSERT_NE(panel, nullptr);
    expand(panel, panel->TopNodes()[0].get());
    auto* root = dynamic_cast<Opt::CAreaCell*>(panel->TopNodes()[0]->Children()[0].get());
    ASSERT_NE(root, nullptr);
    expand(panel, root);
    EXPECT_EQ(rows(panel), (std::vector<std::string>{"T3", "A4401", "A440106", "A440104", "T1"}))
        << "the area of the power, then the friends";
    Opt::CCellData* county = root->Children()[0].get();
    EXPECT_EQ(describe(county), "A440106");
    expand(panel, county);
    // False means that the list has not arrived. Asking again while it is pending gives the same
    // answer and must not make the county look loaded.
    EXPECT_FALSE(panel->RequestSchoolList(tianhe)) << "asked for, not there";
    EXPECT_FALSE(panel->RequestSchoolList(tianhe));

    vqHttpResponse reply;
    reply.status = 200;
    reply.body = R"({"result":0,"data":{"zone":[{"zone_id":7001,"zone_name":"No. 1 Middle"},)"
                 R"({"zone_id":0,"zone_name":"nobody"},{"zone_id":7002,"zone_name":""},)"
                 R"({"zone_id":7003,"zone_name":"Tianhe Primary"}]}})";
    // The reply is handed straight to the handler, with the county's id carried in the user data
    // pointer. That id is what ties the schools to Tianhe; the cast through intptr_t widens the
    // int to pointer size. Of the four entries, 7001 and 7003 have both an id and a name.
    panel->OnSchoolListReply(200, &reply, reinterpret_cast<void*>(static_cast<intptr_t>(440106)));
    harness.advance(0.25f);
    ASSERT_EQ(county->Children().size(), 2u) << "entries without id or name are left";
    EXPECT_EQ(describe(county->Children()[0].get()), "AS7001");
    EXPECT_TRUE(panel->schoolZoneIds.count(7003));

    // One school of two is chosen by its own id. The second completes the county, and the two
    // school ids give way to the single area id 440106.
    panel->OnSelectClicked(county->Children()[0].get(), nullptr);
    EXPECT_EQ(panel->zoneList, std::vector<int>{7001});
    panel->OnSelectClicked(county->Children()[1].get(), nullptr);
    EXPECT_TRUE(county->IsSelected()) << "every school selects the county";
    EXPECT_EQ(panel->areaList, std::vector<int>{440106});
    EXPECT_TRUE(panel->zoneList.empty()) << "the county as one chip and none of its schools";

    // Dropping 7001 breaks up the county again and leaves 7003. On confirming it is sorted into
    // schoolIds and not zoneIds, because the reply put it into schoolZoneIds.
    panel->OnSelectClicked(county->Children()[0].get(), nullptr);
    panel->OnConfirmClicked();
    ASSERT_EQ(answers->results.size(), 1u);
    EXPECT_EQ(answers->results[0].schoolIds, std::vector<int>{7003}) << "a school of the tree is a school";
    EXPECT_TRUE(answers->results[0].areaIds.empty());
}

// Choosing in one kind clears the other, both in the lists and on the nodes. It is tried in both
// directions: area, then zone, then area again, with one list filled and the other empty after
// each change.
TEST_F(GroupSelector, WithAreasAndZonesExclusiveTheNewerKindWins) {
    CAreaInfo* county = session.addArea(440106, 3, "Tianhe");
    // The county is added without a parent, so its province and city are set on it directly.
    county->m_nProvinceId = 44;
    county->m_nCityId = 4401;
    addZone(601, 201, {kMe, 2001});
    session.powers[Opt::kCampaignAppId] = {{440106}, {}};
    // Built by hand, because open() calls Setup and this panel is set up through SetupExclusive
    // instead. It gets no result target, so the checks read the panel's own lists.
    Opt* panel = Opt::create();
    ASSERT_NE(panel, nullptr);
    panel->SetupExclusive(0);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(panel);
    harness.director().pushScene(scene);
    harness.step();
    EXPECT_EQ(rows(panel), (std::vector<std::string>{"T3", "T2"})) << "no friends for campaigns";
    Opt::CCellData* area = panel->TopNodes()[0]->Children()[0].get();
    Opt::CCellData* zone = panel->TopNodes()[1]->Children()[0].get();
    // The zone's cache file does name 2001, so the missing rows come from the mode of the panel
    // and not from missing data.
    EXPECT_TRUE(zone->Children().empty()) << "no members";
    panel->OnSelectClicked(area, nullptr);
    EXPECT_EQ(panel->areaList, std::vector<int>{440106});
    panel->OnSelectClicked(zone, nullptr);
    EXPECT_EQ(panel->zoneList, std::vector<int>{601});
    EXPECT_TRUE(panel->areaList.empty());
    EXPECT_FALSE(area->IsSelected());
    panel->OnSelectClicked(area, nullptr);
    EXPECT_EQ(panel->areaList, std::vector<int>{440106});
    EXPECT_TRUE(panel->zoneList.empty());
    EXPECT_FALSE(zone->IsSelected());
}

// The school section lists the user's own school under its title.
TEST_F(GroupSelector, TheSchoolSectionListsTheUsersSchool) {
    // The school gets a host of its own, copied into a shared pointer. Its folder lambda reads the
    // fixture's harness, which outlives the school in this test.
    vqSessionStoreHost host;
    host.userId = [] { return kMe; };
    host.userFolder = [this] { return (harness.home().dataRoot() / "share/user/1").string() + "/"; };
    vqJson record;
    ASSERT_TRUE(record.parse(R"({"zone_id":500,"zone_name":"Hill School","mode_form":103})"));
    auto* school = new CSchoolInfo(std::make_shared<const vqSessionStoreHost>(host));
    ASSERT_TRUE(school->ParseJson(&record, 3));
    session.school = school;
    Opt* panel = open({}, Opt::RangeSchool);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->TopNodes().empty());
    expand(panel, panel->TopNodes()[0].get());
    const std::vector<std::string> shown = rows(panel);
    // A lower bound, because the opened section may show more rows below the school; only the
    // title and the school itself are fixed here.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "T4");
    EXPECT_EQ(shown[1], "S500");
    // Order matters: the panel's scene goes first, then the session forgets the school, and only
    // then is the test's reference released. Released earlier, the school could be freed while the
    // session or a cell still points to it.
    harness.director().popToRootScene();
    harness.steps(2);
    session.school = nullptr;
    school->release();
}

TEST_F(GroupSelector, ASchoolWithoutDataTakesItsGradesFromTheClassList) {
    Opt* panel = open({}, 2);
    ASSERT_NE(panel, nullptr);
    // The cell stands alone and is not part of the panel's tree. Building it is enough to record
    // 7001 as a school in schoolZoneIds, and EnsureLoaded stays false until the class list is
    // there.
    Opt::CSchoolCell school(panel, 7001, nullptr);
    EXPECT_TRUE(panel->schoolZoneIds.count(7001));
    EXPECT_FALSE(school.EnsureLoaded());
    EXPECT_FALSE(panel->RequestClassList(7001));
    vqHttpResponse reply;
    reply.status = 200;
    reply.body = R"({"result":0,"data":[{"grade":3,"zone_id":801,"zone_name":"3-1"},)"
                 R"({"grade":1,"zone_id":802,"zone_name":"1-1"},{"grade":0,"zone_id":803,"zone_name":"none"},)"
                 R"({"grade":-1,"zone_id":804,"zone_name":"Choir"},{"grade":3,"zone_id":805,"zone_name":"3-2"}]})";
    // As with the school list, the id in the user data ties the reply to its school. Grades come
    // in the order they first appear, 3, 1, -1, and are not sorted; the two classes of grade 3 are
    // joined although others stand between them.
    panel->OnClassListReply(200, &reply, reinterpret_cast<void*>(static_cast<intptr_t>(7001)));
    ASSERT_TRUE(school.EnsureLoaded());
    std::vector<std::string> grades;
    for (const auto& grade : school.Children()) {
        grades.push_back(describe(grade.get()) + ":" + std::to_string(grade->Children().size()));
        EXPECT_TRUE(grade->loadBeforeSelect);
    }
    EXPECT_EQ(grades, (std::vector<std::string>{"G3:2", "G1:1", "G-1:1"})) << "grade 0 is not listed";
    Opt::CCellData* third = school.Children()[0].get();
    // Choosing a grade has to reach its classes, which are built at this first tap. Dropping one
    // class afterwards unselects the grade, and the school above it is not selected either.
    panel->OnSelectClicked(third, nullptr);
    EXPECT_FALSE(third->loadBeforeSelect) << "the first tap built its classes";
    EXPECT_TRUE(third->Children()[1]->IsSelected());
    panel->OnSelectClicked(third->Children()[0].get(), nullptr);
    EXPECT_FALSE(third->IsSelected());
    EXPECT_FALSE(school.IsSelected());

    Opt::CSchoolCell failed(panel, 7002, nullptr);
    EXPECT_FALSE(panel->RequestClassList(7002));
    vqHttpResponse error;
    error.status = 500;
    // A failure has to end the waiting: the school counts as loaded with no grades. If it stayed
    // pending, its cell would never finish loading and the list would be requested over and over.
    panel->OnClassListReply(500, &error, reinterpret_cast<void*>(static_cast<intptr_t>(7002)));
    EXPECT_TRUE(failed.EnsureLoaded()) << "a failed list counts as arrived";
    EXPECT_TRUE(failed.Children().empty());
    EXPECT_TRUE(panel->RequestClassList(7002)) << "and is not asked again";
}

TEST_F(GroupSelector, ShownOnItsViewThePanelSlidesInAndConfirmingDeliversAndPops) {
    addZone(601, 201, {kMe, 2001, 2002});
    // The depth is taken before the panel is shown, so the checks can tell one scene pushed and
    // later popped without relying on an absolute number.
    const size_t before = static_cast<size_t>(harness.director().getSceneStackCount());
    CGroupSelectorView* view = CGroupSelectorView::create();
    ASSERT_NE(view, nullptr);
    GroupSelectorRange current;
    current.schoolIds = {7005};
    current.zoneIds = {601};
    ASSERT_TRUE(Opt::Show(view, current, 3, true, answers, (SEL_vqRangeChosen)(&Answers::OnRange), 1118));
    harness.step();
    EXPECT_EQ(static_cast<size_t>(harness.director().getSceneStackCount()), before + 1);
    EXPECT_TRUE(harness.director().getRunningScene()->isTransparent())
        << "the screen beside the panel went dark";
    harness.advance(0.5f);
    // The scene carries its panel as user data. That is a plain void pointer, so the cast is right
    // only as long as exactly an Opt pointer is stored there.
    auto* panel = static_cast<Opt*>(harness.director().getRunningScene()->getUserData());
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getPositionX(), view->getContentSize().width - panel->getContentSize().width)
        << "right-aligned once in";
    // Schools and other zones share one list while the panel is open and are parted again on
    // confirming. 7005 has no node, so it can return as a school only because the caller gave it
    // as one.
    EXPECT_EQ(panel->zoneList, (std::vector<int>{7005, 601})) << "schools before other zones";
    EXPECT_EQ(panel->GetChosenList()->listView->GetCellCount(), 1);

    panel->OnConfirmClicked();
    // The answer is there as soon as confirm returns, while the scene is popped only after the
    // panel has slid out. A caller must therefore expect its callback while the panel is still on
    // screen.
    ASSERT_EQ(answers->results.size(), 1u);
    EXPECT_EQ(answers->results[0].schoolIds, std::vector<int>{7005}) << "a school the tree never showed";
    EXPECT_EQ(answers->results[0].zoneIds, std::vector<int>{601});
    harness.advance(0.5f);
    harness.step();
    EXPECT_EQ(static_cast<size_t>(harness.director().getSceneStackCount()), before) << "popped once out";
    // The popped scene was what kept the panel on screen, so the pointer is not used beyond this
    // point.
    panel = nullptr;

    // The back key closes without an answer, sliding out as a touch beside the panel does.
    CGroupSelectorView* again = CGroupSelectorView::create();
    ASSERT_TRUE(Opt::Show(again, {}, 3, true, answers, (SEL_vqRangeChosen)(&Answers::OnRange), 1118));
    harness.advance(0.5f);
    cocos2d::CCKeypadDispatcher* keys = harness.director().getKeypadDispatcher();
    // The second press comes while the first is still sliding the panel out. If the panel took it
    // too, the close could run twice and pop a scene too many.
    EXPECT_TRUE(keys->dispatchKeypadMSG(cocos2d::kTypeBackClicked)) << "the open panel takes the back key";
    EXPECT_FALSE(keys->dispatchKeypadMSG(cocos2d::kTypeBackClicked))
        << "a panel sliding out leaves the key to the screen";
    harness.advance(0.5f);
    harness.step();
    EXPECT_EQ(static_cast<size_t>(harness.director().getSceneStackCount()), before);
    // Still the one range from the confirm above, so closing with the back key delivered nothing.
    EXPECT_EQ(answers->results.size(), 1u);
}

// Areas come first, then zones, then users, each name followed by the separator, so the text ends
// with one as well. The unknown ids 999 and 2099 leave no gap in it; only the user is fetched, and
// an empty range gives an empty text without a separator.
TEST_F(GroupSelector, DescribeSelectionNamesWhatItKnowsAndFetchesTheRest) {
    session.addArea(440106, 3, "Tianhe");
    // The recorder keeps group names under the negated id, so a zone and a user with the same
    // number cannot clash.
    names.names[-601] = "Class 3-1";
    GroupSelectorRange range;
    range.areaIds = {440106, 999};
    range.zoneIds = {601};
    range.userIds = {2001, 2099};
    EXPECT_EQ(Opt::DescribeSelection(range, ";"), "Tianhe;Class 3-1;Ada;");
    ASSERT_EQ(names.fetches.size(), 1u);
    EXPECT_EQ(names.fetches[0].id, 2099);
    EXPECT_FALSE(names.fetches[0].isGroup);
    EXPECT_EQ(Opt::DescribeSelection({}, ";"), "");
}

// The class tools' provider: the profession spaces' request opens the selector, whose answer is the
// chosen groups and users.
TEST_F(GroupSelector, TheProviderOpensTheSelectorAndAnswersWithGroupsAndUsers) {
    addZone(601, 201, {kMe, 2001, 2002});
    session.addFriend(3001);
    vqSelectZoneProvider provider;
    // Counts its calls besides keeping the two lists, so an answer delivered twice would show even
    // if both were alike.
    struct Caller : public cocos2d::CCObject {
        void OnGroups(const std::vector<int>& g, const std::vector<int>& u) {
            groups = g;
            users = u;
            ++calls;
        }
        std::vector<int> groups, users;
        int calls = 0;
    };
    auto* held = new Caller();
    held->autorelease();
    Caller& caller = *held;
    vqGroupSelectorRequest request;
    // Friend 3001 is chosen beforehand and never touched in the panel. It must come back beside
    // the newly chosen zone 601, which shows that the request's selection travels the whole way
    // through the selector.
    request.selection[vqGroupSelectorRequest::kUsers] = {3001};
    request.appId = 1118;
    ASSERT_TRUE(provider.ShowGroupSelector(request, held, (SEL_vqGroupsChosen)(&Caller::OnGroups)));
    harness.advance(0.5f);
    auto* panel = static_cast<Opt*>(harness.director().getRunningScene()->getUserData());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(rows(panel), (std::vector<std::string>{"T2", "T1"}));
    panel->OnSelectClicked(panel->TopNodes()[0]->Children()[0].get(), nullptr);
    panel->OnConfirmClicked();
    EXPECT_EQ(caller.calls, 1);
    EXPECT_EQ(caller.groups, std::vector<int>{601});
    EXPECT_EQ(caller.users, std::vector<int>{3001});
    // Gives the panel time to slide out and its scene to be popped before the fixture is taken
    // down.
    harness.advance(0.5f);
}

// A user's name the client does not know yet is fetched when the chip shows; it appears in the chip once
// it arrives, cut to the chip's box.
TEST_F(GroupSelector, AChipShowsANameThatArrivesLaterCutToItsBox) {
    // 2099 has no entry among the recorded names, so showing its chip has to lead to a fetch.
    session.addFriend(2099);
    Opt* panel = open({}, 1);
    ASSERT_NE(panel, nullptr);
    expand(panel, panel->TopNodes()[0].get());
    auto* row = dynamic_cast<Opt::CUsersCell*>(panel->TopNodes()[0]->Children()[0].get());
    CLCCheckButton* chip = vqtest::UserChipOf(panel, row, 0);
    ASSERT_NE(chip, nullptr);
    auto* name = dynamic_cast<CLCText*>(chip->FindByName("_UserNickName"));
    ASSERT_NE(name, nullptr);
    // Kept from before the name arrives, to show at the end that a long name is cut to the box and
    // does not widen it.
    const float width = name->getContentSize().width;
    EXPECT_GT(width, chip->getContentSize().width / 2) << "the name keeps its box";
    // A fetch without a target would have nobody to tell when the name comes, so only one with a
    // target counts here.
    auto fetched = std::find_if(names.fetches.begin(), names.fetches.end(),
                                [](const vqtest::RecordingNames::Fetch& f) { return f.id == 2099 && f.target; });
    ASSERT_NE(fetched, names.fetches.end()) << "the unknown name is asked for";
    // Answers are given from the front of the queue, so the ones ahead are answered as failed
    // until the wanted fetch is first. The assertion above makes sure there is one, without which
    // the loop would run past the end of the queue.
    while (names.fetches.front().id != 2099 || !names.fetches.front().target)
        names.AnswerFetch(false);
    names.AnswerFetch(true, "Wilhelmina Alexandra Pupil-Featherstonehaugh");
    // The label is made a child of the text control once there is a name to draw. Its start must
    // be the real name and its end the two dots, with the drawn width no more than the box.
    ASSERT_FALSE(name->getChildrenCount() == 0);
    auto* label = static_cast<cocos2d::CCLabelTTF*>(name->getChildren()->objectAtIndex(0));
    const std::string drawn = label->getString();
    EXPECT_EQ(drawn.substr(0, 4), "Wilh");
    EXPECT_EQ(drawn.substr(drawn.size() - 2), "..") << "cut with the ellipsis";
    EXPECT_LE(label->getContentSize().width, width);
    EXPECT_EQ(name->getContentSize().width, width);
}

}  // namespace
