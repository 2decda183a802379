#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/homework/wrongbook/older/CWrongResolve.h"
#include "features/homework/wrongbook/older/CWrongResolveNew.h"
#include "features/homework/wrongbook/older/vqOlderWrongExplanations.h"
#include "features/homework/wrongbook/older/vqWrongResolveCells.h"
#include "tests/features/homework/wrongbook/OlderWrongListFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace olderwrong;

// One element of an explanation page, by user 1001 unless told.
std::string Element(int extId, int userId = 1001, const std::string& extra = "") {
    return R"({"ext_id":)" + std::to_string(extId) + R"(,"comm_id":701,"user_id":)" + std::to_string(userId) +
           R"(,"time_in":1767000000,"note":"{\"note\":\"Explanation )" + std::to_string(extId) + R"(\"}")" +
           extra + "}";
}

std::string Page(int total, int first, int last) {
    std::string data;
    for (int id = first; id <= last; ++id)
        data += (data.empty() ? "" : ",") + Element(id);
    return R"({"result":0,"total":)" + std::to_string(total) + R"(,"data":[)" + data + "]}";
}

std::unique_ptr<vqJson> Parsed(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

TEST(WrongResolves, ShowFiveAtATimeAndAskForTheNextPageOnlyWhenFewerThanFiveAreHidden) {
    vqWrongResolves resolves;
    auto first = Parsed(Page(12, 1, 10));
    resolves.ReadPage(first.get(), 1);
    EXPECT_FALSE(resolves.ShowsMoreRow()) << "nothing shows before the question is opened";
    resolves.Show();
    EXPECT_EQ(resolves.Shown(), 5);
    EXPECT_TRUE(resolves.ShowsMoreRow());
    EXPECT_FALSE(resolves.MoreNeedsPage()) << "five loaded ones are still hidden";
    resolves.Show();
    EXPECT_EQ(resolves.Shown(), 10);
    ASSERT_TRUE(resolves.MoreNeedsPage());
    // The second page repeats one already loaded: it is not listed twice.
    auto second = Parsed(Page(12, 10, 12));
    resolves.ReadPage(second.get(), 2);
    EXPECT_EQ(resolves.Loaded().size(), 12u);
    EXPECT_EQ(resolves.Shown(), 12) << "an open question shows the batch that arrived";
    EXPECT_FALSE(resolves.ShowsMoreRow());
    EXPECT_EQ(resolves.Loaded().front().number, 12) << "the newest has the highest number";
    EXPECT_EQ(resolves.Loaded().back().number, 1);

    resolves.Hide();
    EXPECT_EQ(resolves.Shown(), 0);
    auto again = Parsed(Page(3, 1, 3));
    resolves.ReadPage(again.get(), 1);
    EXPECT_EQ(resolves.Loaded().size(), 3u) << "page 1 replaces what was loaded";
}

TEST(WrongResolves, APageWithNothingNewOrATotalOfZeroEndsThePaging) {
    struct Case {
        const char* name;
        std::string reply;
    };
    const Case cases[] = {
        {"total 0", R"({"result":0,"total":0,"data":[]})"},
        {"no data", R"({"result":0,"total":30})"},
        {"only repeated ids", Page(30, 1, 5)},
        {"a total of 2^31 with nothing new", R"({"result":0,"total":2147483648,"data":[]})"},
    };
    for (const Case& c : cases) {
        vqWrongResolves resolves;
        auto first = Parsed(Page(30, 1, 5));
        resolves.ReadPage(first.get(), 1);
        resolves.Show();
        ASSERT_TRUE(resolves.MoreNeedsPage()) << c.name;
        auto next = Parsed(c.reply);
        resolves.ReadPage(next.get(), 2);
        EXPECT_TRUE(resolves.NoMore()) << c.name;
        EXPECT_FALSE(resolves.ShowsMoreRow()) << c.name << ": the more row goes";
    }
}

TEST(WrongResolves, ScoresAreBoundedAndElementsWithoutAnIdAreLeftOut) {
    struct Case {
        const char* extra;
        int score;
    };
    const Case cases[] = {{"", -1},
                          {R"(,"score":-3)", -1},
                          {R"(,"score":1000)", 10},
                          {R"(,"score":7.6)", 8},
                          {R"(,"score":0)", 0},
                          {R"(,"score":"x")", -1}};
    for (const Case& c : cases) {
        CWrongResolve explanation;
        auto element = Parsed(Element(5, 1001, c.extra));
        ASSERT_TRUE(explanation.ReadJson(element.get())) << c.extra;
        EXPECT_EQ(explanation.score, c.score) << c.extra;
    }
    vqWrongResolves resolves;
    auto page = Parsed(R"({"total":2,"data":[{"ext_id":0,"note":"{}"},{"ext_id":4,"note":"not json"}]})");
    resolves.ReadPage(page.get(), 1);
    ASSERT_EQ(resolves.Loaded().size(), 1u);
    EXPECT_EQ(resolves.Loaded()[0].body, "not json") << "kept, so it can still be deleted";
}

TEST(WrongResolves, WhoMayAddAnExplanation) {
    auto viewer = [](int type, int school, bool module) {
        vqWrongViewer v;
        v.userId = 9;
        v.userType = type;
        v.schoolZoneId = school;
        v.bookModulePower = module;
        return v;
    };
    struct Case {
        const char* name;
        vqWrongViewer viewer;
        int state;
        bool may;
    };
    const Case cases[] = {
        {"a teacher of the question's school", viewer(3, 501, false), 1, true},
        {"a teacher, the question asks for help", viewer(3, 501, false), 3, false},
        {"a teacher of another school", viewer(3, 502, false), 1, false},
        {"a teacher without a school", viewer(3, 0, false), 1, false},
        {"a pupil of the school", viewer(1, 501, false), 1, false},
        {"a parent whose role holds the module", viewer(2, 0, true), 3, true},
    };
    for (const Case& c : cases) {
        CWrongInfo* record = CWrongInfo::create();
        record->schoolId = 501;
        record->state = c.state;
        EXPECT_EQ(vqOlderWrongExplanations::MayAdd(*record, c.viewer), c.may) << c.name;
    }
}

class OlderWrongExplanationsTest : public OlderWrongListTest {
protected:
    void SetUp() override {
        OlderWrongListTest::SetUp();
        pages[1] = Item(701) + "," + Item(703, R"(,"user_id":2002)");
        explanationPages[{701, 1}] = Page(6, 901, 906);
    }
    // Explanations are read in the background, without the waiting box: their replies are waited for too.
    void settleOn(const char* path, size_t count) {
        harness.stepUntil([&] {
            return requestsTo(path).size() == count && !dialogs.waitingShown &&
                   !(opened && opened->GetActions()->GetExplanations()->IsWaiting());
        });
        harness.steps(2);
    }
    bool button(CWrongList* book, int commId, vqWrongResolveCells::Button which) {
        return book->GetActions()->GetExplanations()->OnButtonEvent(
            CLCButton::kEventClicked, nullptr, nullptr, vqWrongResolveCells::ButtonUserData(commId, which));
    }
    bool bar(CWrongList* book, int event, int extId, int value = 0) {
        return book->GetActions()->GetExplanations()->OnBarEvent(
            event, reinterpret_cast<void*>(static_cast<intptr_t>(value)), nullptr,
            reinterpret_cast<void*>(static_cast<intptr_t>(extId)));
    }
    static std::vector<std::string> labelsOfQuestion(CWrongList* book, int index) {
        std::vector<std::string> labels;
        labelsOf(book->GetList()->GetItemAt(index), &labels);
        return labels;
    }
    static bool Has(const std::vector<std::string>& labels, const std::string& text) {
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    }
};

TEST_F(OlderWrongExplanationsTest, AListedQuestionShowsItsExplanationsFiveAtATimeWhenOpened) {
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    settleOn(kExplanations, 2);
    std::vector<std::string> queries;
    for (const vqtest::RecordedRequest& request : requestsTo(kExplanations))
        queries.push_back(request.query);
    std::sort(queries.begin(), queries.end());
    EXPECT_EQ(queries, (std::vector<std::string>{"comm_id=701&page=1&page_size=10",
                                                 "comm_id=703&page=1&page_size=10"}))
        << "each listed question asks for its first page";
    CWrongInfo* question = recordOf(book, 701);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->resolves.Total(), 6);
    // The list shows questions newest first: 703, then 701.
    EXPECT_TRUE(Has(labelsOfQuestion(book, 1), "Explanations (6)"));
    EXPECT_FALSE(Has(labelsOfQuestion(book, 1), "Explanation 6"));

    ASSERT_TRUE(button(book, 701, vqWrongResolveCells::kToggle));
    harness.steps(2);
    std::vector<std::string> labels = labelsOfQuestion(book, 1);
    EXPECT_TRUE(Has(labels, "Explanation 6"));
    EXPECT_TRUE(Has(labels, "Explanation 2"));
    EXPECT_FALSE(Has(labels, "Explanation 1"));
    EXPECT_TRUE(Has(labels, "More explanations"));
    EXPECT_TRUE(Has(labels, "Add an explanation"));

    ASSERT_TRUE(button(book, 701, vqWrongResolveCells::kMore));
    harness.steps(2);
    labels = labelsOfQuestion(book, 1);
    EXPECT_TRUE(Has(labels, "Explanation 1")) << "the sixth was loaded already: no request";
    EXPECT_FALSE(Has(labels, "More explanations"));
    EXPECT_EQ(requestsTo(kExplanations).size(), 2u);

    ASSERT_TRUE(button(book, 701, vqWrongResolveCells::kToggle));
    harness.steps(2);
    EXPECT_FALSE(Has(labelsOfQuestion(book, 1), "Explanation 6"));
}

