/*
 * Drives the condition picker through real scenes: a survey is built from JSON, handed over by
 * address through global parameters, and the opened screen is worked by firing click events at its
 * controls. The tests keep three states apart: the ticks on screen, the picker's working list, and
 * the caller's list with its reload flag, which change only on confirm. The fixture holds the
 * survey, the caller's list and the flag, so one test can open several pickers in turn on the same
 * data. The last test comes in from the statistics screen and follows a chosen condition into the
 * next request.
 */
#include "features/surveys/NewResearchOptionSelect.h"

#include "base/vqJson.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchStatistics.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kStatistics = "/questionnaire/stat/getqueststatjson";
constexpr const char* kTexts = R"x({"RscStrings":{"research_fill_type_single":"Single",
 "research_fill_type_multi":"Multiple","research_statist_select_option":"Q%d: %s"},
 "MsgStrings":{"msg_research_select_more":"Five at most"}})x";

// A survey of the given questions, each "<type>:<options>" ("1:3" a single choice of three options).
std::string Survey(const std::vector<std::string>& questions) {
    // Question and option texts carry their own position, so a wrong row shows in a failure
    // message. Survey({"1:2"}) gives one question of type 1, described as T1, with the options o1a
    // and o1b.
    std::string json = R"({"questid":"q1","name":"Lunch","creator":51,"questions":[)";
    for (size_t i = 0; i < questions.size(); ++i) {
        const int type = questions[i][0] - '0';
        // The type is a single digit and the count starts behind the colon: "2:3" gives type 2 and
        // stoi("3"). A count of 0 leaves an empty options array, which is how the tests write a
        // fill-in question.
        const int options = std::stoi(questions[i].substr(2));
        json += (i ? "," : "") + std::string(R"({"type":)") + std::to_string(type) + R"(,"describe":"T)" +
                std::to_string(i + 1) + R"(","options":[)";
        for (int k = 0; k < options; ++k)
            json += (k ? "," : "") + std::string("\"o") + std::to_string(i + 1) + static_cast<char>('a' + k) + "\"";
        json += "]}";
    }
    return json + "]}";
}

class ConditionPicker : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        // A plain scene goes underneath first, so that a picker which closes itself has a scene to
        // return to and running() still finds one.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
    }
    void TearDown() override {
        // The survey can be null here: a test may never have made one, or may have released it
        // itself and cleared the pointer.
        if (record)
            record->release();
        SurveyFixture::TearDown();
    }
    NewResearchInfo* survey(const std::vector<std::string>& questions) {
        // Only one survey is held at a time. A second call gives up the fixture's own reference to
        // the former one before the new object, which starts with one reference, takes its place.
        if (record)
            record->release();
        record = new NewResearchInfo();
        vqJson json;
        EXPECT_TRUE(json.parse(Survey(questions).c_str()));
        record->FromJson(&json, NewResearchInfo::kWhole);
        return record;
    }
    NewResearchOptionSelect* open(const std::vector<std::string>& questions) {
        // The parameters are plain addresses. callerList and reload are fixture members, so a
        // picker can still write to them after this function has returned.
        SetGlobalParam("NewResearchInfo", survey(questions));
        SetGlobalParam("NewResearchSelectOption", &callerList);
        SetGlobalParam("ForceUpdate", &reload);
        cocos2d::CCScene* scene = NewResearchOptionSelect::scene();
        // The parameters are needed only while scene() runs. Taking them out at once keeps the
        // next opening from finding values it was not given.
        for (const char* name : {"NewResearchInfo", "NewResearchSelectOption", "ForceUpdate"})
            RemoveGlobalParam(name);
        return push<NewResearchOptionSelect>(scene);
    }
    // The option buttons' question and option, in the list's order, with their ticks.
    static std::vector<std::string> Ticks(NewResearchOptionSelect* picker) {
        // One entry an option button, "x" for ticked and "-" for not, counted through all
        // questions: after a question of two options, index 3 is the second option of the next
        // choice question.
        std::vector<std::string> ticks;
        for (CLCCheckButton* box : picker->GetOptionButtons())
            ticks.push_back(box->checked ? "x" : "-");
        return ticks;
    }
    static void Tap(NewResearchOptionSelect* picker, size_t button) {
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
        // function returning void.
        ASSERT_LT(button, picker->GetOptionButtons().size());
        CLCCheckButton* box = picker->GetOptionButtons()[button];
        // The event is fired at the button directly and no frame is run, so a test sees what the
        // handler did at once.
        box->event.Fire(vqEvents::kClicked, box, nullptr);
    }
    static std::vector<std::string> Labels(NewResearchOptionSelect* picker, const char* name) {
        std::vector<std::string> shown;
        CLCListView* list = picker->GetList();
        // A cell without a label of that name adds nothing, so question rows and option rows can
        // be read apart from the same list.
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (auto* label = FindChildAs<CLCText>(CLCBase::AsControl(list->GetItemAt(i)), name))
                shown.push_back(label->text);
        return shown;
    }
    bool tapNamed(NewResearchOptionSelect* picker, const char* name) {
        CLCBase* button = CLCBase::AsControl(picker->FindControl(name));
        if (!button)
            return false;
        button->event.Fire(vqEvents::kClicked, button, nullptr);
        // The frame lets a scene change asked for by the handler take effect before the test looks
        // at running().
        harness.step();
        return true;
    }
    cocos2d::CCScene* running() { return harness.director().getRunningScene(); }

    NewResearchInfo* record = nullptr;
    NewResearchConditions callerList;
    bool reload = false;
};

