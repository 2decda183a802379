/*
 * Plays the notice range tree through its tests without a network or an interface: nodes are built
 * by hand, look-ups are answered by the test, and node states are compared with the lists the
 * selection would send. A node asks for its children through RequestChildren, the test completes
 * the cached entry with answer, and TryFillChildren then turns that entry into child nodes. A tap
 * takes two steps in order, a toggle on the node or user and then ToggleSelection with the node's
 * kind flags, after which the chip lists and BuildResult are compared. Tests that go this way set
 * the group and the root first, because both decide which page the change belongs to.
 */
#include "app/public/CAreaInfo.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/notices/current/CCellData.h"
#include "features/notices/current/CRangeSelection.h"
#include "features/notices/current/RangeSelectorNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Mixed into replies to show that the tree leaves the current user out of its rows and counts. The
// huge reply test needs this id to lie between 1 and 100,000, since it subtracts exactly one for
// it.
constexpr int kMe = 1001;

// A selection whose look-ups are recorded and answered by the test.
class RecordingSelection : public CRangeSelection {
public:
    // The expected row sizes below rest on three users per row: 7 users give rows of 3, 3 and 1.
    RecordingSelection() {
        currentUser = kMe;
        usersPerRow = 3;
    }
    // Nothing is answered here, so a look-up stays pending until the test calls answer. That lets
    // a test look at the time between request and reply.
    void SendLoad(Load load, int id, const CAreaInfo*) override { sent.push_back({load, id}); }
    // Key and name are joined into one string, so a single comparison covers both the message and
    // the place it was shown for.
    void ShowEmptyNotice(const char* key, const std::string& name) override { notices.push_back(key + name); }
    // Fills the cache entry whether or not a look-up was sent for it, so a test can also make data
    // known in advance. No node is told about it: the test has to call TryFillChildren or
    // BuildChildren afterwards.
    void answer(Load load, int id, std::vector<CSelectorItem> items) {
        Complete(load, id).items = std::move(items);
    }

    std::vector<std::pair<Load, int>> sent;
    std::vector<std::string> notices;
};

// A plain node for shaping trees by hand.
class PlainCell : public CCellData {
public:
    // The pool takes over the reference from new, so a test must not release the node itself.
    static PlainCell* create(CRangeSelection* owner, int id, int flags = kZones) {
        auto* node = new PlainCell();
        node->Init(owner, id, flags);
        node->autorelease();
        return node;
    }
};

// Each test gets a fresh selection, so cached replies and checks do not carry over from one test
// to the next.
class RangeTree : public ::testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so nodes freed by this pop still
    // find the selection they point to.
    ~RangeTree() override { cocos2d::CCPoolManager::sharedPoolManager()->pop(); }
    // The child takes the selection of its parent, which keeps a whole tree on one selection. Its
    // parent's state is not recounted here.
    static PlainCell* child(CCellData* parent, int id) {
        PlainCell* made = PlainCell::create(parent->selector, id);
        parent->AddChild(made);
        return made;
    }
    // Copies into a vector of int, so that the lists can be compared with the literals the tests
    // write.
    static std::vector<int> ids(const std::vector<int32_t>& list) { return {list.begin(), list.end()}; }
    // Children that are not user rows are passed over, so the result describes the packing of
    // users and nothing else. A node without user rows gives an empty list.
    static std::vector<int> rowSizes(const CCellData* node) {
        std::vector<int> sizes;
        for (const CCellData* row : node->Children()) {
            if (auto* users = dynamic_cast<const CUsersCell*>(row))
                sizes.push_back(static_cast<int>(users->users.size()));
        }
        return sizes;
    }
    // Gives null when the child at i is of another type. The index itself is not checked and must
    // be below the number of children.
    static CUsersCell* rowAt(CCellData* node, size_t i) {
        return dynamic_cast<CUsersCell*>(node->Children()[i]);
    }
    // A zone of group 2 whose members the test hands in.
    CZoneCell* zoneWithMembers(int zoneId, std::vector<int> members, int root = 2) {
        CZoneCell* zone = CZoneCell::create(&selection, zoneId, true);
        selection.SetRoot(root, zone);
        // Asking comes before answering here, as on a real page: the entry is pending first, then
        // completed, then turned into rows.
        zone->RequestChildren();
        std::vector<CSelectorItem> items;
        for (int id : members)
            items.push_back({0, id, "user"});
        selection.answer(CRangeSelection::kZoneMembers, zoneId, items);
        // An ASSERT macro returns without a value and so cannot stand in a function that returns a
        // pointer. A failure here is recorded and the test goes on.
        EXPECT_TRUE(zone->TryFillChildren());
        return zone;
    }

    RecordingSelection selection;
};