TEST_F(OlderWrongExplanationsTest, TheQuestionsOwnerRatesOnceAndOthersAreToldWhyNot) {
    explanationPages[{703, 1}] = R"({"result":0,"total":1,"data":[)" + Element(950) + "]}";
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    settleOn(kExplanations, 2);

    // A classmate's question: the pupil may not rate its explanations.
    EXPECT_FALSE(bar(book, CLCInteraction::kEventScoreTapped, 950));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_resolve_cannotscore");
    EXPECT_FALSE(bar(book, CLCInteraction::kEventStarsChosen, 950, 5));

    // The pupil's own question: the stars show, a choice is sent and kept once the server took it.
    EXPECT_TRUE(bar(book, CLCInteraction::kEventScoreTapped, 903));
    ASSERT_TRUE(bar(book, CLCInteraction::kEventStarsChosen, 903, 4));
    settleOn(kGradeExplanation, 1);
    EXPECT_EQ(requestsTo(kGradeExplanation)[0].query, "ext_id=903&score=8");
    EXPECT_EQ(recordOf(book, 701)->resolves.Find(903)->score, 8);
    EXPECT_FALSE(bar(book, CLCInteraction::kEventScoreTapped, 903));
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_resolve_havescore");
    EXPECT_FALSE(bar(book, CLCInteraction::kEventStarsChosen, 903, 2))
        << "a rated explanation keeps its score";

    // A refused rating changes nothing.
    explanationChangeReply = R"({"result":1,"msg":"no"})";
    ASSERT_TRUE(bar(book, CLCInteraction::kEventStarsChosen, 904, 3));
    settleOn(kGradeExplanation, 2);
    EXPECT_FALSE(recordOf(book, 701)->resolves.Find(904)->HasScore());
}

