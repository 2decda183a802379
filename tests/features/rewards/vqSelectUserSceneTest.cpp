/*
 * Covers the picker in which a user chooses people, the zone picker reached from it, and the
 * provider that offers picking to other code. A TestOpener stands for the calling screen: it
 * answers its kind and lends the picker its lists of candidates and choices. The picker works on a
 * selection of its own and writes it into the opener's list only on OK, after which it calls the
 * callback or, without one, closes itself. The tests read the visible rows through Rows and RowOf
 * and compare them with that selection. Ordering and search matching are also tested directly on
 * items, without a scene.
 */
#include "engine/core/CCScene.h"
#include "features/rewards/pickers/vqSelectGroupScene.h"
#include "features/rewards/pickers/vqSelectUserScene.h"
#include "features/rewards/pickers/vqUserPickerProvider.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCHorImageList.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The raw string needs its own delimiter, since "%s (%d)" contains the two characters that would
// end a plain one. A key that is not in the table shows up with "@" before it, as relay_title does
// in the forwarding test.
constexpr const char* kTexts =
    R"json({"RscStrings":{"btntxt_ok":"OK","relay_notice_separate":", ","relay_notice_more":" and more",
  "selectuser_selectgroup":"A group","selectgroup_name":"%s (%d)"},
  "MsgStrings":{"selectuser_noselectuser":"Nobody chosen"}})json";

// A screen that opens the picker: it answers its kind and a record over its own lists.
class TestOpener : public cocos2d::CCObject, public vqSelectUserOpener {
public:
    explicit TestOpener(int kind) : kind(kind) {}
    int GetPickerSourceKind() override { return kind; }
    std::unique_ptr<vqSelectUserParam> CreatePickerParam(int asked) override {
        // Answers only for 0; any other value gets null and so no record.
        if (asked != 0)
            return nullptr;
        auto param = std::make_unique<vqSelectUserParam>();
        param->title = title;
        param->selectedIds = &selected;
        // Only a forwarding opener takes zones; a plain one hands over null instead of a list.
        param->groupIds = kind == kForwardPick ? &groups : nullptr;
        param->candidates = &candidates;
        if (withCallback)
            param->callback = [this](vqSelectUserScene*, int) { ++confirmed; };
        return param;
    }
    // Sets only the id and the name; sort key, match positions and tick keep their defaults.
    void add(int id, const std::string& name) {
        vqSelectUserItem item;
        item.userId = id;
        item.name = name;
        candidates.push_back(item);
    }

    // One of the opener's kinds, or 0 for an opener without a kind.
    int kind;
    std::string title;
    bool withCallback = true;
    std::vector<int> selected;
    std::vector<int> groups;
    std::vector<vqSelectUserItem> candidates;
    // Counts the callback's calls, which shows that a pick was handed over exactly once or not at
    // all.
    int confirmed = 0;
};

