/*
 * Builds flip class homeworks (kind 6) from JSON sub-items, opens them and checks the sections,
 * rows and buttons that the page makes of them. SubItem writes the JSON of one sub-item, OpenFlip
 * turns a list of these into a homework on a running page, and Titles reads the numbered section
 * titles back. One test calls the colouring of the introduction's markup directly, without a page.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "features/homework/answering/vqHWFlipClassItems.h"
#include "features/homework/answering/vqHWHomeworkPage.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/topics/vqTopicObject.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using vqtest::AnsweringFixture;

class FlipClassItems : public AnsweringFixture {
protected:
    // A sub-item of the kind whose content is the given elements (JSON text of a "list").
    static std::string SubItem(int kind, int id, const std::string& list = "[]") {
        // The context is placed inside a JSON string, so its quotes carry backslashes, which the
        // raw string keeps. A caller's list has to be escaped in the same way.
        std::string context = R"({\"list\":)" + list + "}";
        // Kind 5 gets a notice and a true/false question and takes two ids, id and id + 1; the
        // list is ignored for it. The other kinds get one question holding the list.
        std::string question = kind == 5 ? Item(1, id) + "," + Item(3, id + 1)
                                         : R"({"item_type":)" + std::string(kind == 4 ? "2" : "1") +
                                               R"(,"item_id":)" + std::to_string(id) +
                                               R"(,"item_context":")" + context + R"("})";
        return R"({"item_type":)" + std::to_string(kind) + R"(,"subhwid":"s)" + std::to_string(id) +
               R"(","item_name":"Part )" + std::to_string(id) + R"(","hwitem":[)" + question + "]}";
    }
    vqHWTopicScene* OpenFlip(const std::vector<std::string>& items) {
        return Open(vqHWTopicScene::kModeHomework,
                    MakeHomework(HomeworkJson(6, "hw-f", R"("hw_submit_type":1)", items)));
    }
    static std::vector<std::string> Titles(vqHWTopicScene* screen) {
        std::vector<std::string> titles;
        // The page must have flip class items, as the pointer is used unchecked; the test that
        // calls this asserts it beforehand.
        for (const auto& [number, title] : screen->GetHomeworkPage()->GetFlipClassItems()->GetSections())
            titles.push_back(std::to_string(number) + " " + title);
        return titles;
    }
};

TEST_F(FlipClassItems, DocumentRunsMakeOneSectionAndNumbersCountInPageOrder) {
    struct Case {
        const char* name;
        std::vector<int> kinds;
        std::vector<std::string> titles;
    };
    // A leading 500 is taken as the introduction and gets no section. In the first case the other
    // three 500s merge into section 1; in the second a 2 comes first, so there is no introduction,
    // and each 500 stands apart from the next and gets a number of its own.
    const Case cases[] = {
        {"three documents after the introduction", {500, 500, 500, 500}, {"1 @hw_txt_document"}},
        {"document, video, document",
         {2, 500, 2, 500},
         {"1 @hw_txt_weike", "2 @hw_txt_document", "3 @hw_txt_weike", "4 @hw_txt_document"}},
        {"a document first is the introduction", {500, 4, 5}, {"1 @hw_txt_subject", "2 @hw_txt_online"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> items;
        // The step of 10 gives the ids 410, 420 and so on, which leaves room for the second id
        // that a kind 5 sub-item uses.
        int id = 400;
        for (int kind : c.kinds)
            items.push_back(SubItem(kind, id += 10));
        vqHWTopicScene* screen = OpenFlip(items);
        ASSERT_NE(screen->GetHomeworkPage()->GetFlipClassItems(), nullptr);
        EXPECT_EQ(Titles(screen), c.titles);
        // Each case leaves its page before the next one opens, so pages do not pile up on the
        // director's stack.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(FlipClassItems, SevenPicturesFillOneThumbnailRowAndOneMore) {
    std::string pictures = "[";
    for (int i = 0; i < 7; ++i)
        pictures += std::string(i ? "," : "") + R"({\"type\":30,\"video\":\"v.mp4\"})";
    pictures += "]";
    // The leading 500 becomes the introduction with an empty list, so the thumbnail rows counted
    // below come from the kind 4 item.
    vqHWTopicScene* screen = OpenFlip({SubItem(500, 500), SubItem(4, 510, pictures)});
    int thumbnailRows = 0;
    CListView* list = screen->GetList()->listView;
    for (int i = 0; i < screen->GetList()->GetCellCount(); ++i) {
        CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
        thumbnailRows += row && row->name == "Panel_35";
    }
    // Seven elements give two rows when a row holds four to six of them.
    EXPECT_EQ(thumbnailRows, 2);
}

TEST_F(FlipClassItems, AnOnlineItemsButtonSaysGoOnOnceAQuestionIsAnswered) {
    vqHWTopicScene* screen = OpenFlip({SubItem(500, 600), SubItem(5, 610)});
    auto* flip = static_cast<vqHomeworkFlipClass*>(screen->GetHomework());
    // Index 0 is the introduction, so the online item is at 1. Within it, item 0 is the notice and
    // item 1 the question that gets answered.
    vqFlipClassItem* online = flip->getSubItems()[1];
    EXPECT_TRUE(named("Button_81")->isVisible());
    EXPECT_FALSE(named("Button_81_0")->isVisible());
    online->getItemAt(1)->answerState = vqTopicObject::kAnswered;
    // The state was set directly on the record; this call tells the page, which then swaps the two
    // buttons.
    screen->OnTopicProgress(online);
    EXPECT_FALSE(named("Button_81")->isVisible());
    EXPECT_TRUE(named("Button_81_0")->isVisible());
}

TEST_F(FlipClassItems, ASubmittedFlipClassShowsResultRowsInsteadOfStartButtons) {
    std::vector<std::string> names;
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeHomework,
                                  MakeHomework(HomeworkJson(6, "hw-f", R"("hw_submit_type":1,"submitstate":1)",
                                                            {SubItem(500, 600), SubItem(5, 610)})));
    CListView* list = screen->GetList()->listView;
    for (int i = 0; i < screen->GetList()->GetCellCount(); ++i) {
        CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
        names.push_back(row ? row->name : "?");
    }
    // Two sub-items give a single result row, because the introduction has no result.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Panel_18_1_3_4"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Panel_77"), 0);
}

TEST_F(FlipClassItems, TheIntroductionTakesThePagesColour) {
    struct Case {
        const char* markup;
        const char* coloured;
    };
    // The colour is replaced only when it is quoted on both sides. Markup without a colour, with
    // an unquoted one or with the closing quote missing comes back unchanged, and empty markup
    // stays empty.
    const Case cases[] = {
        {R"(<type="text",textcolor="0,0,0">Hi)", R"(<type="text",textcolor="72,163,215">Hi)"},
        {R"(<type="text",size=3>Hi)", R"(<type="text",size=3>Hi)"},
        {R"(<type="text",textcolor=0,0,0>Hi)", R"(<type="text",textcolor=0,0,0>Hi)"},
        {R"(<type="text",textcolor="0,0,0>Hi)", R"(<type="text",textcolor="0,0,0>Hi)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqHWFlipClassItems::ColourIntroduction(c.markup), c.coloured) << c.markup;
}

// The online item's row counts the questions to answer; a notice among them asks nothing.
TEST_F(FlipClassItems, AnOnlineItemsRowCountsItsQuestionsButNotItsNotices) {
    // The online item holds notice 610 and question 611, so the row has to say 1 and not 2.
    OpenFlip({SubItem(500, 600), SubItem(5, 610)});
    auto* count = dynamic_cast<CLCText*>(named("Label_82"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text, "1 questions in all");
}

}  // namespace
