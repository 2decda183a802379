/*
 * Opens a homework's class check scene on canned JSON, taps it, and looks at which scene or person
 * page comes up and what the cells show. A test calls start(), puts the homework reply in info,
 * and then calls Open with the matching kind. Taps go either straight to the scene's handlers or
 * through click on a button found by its layout name. Shown then looks for the new layer in the
 * running scene, and CellOf turns a row of the model into the cell drawn for it. The director
 * changes scenes between frames, so harness.steps stands between each tap or pop and the next
 * look.
 */
#include "tests/features/homework/checking/CheckSceneFixture.h"

#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/detail/vqHWDetailEntry.h"
#include "features/homework/detail/vqHomeworkDetailScene.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

namespace {

using S = vqHWCheckScene;

// The helpers are static and keep nothing between calls: they work from their arguments or from
// the scene that is running at that moment.
class CheckSceneTaps : public hwcheck::CheckSceneFixture {
protected:
    // 2001 has not read, 2002 read without handing in, 2003 handed in.
    static std::string Status() {
        // The text starts with a comma because it is spliced in after other members of the reply.
        // One pupil stands in each state, so each group under test comes out as one row with one
        // known uid.
        return R"(,"hwstu":{"stuArray":[2001,2002,2003],"readArray":[2002,2003],"ReadNotSubmit":[2002],)"
               R"("submitArray":[2003]})";
    }
    // A question with the class's statistics of it.
    static std::string Counted(int type, int id, int correct, int answers) {
        std::string item = Item(type, id);
        // The statistics go in just before the last character, so Item's text has to end with the
        // closing brace of its object. Counted(4, 10, 1, 3) adds cnt_stu 3 and cnt_correct 1, that
        // is, one right answer out of three.
        item.insert(item.size() - 1, R"(,"stat":{"item_id":)" + std::to_string(id) + R"(,"cnt_stu":)" +
                                         std::to_string(answers) + R"(,"cnt_correct":)" +
                                         std::to_string(correct) + "}");
        return item;
    }
    // The layer of that class in the running scene, or null.
    template <typename Layer>
    static Layer* Shown() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
        // The cast picks the layer by its class, and the first match wins. It looks at direct
        // children of the scene only, and a missing scene or child array gives null.
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* layer = dynamic_cast<Layer*>(children->objectAtIndex(i)))
                return layer;
        }
        return nullptr;
    }
    // The cell shown for a row of the list.
    static CLCBase* CellOf(vqHWCheckScene* check, vqHWCheckItem* row) {
        CListView* list = check->GetList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            if (list->GetCellAt(i)->GetData()->GetObject() == row) {
                // Rows are matched by pointer, so the row has to come from this same scene. The
                // cell is loaded before its node is read, so the lookup does not depend on the
                // cell having been loaded earlier.
                list->LoadCellAt(i);
                return CLCBase::AsControl(list->GetCellAt(i)->GetNode());
            }
        }
        return nullptr;
    }
};

