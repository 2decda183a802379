/*
 * Drives the screen that gives flowers to pupils, from opening it to the gift call and the return
 * to the scene behind it. SetUp signs in teacher 1001 and gives give_gifts a successful answer;
 * openFor then builds an opener, pushes the screen made for it and hands that screen back. Screen
 * and opener share state through the pointers in the opener's param, so tests read the chosen
 * pupils and the changed flag from the opener. Refusals show up in the dialogs, the sent data in
 * the recorded calls, and closing in which scene runs afterwards.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "features/rewards/flowers/vqFlowerListScene.h"
#include "features/rewards/pickers/vqSelectUserScene.h"
#include "features/rewards/present/vqPresentFlowerScene.h"
#include "testing/RecordingNames.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rewards_test::RewardsFixture;

// A list screen's share of the giving screen: its chosen pupils and changed flag.
class TestPresentOpener : public cocos2d::CCObject, public vqPresentFlowerOpener {
public:
    std::unique_ptr<vqPresentFlowerParam> CreatePresentParam() override {
        // The param only points at the opener's members, so the opener must outlive every use of
        // it, and a change made on either side is seen at once by the other.
        auto param = std::make_unique<vqPresentFlowerParam>();
        param->classId = 601;
        param->selectedIds = &selected;
        param->candidates = &candidates;
        param->changed = &changed;
        return param;
    }
    std::vector<int> selected;
    std::vector<vqSelectUserItem> candidates;
    bool changed = false;
};

class PresentFlower : public RewardsFixture {
protected:
    void SetUp() override {
        session.presentWords = {"Well done", "A very long remark of more than twenty characters"};
        // A fatal failure inside start returns only from start; the macro makes SetUp stop as well
        // instead of going on without a session.
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
        // The default answer is a success; a test that needs a refusal answers give_gifts again
        // before it sends.
        answer("give_gifts", [](vqJson&) { return R"({"c":200,"v":{"v1":1}})"; });
    }
    ~PresentFlower() override {
        if (opener)
            opener->release();
    }
    // Needs opener to be null or already released, because the pointer is simply overwritten: a
    // test that opens several screens releases and clears it between them.
    vqPresentFlowerScene* openFor(const std::vector<int>& pupils) {
        opener = new TestPresentOpener();
        opener->selected = pupils;
        cocos2d::CCScene* scene = vqPresentFlowerScene::sceneFor(opener);
        // EXPECT and a null return stand in for ASSERT, which works only in functions returning
        // void; callers assert on the result.
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.steps(2);
        return static_cast<vqPresentFlowerScene*>(scene->getUserData());
    }
    void setRemark(vqPresentFlowerScene* screen, const std::string& text) { screen->remarkField()->SetText(text.c_str()); }
    void clickNamed(const char* name) { click(static_cast<CLCBase*>(named(name))); }
    // Reads the row of tiles from left to right: a pupil's tile carries his id as tag and the add
    // tile carries -1, so two chosen pupils read as {2001, 2002, -1}.
    std::vector<int> tileTags(vqPresentFlowerScene* screen) {
        std::vector<int> tags;
        CListView* view = screen->tiles()->listView;
        for (int i = 0; i < view->GetCellCount(); ++i)
            tags.push_back(CLCBase::AsControl(view->GetNodeAt(i))->getTag());
        return tags;
    }

    // Holds the reference that new gave the test; the destructor drops it unless the test has done
    // so and set the pointer to null.
    TestPresentOpener* opener = nullptr;
    vqtest::RecordingNames names;
};

TEST(PresentFlowerTile, LongNamesShowTheirFirstThreeCharacters) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // Neither bytes nor characters alone decide. In UTF-8 "张三" has six bytes like "Abcdef" but
    // stays whole, and "张三李四" has fewer characters than "Abcde" but is cut to three. A cut never
    // splits a character.
    const Case cases[] = {
        {"Ab", "Ab"}, {"Abcde", "Abcde"}, {"Abcdef", "Abc"}, {"张三", "张三"}, {"张三李四", "张三李"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqPresentFlowerScene::TileName(c.name), c.shown) << c.name;
}

// Nothing goes out without a pupil or a remark, nor with a remark past 32 characters; 32 go.
TEST_F(PresentFlower, SendingChecksThePupilsAndTheRemark) {
    struct Case {
        std::vector<int> pupils;
        std::string remark;
        std::string told;
    };
    // Blanks and tabs alone count as no remark. The limit counts characters, not bytes: the last
    // remark is 11 letters and 21 Chinese characters, 32 in all, and goes out although it takes 74
    // bytes in UTF-8, while 33 letters are refused.
    const Case cases[] = {
        {{}, "Well done", "Choose pupils"},
        {{2001}, " \t ", "Write a remark"},
        {{2001}, std::string(33, 'x'), "Too long"},
        {{2001}, std::string(11, 'x') + "一二三四五六七八九十一二三四五六七八九十一", ""},
    };
    // Gifts expected so far over all cases; the recorded calls add up, so each wait has to ask for
    // the running total.
    size_t sent = 0;
    for (const Case& c : cases) {
        // Boxes of the case before would otherwise be counted in the check for exactly one box.
        dialogs.boxes.clear();
        vqPresentFlowerScene* screen = openFor(c.pupils);
        ASSERT_NE(screen, nullptr);
        setRemark(screen, c.remark);
        // The control named "Rule" is the one that sends the gift.
        clickNamed("Rule");
        if (c.told.empty()) {
            ++sent;
            ASSERT_TRUE(waitForCalls("give_gifts", sent)) << c.remark;
            ASSERT_TRUE(settle());
        } else {
            ASSERT_EQ(dialogs.boxTexts().size(), 1u) << c.told;
            EXPECT_EQ(dialogs.boxTexts()[0], c.told);
            // A refused gift leaves the screen open, so it is popped here; after a sent gift the
            // screen closes by itself and a pop would take away the scene below.
            harness.director().popScene();
            harness.steps(2);
        }
        opener->release();
        // Without the null the fixture's destructor would release the last opener a second time.
        opener = nullptr;
    }
    // Checked after the loop so that a gift sent in spite of a refusal is noticed too.
    EXPECT_EQ(calls("give_gifts").size(), sent);
}

// The last flower chosen counts; the gift names the flowers, the reason, the remark, the sign-in app's link
// with the number of pupils and the giver, and the pupils; success marks the list changed and closes.
TEST_F(PresentFlower, GivesTheChosenCountWithTheRemarkAndTheReceiversLink) {
    vqPresentFlowerScene* screen = openFor({2001, 2002});
    ASSERT_NE(screen, nullptr);
    // Kept to show at the end that another scene runs, which means the screen has closed.
    cocos2d::CCScene* shown = harness.director().getRunningScene();
    EXPECT_EQ(tileTags(screen), (std::vector<int>{2001, 2002, -1}));
    // Three flowers first, then one: the gift_num of 1 below proves that the second click replaced
    // the first choice and did not add to it.
    clickNamed("Flower03");
    EXPECT_EQ(screen->flowerCount(), 3);
    clickNamed("Flower01");
    auto checked = [&](const char* mark) { return static_cast<CLCCheckButton*>(named(mark))->checked; };
    EXPECT_TRUE(checked("Choice1"));
    EXPECT_FALSE(checked("Choice3")) << "one mark at a time";
    // The blanks at both ends must be gone in the sent remark and in the remembered word.
    setRemark(screen, "  Kind to others ");
    clickNamed("Rule");
    ASSERT_TRUE(waitForCalls("give_gifts", 1));
    ASSERT_TRUE(settle());
    const std::vector<rewards_test::GiftCall> gifts = calls("give_gifts");
    // The call carries the gift as object "v1" and the pupils as the id list "v2". The getters'
    // defaults of 0 and "" differ from the expected values, so an absent field fails its check.
    vqJson* gift = gifts[0].v->getObject("v1", false);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getInt("gift_num", 0), 1);
    EXPECT_EQ(gift->getInt("gift_id", 0), 1);
    EXPECT_EQ(gift->getInt("gift_type", 0), 1);
    EXPECT_EQ(gift->getInt("subid", 0), 1057);
    EXPECT_STREQ(gift->getString("remark", ""), "Kind to others");
    // usercount is 2 for the two chosen pupils, and presentid is the signed-in teacher, 1001.
    EXPECT_STREQ(gift->getString("subkey", ""), "vqshell://signIn?type=0&usercount=2&presentid=1001");
    std::vector<int64_t> pupils;
    ASSERT_TRUE(gifts[0].v->getInt64Vector("v2", &pupils));
    EXPECT_EQ(pupils, (std::vector<int64_t>{2001, 2002}));
    EXPECT_TRUE(opener->changed);
    EXPECT_NE(harness.director().getRunningScene(), shown);
    // A remark that went out moves to the front of the stored words, ahead of "Well done".
    EXPECT_EQ(session.presentWords.front(), "Kind to others");
}

TEST_F(PresentFlower, AFailedGiftKeepsTheScreenTheChoiceAndTheRemark) {
    // Takes the place of the success from SetUp, and has to be set before the gift is sent.
    answer("give_gifts", [](vqJson&) { return R"({"c":500,"msg":"No."})"; });
    vqPresentFlowerScene* screen = openFor({2001});
    ASSERT_NE(screen, nullptr);
    cocos2d::CCScene* shown = harness.director().getRunningScene();
    setRemark(screen, "Tidy desk");
    clickNamed("Rule");
    ASSERT_TRUE(waitForCalls("give_gifts", 1));
    // The reply must have been handled before the checks; a screen still waiting for it would look
    // just as unchanged.
    ASSERT_TRUE(settle());
    EXPECT_EQ(harness.director().getRunningScene(), shown);
    EXPECT_FALSE(opener->changed);
    EXPECT_EQ(opener->selected, std::vector<int>{2001});
    EXPECT_STREQ(screen->remarkField()->GetText(), "Tidy desk");
}

// A remark sent twice is remembered once; a chip shows a long word cut but fills the remark whole; in edit
// mode a delete mark removes its word and stores the list.
TEST_F(PresentFlower, PresetWordsFillTheRemarkAndAreEditedInPlace) {
    vqPresentFlowerScene* screen = openFor({2001});
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->remarkField()->GetText(), "Well done") << "the latest word starts the remark";
    ASSERT_EQ(screen->chips().size(), 2u);
    EXPECT_EQ(screen->chips()[1]->title, "A very long remark o");
    click(screen->chips()[1]);
    EXPECT_STREQ(screen->remarkField()->GetText(), "A very long remark of more than twenty characters");
    // The second round finds the word already in front: the list keeps three entries and the save
    // count stays at 1.
    for (int round = 0; round < 2; ++round)
        screen->RememberPresentWord("Helped out");
    EXPECT_EQ(screen->words(), (std::vector<std::string>{"Helped out", "Well done",
                                                          "A very long remark of more than twenty characters"}));
    EXPECT_EQ(session.presentWordSaves, 1);
    clickNamed("Edit");
    ASSERT_TRUE(screen->editMode());
    screen->RebuildChips();
    ASSERT_EQ(screen->deleteMarks().size(), 3u);
    // Mark 1 belongs to the second word, "Well done", so the first and the third word remain. The
    // event is fired on the mark itself, with the mark as sender.
    screen->deleteMarks()[1]->event.Fire(CLCButton::kEventClicked, screen->deleteMarks()[1], nullptr);
    EXPECT_EQ(session.presentWords,
              (std::vector<std::string>{"Helped out", "A very long remark of more than twenty characters"}));
    EXPECT_EQ(screen->chips().size(), 2u);
    clickNamed("Flower02");
    EXPECT_FALSE(screen->editMode()) << "choosing flowers leaves edit mode";
    EXPECT_TRUE(screen->deleteMarks().empty());
}

// A tile tap takes its pupil out of the shared choice; the add tile opens the picker on that same choice.
TEST_F(PresentFlower, TilesRemoveTheirPupilAndTheAddTileOpensThePicker) {
    vqPresentFlowerScene* screen = openFor({2001, 2002});
    ASSERT_NE(screen, nullptr);
    // Filled only after the screen is open, which works because the param points at the vector
    // itself and not at its elements.
    opener->candidates.resize(2);
    opener->candidates[0].userId = 2001;
    opener->candidates[0].selected = true;
    opener->candidates[1].userId = 2002;
    tap(screen->tiles()->listView->GetNodeAt(0));
    EXPECT_EQ(opener->selected, std::vector<int>{2002});
    EXPECT_FALSE(opener->candidates[0].selected);
    EXPECT_EQ(tileTags(screen), (std::vector<int>{2002, -1}));
    // With 2001 gone the tiles are {2002, -1}, so index 1 is now the add tile.
    tap(screen->tiles()->listView->GetNodeAt(1));
    harness.steps(2);
    // User data is a void pointer, from which dynamic_cast cannot start; it is cast to CCNode
    // first, and the dynamic_cast then proves that the running screen really is the picker.
    auto* picker = dynamic_cast<vqSelectUserScene*>(
        static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->workingSelection(), std::vector<int>{2002});
    picker->searchPanel()->AddUser(2001, true);
    click(static_cast<CLCBase*>(named("upload")));
    harness.steps(2);
    // The pupil picked again goes to the end, so the order differs from the one the screen was
    // opened with.
    EXPECT_EQ(opener->selected, (std::vector<int>{2002, 2001}));
    EXPECT_EQ(tileTags(screen), (std::vector<int>{2002, 2001, -1})) << "back on the giving screen";
}

// The list's give button leads through the picker over the class's pupils to the giving screen; after the
// gift the list loads the class again.
TEST_F(PresentFlower, TheListPicksPupilsOfTheClassAndReloadsAfterTheGift) {
    // The class has one teacher and two pupils; the picker must offer 2001 and 2002 but not 1001.
    classZone(601, 0x20, {{1001, 0x20}, {2001, 1}, {2002, 1}});
    answer("get_period_rank", [](vqJson&) { return R"({"c":200,"v":[{"user_id":2001,"gift_count":2}]})"; });
    cocos2d::CCScene* scene = vqFlowerListScene::scene();
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* list = static_cast<vqFlowerListScene*>(scene->getUserData());
    ASSERT_TRUE(waitForCalls("get_period_rank", 1));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(named("flower_1")->isVisible());
    clickNamed("flower_1");
    harness.steps(2);
    auto* picker = dynamic_cast<vqSelectUserScene*>(
        static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->param(), nullptr);
    std::vector<int> offered;
    for (const vqSelectUserItem& item : *picker->param()->candidates)
        offered.push_back(item.userId);
    EXPECT_EQ(offered, (std::vector<int>{2001, 2002}));
    picker->searchPanel()->AddUser(2002, true);
    click(static_cast<CLCBase*>(named("upload")));
    harness.steps(2);
    auto* give = dynamic_cast<vqPresentFlowerScene*>(
        static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(give, nullptr);
    // The three are the scene from before the test, the list and the giving screen; a picker left
    // underneath would make four.
    EXPECT_EQ(harness.director().getSceneStackCount(), 3) << "the picker gave way to the giving screen";
    EXPECT_EQ(tileTags(give), (std::vector<int>{2002, -1}));
    clickNamed("Rule");
    ASSERT_TRUE(waitForCalls("give_gifts", 1));
    // The first ranking call came from opening the list, so a second one can only be the reload
    // after the gift.
    ASSERT_TRUE(waitForCalls("get_period_rank", 2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(harness.director().getRunningScene(), scene);
    // The gift sets this flag, and the list has cleared it again by the time its reload is done.
    EXPECT_FALSE(list->changed());
    EXPECT_EQ(list->pickerSelected(), std::vector<int>{2002}) << "the choice stays for the next gift";
}

}  // namespace