TEST_F(ConditionPicker, OpensOnlyWithItsThreeValues) {
    for (int missing = 0; missing < 3; ++missing) {
        SCOPED_TRACE(missing);
        // In the pass that leaves out the survey none is made, which is why the release below has
        // to ask for null.
        if (missing != 0)
            SetGlobalParam("NewResearchInfo", survey({"1:2"}));
        if (missing != 1)
            SetGlobalParam("NewResearchSelectOption", &callerList);
        if (missing != 2)
            SetGlobalParam("ForceUpdate", &reload);
        EXPECT_EQ(NewResearchOptionSelect::scene(), nullptr);
        for (const char* name : {"NewResearchInfo", "NewResearchSelectOption", "ForceUpdate"})
            RemoveGlobalParam(name);
        if (record) {
            // Clearing the pointer keeps survey() in the next pass, or TearDown after the last
            // one, from releasing the same object twice.
            record->release();
            record = nullptr;
        }
    }
}

// Choice questions only, numbered by their place in the survey, their kind, letters and the caller's ticks.
TEST_F(ConditionPicker, ListsTheChoiceQuestionsWithTheCallersTicks) {
    // The question number counts from one and the option from zero: {3, 1, "o3b"} is the second
    // option of the third question. The fill-in question between the two choices gets no row but
    // keeps its number, so the second title reads "3 . T3".
    callerList = {{3, 1, "o3b"}};
    NewResearchOptionSelect* picker = open({"1:2", "3:0", "2:3"});
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Labels(picker, "Label_48"), (std::vector<std::string>{"Single", "Multiple"}));
    EXPECT_EQ(Labels(picker, "Label_52"), (std::vector<std::string>{"1 . T1", "3 . T3"}));
    EXPECT_EQ(Labels(picker, "Label_51"), (std::vector<std::string>{"o1a", "o1b", "o3a", "o3b", "o3c"}));
    EXPECT_EQ(Labels(picker, "Label_50"), (std::vector<std::string>{"A", "B", "A", "B", "C"}));
    EXPECT_EQ(Ticks(picker), (std::vector<std::string>{"-", "-", "-", "x", "-"}));

    NewResearchOptionSelect* empty = open({"3:0", "3:0"});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->GetOptionButtons().empty()) << "only fill-in questions: nothing to choose";
}