TEST_F(CheckSceneTaps, AStudentWhoHandedInShowsTheAnswerAndOthersTheirPersonPage) {
    // An ASSERT that fails inside start() leaves only start(); this wrapper ends the test as well,
    // so nothing below runs on a half-made setup.
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        const char* name;
        int hwType;
        int group;
        int uid;
        int answerMode;  // 0: the person page opens instead
    };
    // The homework kind and the pupil's state decide together. 2003 handed in every time, yet kind
    // 4 opens the works, kind 5 the pupil's own answers and kind 6 the person page.
    const Case cases[] = {
        {"pictures and words, handed in", 4, S::kSubmittedGroup, 2003, vqHWTopicScene::kModeWorks},
        {"online questions, handed in", 5, S::kSubmittedGroup, 2003, vqHWTopicScene::kModeOwnAnswer},
        {"pictures and words, not read", 4, S::kNotReadGroup, 2001, 0},
        {"pictures and words, read only", 4, S::kReadNotSubmitGroup, 2002, 0},
        {"flipped class, handed in", 6, S::kSubmittedGroup, 2003, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info = Info(c.hwType, R"(,"tag_behf":8)", c.hwType == 6 ? "" : Item(c.hwType == 5 ? 4 : 1, 10),
                    Status());
        vqHWCheckScene* check = Open(c.hwType);
        ASSERT_NE(check, nullptr);
        const auto rows = RowsOf(check, S::kStudentRow, c.group);
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(Uids(rows[0]), (std::vector<int>{c.uid}));
        // people.opened keeps growing over the cases, so each case compares with the size taken
        // just before its own tap.
        const size_t pagesOpened = people.opened.size();
        check->OnStudentClicked(c.uid, rows[0]);
        harness.steps(2);
        vqHWTopicScene* answer = Shown<vqHWTopicScene>();
        if (c.answerMode == 0) {
            EXPECT_EQ(answer, nullptr);
            ASSERT_EQ(people.opened.size(), pagesOpened + 1);
            EXPECT_EQ(people.opened.back(), c.uid);
        } else {
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->GetMode(), c.answerMode);
            ASSERT_NE(answer->GetStudentInfo(), nullptr);
            EXPECT_EQ(answer->GetStudentInfo()->uid, c.uid);
            EXPECT_EQ(answer->GetStudentInfo()->classId, hwcheck::kClass);
            EXPECT_EQ(people.opened.size(), pagesOpened);
            // An opened answer lies on top of the check, so this case pops twice: the answer here
            // and the check below. A person page is only recorded by the fixture and pushes no
            // scene, so those cases pop once.
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.steps(2);
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(CheckSceneTaps, TheAnswersBarShowsTheClassmatesWorksOfTheClass) {
    ASSERT_NO_FATAL_FAILURE(start());
    info = Info(4, "", Item(1, 10), Status());
    vqHWCheckScene* check = Open(4);
    ASSERT_NE(check, nullptr);
    // The handler is called without a sender, so the works it opens must come from the scene's own
    // homework and class.
    check->OnAnswersClicked(nullptr);
    harness.steps(2);
    vqHWTopicScene* works = Shown<vqHWTopicScene>();
    ASSERT_NE(works, nullptr);
    EXPECT_EQ(works->GetMode(), vqHWTopicScene::kModeWorks);
    EXPECT_TRUE(works->GetClassmates());
    ASSERT_NE(works->GetStudentInfo(), nullptr);
    EXPECT_EQ(works->GetStudentInfo()->classId, hwcheck::kClass);
    ASSERT_NE(works->GetHomework(), nullptr);
    EXPECT_EQ(works->GetHomework()->id, hwcheck::kHomeworkId);
}

TEST_F(CheckSceneTaps, QuestionTilesShowTheirCorrectRateAndSubjectiveOnesNone) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The three questions are one answered right by 1 of 3, one nobody answered, and one of type 2
    // that does have statistics (2 of 2). The last shows that the rate is hidden because of the
    // question's type and not for want of numbers.
    info =
        Info(5, "", Counted(4, 10, 1, 3) + "," + Counted(4, 11, 0, 0) + "," + Counted(2, 12, 2, 2), Status());
    vqHWCheckScene* check = Open(5);
    ASSERT_NE(check, nullptr);
    const auto rows = RowsOf(check, S::kTopicRow, -1);
    ASSERT_FALSE(rows.empty());
    CLCBase* cell = CellOf(check, rows[0]);
    ASSERT_NE(cell, nullptr);
    struct Tile {
        const char* slot;
        const char* rate;
        const char* counts;
        bool shown;
    };
    // The tiles fill the slots in question order. 1 of 3 reads 33.3%, and 0 of 0 must read 0.0%
    // without a division by zero. The texts of the hidden tile are not compared.
    const Tile tiles[] = {
        {"Panel_80", "33.3%", "1/3", true},
        {"Panel_80_0", "0.0%", "0/0", true},
        {"Panel_80_1", "", "", false},
    };
    for (const Tile& t : tiles) {
        SCOPED_TRACE(t.slot);
        auto* slot = dynamic_cast<CLCBase*>(cell->FindByName(t.slot));
        ASSERT_NE(slot, nullptr);
        auto* rate = dynamic_cast<CLCText*>(slot->FindByName("Label_86"));
        auto* counts = dynamic_cast<CLCText*>(slot->FindByName("Label_86_0_1"));
        auto* bar = dynamic_cast<CLCProgress*>(slot->FindByName("ProgressBar_27"));
        ASSERT_TRUE(rate && counts && bar);
        EXPECT_EQ(rate->isVisible(), t.shown);
        EXPECT_EQ(counts->isVisible(), t.shown);
        EXPECT_EQ(bar->isVisible(), t.shown);
        if (t.shown) {
            EXPECT_EQ(rate->GetDisplayText(), t.rate);
            EXPECT_EQ(counts->GetDisplayText(), t.counts);
        }
    }
}

// A flipped class of an introduction, a micro-lesson, a written answer and online questions.
TEST_F(CheckSceneTaps, FlipClassSectionsAreNumberedAndEachDetailButtonOpensItsOwnSection) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Builds one section. Its item's id is 70 plus the section type, so type 2 holds item 72 and
    // type 500 item 570.
    auto section = [](int type, const char* id, int itemType) {
        return R"({"item_type":)" + std::to_string(type) + R"(,"subhwid":")" + id +
               R"(","item_name":"Part )" + id + R"(","hwitem":[)" + Item(itemType, 70 + type) + "]}";
    };
    info = Info(6, R"(,"tag_behf":8)", "",
                R"(,"filp_array":[)" + section(500, "s0", 1) + "," + section(2, "s1", 1) + "," +
                    section(4, "s2", 2) + "," + section(5, "s3", 4) + "]" + Status());
    vqHWCheckScene* check = Open(6);
    ASSERT_NE(check, nullptr);
    // The introduction s0 comes first and gets no section row, so numbering starts at s1: the
    // micro-lesson is 1, the written answer 2 and the online questions 3.
    const auto rows = RowsOf(check, S::kSection, -1);
    std::vector<std::pair<int, int>> kinds;  // (subkind, number)
    for (vqHWCheckItem* row : rows)
        kinds.emplace_back(row->subKind, row->count);
    EXPECT_EQ(kinds, (std::vector<std::pair<int, int>>{
                         {S::kWeikeSection, 1}, {S::kSubjectiveSection, 2}, {S::kOnlineSection, 3}}));
    ASSERT_EQ(rows.size(), 3u);
    // The micro-lesson's and the written answer's details open their own section.
    const char* ids[] = {"s1", "s2"};
    // rows[i] pairs with ids[i] because s0 has no row. The pop at the end of each round brings the
    // check back, so the next cell is looked up in the running scene again.
    for (size_t i = 0; i < std::size(ids); ++i) {
        SCOPED_TRACE(ids[i]);
        CLCBase* cell = CellOf(check, rows[i]);
        ASSERT_NE(cell, nullptr);
        auto* details = dynamic_cast<CLCButton*>(cell->FindByName("Button_119_0"));
        ASSERT_NE(details, nullptr);
        click(details);
        harness.steps(2);
        auto* detail = Shown<vqHomeworkDetailScene>();
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(detail->GetEntry(), nullptr);
        ASSERT_NE(detail->GetEntry()->GetSubItem(), nullptr);
        EXPECT_EQ(detail->GetEntry()->GetSubItem()->getId(), ids[i]);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    // The online questions open their own check of the class, without the homework's header.
    CLCBase* cell = CellOf(check, rows[2]);
    ASSERT_NE(cell, nullptr);
    auto* own = dynamic_cast<CLCButton*>(cell->FindByName("Button_119"));
    ASSERT_NE(own, nullptr);
    click(own);
    harness.steps(2);
    auto* sectionCheck = Shown<vqHWCheckScene>();
    ASSERT_NE(sectionCheck, nullptr);
    // The new layer has the same class as the old one, so only the differing pointer proves that
    // the tap opened a second check.
    EXPECT_NE(sectionCheck, check);
    EXPECT_EQ(sectionCheck->GetClassId(), hwcheck::kClass);
    EXPECT_EQ(sectionCheck->GetHeader(), nullptr) << "no header of the homework";
}