class SelectUser : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, "{}"));
        ASSERT_NO_FATAL_FAILURE(signIn(app, vqtest::SessionUser::teacher(1001)));
        installTextTables(kTexts);
        // The scene that must be running again once a picker has closed.
        below = runScene();
    }
    ~SelectUser() override {
        for (TestOpener* opener : openers)
            opener->release();
    }
    // Openers are screens: the picker's scene holds its own while it lives.
    TestOpener& make(int kind) {
        auto* opener = new TestOpener(kind);
        openers.push_back(opener);
        return *opener;
    }
    // Reports a scene that could not be made and returns null, so callers assert on the result
    // before using it.
    vqSelectUserScene* open(TestOpener& opener) {
        cocos2d::CCScene* scene = vqSelectUserScene::sceneFor(&opener);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.steps(2);
        return static_cast<vqSelectUserScene*>(scene->getUserData());
    }
    // What the list shows from the top: "#" or a letter for a header, the id for a person, "all", "group".
    static std::vector<std::string> Rows(vqSelectUserScene* picker) {
        std::vector<std::string> shown;
        CListView* list = picker->list();
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            auto* row = CLCBase::AsControl(list->GetNodeAt(i));
            if (row == nullptr)
                continue;
            // The person is looked for first because only a person's row carries user data; the
            // remaining rows are told apart by tag, and a header's tag is its character.
            if (auto* item = static_cast<vqSelectUserItem*>(row->getUserData()))
                shown.push_back(std::to_string(item->userId));
            else if (row->getTag() == vqSelectUserScene::kSelectAllTag)
                shown.push_back("all");
            else if (row->getTag() == vqSelectUserScene::kGroupEntryTag)
                shown.push_back("group");
            else
                shown.push_back(std::string(1, static_cast<char>(row->getTag())));
        }
        return shown;
    }
    // Searches only the rows built so far. A person further down than the shown batches, or hidden
    // by a search, gives null.
    static CLCBase* RowOf(vqSelectUserScene* picker, int userId) {
        CListView* list = picker->list();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = CLCBase::AsControl(list->GetNodeAt(i));
            auto* item = row ? static_cast<vqSelectUserItem*>(row->getUserData()) : nullptr;
            if (item && item->userId == userId)
                return row;
        }
        return nullptr;
    }
    // A null or absent check mark reads as not ticked.
    static bool Ticked(CLCBase* row) {
        auto* choice = FindChildAs<CLCCheckButton>(row, "Choice");
        return choice && choice->checked;
    }
    // The event is fired by hand after the text is set, because the picker reads the field when it
    // hears of the change; the step then lets the new rows appear.
    void search(vqSelectUserScene* picker, const char* text) {
        CLCEdit* field = picker->searchPanel()->searchField();
        field->SetText(text);
        field->event.Fire(CLCEdit::kEventChanged, field, nullptr);
        harness.step();
    }
    void clickOk() { click(static_cast<CLCBase*>(named("upload"))); }

    // Holds the reference from each new until the fixture is destroyed, so a test may read an
    // opener after its picker has closed.
    std::vector<TestOpener*> openers;
    vqtest::RecordingNames names;
    vqtest::TestAppBase app;
    cocos2d::CCScene* below = nullptr;
};

TEST(CompareSelectUserItems, OrdersByEarlierMatchThenKeyBytes) {
    struct Case {
        int nameA, keyA;
        std::string sortA;
        int nameB, keyB;
        std::string sortB;
        bool before;
    };
    constexpr int kNone = vqSelectUserItem::kNoMatch;
    // An item without a match in one field is placed by the other: in the third case positions 3
    // and 5 decide, although "ZS" sorts after "AB". Keys count only when the positions tie, and
    // are compared as bytes, where "#" comes before the digits and the digits before the letters.
    // Equal items are not before each other, as a sort requires.
    const Case cases[] = {
        {kNone, kNone, "ZS", kNone, kNone, "LS", false},
        {kNone, kNone, "LS", kNone, kNone, "ZS", true},
        {kNone, 3, "ZS", 5, kNone, "AB", true},  // the smaller of either position decides
        {2, kNone, "AB", kNone, 1, "ZZ", false},
        {kNone, kNone, "#9", kNone, kNone, "A", true},
        {kNone, kNone, "9", kNone, kNone, "A", true},
        {kNone, kNone, "ZS", kNone, kNone, "ZSL", false},  // a prefix does not come first
        {kNone, kNone, "ZSL", kNone, kNone, "ZS", false},
        {kNone, kNone, "AB", kNone, kNone, "AB", false},
    };
    for (const Case& c : cases) {
        vqSelectUserItem a;
        a.nameMatch = c.nameA;
        a.keyMatch = c.keyA;
        a.sortKey = c.sortA;
        vqSelectUserItem b;
        b.nameMatch = c.nameB;
        b.keyMatch = c.keyB;
        b.sortKey = c.sortB;
        EXPECT_EQ(CompareSelectUserItems(a, b), c.before) << c.sortA << " / " << c.sortB;
    }
}

TEST(SelectUserItem, InitialsAndSearchPositionsIgnoreCase) {
    struct Case {
        std::string name;
        std::string search;
        std::string sortKey;
        int nameMatch;
        int keyMatch;
    };
    constexpr int kNone = vqSelectUserItem::kNoMatch;
    // Chinese characters give the initials of their reading and a space gives "#". Positions count
    // bytes from 0: "五" is found at 3 because the character before it takes three bytes in UTF-8.
    // An empty search matches nowhere, not at 0.
    const Case cases[] = {
        {"张三", "zs", "ZS", kNone, 0},
        {"李小明", "xm", "LXM", kNone, 1},
        {"Amy Li", "LI", "AMY#LI", 4, 4},
        {"amy", "", "AMY", kNone, kNone},
        {"王五", "五", "WW", 3, kNone},
        {"007", "7", "007", 2, 2},
        {"Bob", "q", "BOB", kNone, kNone},
    };
    for (const Case& c : cases) {
        vqSelectUserItem item;
        item.name = c.name;
        // Must come before the match, which looks for the text in the sort key made here.
        PrepareSelectUserItem(item);
        MatchSelectUserItem(item, FoldSearchText(c.search));
        EXPECT_EQ(item.sortKey, c.sortKey) << c.name;
        EXPECT_EQ(item.nameMatch, c.nameMatch) << c.name << " / " << c.search;
        EXPECT_EQ(item.keyMatch, c.keyMatch) << c.name << " / " << c.search;
    }
}

