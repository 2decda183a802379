/*
 * Builds an exam result card from its JSON description and follows it until the scores or a notice
 * show. The fixture installs the notice texts and pushes a scene; a test then signs in, waits for
 * the zone list and only after that creates its card, because the rows shown depend on the classes
 * of the signed-in user. Loading ends some steps later, so the tests step the harness and read the
 * card's notice, value labels and shown rows.
 */
#include "testing/LoginSessionStores.h"
#include "app/zones/vqZoneList.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/content/CLCExamResultList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A score card whose table is a file on the platform: downloaded by the real background thread, then read
// for the signed-in teacher's classes.
class DemoScoreCard : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        DemoPlatformSession::SetUp();
        // The tests compare notices with these literals, so the table must be in place before a
        // card is built.
        installTextTables(R"json({"RscStrings":{"labeltxt_notice_readingExamResultlist":"Reading the scores",)json"
                          R"json("labeltxt_notice_ExamResultlistIsNull":"No scores to show"}})json");
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        harness.director().pushScene(scene);
        harness.step();
        screen = scene;
    }
    void signInAs(const char* login, const char* password) {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(signIn(login, password));
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return !stores->Zones().Zones().empty(); }));
    }
    CLCExamResultList* card(const char* attachment) {
        vqJson item;
        item.setInt("type", CLCExamResultList::kTypeCode);
        item.setString("attachment", attachment);
        auto* control = dynamic_cast<CLCExamResultList*>(CLCBase::CreateFromJson(&item, 1000));
        // EXPECT, since ASSERT needs a void function; callers check the returned pointer for null.
        EXPECT_NE(control, nullptr);
        if (control) {
            screen->addChild(control);
            control->Build();
        }
        return control;
    }
    static std::string notice(CLCExamResultList* control) {
        return control->GetNotice() ? control->GetNotice()->getString() : "(none)";
    }
    static std::vector<std::string> values(CLCExamResultList* control) {
        std::vector<std::string> texts;
        for (cocos2d::CCLabelTTF* label : control->GetValueLabels())
            texts.emplace_back(label->getString());
        return texts;
    }

    vqtest::LoginSessionStores stores;
    cocos2d::CCNode* screen = nullptr;
};

TEST_F(DemoScoreCard, ATeacherReadsTheDownloadedScoresOfHerOwnClassOneRecordAtATime) {
    // The platform marks a teacher's account with user type 2.
    ASSERT_TRUE(platform.db().run("UPDATE users SET user_type = 2 WHERE login_name = 'teacher.wang'"));
    ASSERT_NO_FATAL_FAILURE(signInAs("teacher.wang", "teach123"));
    ASSERT_EQ(GetSessionUserServices().GetUserType(), 2);
    CLCExamResultList* scores = card("file:scores-midterm");
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(notice(scores), "Reading the scores");
    // Waiting for values too means that a card which stops loading with just a notice fails here
    // and prints that notice.
    ASSERT_TRUE(harness.stepUntil([&] { return !scores->loading && !values(scores).empty(); })) << notice(scores);
    EXPECT_EQ(values(scores), (std::vector<std::string>{"601", "Ada Pupil", "95", "88"}));
    // These are row indexes in the whole table, not positions on screen: row 1 is left out, so the
    // next record after row 0 is row 2.
    EXPECT_EQ(scores->GetShownRows(), (std::vector<int>{0, 2})) << "class 602's row is not hers";
    ASSERT_NE(scores->GetNextButton(), nullptr);
    // The handler is called directly with the end of a touch, and the card moves from row 0 to row
    // 2.
    scores->OnNextTouch(scores->GetNextButton(), cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(values(scores), (std::vector<std::string>{"601", "Ben Pupil", "77", "93"}));
}

TEST_F(DemoScoreCard, AFileThatHoldsNoTableShowsThatThereAreNoScores) {
    ASSERT_NO_FATAL_FAILURE(signInAs("teacher.wang", "teach123"));
    CLCExamResultList* text = card("file:welcome");
    // Both cards load side by side: one attachment exists but is no table, the other does not
    // exist, and the two must end in the same notice.
    CLCExamResultList* missing = card("file:no-such-file");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(missing, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        return notice(text) == "No scores to show" && notice(missing) == "No scores to show";
    })) << notice(text) << " / " << notice(missing);
    EXPECT_TRUE(values(text).empty());
}

}  // namespace