// Recorded and multimedia homework show the answers bar under the list, which then ends above it; other
// kinds hide the bar and the list reaches the bottom.
TEST_F(CheckSceneTaps, TheListEndsAboveTheAnswersBarOnlyWhereTheBarIsShown) {
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        int hwType;
        bool bar;
    } cases[] = {{vqHomework::kMultiMedia, true}, {vqHomework::kRecord, true}, {vqHomework::kOnline, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hwType);
        info = Info(c.hwType, "", Item(c.hwType == vqHomework::kOnline ? 4 : 1, 10), Status());
        vqHWCheckScene* check = Open(c.hwType);
        ASSERT_NE(check, nullptr);
        // The exact 0 matters as much as the positive value: a kind without the bar must leave no
        // gap under the list.
        if (c.bar)
            EXPECT_GT(check->GetList()->getPositionY(), 0.0f);
        else
            EXPECT_EQ(check->GetList()->getPositionY(), 0.0f);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// A run of content between sections is its own page: the sections' pages beside it show none of it.
TEST_F(CheckSceneTaps, EachDetailPageHoldsOnlyItsOwnSectionOrContentRun) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto section = [](int type, const char* id, int itemType) {
        return R"({"item_type":)" + std::to_string(type) + R"(,"subhwid":")" + id +
               R"(","item_name":"Part )" + id + R"(","hwitem":[)" + Item(itemType, 70 + type) + "]}";
    };
    // The two type 500 sections carry the same item id, 570, so only the section ids tell them
    // apart. s0 opens the homework and gets no row; s2 stands between two sections and gets one.
    info = Info(6, R"(,"tag_behf":8)", "",
                R"(,"filp_array":[)" + section(500, "s0", 1) + "," + section(2, "s1", 1) + "," +
                    section(500, "s2", 1) + "," + section(4, "s3", 2) + "]" + Status());
    vqHWCheckScene* check = Open(6);
    ASSERT_NE(check, nullptr);
    const auto rows = RowsOf(check, S::kSection, -1);
    ASSERT_EQ(rows.size(), 3u);
    // The entries follow the three rows s1, s2 and s3. The content run opens from Button_119 and
    // holds s2; the sections on either side open from Button_119_0 and must list no content at
    // all.
    struct Page {
        const char* button;
        std::vector<std::string> items;  // the ids of the content the page holds
    } pages[] = {{"Button_119_0", {}}, {"Button_119", {"s2"}}, {"Button_119_0", {}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        CLCBase* cell = CellOf(check, rows[i]);
        ASSERT_NE(cell, nullptr);
        click(dynamic_cast<CLCButton*>(cell->FindByName(pages[i].button)));
        harness.steps(2);
        auto* detail = Shown<vqHomeworkDetailScene>();
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(detail->GetEntry(), nullptr);
        std::vector<std::string> items;
        // The ids are gathered in order and compared as a whole, so a missing, extra or misplaced
        // item fails.
        for (vqFlipClassItem* item : detail->GetEntry()->GetItems())
            items.push_back(item->getId());
        EXPECT_EQ(items, pages[i].items);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

}  // namespace
