/*
 * Tests the screen for a school's evaluation settings and the month picker opened from it, with
 * the clock pinned to December 2026. Opening the settings loads flags and months into a shared
 * configuration; a switch or the picker posts the whole set back, and the configuration changes
 * after the server has accepted it. Posted() and Flag() read the sent body, so the tests check
 * both what was sent and what the page then holds. The last tests call the configuration and the
 * scene factories directly.
 */
#include "features/evaluation/second/data/vqEvalutionConfigMgrData.h"
#include "features/evaluation/second/mode/vqNewEvaluationSetEvaDateScene.h"
#include "features/evaluation/second/mode/vqNewEvaluationSetModeScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/evaluation/NewEvaluationListsFixture.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kConfig = "/evaluation2/Config/GetSchoolConfig";
constexpr const char* kSet = "/evaluation2/Config/SetConfigs";

// The clock decides the year of the posted months, so the expected codes such as 202611 hold for
// this pinned time.
int64_t December() {
    return 1797307200;  // 2026-12-15 12:00 in the servers' zone
}

// The months of one role in a posted body, as month codes.
std::vector<int> Posted(const std::string& body, int role) {
    // The nodes belong to json, so their codes are copied out before it goes away. A body that
    // does not parse or has no "date" gives an empty list.
    vqJson json;
    std::vector<int> codes;
    if (!json.parse(body.c_str()))
        return codes;
    std::vector<vqJsonNode*>* dates = json.getArray("date");
    for (vqJsonNode* node : dates ? *dates : std::vector<vqJsonNode*>{})
        if (node->getObject()->getInt("role", 0) == role)
            codes.push_back(node->getObject()->getInt("appraise_date", 0));
    return codes;
}

// False can also mean an unreadable body or a missing flag, so true is the result that proves
// something; the tests here expect true.
bool Flag(const std::string& body, const char* name) {
    vqJson json;
    vqJson* action = json.parse(body.c_str()) ? json.getObject("action", false) : nullptr;
    return action && action->getBool(name, false);
}

// Adds the configuration replies, the pinned clock and access to the rows and the posted bodies.
class NewEvaluationSetMode : public vqtest::NewEvaluationListsFixture {
protected:
    void SetUp() override {
        NewEvaluationListsFixture::SetUp();
        // The teachers' months, role 3, arrive unsorted and with 202612 twice, and should end as 1
        // and 12. The role 5 month goes to neither the teachers nor the parents.
        serve("GET", kConfig,
              R"({"result":0,"data":{"action":{"can_stu_invalid":false,"can_par_invalid":true,"can_tec_invalid":true},)"
              R"("date":[{"role":3,"appraise_date":202612},{"role":2,"appraise_date":202611},)"
              R"({"role":3,"appraise_date":202701},{"role":3,"appraise_date":202612},{"role":5,"appraise_date":202603}]}})");
        serve("POST", kSet, R"({"result":0})");
    }
    vqNewEvaluationSetModeScene* open() {
        return push<vqNewEvaluationSetModeScene>(vqNewEvaluationSetModeScene::scene(vqtest::kEvalSchool));
    }
    // Looks at the running scene on each call, so it returns null while the picker is on top.
    CLCBase* row(const char* name) {
        auto* mode = running<vqNewEvaluationSetModeScene>();
        return mode ? mode->GetRow(name) : nullptr;
    }
    // Gives the latest post, or an empty text when nothing was sent.
    std::string sentBody() {
        const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(kSet);
        return sent.empty() ? "" : sent.back().body;
    }
    size_t posts() { return server.requestsTo(kSet).size(); }
    std::string months(const std::string& list) {
        std::string text;
        FormatRscString(&text, "@eva_set_every_year_month", list.c_str());
        return text;
    }
    vqtest::PinnedLocalTime pinned{December};
};

