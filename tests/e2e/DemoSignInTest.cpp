/*
 * Checks the daily sign-in from both sides: a pupil signs and finds the sign in the class's log
 * and ranking, and a teacher reads who signed, then one pupil's records. Opening the same app id
 * brings up the pupil's scene or the teacher's. The client's clock stands at nine o'clock of the
 * current day from SetUp to TearDown, while dates in the database come from its own local today.
 * After each tap that loads data, the tests step until the data is in before they read the screen.
 */
#include "base/vqClock.h"
#include "features/rewards/signin/vqSignInCalendarList.h"
#include "features/rewards/signin/vqSignInScene.h"
#include "features/rewards/signin/vqSignInTeacherData.h"
#include "features/rewards/signin/vqSignInTeacherDay.h"
#include "features/rewards/signin/vqSignInTeacherScene.h"
#include "features/rewards/vqRewardsRegistration.h"

#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "features/rewards/flowers/vqPersonSelector.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

// The demo's today at 09:00 local time, so that the day's sign is open whenever the test runs.
int64_t NineToday() {
    const time_t seconds = std::time(nullptr);
    struct tm local {};
    localtime_r(&seconds, &local);
    // Only the time of day is replaced and the date stays: 14:37:05 becomes 09:00:00 of the same
    // local day, which mktime turns back into seconds.
    local.tm_hour = 9;
    local.tm_min = 0;
    local.tm_sec = 0;
    return static_cast<int64_t>(mktime(&local));
}

// The daily sign-in of app 1057 against the demo platform.
class DemoSignIn : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        // Set ahead of the base class's SetUp, so that whatever it starts already reads nine
        // o'clock.
        vq_set_now_source(&NineToday);
        DemoNoticesShell::SetUp();
    }
    // Signs in and waits for at least one class zone. A failed assertion leaves only this helper,
    // which is why the tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void signInAs(const char* login, const char* password) {
        ASSERT_TRUE(signIn(login, password));
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->GetClassZoneCount() >= 1; }));
        harness.steps(5);
    }
    void TearDown() override {
        DemoNoticesShell::TearDown();
        // Taken away last, so the shutdown still runs on the fixed clock and later tests in the
        // same process do not inherit it.
        vq_set_now_source(nullptr);
    }
    // The database's own date as text in the form YYYY-MM-DD, which is how the day column is
    // matched.
    std::string today() { return platform.db().selectOne("SELECT date('now', 'localtime')", {}); }
    vqRewardsRegistration rewards;
};

// Pupil Ben signs today, and finds his sign in the class's log and in the class's ranking of the day.
TEST_F(DemoSignIn, APupilSignsInAndTheClassLogAndRankingShowIt) {
    ASSERT_NO_FATAL_FAILURE(signInAs("pupil02", "pupil123"));
    ASSERT_NE(openApp(vqSignInScene::kAppId), nullptr);
    vqSignInScene* screen = running<vqSignInScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->tasks().empty() && !dialogs.waitingShown; }))
        << testing::PrintToString(dialogs.boxTexts()) << testing::PrintToString(dialogs.toastTexts());
    ASSERT_EQ(screen->pupils(), (std::vector<int>{2002}));
    ASSERT_EQ(screen->classes(), (std::vector<int>{601}));
    EXPECT_EQ(screen->tasks().size(), 2u) << "the demo's sign-in tasks";
    // Read from the database rather than written as a number, so the test holds however many signs
    // the demo starts with: with 7 stored, the summary must show 7 now and 8 after the tap.
    const int before = std::stoi(platform.db().selectOne("SELECT COUNT(*) FROM pupil_signs WHERE pupil_id = 2002", {}));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->summary().total == before; }));
    CLCBase* buttons = CLCBase::AsControl(screen->FindControl("Sign_all"));
    ASSERT_NE(buttons, nullptr);
    auto* signButton = dynamic_cast<CLCButton*>(buttons->FindByName("Sign"));
    ASSERT_NE(signButton, nullptr);
    // An enabled button shows that the pupil can still sign today.
    EXPECT_FALSE(signButton->IsDisabled());
    tapNode(signButton);
    ASSERT_TRUE(harness.stepUntil([&] {
        // The sign is finished only when no request is pending, the total has grown by exactly one
        // and the waiting dialog has gone.
        return screen->pendingSigns() == 0 && screen->summary().total == before + 1 && !dialogs.waitingShown;
    })) << testing::PrintToString(dialogs.toastTexts());
    // The pupil is his own signer here; the teacher's test below has a sign made by somebody else.
    EXPECT_EQ(platform.db().selectOne("SELECT signer_id FROM pupil_signs WHERE pupil_id = 2002 AND day = ?", {today()}),
              "2002");
    EXPECT_EQ(screen->summary().sing, 1);

    CLCBase* tabs = CLCBase::AsControl(screen->FindControl("Screening"));
    ASSERT_NE(tabs, nullptr);
    tapNode(tabs->FindByName("Class"));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->classLog().empty() && !dialogs.waitingShown; }));
    EXPECT_EQ(screen->classLog().front().pupil, 2002) << "the newest sign of the class first";
    EXPECT_EQ(screen->classLog().front().type, 1);
    EXPECT_GE(screen->list()->GetCellCount(), 1);

    screen->selector()->Open();
    // Entry 1 has to be class 601, which the next check confirms before the ranking is awaited.
    screen->selector()->TapEntry(1);
    ASSERT_EQ(screen->selectedClass(), 601);
    // The ranking's data and the list's rows are both awaited, so that no check below meets a
    // half-filled screen.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !screen->ranking(vqSignInScene::kDay).empty() && screen->list()->GetCellCount() > 0 &&
               !dialogs.waitingShown;
    }));
    // Others may also have signed today, so the front entry is checked for its count alone and Ben
    // is looked for in the whole ranking.
    const vqRankEntry top = screen->ranking(vqSignInScene::kDay).front();
    EXPECT_EQ(top.count, 1);
    bool listed = false;
    for (const vqRankEntry& entry : screen->ranking(vqSignInScene::kDay))
        listed = listed || (entry.userId == 2002 && entry.count == 1);
    EXPECT_TRUE(listed) << "Ben's sign of today";
    EXPECT_GT(screen->ranking(vqSignInScene::kDay).size(), 10u) << "the pupils who did not sign follow";
}