TEST_F(RangeTree, TheStateOfAParentFollowsItsChildren) {
    struct Case {
        // The states are numbers here: 0 is none, 1 is all and 2 is partial. A parent without
        // children comes out as 1, and one partial child is enough for 2, whatever its siblings
        // are.
        std::vector<int> children;
        int expected;
    } cases[] = {
        {{}, 1}, {{1, 1}, 1}, {{0, 0}, 0}, {{1, 0}, 2}, {{2, 0}, 2}, {{2, 1}, 2}, {{0, 0, 1}, 2},
    };
    for (const Case& c : cases) {
        PlainCell* parent = PlainCell::create(&selection, 9);
        for (int state : c.children)
            child(parent, 1)->state = state;
        // The recount returns true only when the state changes. Starting from -1, which no case
        // expects, makes each case a change.
        parent->state = -1;
        EXPECT_TRUE(parent->RecountAndNotifyParent());
        EXPECT_EQ(parent->state, c.expected) << c.children.size();
        // A partial node counts as checked as well, so IsChecked alone cannot tell partial from
        // all.
        EXPECT_EQ(parent->IsChecked(), c.expected != 0);
    }
}

TEST_F(RangeTree, ToggleChecksAPartialSubtreeWhollyAndClearsAFullOne) {
    PlainCell* root = PlainCell::create(&selection, 9);
    PlainCell* a = child(root, 1);
    PlainCell* a1 = child(a, 11);
    child(a, 12);
    a1->ToggleCheck();
    a->RecountAndNotifyParent();
    // One checked child of two makes the parent partial. The next toggle has to lift that to all
    // instead of clearing it, and only the toggle after that clears.
    ASSERT_EQ(a->state, CCellData::kPartial);
    a->ToggleCheck();
    for (CCellData* node : a->Children())
        EXPECT_EQ(node->state, CCellData::kAll);
    EXPECT_TRUE(a->IsChecked());
    a->ToggleCheck();
    for (CCellData* node : a->Children()) {
        EXPECT_EQ(node->state, CCellData::kNone);
        EXPECT_FALSE(node->IsChecked());
    }
}

TEST_F(RangeTree, TheUpwardRecountStopsAtTheFirstAncestorThatStaysAndLeavesSiblingsAlone) {
    PlainCell* root = PlainCell::create(&selection, 9);
    PlainCell* a = child(root, 1);
    PlainCell* b = child(root, 2);
    PlainCell* a1 = child(a, 11);
    PlainCell* a2 = child(a, 12);
    // With a1 unchecked and a2 checked, a recount of a gives partial, which is what a already
    // holds.
    a2->state = CCellData::kAll;
    a->state = CCellData::kPartial;
    // Stale on purpose: a recount that reached them would change them.
    b->state = CCellData::kAll;
    // Its children are partial and all, so a recount of the root would give kPartial. Finding
    // kNone afterwards proves that the walk never got there.
    root->state = CCellData::kNone;
    a1->state = CCellData::kNone;
    // a stays partial, so the walk ends there.
    EXPECT_FALSE(a->RecountAndNotifyParent());
    EXPECT_EQ(root->state, CCellData::kNone);
    // Now both children of a are checked, so a changes from partial to all and the walk goes on.
    // The root then sees a and b both at all and becomes all too.
    a1->state = CCellData::kAll;
    EXPECT_TRUE(a->RecountAndNotifyParent());
    EXPECT_EQ(a->state, CCellData::kAll);
    EXPECT_EQ(root->state, CCellData::kAll);
    EXPECT_TRUE(b->Children().empty());
    EXPECT_EQ(b->state, CCellData::kAll);
}

TEST_F(RangeTree, RowsBelowACollapsedAncestorAreHiddenButATitlesNodesNever) {
    PlainCell* root = PlainCell::create(&selection, 9);
    PlainCell* a = child(root, 1);
    PlainCell* a1 = child(a, 11);
    root->SetExpanded(true);
    a->SetExpanded(false);
    EXPECT_TRUE(a1->IsRowHidden());
    // A node's own collapse hides what is below it, not its own row. Only the ancestors decide
    // whether a row is hidden.
    EXPECT_FALSE(a->IsRowHidden());
    a->SetExpanded(true);
    EXPECT_FALSE(a1->IsRowHidden());
    root->SetExpanded(false);
    EXPECT_TRUE(a1->IsRowHidden()) << "an ancestor further up is collapsed";

    CCellItemZone* title = CCellItemZone::create(&selection, {5, 3, 5}, false);
    title->BuildChildren();
    // The id 5 is given twice and makes one node. The first mention fixes the place, so 5 comes
    // first and 3 second.
    ASSERT_EQ(title->Children().size(), 2u);
    EXPECT_EQ(title->Children()[0]->id, 3);
    for (CCellData* zone : title->Children())
        EXPECT_FALSE(zone->IsRowHidden()) << "the title's nodes have no parent";
}