// Digits and "#" go under one "#" header before "A"; letters follow in order, and a search drops the
// headers and lists the earliest matches first.
TEST_F(SelectUser, ListsAlphabeticallyUnderHeadersAndSearchesNamesAndInitials) {
    TestOpener& opener = make(vqSelectUserOpener::kPlainPick);
    opener.add(1, "张三");
    opener.add(2, "Amy");
    opener.add(3, "9 lives");
    opener.add(4, "李四");
    opener.add(5, "赵四");
    opener.add(6, "Anna");
    vqSelectUserScene* picker = open(opener);
    ASSERT_NE(picker, nullptr);
    // Six people, four headers and "all" make the 11 rows. AMY comes before ANNA; 1 and 5 share
    // the key ZS and stay in the order in which they were added.
    EXPECT_EQ(Rows(picker), (std::vector<std::string>{"all", "#", "3", "A", "2", "6", "L", "4", "Z", "1", "5"}));
    search(picker, "s");
    EXPECT_EQ(Rows(picker), (std::vector<std::string>{"all", "4", "1", "5", "3"}))
        << "\"S\" is second in LS, ZS and ZS (kept in key order), the name \"9 lives\" has it at 6";
    // Only the initials of 1 and 5 contain "ZS", both at 0, so key order and then the order of
    // adding decide.
    search(picker, "ZS");
    EXPECT_EQ(Rows(picker), (std::vector<std::string>{"all", "1", "5"}));
    search(picker, "");
    EXPECT_EQ(Rows(picker).size(), 11u) << "an empty search brings the headers back";
}

TEST_F(SelectUser, ShowsTwentyFiveCandidatesAtATime) {
    TestOpener& opener = make(vqSelectUserOpener::kPlainPick);
    for (int i = 0; i < 60; ++i)
        opener.add(100 + i, "Pupil");
    vqSelectUserScene* picker = open(opener);
    ASSERT_NE(picker, nullptr);
    auto people = [&] {
        size_t count = 0;
        // The ids run from 100 to 159, so a person's row is three characters starting with "1";
        // "all" is as long but starts differently.
        for (const std::string& row : Rows(picker))
            count += row.size() == 3 && row[0] == '1' ? 1 : 0;
        return count;
    };
    const size_t expected[] = {25, 50, 60, 60};
    for (size_t shown : expected) {
        EXPECT_EQ(people(), shown);
        // Passing false goes on from the rows already shown. From 50 it adds the last ten, and
        // once all 60 are there it adds nothing.
        picker->FillList(false);
        harness.step();
    }
}