// Teacher Wang reads who of her class signed today and who did not, and opens a pupil's records of the day.
TEST_F(DemoSignIn, ATeacherReadsTheDaysStatistics) {
    // Stored before the teacher opens the screen, so that the first load finds it. Nine o'clock
    // less 3600 seconds is 08:00, which puts the sign before the client's present time.
    ASSERT_TRUE(platform.db().run("INSERT INTO pupil_signs (pupil_id, signer_id, day, sign_time, sign_type) VALUES "
                                  "(2003, 3003, ?, ?, 1)",
                                  {today(), NineToday() - 3600}));
    ASSERT_NO_FATAL_FAILURE(signInAs("teacher.wang", "teach123"));
    ASSERT_NE(openApp(vqSignInScene::kAppId), nullptr);
    vqSignInTeacherScene* screen = running<vqSignInTeacherScene>();
    ASSERT_NE(screen, nullptr);
    vqSignInTeacherDay* day = screen->day();
    ASSERT_TRUE(harness.stepUntil([&] { return day->loaded() && !dialogs.waitingShown; }))
        << testing::PrintToString(dialogs.boxTexts());
    ASSERT_EQ(day->signedPupils().size(), 1u);
    EXPECT_EQ(day->signedPupils()[0].pupil, 2003);
    EXPECT_FALSE(day->unsignedPupils().empty());
    // A pupil who signed must not turn up among the unsigned ones too.
    for (int pupil : day->unsignedPupils())
        EXPECT_NE(pupil, 2003);
    CLCBase* tabs = CLCBase::AsControl(screen->FindControl("Panel_choose"));
    ASSERT_NE(tabs, nullptr);
    tapNode(tabs->FindByName("CheckBox_158"));
    // This tab lists the pupils who signed, so its single row is that of pupil 2003.
    ASSERT_EQ(screen->list()->GetCellCount(), 1);
    CLCBase* row = CLCBase::AsControl(screen->list()->GetNodeAt(0));
    ASSERT_NE(row, nullptr);
    tapNode(row->FindByName("Number"));
    // Rows count from 0, so this waits for the tapped first row to open.
    ASSERT_TRUE(harness.stepUntil([&] { return day->expandedRow() == 0; }));
    ASSERT_EQ(day->records().size(), 1u);
    EXPECT_EQ(day->records()[0].signer, 3003) << "signed by his parent";

    CLCBase* periods = CLCBase::AsControl(screen->FindControl("Screening_day"));
    ASSERT_NE(periods, nullptr);
    tapNode(periods->FindByName("Week"));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->data()->loadedCount() >= 1 && !dialogs.waitingShown; }));
    // Fetched from the list again, because the row used above belonged to the day's view and the
    // list now shows the week.
    CLCBase* ranked = CLCBase::AsControl(screen->list()->GetNodeAt(0));
    ASSERT_NE(ranked, nullptr);
    tapNode(ranked->FindByName("Number"));
    ASSERT_TRUE(harness.stepUntil([&] {
        // The records open on a screen of their own, so the running one is asked for at every step
        // and stays null until it is of this class.
        vqSignInCalendarList* records = running<vqSignInCalendarList>();
        return records && records->list()->GetCellCount() >= 1;
    })) << "the pupil's records of the week";
}

}  // namespace