TEST_F(RangeTree, ACollapsedNodeGivesItsOwnRowOnly) {
    PlainCell* root = PlainCell::create(&selection, 9);
    PlainCell* a = child(root, 1);
    child(a, 11);
    child(root, 2);
    EXPECT_EQ(root->GetRowAt(0), root);
    // The children exist but are not counted while the root is closed, and an index past the last
    // visible row gives null.
    EXPECT_EQ(root->GetRowAt(1), nullptr);
    root->SetExpanded(true);
    // The root, a and node 2 make three rows. Node 11 is missing because a is still closed.
    EXPECT_EQ(root->GetRowCount(), 3);
    EXPECT_EQ(root->GetRowAt(1), a);
    EXPECT_EQ(root->GetRowAt(2)->id, 2);
    a->SetExpanded(true);
    // Rows are numbered depth first: root, a, 11, 2. Opening a therefore pushes node 2 from index
    // 2 to index 3.
    EXPECT_EQ(root->GetRowAt(2)->id, 11);
}

TEST_F(RangeTree, APreselectedIdUnderTwoBranchesChecksOnlyTheFirstNode) {
    SelectorRange range;
    range.lists[SelectorRange::kPupilSchools] = {40};
    selection.Preset(range);
    PlainCell* root = PlainCell::create(&selection, 9);
    CSchoolCell* first = CSchoolCell::create(&selection, 40, false);
    CSchoolCell* second = CSchoolCell::create(&selection, 40, false);
    root->AddChild(first);
    root->AddChild(second);
    root->ApplyPreselection();
    EXPECT_EQ(first->state, CCellData::kAll);
    EXPECT_EQ(second->state, CCellData::kNone);
    // The first match takes the id out of the preset set, which is why the second node finds
    // nothing. Without that, one school would be checked in two places.
    EXPECT_TRUE(selection.presetZones[1].empty());
}

TEST_F(RangeTree, UsersArePackedInRowsWithoutTheCurrentUserOrDuplicates) {
    // 2n + 1 others with n = 3, the current user and a repeated member.
    CZoneCell* zone = zoneWithMembers(70, {1, 2, kMe, 3, 4, 5, 6, 7, 2});
    // Nine members come in; leaving out the current user and the second 2 gives the ids 1 to 7, in
    // rows of 3, 3 and 1.
    EXPECT_EQ(rowSizes(zone), (std::vector<int>{3, 3, 1}));
    EXPECT_NE(zone->splitRow, nullptr);
    EXPECT_EQ(zone->totalCount, 7);
    for (size_t i = 0; i < zone->Children().size(); ++i)
        EXPECT_EQ(rowAt(zone, i)->IndexOfUser(kMe), -1);
    // The text is the number of checked users, a slash and the total. The total counts the users
    // listed, 7, not the 9 members of the reply.
    EXPECT_EQ(zone->CountText(), "0/7");

    // A teacher block below an area: one slot fewer, shifted by one.
    CAreaCell* county = CAreaCell::create(&selection, nullptr, 0, true);
    CAreaSchool* block = CAreaSchool::create(&selection, county, 80, "School", true);
    county->AddChild(block);
    block->RequestChildren();
    selection.answer(CRangeSelection::kSchoolTeachers, 80,
                     {{3, 1, "a"}, {3, 2, "b"}, {3, kMe, "me"}, {3, 3, "c"}});
    ASSERT_TRUE(block->TryFillChildren());
    // Three teachers remain without the current user. With two slots per row instead of three they
    // need rows of 2 and 1.
    EXPECT_EQ(rowSizes(block), (std::vector<int>{2, 1}));
    EXPECT_EQ(rowAt(block, 0)->indent, 1);
    // 14 is 6, the flags the page rule cases below give a teacher, plus 8, the flag they give an
    // area.
    EXPECT_EQ(rowAt(block, 0)->GetKindFlags(), 14) << "teachers below an area";
}