TEST_F(OlderWrongExplanationsTest, DeletingAsksFirstThenLoadsTheFirstPageAgain) {
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    settleOn(kExplanations, 2);
    ASSERT_TRUE(bar(book, CLCInteraction::kEventDeleteTapped, 902));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_resolve_delete");
    explanationPages[{701, 1}] = Page(5, 901, 901);
    press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return recordOf(book, 701)->resolves.Loaded().size() == 1; }));
    ASSERT_EQ(requestsTo(kRemoveExplanation).size(), 1u);
    EXPECT_EQ(requestsTo(kRemoveExplanation)[0].query, "ext_id=902");
    EXPECT_EQ(requestsTo(kExplanations)[2].queryValue("page"), "1");
}

TEST_F(OlderWrongExplanationsTest, APupilWithoutTheRightIsToldAndAnEmptyFormIsNotSent) {
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    settleOn(kExplanations, 2);
    ASSERT_TRUE(button(book, 701, vqWrongResolveCells::kAdd));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_resolve_addprivilege");

    CWrongResolveNew* form =
        CWrongResolveNew::create(*recordOf(book, 701), 7, book->GetActions()->GetExplanations());
    ASSERT_NE(form, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(form));
    harness.steps(2);
    form->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_resolve_empty");
    EXPECT_TRUE(requestsTo(kAddExplanation).empty());

    form->GetNoteEdit()->SetText("Count the sevens.");
    form->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    settleOn(kExplanations, 3);
    ASSERT_EQ(requestsTo(kAddExplanation).size(), 1u);
    EXPECT_EQ(requestsTo(kAddExplanation)[0].formValue("comm_id"), "701");
    auto body = Parsed(requestsTo(kAddExplanation)[0].formValue("note"));
    EXPECT_STREQ(body->getString("note", ""), "Count the sevens.");
    EXPECT_EQ(body->getObject("main", false), nullptr) << "nothing recorded, no main";
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_resolve_addsuccessed");
    EXPECT_EQ(requestsTo(kExplanations)[2].query, "comm_id=701&page=1&page_size=10");
}

TEST_F(OlderWrongExplanationsTest, AnAddThatTheServerDidNotKeepSaysSoAndKeepsTheForm) {
    addExplanationReply = R"({"result":0,"data":0})";
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    settleOn(kExplanations, 2);
    CWrongResolveNew* form =
        CWrongResolveNew::create(*recordOf(book, 701), 7, book->GetActions()->GetExplanations());
    ASSERT_NE(form, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(form));
    harness.steps(2);
    form->GetNoteEdit()->SetText("Count the sevens.");
    form->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    settleOn(kAddExplanation, 1);
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_resolve_notkept");
    EXPECT_STREQ(form->GetNoteEdit()->GetText(), "Count the sevens.");
    EXPECT_EQ(requestsTo(kExplanations).size(), 2u);
}

}  // namespace
