/*
 * Runs the screen that pages through a survey's respondents against a scripted server, and checks
 * what is shown, what is requested and what stays hidden. The fixture hands the screen a record
 * with three submitters and the survey document holding the viewer's own answers. The tests then
 * press the next and previous buttons directly and wait until the expected place is on screen.
 * Answers to other respondents' requests come from a map keyed by user id, which a test may fill
 * before or between steps. The record is shared with the screen, so its selected user shows
 * whether a step was really taken.
 */
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchViewAll.h"
#include "features/surveys/first/CResearchViewCell.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/ui/Label.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/layers/CFrameLabel.h"
#include "ui/layers/CTouchClearMsg.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace surveytest;

constexpr const char* kAnswers = CResearchViewAll::kAnswersPath;
constexpr const char* kTexts = R"({"RscStrings":{"labeltxt_research_singleselect":"One",
 "labeltxt_research_fill":"Fill"},"MsgStrings":{"msg_research_view_noprev":"First one",
 "msg_research_view_nonext":"Last one"}})";
// Question 1 open, question 2 anonymous; the viewer (teacher 51) chose option 1 and wrote "mine".
constexpr const char* kDetail = R"({"detail":[
 {"question_id":1,"question_type":1,"options_body":[{"option_id":1,"on":1},{"option_id":2}]},
 {"question_id":2,"question_type":3,"tag":2,"options_body":[{"option_id":1,"fill":"mine"}]}]})";

// Builds a server reply for the two questions in kDetail. The option is an id counted from 1, so
// Answers(2, "x") marks the cell's option at index 1. The fill text goes in unescaped and must
// hold no quotes or backslashes.
std::string Answers(int option, const std::string& fill) {
    return R"({"result":0,"detail":[{"question_id":1,"options_body":[{"option_id":)" +
           std::to_string(option) + R"(}]},{"question_id":2,"options_body":[{"option_id":1,"option_text":")" +
           fill + R"("}]}]})";
}

class FirstSurveyRespondentAnswers : public SurveyFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~FirstSurveyRespondentAnswers() override { server.stop(); }
    void SetUp() override {
        SurveyFixture::SetUp();
        // The map is read at each request, so a reply added after a refusal counts for the next
        // try. A user without an entry gets result 3 and its message.
        server.on("POST", kAnswers, [this](const vqtest::RecordedRequest& request) {
            auto reply = replies.find(request.formValue("user_id"));
            return reply == replies.end() ? vqtest::jsonReply(R"({"result":3,"msg":"Not allowed"})")
                                          : vqtest::jsonReply(reply->second);
        });
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        detail = std::make_unique<vqJson>();
        ASSERT_TRUE(detail->parse(kDetail));
        record = CResearchOutboxInfo::create();
        // create() gives an autoreleased object, which would go when a frame drains the pool; the
        // fixture holds its own reference until TearDown.
        record->retain();
        record->surveyId = "s9";
        // A raw pointer: the JSON stays owned by the fixture's detail member, which must live as
        // long as the record uses it.
        record->detail = detail.get();
        // The viewer, 51, stands in the middle at index 1, so there is a respondent to step to on
        // both sides and the counter starts at "2/3".
        for (int user : {61, 51, 62}) {
            auto* entry = CResearchUserSubmitInfo::create();
            entry->retain();
            entry->zone = 7;
            entry->userId = user;
            entry->submitted = true;
            record->submitters.push_back(entry);
        }
    }
    void TearDown() override {
        record->release();
        SurveyFixture::TearDown();
    }
    // Opens the screen at the given respondent. The record travels through a global parameter that
    // exists only while scene() runs, so the screen has to pick it up there.
    CResearchViewAll* open(int user) {
        record->selectedUser = user;
        SetGlobalParam("ResearchInfo", record);
        cocos2d::CCScene* scene = CResearchViewAll::scene();
        RemoveGlobalParam("ResearchInfo");
        return push<CResearchViewAll>(scene);
    }
    // Waits for the index and for the waiting box to go, so that no request is still running when
    // a test makes its next step.
    bool showsRespondent(CResearchViewAll* screen, int index) {
        return harness.stepUntil(
            [&] { return screen->GetShownIndex() == index && !dialogs.IsWaitingBoxShown(); });
    }
    static CTouchClearMsg* Message() { return ShownMessage(); }
    // Cell 1 is question 2, the fill-in one. "?" tells a missing frame from a frame with empty
    // text.
    static std::string Fill(CResearchViewAll* screen) {
        CFrameLabel* frame = screen->GetCells().at(1)->GetFillFrame(0);
        return frame ? frame->GetLabel()->getString() : "?";
    }
    std::string counter(CResearchViewAll* screen) {
        auto* number = dynamic_cast<cocos2d::ui::Label*>(screen->GetWidget("top", "number"));
        return number ? number->getStringValue() : "";
    }

    std::map<std::string, std::string> replies;
    std::unique_ptr<vqJson> detail;
    CResearchBaseInfo* record = nullptr;
};