// A reply of 100,000 members, among them the current user, repeated ids and ids 0, packs each other
// member once; checking the zone checks them all.
TEST_F(RangeTree, AHugeMemberReplyListsEveryOtherMemberOnce) {
    std::vector<int> members;
    for (int id = 0; id <= 100'000; ++id)
        members.push_back(id);
    // These ids are all in the list already, so they must change neither the total nor the rows.
    members.insert(members.end(), {7, 7, kMe, 0, 100'000});
    CZoneCell* zone = zoneWithMembers(70, members);
    EXPECT_EQ(zone->totalCount, 99'999) << "ids 1 to 100,000 without the current user";
    // 99,999 divided by 3 leaves no remainder, so the last row is full as well.
    EXPECT_EQ(rowSizes(zone).size(), 33'333u);
    zone->ToggleCheck();
    selection.group = 2;
    selection.ToggleSelection(zone->GetKindFlags());
    EXPECT_EQ(zone->CountText(), "99999/99999");
    // A zone whose users are all checked goes out as its own id, one entry instead of 99,999
    // users.
    EXPECT_EQ(ids(selection.BuildResult().lists[SelectorRange::kOtherZones]), (std::vector<int>{70}));
}

TEST_F(RangeTree, CheckingAZoneChecksItsUsersAndOneUncheckMakesItPartial) {
    CZoneCell* zone = zoneWithMembers(70, {1, 2, 3, 4});
    zone->ToggleCheck();
    zone->RecountAndNotifyParent();
    for (size_t i = 0; i < zone->Children().size(); ++i)
        EXPECT_EQ(rowAt(zone, i)->CheckedCount(), static_cast<int>(rowAt(zone, i)->users.size()));
    EXPECT_EQ(zone->CountText(), "4/4");
    // The rows are {1, 2, 3} and {4}, so this takes off user 4. The toggle itself carries the
    // change up to the zone; no recount is called before the state is compared.
    rowAt(zone, 1)->ToggleUserAt(0);
    EXPECT_EQ(zone->state, CCellData::kPartial);
    EXPECT_EQ(zone->CountText(), "3/4");
    selection.group = 2;
    selection.ToggleSelection(zone->GetKindFlags());
    // Once the zone is partial, its id leaves the zone list and the users still checked are listed
    // one by one.
    EXPECT_EQ(ids(selection.userList), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(selection.zoneList[2].empty());
}

TEST_F(RangeTree, UsersThatArriveUnderAFullyCheckedNodeOrAPreselectionShowChecked) {
    CZoneCell* zone = CZoneCell::create(&selection, 70, true);
    // The check is set while the zone has no users yet. The rows made from the later reply have to
    // take it over, or a full zone would show unchecked users.
    zone->CheckFully();
    selection.answer(CRangeSelection::kZoneMembers, 70, {{0, 1, "a"}, {0, 2, "b"}});
    ASSERT_TRUE(zone->TryFillChildren());
    EXPECT_TRUE(rowAt(zone, 0)->IsUserChecked(1));
    EXPECT_TRUE(rowAt(zone, 0)->IsUserChecked(2));

    SelectorRange range;
    range.lists[SelectorRange::kUsers] = {5};
    selection.Preset(range);
    CZoneCell* other = zoneWithMembers(71, {4, 5, 6, 7, 5});
    other->ApplyPreselection();
    // Row 0 holds 4, 5 and 6, and row 1 holds 7, because the repeated 5 is dropped. Only the
    // preset 5 is checked, so the zone is partial, and the used id is gone from presetUsers.
    EXPECT_TRUE(rowAt(other, 0)->IsUserChecked(5));
    EXPECT_FALSE(rowAt(other, 0)->IsUserChecked(4));
    EXPECT_TRUE(selection.presetUsers.empty());
    EXPECT_EQ(other->state, CCellData::kPartial);
}

TEST_F(RangeTree, ChipsKeepTheOrderOfCheckingAndARemovedChipUnchecksItsNode) {
    CCellItemZone* title = CCellItemZone::create(&selection, {10, 20, 30}, false);
    title->BuildChildren();
    selection.SetRoot(2, title);
    selection.group = 2;
    // The page rule is asked before the node changes, and the selection is updated after it.
    // ToggleSelection gets only the flags, so the node must already hold its new state when it
    // runs.
    auto tap = [&](int index) {
        CCellData* zone = title->Children()[index];
        ASSERT_TRUE(selection.CanToggle(zone->GetKindFlags()));
        zone->ToggleCheck();
        selection.ToggleSelection(zone->GetKindFlags());
    };
    tap(1);
    tap(0);
    tap(2);
    EXPECT_EQ(ids(selection.zoneList[2]), (std::vector<int>{20, 10, 30}));
    // The first tap unchecks 10 and drops it from the list, the second checks it again and puts it
    // at the end: 20, 10, 30 becomes 20, 30, 10.
    tap(0);
    tap(0);
    EXPECT_EQ(ids(selection.zoneList[2]), (std::vector<int>{20, 30, 10}));
    EXPECT_TRUE(selection.RemoveChip(CRangeSelection::kZoneChip, 30, 2));
    EXPECT_EQ(title->Children()[2]->state, CCellData::kNone);
    EXPECT_EQ(ids(selection.zoneList[2]), (std::vector<int>{20, 10}));
    // The chip is gone after the first removal, so a second one reports false and leaves the list
    // as it is.
    EXPECT_FALSE(selection.RemoveChip(CRangeSelection::kZoneChip, 30, 2));
    EXPECT_EQ(ids(selection.BuildResult().lists[SelectorRange::kOtherZones]), (std::vector<int>{20, 10}));
}

TEST_F(RangeTree, PresetIdsWithoutNodesStayInTheResultUntilRemoved) {
    SelectorRange range;
    range.lists[SelectorRange::kClasses] = {501};
    range.lists[SelectorRange::kOtherZones] = {77};
    range.lists[SelectorRange::kPupilSchools] = {-4};
    selection.Preset(range);
    // Ids for which no node exists yet are listed as well, so a page that was never opened does
    // not lose its part of the range.
    EXPECT_EQ(ids(selection.zoneList[2]), (std::vector<int>{77})) << "other zones belong to the zone page";
    SelectorRange result = selection.BuildResult();
    EXPECT_EQ(ids(result.lists[SelectorRange::kClasses]), (std::vector<int>{501}));
    EXPECT_EQ(ids(result.lists[SelectorRange::kPupilSchools]), (std::vector<int>{-4}));

    // A check change on the class page keeps the class whose node was never made.
    CSchoolCell* school = CSchoolCell::create(&selection, 40, false);
    // Root slots and groups are numbered separately. Slot 0 goes with group 1 here, while the
    // teachers item uses slot 1 with group 0 and the bureau slot 5 with group 3.
    selection.SetRoot(0, school);
    selection.group = 1;
    school->ToggleCheck();
    selection.ToggleSelection(school->GetKindFlags());
    result = selection.BuildResult();
    EXPECT_EQ(ids(result.lists[SelectorRange::kClasses]), (std::vector<int>{501}));
    // The preset id keeps its place in front and the newly checked school follows. The negative id
    // passes through unchanged.
    EXPECT_EQ(ids(result.lists[SelectorRange::kPupilSchools]), (std::vector<int>{-4, 40}));
    // A chip can be removed even though no node carries its id; the removal then works on the
    // lists alone.
    EXPECT_TRUE(selection.RemoveChip(CRangeSelection::kZoneChip, 501, 1));
    EXPECT_TRUE(selection.BuildResult().lists[SelectorRange::kClasses].empty());
}

TEST_F(RangeTree, TheOnePageRuleRefusesMixingPages) {
    // Each case marks something as checked and asks whether a node with the given flags may still
    // be toggled on the given page. The same flag 4 on group 1 is refused beside a school of the
    // teacher page and allowed beside another class, so it is the page of the earlier check that
    // decides.
    struct Case {
        const char* what;
        int group;
        int kindFlags;
        // The lambdas capture nothing and so convert to a plain function pointer. They write
        // straight into the checked sets, which spares these cases a tree.
        void (*select)(CRangeSelection&);
        bool allowed;
    } cases[] = {
        {"a class while a school is checked on the teacher page", 1, 4,
         [](CRangeSelection& s) { s.checkedZones[0].insert(40); }, false},
        {"a class while an area is checked on the teacher page", 1, 4,
         [](CRangeSelection& s) { s.checkedAreas[0].insert(3); }, false},
        {"a class beside another class", 1, 4, [](CRangeSelection& s) { s.checkedZones[1].insert(41); },
         true},
        {"a teacher while a zone of the class page is checked", 0, 6,
         [](CRangeSelection& s) { s.checkedZones[1].insert(41); }, false},
        {"a teacher beside a school of the teacher page", 0, 6,
         [](CRangeSelection& s) { s.checkedZones[0].insert(40); }, true},
        {"a bureau area while an area is checked", 3, 0x40,
         [](CRangeSelection& s) { s.checkedAreas[1].insert(3); }, false},
        {"a bureau area while a zone is checked", 3, 0x40,
         [](CRangeSelection& s) { s.checkedZones[2].insert(9); }, false},
        {"an area while a bureau code is checked", 1, 8,
         [](CRangeSelection& s) { s.checkedCodes.insert(2000000); }, false},
        {"a zone while a bureau code is checked", 2, 4,
         [](CRangeSelection& s) { s.checkedCodes.insert(2000000); }, false},
        {"single users on their own", 2, 2, [](CRangeSelection& s) { s.checkedCodes.insert(2000000); }, true},
    };
    for (const Case& c : cases) {
        // A new selection for each case keeps the ids put in by one case from causing a refusal in
        // the next.
        RecordingSelection fresh;
        fresh.group = c.group;
        c.select(fresh);
        EXPECT_EQ(fresh.CanToggle(c.kindFlags), c.allowed) << c.what;
    }
}

TEST_F(RangeTree, GradesComeOncePerGradeInTheOrderTheClassesNameThem) {
    CSchoolCell* school = CSchoolCell::create(&selection, 40, true);
    school->RequestChildren();
    school->RequestChildren();
    EXPECT_EQ(selection.sent.size(), 1u) << "a pending look-up is not sent again";
    // False means that the reply is not there yet. An empty reply gives true below, so callers can
    // tell waiting from having nothing.
    EXPECT_FALSE(school->TryFillChildren());
    selection.answer(CRangeSelection::kZoneClasses, 40,
                     {{3, 301, "3-1"}, {1, 101, "1-1"}, {3, 302, "3-2"}, {0, 901, "club"}, {3, 301, "3-1"}});
    ASSERT_TRUE(school->TryFillChildren());
    std::vector<int> grades;
    for (CCellData* grade : school->Children())
        grades.push_back(grade->id);
    // The reply names the grades 3, 1, 3, 0, 3. Repeats are merged into the first mention, and
    // grade 0 goes to the node for other classes.
    EXPECT_EQ(grades, (std::vector<int>{3, 1, CGradeCell::kOtherGrade}));
    EXPECT_EQ(school->Children()[0]->Children().size(), 2u) << "a class repeated in the reply is listed once";
    EXPECT_EQ(dynamic_cast<CClassCell*>(school->Children()[2]->Children()[0])->id, 901);
    EXPECT_TRUE(selection.LoadEduMembers(40)) << "bureau members share the class cache";
    // Filling the tree also records the class ids in the selection.
    EXPECT_EQ(selection.classIds.count(302), 1u);

    // A school reply without classes completes the cache with no grades.
    CSchoolCell* empty = CSchoolCell::create(&selection, 41, false);
    empty->RequestChildren();
    selection.answer(CRangeSelection::kZoneClasses, 41, {});
    EXPECT_TRUE(empty->TryFillChildren());
    EXPECT_TRUE(empty->Children().empty());
}

TEST_F(RangeTree, ABureauOfAProvinceHasThreeLevelsAndTheCityRootSelectsTheWholeCityLevel) {
    auto* province = new CAreaInfo();
    province->m_nId = 11;
    province->m_nLevel = 1;
    auto* city = new CAreaInfo();
    city->m_nId = 1101;
    city->m_nLevel = 2;
    province->AddChild(city);
    // The province holds the city from here on, so the test gives up its own reference and goes on
    // using the pointer.
    city->release();
    // A sub-area list that points back up does not make the walk endless.
    city->AddChild(province);
    CCellItemEdu* item = CCellItemEdu::create(&selection, province);
    item->BuildChildren();
    selection.SetRoot(5, item);
    // Under a province the children are the province, city and county levels in this order, so
    // index 1 is the city level.
    ASSERT_EQ(item->Children().size(), 3u);
    CCellData* cityRoot = item->Children()[1];
    EXPECT_EQ(cityRoot->Children().size(), 1u);
    EXPECT_EQ(cityRoot->Children()[0]->Children().size(), 1u) << "the province's city at the city level";
    selection.group = 3;
    ASSERT_TRUE(selection.CanToggle(cityRoot->GetKindFlags()));
    cityRoot->ToggleCheck();
    selection.ToggleSelection(cityRoot->GetKindFlags());
    // The root of a level is sent as one code for the whole level. The areas below it are checked
    // too but add no codes of their own.
    EXPECT_EQ(ids(selection.codeList), (std::vector<int>{2000000}));
    EXPECT_TRUE(selection.RemoveChip(CRangeSelection::kCodeChip, 2000000, 3));
    EXPECT_EQ(cityRoot->state, CCellData::kNone);
    // Province and city hold each other because of the loop made above. Taking the city's children
    // away breaks it; otherwise the release below would free neither of them.
    city->ClearChildren();
    province->release();
}

// The members of a county's bureau, below the county on the bureau page: some checked go as single users,
// all checked as the county's code, which goes again when one of them is taken off.
TEST_F(RangeTree, ACountysBureauMembersGoAsUsersUntilAllOfThemMakeTheCountysCode) {
    // Returns an object the caller owns. The counties are released right after being added, the
    // city at the end of the test.
    auto area = [](int id, int level) {
        auto* made = new CAreaInfo();
        made->m_nId = id;
        made->m_nLevel = level;
        return made;
    };
    CAreaInfo* city = area(1101, 2);
    for (int county : {110101, 110102}) {
        CAreaInfo* made = area(county, 3);
        city->AddChild(made);
        made->release();
    }
    CCellItemEdu* item = CCellItemEdu::create(&selection, city);
    item->BuildChildren();
    selection.SetRoot(5, item);
    selection.group = 3;
    // A city has only the city and the county level below it, so index 1 is the county level here.
    CCellData* countyRoot = item->Children()[1];
    CCellData* east = countyRoot->Children()[0]->Children()[0];
    ASSERT_TRUE(east->HasLoadingChild()) << "an area at the bottom of its level waits for its members";
    EXPECT_TRUE(countyRoot->Children()[0]->Children()[1]->HasLoadingChild());
    EXPECT_FALSE(countyRoot->Children()[0]->HasLoadingChild()) << "the city lists its counties there";
    EXPECT_TRUE(item->Children()[0]->Children()[0]->HasLoadingChild()) << "the city at the city level";
    east->RequestChildren();
    // Building the tree sends nothing for the counties. The one look-up is for the county that was
    // asked, not for its neighbour.
    EXPECT_EQ(selection.sent, (std::vector<std::pair<CRangeSelection::Load, int>>{{CRangeSelection::kEduMembers, 110101}}));
    EXPECT_FALSE(east->TryFillChildren());
    selection.answer(CRangeSelection::kEduMembers, 110101, {{1, 7, "Wang"}, {1, kMe, "Me"}, {2, 8, "Zhao"}});
    ASSERT_TRUE(east->TryFillChildren());
    // The first field differs between the members, 1 and 2, yet they share one row. The current
    // user is left out, which leaves 7 at index 0 and 8 at index 1.
    EXPECT_EQ(rowSizes(east), (std::vector<int>{2}));
    CUsersCell* row = rowAt(east, 0);
    auto tapUser = [&](int index) {
        row->ToggleUserAt(index);
        selection.ToggleSelection(row->GetKindFlags());
    };
    tapUser(0);
    EXPECT_EQ(east->state, CCellData::kPartial);
    SelectorRange result = selection.BuildResult();
    EXPECT_EQ(ids(result.lists[SelectorRange::kUsers]), (std::vector<int>{7}));
    EXPECT_TRUE(result.lists[SelectorRange::kEduCodes].empty());
    tapUser(1);
    result = selection.BuildResult();
    EXPECT_TRUE(result.lists[SelectorRange::kUsers].empty());
    // The code is the county's level 3 followed by its id 110101. It replaces the user list, so no
    // member is sent twice.
    EXPECT_EQ(ids(result.lists[SelectorRange::kEduCodes]), (std::vector<int>{3110101}));
    tapUser(1);
    result = selection.BuildResult();
    EXPECT_EQ(ids(result.lists[SelectorRange::kUsers]), (std::vector<int>{7}));
    EXPECT_TRUE(result.lists[SelectorRange::kEduCodes].empty()) << "the county is no longer whole";

    // A member's chip takes the member's mark off in the tree too.
    EXPECT_TRUE(selection.RemoveChip(CRangeSelection::kUserChip, 7, -1));
    EXPECT_FALSE(row->IsUserChecked(7));
    // User 7 was the last one checked, so the removal has to travel up from the row to the county
    // as well.
    EXPECT_EQ(east->state, CCellData::kNone);
    tapUser(1);
    EXPECT_EQ(ids(selection.BuildResult().lists[SelectorRange::kUsers]), (std::vector<int>{8}));
    city->release();
}

TEST_F(RangeTree, ACountyLoadsItsSchoolsOnceAndAnEmptyOneSaysSoEachTime) {
    auto* county = new CAreaInfo();
    county->m_nId = 110101;
    county->m_nLevel = 3;
    county->m_strName = "East";
    CAreaCell* node = CAreaCell::create(&selection, county, 0, false);
    county->release();
    node->BuildChildren();
    EXPECT_TRUE(node->HasLoadingChild());
    node->RequestChildren();
    selection.answer(CRangeSelection::kAreaSchools, 110101, {});
    ASSERT_TRUE(node->TryFillChildren());
    node->ToggleExpanded();
    node->ToggleExpanded();
    node->ToggleExpanded();
    // Filling from the empty reply and the three toggles leave three notices in all. Each one is
    // the key with the county's name joined to it.
    EXPECT_EQ(selection.notices,
              (std::vector<std::string>{"@range_select_no_schoolEast", "@range_select_no_schoolEast",
                                        "@range_select_no_schoolEast"}));
}

// The school's teachers item on the teacher page: its teacher rows hang below it and hide while it is closed;
// all of them checked stand for the school's teachers as a whole, some of them for themselves.
TEST_F(RangeTree, TheSchoolsTeachersItemSendsTheWholeSchoolOnlyWhenEveryTeacherIsChecked) {
    CCellItemSchool* item = CCellItemSchool::create(&selection, 40);
    selection.SetRoot(1, item);
    // The class page's school node makes the id known as a school.
    selection.SetRoot(0, CSchoolCell::create(&selection, 40, true));
    selection.group = 0;
    item->BuildChildren();
    EXPECT_TRUE(item->HasLoadingChild());
    // Unlike a county, this item sends its look-up while its children are built; no
    // RequestChildren was needed.
    EXPECT_EQ(selection.sent, (std::vector<std::pair<CRangeSelection::Load, int>>{{CRangeSelection::kSchoolTeachers, 40}}));
    item->RequestChildren();
    EXPECT_EQ(selection.sent.size(), 1u) << "a pending look-up is not sent again";
    selection.answer(CRangeSelection::kSchoolTeachers, 40, {{3, 7, "Wang"}, {3, kMe, "Me"}, {3, 8, "Zhao"}, {3, 9, "Li"}});
    ASSERT_TRUE(item->TryFillChildren());
    EXPECT_EQ(rowSizes(item), (std::vector<int>{3}));
    CUsersCell* row = rowAt(item, 0);
    EXPECT_TRUE(row->IsRowHidden()) << "closed, the item hides its teachers";
    item->SetExpanded(true);
    EXPECT_FALSE(row->IsRowHidden());
    auto tapUser = [&](int index) {
        row->ToggleUserAt(index);
        selection.ToggleSelection(row->GetKindFlags());
    };
    tapUser(0);
    tapUser(1);
    EXPECT_EQ(item->state, CCellData::kPartial);
    // With 7 and 8 checked and 9 not, the item is partial and the teachers go out one by one.
    EXPECT_EQ(ids(selection.BuildResult().lists[SelectorRange::kUsers]), (std::vector<int>{7, 8}));
    tapUser(2);
    EXPECT_EQ(item->state, CCellData::kAll);
    SelectorRange result = selection.BuildResult();
    EXPECT_TRUE(result.lists[SelectorRange::kUsers].empty());
    // The third check completes the item, so the school's id takes the place of the three user
    // ids.
    EXPECT_EQ(ids(result.lists[SelectorRange::kTeacherSchools]), (std::vector<int>{40}));

    // The school's chip takes the marks off the item and its teachers.
    EXPECT_TRUE(selection.RemoveChip(CRangeSelection::kZoneChip, 40, 0));
    EXPECT_EQ(item->state, CCellData::kNone);
    EXPECT_EQ(row->CheckedCount(), 0);
    EXPECT_TRUE(selection.BuildResult().IsEmpty());

    // Handed in as the teachers of the school, the item opens checked, and so do its teachers.
    SelectorRange range;
    range.lists[SelectorRange::kTeacherSchools] = {40};
    // A second selection has no cached replies and no checks from the steps above, as when the
    // page is opened anew.
    RecordingSelection reopened;
    reopened.Preset(range);
    CCellItemSchool* again = CCellItemSchool::create(&reopened, 40);
    // The answer is put in before the children are built, so the item finds it in the cache and
    // makes its rows without waiting.
    reopened.answer(CRangeSelection::kSchoolTeachers, 40, {{3, 7, "Wang"}});
    again->BuildChildren();
    EXPECT_FALSE(again->HasLoadingChild()) << "teachers known already are listed at once";
    again->ApplyPreselection();
    EXPECT_EQ(again->state, CCellData::kAll);
    EXPECT_TRUE(rowAt(again, 0)->IsUserChecked(7));
}

TEST_F(RangeTree, ClearingUnchecksEveryNodeAndUser) {
    CZoneCell* zone = zoneWithMembers(70, {1, 2});
    zone->ToggleCheck();
    selection.group = 2;
    selection.ToggleSelection(zone->GetKindFlags());
    // Guards the test itself: with both lists empty, clearing would have nothing to do and the
    // checks below would prove nothing.
    ASSERT_FALSE(selection.userList.empty() && selection.zoneList[2].empty());
    selection.ClearAll();
    EXPECT_EQ(zone->state, CCellData::kNone);
    EXPECT_FALSE(rowAt(zone, 0)->IsUserChecked(1));
    EXPECT_TRUE(selection.BuildResult().IsEmpty());
}

}  // namespace