// Ids picked before show as avatars and ticked rows; "Select all" is ticked when everyone is; a tap on an
// avatar unticks its row; OK gives the opener the selection.
TEST_F(SelectUser, TicksTheOpenersSelectionAndHandsBackThePick) {
    TestOpener& opener = make(vqSelectUserOpener::kPlainPick);
    opener.title = "Give to";
    opener.add(1, "Amy");
    opener.add(2, "Bob");
    opener.selected = {2, 1};
    vqSelectUserScene* picker = open(opener);
    ASSERT_NE(picker, nullptr);
    // The order of the opener's list is kept, not that of the rows.
    EXPECT_EQ(picker->workingSelection(), (std::vector<int>{2, 1}));
    CListView* list = picker->list();
    // Row 0 is "Select all".
    EXPECT_TRUE(Ticked(CLCBase::AsControl(list->GetNodeAt(0)))) << "everyone is chosen";
    EXPECT_TRUE(Ticked(RowOf(picker, 1)));
    CLCHorImageList* avatars = picker->searchPanel()->avatars();
    ASSERT_EQ(avatars->GetImageCount(), 2);
    EXPECT_TRUE(avatars->isVisible());
    // The OK button's title shows how many are chosen.
    EXPECT_EQ(static_cast<CLCButton*>(named("upload"))->title.find("(2)") != std::string::npos, true);
    // The row reports the tapped avatar's node, which carries its id.
    cocos2d::CCNode* avatar = cocos2d::CCNode::create();
    avatar->setUserData(reinterpret_cast<void*>(intptr_t{1}));
    avatars->event.Fire(CLCBase::kEventImageTouch, avatars, avatar);
    EXPECT_EQ(avatars->GetImageCount(), 1);
    EXPECT_EQ(picker->workingSelection(), (std::vector<int>{2}));
    EXPECT_FALSE(Ticked(RowOf(picker, 1)));
    // A tap on an unticked row appends its person, hence {2, 1}; the next tap is on a ticked row
    // and takes its person out.
    tap(RowOf(picker, 1));
    EXPECT_EQ(picker->workingSelection(), (std::vector<int>{2, 1}));
    tap(RowOf(picker, 2));
    EXPECT_EQ(picker->workingSelection(), (std::vector<int>{1}));
    EXPECT_EQ(opener.selected, (std::vector<int>{2, 1})) << "the opener's list changes only on OK";
    clickOk();
    EXPECT_EQ(opener.selected, (std::vector<int>{1}));
    EXPECT_EQ(opener.confirmed, 1);
}