TEST_F(FirstSurveyRespondentAnswers, OwnAnswersNeedNoRequestAndOthersAreFetchedOnce) {
    replies["62"] = Answers(2, "secret");
    CResearchViewAll* screen = open(51);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(showsRespondent(screen, 1));
    // The record's document already holds the answers of teacher 51, so opening at 51 sends
    // nothing.
    EXPECT_TRUE(server.requestsTo(kAnswers).empty());
    EXPECT_EQ(counter(screen), "2/3");
    EXPECT_TRUE(screen->GetCells().at(0)->IsChecked(0));
    EXPECT_EQ(Fill(screen), "mine") << "the viewer sees his own anonymous answer";

    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(showsRespondent(screen, 2));
    ASSERT_EQ(server.requestsTo(kAnswers).size(), 1u);
    const vqtest::RecordedRequest sent = server.requestsTo(kAnswers)[0];
    EXPECT_EQ(sent.formValue("survey_id"), "s9");
    EXPECT_EQ(sent.formValue("zone_id"), "7");
    EXPECT_EQ(sent.formValue("user_id"), "62");
    EXPECT_EQ(counter(screen), "3/3");
    EXPECT_FALSE(screen->GetCells().at(0)->IsChecked(0)) << "the viewer's own marks are not the respondent's";
    // The reply names option_id 2, which is index 1 in the cell; index 0 was the viewer's own
    // choice.
    EXPECT_TRUE(screen->GetCells().at(0)->IsChecked(1));
    // The server did send "secret". Question 2 has tag 2, so the screen itself must leave the text
    // out.
    EXPECT_EQ(Fill(screen), "") << "another respondent's anonymous answer stays hidden";
    EXPECT_EQ((*detail->getArray("detail"))[0]
                  ->getObject()
                  ->getArray("options_body")
                  ->at(0)
                  ->getObject()
                  ->getInt("on", 0),
              1)
        << "the survey's own document keeps the viewer's marks";
    // The selection in the shared record moves along with the screen, from 51 to 62.
    EXPECT_EQ(record->selectedUser, 62);

    // Index 2 is the last of three: the step gives a message and leaves the index alone.
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_NE(Message(), nullptr);
    EXPECT_STREQ(Message()->GetText(), "Last one");
    EXPECT_EQ(screen->GetShownIndex(), 2);

    // Back to 51 and forward to 62 again, both from answers already held, so the request count
    // stays at 1.
    screen->OnPrevButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(showsRespondent(screen, 1));
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(showsRespondent(screen, 2));
    EXPECT_EQ(server.requestsTo(kAnswers).size(), 1u) << "stepping back needs no request";
}

TEST_F(FirstSurveyRespondentAnswers, AFailedRequestKeepsTheRespondentOnScreenCurrent) {
    CResearchViewAll* screen = open(51);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(showsRespondent(screen, 1));
    // No reply is set for 62 yet, so the server refuses this step.
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(waitForRequests(kAnswers, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(dialogs.boxes.back().title, "Not allowed");
    // Index, counter and selected user must all still name 51; if one had moved ahead of the
    // reply, the screen would show one person's answers under another's place.
    EXPECT_EQ(screen->GetShownIndex(), 1);
    EXPECT_EQ(counter(screen), "2/3");
    EXPECT_EQ(record->selectedUser, 51);

    replies["62"] = Answers(1, "later");
    // The steps back below end at 61, who has not been fetched before and needs a reply too.
    replies["61"] = Answers(2, "");
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(showsRespondent(screen, 2)) << "the next step asks for the same respondent again";
    // One refused request and one repeated: a failure is not remembered as an answer.
    EXPECT_EQ(server.requestsTo(kAnswers).size(), 2u);
    screen->OnPrevButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(showsRespondent(screen, 1));
    screen->OnPrevButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(showsRespondent(screen, 0));
    // Already at index 0, so this press gives the message for the first respondent.
    screen->OnPrevButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_NE(Message(), nullptr);
    EXPECT_STREQ(Message()->GetText(), "First one");
}

}  // namespace