// The year is dropped on loading: 202701 becomes month 1 and therefore sorts before month 12.
TEST_F(NewEvaluationSetMode, TheSchoolsMonthsShowOnceEachAscendingWithTheFlags) {
    vqNewEvaluationSetModeScene* mode = open();
    ASSERT_NE(nullptr, mode);
    ASSERT_EQ(1u, server.requestsTo(kConfig).size());
    EXPECT_EQ("501", server.requestsTo(kConfig)[0].queryValue("schoolid"));
    EXPECT_TRUE(mode->IsLoaded());
    EXPECT_EQ((std::vector<int>{1, 12}), mode->GetConfig()->teacherMonths);
    EXPECT_EQ((std::vector<int>{11}), mode->GetConfig()->parentMonths);
    EXPECT_EQ(months("1, 12"), text(row("jiaosb"), "shij"));
    EXPECT_EQ(months("11"), text(row("jiatb"), "shij"));
    EXPECT_FALSE(FindChildAs<CLCCheckButton>(row("put"), "kaig")->checked);
    // The parents' row has the switch in its layout but keeps it hidden; the pupils' row "put"
    // shows its own, unticked since can_stu_invalid is false.
    EXPECT_FALSE(shown(row("jiatb"), "kaig"));
    EXPECT_EQ(nullptr, named("rili"));
}

// Opening asks once and each of the two taps asks once more, which makes three requests. The
// refusal is served before open(), so the configuration is not loaded at any point of the test.
TEST_F(NewEvaluationSetMode, NothingIsPostedBeforeTheConfigurationHasLoaded) {
    serve("GET", kConfig, R"({"result":2,"msg":"Later"})");
    vqNewEvaluationSetModeScene* mode = open();
    ASSERT_NE(nullptr, mode);
    EXPECT_FALSE(mode->IsLoaded());
    click(FindChildAs<CLCCheckButton>(row("put"), "kaig"));
    settle();
    click(dynamic_cast<CLCBase*>(row("jiaosb")->FindByName("xiug")));
    settle();
    // Each tap asked for the configuration again instead of posting made-up flags and no months.
    EXPECT_EQ(0u, posts());
    EXPECT_EQ(3u, server.requestsTo(kConfig).size());
    EXPECT_EQ(mode, running<vqNewEvaluationSetModeScene>());
}

