/*
 * Checks the list of a survey's respondents: how the reply is split into two groups, what a tap on
 * a cell opens and how the title is chosen. The fixture serves one canned reply and replaces the
 * answers screen with a hook that notes the zone and user it was given. List and answers screen
 * share one record, so the tests also check that its zone is restored on return and that its
 * respondents are not requested twice.
 */
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchScreens.h"
#include "features/surveys/first/CResearchUserList.h"

#include "engine/core/CCArray.h"
#include "engine/core/ui/Label.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/views/CGridView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kUsers = CResearchUserList::kUsersPath;
// Texts for the two groups and for the title of a survey sent to chosen people; the title test
// compares with the last one.
constexpr const char* kTexts = R"({"RscStrings":{"research_userlist_submited":"Answered",
 "research_userlist_notsubmited":"Waiting","btntxt_common_personal":"Chosen people"}})";

class FirstSurveyRespondentList : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        // One entry per case: a respondent from another zone, one with zone 0, a user id of 0 that
        // has to be dropped, and a user who has not submitted.
        server.on("POST", kUsers,
                  vqtest::jsonReply(R"({"result":0,"list":[{"zone_id":8,"user_id":61,"submit":1},
                      {"zone_id":0,"user_id":62,"submit":1},{"zone_id":7,"user_id":0,"submit":1},
                      {"zone_id":7,"user_id":63,"submit":0}]})"));
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        record = CResearchOutboxInfo::create();
        // The fixture's own reference keeps the record alive across both visits to the list;
        // TearDown gives it back.
        record->retain();
        record->surveyId = "s9";
        record->zone = 7;
        // Reads the record while the screen is being opened and then changes its zone, so a list
        // that relied on the zone left behind would send 99 with the next tap.
        CResearchScreens::UserAnswers() = [this] {
            auto* shown = static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"));
            answersOf.push_back(std::to_string(shown->zone) + ":" + std::to_string(shown->selectedUser));
            shown->zone = 99;  // as the answers screen moves it on
            return cocos2d::CCScene::create();
        };
    }
    void TearDown() override {
        CResearchScreens::UserAnswers() = nullptr;
        record->release();
        SurveyFixture::TearDown();
    }
    // The list has to take the record inside scene(), because the parameter is removed before the
    // push.
    CResearchUserList* open() {
        SetGlobalParam("ResearchInfo", record);
        cocos2d::CCScene* scene = CResearchUserList::scene();
        RemoveGlobalParam("ResearchInfo");
        return push<CResearchUserList>(scene);
    }
    // The user ids of the grid's cells with their groups, "61@0".
    static std::vector<std::string> Cells(CResearchUserList* list) {
        std::vector<std::string> shown;
        cocos2d::CCArray* cells = list->GetGrid()->GetCells();
        for (unsigned i = 0; i < cells->count(); ++i) {
            auto* info = static_cast<CGridViewCellInfo*>(cells->objectAtIndex(i));
            auto* cell = static_cast<CResearchUserCell*>(info->m_pNode);
            shown.push_back(std::to_string(cell->GetUserId()) + "@" + std::to_string(info->m_nGroup));
        }
        return shown;
    }
    static cocos2d::CCNode* CellOf(CResearchUserList* list, unsigned index) {
        return static_cast<CGridViewCellInfo*>(list->GetGrid()->GetCells()->objectAtIndex(index))->m_pNode;
    }

    vqtest::RecordingPersonInfo persons;
    // Declared after persons so that it is destroyed first and the service is no longer registered
    // when the object behind it goes away.
    vqtest::ScopedService<vqPersonInfoServices> personsRegistered{persons};
    CResearchBaseInfo* record = nullptr;
    std::vector<std::string> answersOf;
};

// Group 0 holds those who submitted and group 1 the rest. A tap in group 0 opens that user's
// answers, with the user's own zone put into the record; a tap in group 1 opens the person's page.
TEST_F(FirstSurveyRespondentList, RespondentsOpenTheirAnswersAndOthersTheirPage) {
    CResearchUserList* list = open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetGrid()->GetCells()->count() == 3; }));
    EXPECT_EQ(Cells(list), (std::vector<std::string>{"61@0", "62@0", "63@1"}))
        << "a user id of 0 is left out";
    ASSERT_EQ(server.requestsTo(kUsers).size(), 1u);
    EXPECT_EQ(server.requestsTo(kUsers)[0].formValue("zone_id"), "7");
    EXPECT_EQ(server.requestsTo(kUsers)[0].formValue("mode"), "1");
    ASSERT_EQ(record->submitters.size(), 2u);
    EXPECT_EQ(record->submitters[1]->zone, 7) << "zone 0 is the zone shown";

    list->GetGrid()->Fire(CGridView::kEventCellTapped, CellOf(list, 1), nullptr);
    EXPECT_EQ(answersOf, (std::vector<std::string>{"7:62"}));
    // The hook has just left zone 99 in the record, so getting 8 here shows that the zone is set
    // anew for each tap.
    list->GetGrid()->Fire(CGridView::kEventCellTapped, CellOf(list, 0), nullptr);
    EXPECT_EQ(answersOf, (std::vector<std::string>{"7:62", "8:61"}));
    list->GetGrid()->Fire(CGridView::kEventCellTapped, CellOf(list, 2), nullptr);
    EXPECT_EQ(persons.opened, (std::vector<int>{63}));

    // Coming back puts the zone shown back; a second visit needs no request.
    const std::vector<std::string> shown = Cells(list);
    // Two taps opened an answers screen, so two pops lead back to the list; the person's page was
    // only noted, not pushed.
    for (int pushed = 0; pushed < 2; ++pushed) {
        harness.director().popScene();
        harness.step();
    }
    EXPECT_EQ(record->zone, 7);
    harness.director().popScene();
    harness.step();
    // The first list is gone by now, so the cells have to come from data that outlives it. They
    // are compared without waiting for a reply, and the request count stays at 1.
    CResearchUserList* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Cells(again), shown);
    EXPECT_EQ(server.requestsTo(kUsers).size(), 1u);
}

// Zone 0 names no single zone, so the title falls back to the text for chosen people.
TEST_F(FirstSurveyRespondentList, TheTitleNamesTheZoneOrThePeopleChosen) {
    record->zone = 0;
    CResearchUserList* list = open();
    ASSERT_NE(list, nullptr);
    auto* title = dynamic_cast<cocos2d::ui::Label*>(list->GetWidget("top", "title"));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->getStringValue(), "Chosen people");
}

}  // namespace