// One option a question, also of a multiple choice: a second option replaces the first in its place.
TEST_F(ConditionPicker, EachQuestionGivesOneConditionInThePlaceOfItsFirstChoice) {
    struct Case {
        const char* name;
        // Taps are button indexes over both questions: 0 and 1 belong to the first, 2 to 4 to the
        // second.
        std::vector<size_t> taps;
        std::vector<std::string> ticks;
        NewResearchConditions working;
    };
    // In the last case tap 2 puts question 2 in the first place, tap 0 adds question 1 behind it,
    // and tap 3 changes question 2 from o2a to o2b without moving it. Tapping the same button
    // twice takes the condition out again.
    const Case cases[] = {
        {"one option", {1}, {"-", "x", "-", "-", "-"}, {{1, 1, "o1b"}}},
        {"B after A", {0, 1}, {"-", "x", "-", "-", "-"}, {{1, 1, "o1b"}}},
        {"untick", {0, 0}, {"-", "-", "-", "-", "-"}, {}},
        {"multiple choice keeps one", {2, 4}, {"-", "-", "-", "-", "x"}, {{2, 2, "o2c"}}},
        {"order of first choice", {2, 0, 3}, {"x", "-", "-", "x", "-"}, {{2, 1, "o2b"}, {1, 0, "o1a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchOptionSelect* picker = open({"1:2", "2:3"});
        ASSERT_NE(picker, nullptr);
        for (size_t tap : c.taps)
            Tap(picker, tap);
        EXPECT_EQ(Ticks(picker), c.ticks);
        EXPECT_EQ(picker->GetWorking(), c.working);
        EXPECT_TRUE(callerList.empty()) << "nothing reaches the caller before confirm";
        // Each picker is popped before the next case, so every case starts over the plain scene.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(ConditionPicker, ConfirmTakesFiveQuestionsAtMostAndLeavingChangesNothing) {
    const std::vector<std::string> six(6, "1:2");
    NewResearchOptionSelect* picker = open(six);
    ASSERT_NE(picker, nullptr);
    // Six questions of two options make twelve buttons; button 2 * q is the first option of
    // question q, so this chooses one option in all six.
    for (size_t q = 0; q < 6; ++q)
        Tap(picker, 2 * q);
    ASSERT_TRUE(tapNamed(picker, "Button_65"));
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Five at most"});
    EXPECT_TRUE(callerList.empty());
    EXPECT_FALSE(reload);
    EXPECT_EQ(running()->getUserObject(), picker) << "the picker stays";

    // Button 10 is the first option of the sixth question. It is ticked already, so the tap takes
    // it out and five conditions remain.
    Tap(picker, 10);
    ASSERT_TRUE(tapNamed(picker, "Button_65"));
    EXPECT_EQ(callerList.size(), 5u) << "five are taken";
    EXPECT_TRUE(reload);
    EXPECT_NE(running()->getUserObject(), picker);

    // The flag is still set from the confirm above and has to be lowered, or the later check that
    // leaving does not raise it could not hold.
    reload = false;
    NewResearchOptionSelect* again = open(six);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Ticks(again)[0], "x") << "the caller's conditions come back ticked";
    // Button 1 would replace option 0 of the first question. The caller's first condition still
    // holding option 0 afterwards shows that the change stayed in the picker's own list.
    Tap(again, 1);
    ASSERT_TRUE(tapNamed(again, "left"));
    EXPECT_EQ(callerList.size(), 5u);
    EXPECT_EQ(callerList[0].option, 0) << "leaving keeps the caller's conditions";
    EXPECT_FALSE(reload);

    NewResearchOptionSelect* reset = open(six);
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(tapNamed(reset, "Button_66"));
    EXPECT_EQ(Ticks(reset), std::vector<std::string>(12, "-"));
    EXPECT_EQ(callerList.size(), 5u) << "reset touches only the picker's own list";
    // Confirming an empty list is allowed and differs from leaving: it empties the caller's five
    // conditions and raises the flag.
    ASSERT_TRUE(tapNamed(reset, "Button_65"));
    EXPECT_TRUE(callerList.empty());
    EXPECT_TRUE(reload) << "an emptied list still reloads the statistics";
}

// From the statistics: the picker's conditions show at once and the counts are asked again with them.
TEST_F(ConditionPicker, ConfirmedConditionsReloadTheStatistics) {
    server.on("POST", kStatistics, vqtest::jsonReply(R"({"result":0,"data":{"questionstat":[[1,1],[0,2]]}})"));
    int viewType = 2;
    SetGlobalParam("NewResearchInfo", survey({"1:2", "1:2"}));
    SetGlobalParam("NewResearchViewType", &viewType);
    cocos2d::CCScene* scene = NewResearchStatistics::scene();
    RemoveGlobalParam("NewResearchInfo");
    RemoveGlobalParam("NewResearchViewType");
    auto* stats = push<NewResearchStatistics>(scene);
    ASSERT_NE(stats, nullptr);
    // The first request and its rows are awaited before the picker opens, so the request at index
    // 1 below can only come from the confirmed conditions.
    ASSERT_TRUE(waitForRequests(kStatistics, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return stats->GetList()->GetCellCount() > 0; }));

    stats->OnAddConditionClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    harness.step();
    // The statistics screen puts the picker on the scene stack itself, so the test finds it
    // through the running scene instead of open().
    auto* picker = dynamic_cast<NewResearchOptionSelect*>(running()->getUserObject());
    ASSERT_NE(picker, nullptr);
    // With two options a question, button 3 is the second option of the second question.
    Tap(picker, 3);
    ASSERT_TRUE(tapNamed(picker, "Button_65"));
    harness.step();
    ASSERT_EQ(running()->getUserObject(), stats);
    const NewResearchConditions chosen = {{2, 1, "o2b"}};
    EXPECT_EQ(stats->GetConditions(), chosen);
    ASSERT_TRUE(waitForRequests(kStatistics, 2));
    vqJson request;
    ASSERT_TRUE(request.parse(server.requestsTo(kStatistics)[1].formValue("json").c_str()));
    ASSERT_NE(request.getArray("condition"), nullptr);
    ASSERT_EQ(request.getArray("condition")->size(), 1u);
    vqJson* condition = (*request.getArray("condition"))[0]->getObject();
    // Question 2 is sent as 1, while the option counts from zero already and stays 1. The default
    // of -1 makes a missing key fail instead of passing for an index.
    EXPECT_EQ(condition->getInt("question", -1), 1) << "zero-based on the wire";
    EXPECT_EQ(condition->getInt("option", -1), 1);
}

}  // namespace