// The loaded can_stu_invalid is false, so the tap posts true, and the two other flags go along as
// they were. Both cases send the same body and differ in whether the box and the configuration
// follow.
TEST_F(NewEvaluationSetMode, TheSwitchPostsTheInvertedFlagAndTurnsOnlyWhenTheServerTookIt) {
    struct Case {
        const char* reply;
        bool turned;
    } cases[] = {{R"({"result":0})", true}, {R"({"result":1,"msg":"No"})", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        serve("POST", kSet, c.reply);
        vqNewEvaluationSetModeScene* mode = open();
        ASSERT_NE(nullptr, mode);
        auto* box = FindChildAs<CLCCheckButton>(row("put"), "kaig");
        // Posts add up over the two cases, so the count is taken just before the tap.
        const size_t before = posts();
        click(box);
        settle();
        ASSERT_EQ(before + 1, posts());
        const std::string body = sentBody();
        EXPECT_TRUE(Flag(body, "can_stu_invalid"));
        EXPECT_TRUE(Flag(body, "can_par_invalid"));
        EXPECT_TRUE(Flag(body, "can_tec_invalid"));
        // The months go along unchanged, each with this year, December's month 1 too.
        EXPECT_EQ((std::vector<int>{202611}), Posted(body, 2));
        // January was loaded as 202701 but goes out as 202601, since the pinned year 2026 is put
        // before each month.
        EXPECT_EQ((std::vector<int>{202601, 202612}), Posted(body, 3));
        EXPECT_EQ(c.turned, box->checked);
        EXPECT_EQ(c.turned, mode->GetConfig()->canStuInvalid);
        if (!c.turned) {
            ASSERT_FALSE(dialogs.texts.empty());
            EXPECT_EQ("No", dialogs.texts.back());
        }
        back();
    }
}

// Covers one picker through a refusal and a saved post, then a second picker that is left without
// saving.
TEST_F(NewEvaluationSetMode, ThePickerPostsItsMonthsWithTheOtherRolesAndPopsOnlyWhenSaved) {
    vqNewEvaluationSetModeScene* mode = open();
    ASSERT_NE(nullptr, mode);
    click(dynamic_cast<CLCBase*>(row("jiatb")->FindByName("xiug")));
    settle();
    auto* picker = running<vqNewEvaluationSetEvaDateScene>();
    ASSERT_NE(nullptr, picker);
    auto* calendar = dynamic_cast<CLCListView*>(named("rili"));
    ASSERT_NE(nullptr, calendar);
    EXPECT_EQ(nullptr, named("mos"));
    // Months 1 to 12 in four rows of three; the parents' November is ticked.
    std::vector<CLCCheckButton*> boxes;
    // Collects the boxes row by row from left to right, so index m stands for month m + 1 and
    // index 10 is November.
    for (int i = 0; i < calendar->listView->GetCellCount(); ++i)
        if (auto* line = dynamic_cast<CLCBase*>(calendar->listView->GetNodeAt(i)))
            for (const char* name : {"r1", "r2", "r3"})
                if (auto* box = FindChildAs<CLCCheckButton>(line, name))
                    boxes.push_back(box);
    ASSERT_EQ(12u, boxes.size());
    for (size_t m = 0; m < 12; ++m)
        EXPECT_EQ(m == 10, boxes[m]->checked) << m + 1;
    // The taps turn March on, November off and January on, then March off and on again. That
    // leaves 1 and 3, sorted although March was picked first.
    click(boxes[2]);
    click(boxes[10]);
    click(boxes[0]);
    click(boxes[2]);
    click(boxes[2]);
    EXPECT_EQ((std::vector<int>{1, 3}), picker->GetSelection());
    EXPECT_TRUE(boxes[2]->checked);
    EXPECT_FALSE(boxes[10]->checked);

    // A refusal keeps the picker and its selection; a saved post pops it and the mode shows the months.
    serve("POST", kSet, R"({"result":4,"msg":"Closed"})");
    click(dynamic_cast<CLCBase*>(named("quer")));
    settle();
    EXPECT_EQ(picker, running<vqNewEvaluationSetEvaDateScene>());
    // The selection lives in the picker until the server accepts it, so the shared configuration
    // still has November here.
    EXPECT_EQ((std::vector<int>{11}), mode->GetConfig()->parentMonths);
    serve("POST", kSet, R"({"result":0})");
    click(dynamic_cast<CLCBase*>(named("quer")));
    settle();
    const std::string body = sentBody();
    // The parents' new months travel with the teachers' old ones, because a post carries the
    // months of both roles.
    EXPECT_EQ((std::vector<int>{202601, 202603}), Posted(body, 2));
    EXPECT_EQ((std::vector<int>{202601, 202612}), Posted(body, 3));
    EXPECT_EQ(mode, running<vqNewEvaluationSetModeScene>());
    EXPECT_EQ((std::vector<int>{1, 3}), mode->GetConfig()->parentMonths);
    EXPECT_EQ(months("1, 3"), text(row("jiatb"), "shij"));

    // Back from the teachers' picker discards its selection.
    click(dynamic_cast<CLCBase*>(row("jiaosb")->FindByName("xiug")));
    settle();
    auto* teachers = running<vqNewEvaluationSetEvaDateScene>();
    ASSERT_NE(nullptr, teachers);
    // Calls the handler directly and passes month 5 as a number inside the pointer argument;
    // nothing is dereferenced there.
    teachers->OnMonthToggled(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(intptr_t{5}));
    back();
    EXPECT_EQ((std::vector<int>{1, 12}), mode->GetConfig()->teacherMonths);
}

// With no months for either role the body leaves "date" out altogether and does not send an empty
// array. The callback writes to a local flag, so the test waits for the answer before it ends.
TEST_F(NewEvaluationSetMode, SettingsWithoutMonthsSendOnlyTheAction) {
    vqEvalutionConfigMgrData* config = new vqEvalutionConfigMgrData();
    config->schoolId = 501;
    bool answered = false;
    ASSERT_TRUE(config->SetConfigs({}, {}, true, false, true, nullptr, [&](int status) { answered = status == 200; }));
    ASSERT_TRUE(harness.stepUntil([&] { return answered; }));
    vqJson body;
    ASSERT_TRUE(body.parse(sentBody().c_str()));
    EXPECT_EQ(nullptr, body.getArray("date"));
    EXPECT_EQ(501, body.getObject("action", false)->getInt("school_id", 0));
    // Gives up the reference from new, after the answer has arrived.
    config->release();
}

// The picker gets a real configuration, so the school number alone is the reason for the null
// scene.
TEST_F(NewEvaluationSetMode, TheScreensRefuseASchoolOfZeroOrBelow) {
    vqEvalutionConfigMgrData* config = new vqEvalutionConfigMgrData();
    for (int school : {0, -4}) {
        EXPECT_EQ(nullptr, vqNewEvaluationSetModeScene::scene(school));
        EXPECT_EQ(nullptr, vqNewEvaluationSetEvaDateScene::scene(config, school, 2));
    }
    config->release();
}

}  // namespace