TEST_F(SelectUser, SelectAllTicksEveryoneOrOnlyTheMatches) {
    TestOpener& opener = make(vqSelectUserOpener::kPlainPick);
    opener.add(1, "Amy");
    opener.add(2, "Bob");
    opener.add(3, "Anna");
    vqSelectUserScene* picker = open(opener);
    ASSERT_NE(picker, nullptr);
    // "a" is found in Amy and Anna but not in Bob, so ticking "all" must leave 2 out.
    search(picker, "a");
    ASSERT_EQ(Rows(picker), (std::vector<std::string>{"all", "1", "3"}));
    tap(CLCBase::AsControl(picker->list()->GetNodeAt(0)));
    EXPECT_EQ(picker->workingSelection(), (std::vector<int>{1, 3}));
    search(picker, "");
    picker->SelectAll(true);
    // With the search gone everyone is added, but 1 and 3 are already chosen and keep their
    // places, so 2 comes last.
    EXPECT_EQ(picker->workingSelection(), (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(Ticked(RowOf(picker, 2)));
    picker->SelectAll(false);
    EXPECT_TRUE(picker->workingSelection().empty());
    EXPECT_FALSE(picker->searchPanel()->avatars()->isVisible());
}

// An opener that answers no kind gives an empty list: OK tells nobody is chosen, return closes.
TEST_F(SelectUser, AnOpenerWithoutAKindGivesAnEmptyList) {
    TestOpener& opener = make(0);
    opener.add(1, "Amy");
    vqSelectUserScene* picker = open(opener);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(Rows(picker).empty());
    // With nobody chosen OK only shows the message; the picker stays open and can still be left by
    // return.
    clickOk();
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Nobody chosen"});
    click(static_cast<CLCBase*>(named("return")));
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

TEST_F(SelectUser, ReturnClearsTheSearchFirst) {
    TestOpener& opener = make(vqSelectUserOpener::kPlainPick);
    opener.add(1, "Amy");
    opener.add(2, "Bob");
    vqSelectUserScene* picker = open(opener);
    ASSERT_NE(picker, nullptr);
    search(picker, "b");
    click(static_cast<CLCBase*>(named("return")));
    harness.steps(2);
    EXPECT_EQ(picker->searchText(), "");
    // The rows are "all", two headers and two people, so the whole list is back after the first
    // return.
    EXPECT_EQ(Rows(picker).size(), 5u);
    EXPECT_NE(harness.director().getRunningScene(), below);
    click(static_cast<CLCBase*>(named("return")));
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// Without a callback the picker closes itself after writing the pick.
TEST_F(SelectUser, WithoutACallbackThePickerClosesItself) {
    TestOpener& opener = make(vqSelectUserOpener::kPlainPick);
    opener.withCallback = false;
    opener.add(1, "Amy");
    vqSelectUserScene* picker = open(opener);
    ASSERT_NE(picker, nullptr);
    tap(RowOf(picker, 1));
    clickOk();
    harness.steps(2);
    // The pick has been written to the opener by the time the picker is gone.
    EXPECT_EQ(opener.selected, std::vector<int>{1});
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// Forwarding confirms with up to four names and "more" at a fifth; only OK hands the pick back.
TEST_F(SelectUser, ForwardingConfirmsWithFourNamesAndMore) {
    TestOpener& opener = make(vqSelectUserOpener::kForwardPick);
    const char* people[] = {"Amy", "Bob", "Cat", "Dan", "Eve"};
    for (int i = 0; i < 5; ++i) {
        opener.add(i + 1, people[i]);
        names.NameArrived(i + 1, false, people[i]);
    }
    vqSelectUserScene* picker = open(opener);
    ASSERT_NE(picker, nullptr);
    // A forwarding picker starts with the entry for zones, where a plain one starts with "Select
    // all".
    ASSERT_EQ(Rows(picker).front(), "group");
    for (int id = 1; id <= 5; ++id)
        picker->searchPanel()->AddUser(id, true);
    clickOk();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The separator and the ending come from kTexts; Eve is the fifth and is covered by the
    // ending.
    EXPECT_EQ(dialogs.boxes[0].text, "Amy, Bob, Cat, Dan and more");
    EXPECT_EQ(dialogs.boxes[0].title, "@relay_title");
    // Cancel leaves the picker open with its selection, so the next OK can ask again about the
    // same five people.
    dialogs.press(vqAnswers::kCancel);
    EXPECT_EQ(opener.confirmed, 0);
    EXPECT_TRUE(opener.selected.empty());
    clickOk();
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(opener.confirmed, 1);
    EXPECT_EQ(opener.selected, (std::vector<int>{1, 2, 3, 4, 5}));
}

// The zone picker lists the user's zones but kinds 210 and 310 and hands the confirmed one back.
TEST_F(SelectUser, TheZonePickerOffersZonesButKinds210And310) {
    session.addZone(501, 110);
    session.addZone(502, 210);
    session.addZone(503, 310);
    session.addZone(504, vqtest::SessionUser::kClassForm);
    TestOpener& opener = make(vqSelectUserOpener::kForwardPick);
    opener.add(1, "Amy");
    vqSelectUserScene* picker = open(opener);
    ASSERT_NE(picker, nullptr);
    // The first row of a forwarding picker is the zone entry, and tapping it opens the second
    // picker.
    tap(CLCBase::AsControl(picker->list()->GetNodeAt(0)));
    harness.steps(2);
    auto* groups = dynamic_cast<vqSelectGroupScene*>(
        static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(groups, nullptr);
    std::vector<int> offered;
    for (int i = 0; i < groups->list()->GetCellCount(); ++i)
        offered.push_back(CLCBase::AsControl(groups->list()->GetNodeAt(i))->getTag());
    EXPECT_EQ(offered, (std::vector<int>{501, 504}));
    // Row 1 is zone 504, because 502 and 503 were left out.
    tap(CLCBase::AsControl(groups->list()->GetNodeAt(1)));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(opener.groups, std::vector<int>{504});
    EXPECT_EQ(opener.confirmed, 1);
    // Once the question has been answered, no zone is waiting for confirmation.
    EXPECT_EQ(groups->pendingZone(), 0);
}

// Through the face: a confirmed pick closes the picker and the caller hears the ids.
TEST_F(SelectUser, TheProviderClosesThePickersBeforeTheCallerHearsThePick) {
    vqUserPickerProvider provider;
    std::vector<uint32_t> heard;
    cocos2d::CCScene* heardOver = nullptr;
    cocos2d::CCScene* scene = provider.CreateSelectUserScene(
        1000, {{"Amy", 7, "", 0}, {"Bob", 8, "", 0}},
        [&](const std::vector<uint32_t>& users, const std::vector<uint32_t>&) {
            heard = users;
            // Noted inside the callback because the order matters: the picker must already be off
            // the stack, so that a scene the caller pushes here lands on its own screen. Looking
            // only at the end could not show this.
            heardOver = harness.director().getSceneStackTopScene();
        });
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.steps(2);
    auto* picker = static_cast<vqSelectUserScene*>(scene->getUserData());
    // Only Bob is picked, so the caller must hear 8 and not every person it offered.
    tap(RowOf(picker, 8));
    clickOk();
    harness.steps(2);
    EXPECT_EQ(heard, std::vector<uint32_t>{8});
    EXPECT_EQ(heardOver, below);
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

}  // namespace
