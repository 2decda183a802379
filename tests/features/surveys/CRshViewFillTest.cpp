#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshViewFill.h"

#include "base/vqJson.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kUsers = CRshViewFill::kUsersPath;
constexpr const char* kAnswers = CRshViewFill::kAnswersPath;
constexpr const char* kTexts = R"({"RscStrings":{"rsh_view_fill_title":"All answers"},
 "MsgStrings":{"msg_research_view_nodata":"Nobody"}})";

// Respondents 1 to `respondents` in pages of the asked size; user n wrote "a<n>" and "b" in two blanks.
class FirstSurveyFillAnswers : public SurveyFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~FirstSurveyFillAnswers() override { server.stop(); }
    void SetUp() override {
        SurveyFixture::SetUp();
        server.on("POST", kUsers, [this](const vqtest::RecordedRequest& request) {
            const int page = std::stoi(request.formValue("page"));
            const int size = std::stoi(request.formValue("page_size"));
            const int first = repeatPages ? 1 : (page - 1) * size + 1;
            if (first > respondents)
                return vqtest::jsonReply(R"({"result":101,"msg":"none"})");
            std::string ids;
            for (int user = first; user <= respondents && user < first + size; ++user)
                ids += (user > first ? "," : "") + std::to_string(user);
            return vqtest::jsonReply(R"({"result":0,"submit_user":[0,)" + ids + "]}");
        });
        server.on("POST", kAnswers, [this](const vqtest::RecordedRequest& request) {
            if (failAnswers > 0) {
                --failAnswers;
                return vqtest::jsonReply(R"({"result":3,"msg":"Busy"})");
            }
            vqJson users;
            users.parse(("{\"u\":" + request.formValue("users") + "}").c_str());
            std::string entries;
            std::vector<int> ids;
            users.getIntVector("u", &ids);
            for (int user : ids) {
                const std::string blanks =
                    user == 2 ? R"({"option_text":""})"
                              : R"({"option_text":"a)" + std::to_string(user) + R"("},{"option_text":"b"})";
                entries += (entries.empty() ? "" : ",") + std::string(R"({"user_id":)") +
                           std::to_string(user) + R"(,"user_answer":[)" + blanks + "]}";
            }
            return vqtest::jsonReply(R"({"result":0,"detail":[)" + entries + "]}");
        });
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        record = CResearchOutboxInfo::create();
        record->retain();
        record->surveyId = "s9";
        cond = CRshCond::create();
        cond->retain();
        cond->zoneId = 7;
        cond->classId = 8;
        cond->questionId = 3;
    }
    void TearDown() override {
        cond->release();
        record->release();
        SurveyFixture::TearDown();
    }
    CRshViewFill* open() {
        SetGlobalParam("ResearchInfo", record);
        SetGlobalParam("RshCond", cond);
        cocos2d::CCScene* scene = CRshViewFill::scene();
        RemoveGlobalParam("RshCond");
        RemoveGlobalParam("ResearchInfo");
        return push<CRshViewFill>(scene);
    }
    bool idle(CRshViewFill* screen) {
        return harness.stepUntil([&] { return !screen->IsBusy() && !dialogs.IsWaitingBoxShown(); });
    }
    std::vector<size_t> batches() {
        std::vector<size_t> sizes;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kAnswers)) {
            vqJson users;
            std::vector<int> ids;
            users.parse(("{\"u\":" + request.formValue("users") + "}").c_str());
            users.getIntVector("u", &ids);
            sizes.push_back(ids.size());
        }
        return sizes;
    }
    static std::vector<std::string> Answers(CRshViewFill* screen) {
        std::vector<std::string> texts;
        CListView* list = screen->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (auto* text = dynamic_cast<CLCText*>(list->GetCellAt(i)->GetNode()))
                texts.push_back(text->text + (text->caption.empty() ? "" : "|named"));
        return texts;
    }
    void exportText(CRshViewFill* screen) {
        screen->OnExportPicked(CNodeSelect::kChosen, nullptr, nullptr, nullptr);
    }

    int respondents = 45;
    bool repeatPages = false;
    int failAnswers = 0;
    CResearchOutboxInfo* record = nullptr;
    CRshCond* cond = nullptr;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(FirstSurveyFillAnswers, RespondentsComeInOnePageAndAnswersInBatchesOfTwenty) {
    CRshViewFill* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForRequests(kAnswers, 1));
    ASSERT_TRUE(idle(screen));
    const vqtest::RecordedRequest page = server.requestsTo(kUsers).front();
    EXPECT_EQ(page.formValue("zone_id"), "7");
    EXPECT_EQ(page.formValue("class_id"), "") << "the class is not one of the page's fields";
    EXPECT_EQ(page.formValue("question_id"), "3");
    EXPECT_EQ(page.formValue("page"), "1");
    EXPECT_EQ(page.formValue("page_size"), "200");
    EXPECT_EQ(page.formValue("select_cond"), "");
    for (int i = 0; i < 3 && !screen->IsExhausted(); ++i) {
        screen->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
        ASSERT_TRUE(idle(screen));
    }
    screen->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(idle(screen));
    EXPECT_EQ(batches(), (std::vector<size_t>{20, 20, 5}));
    EXPECT_EQ(server.requestsTo(kUsers).size(), 2u) << "the second page is empty and ends the respondents";
    const std::vector<std::string> answers = Answers(screen);
    ASSERT_EQ(answers.size(), 44u) << "the respondent who left the blanks empty shows nothing";
    EXPECT_EQ(answers[0], "a1b|named") << "the blanks of one answer are joined";
    EXPECT_EQ(screen->GetList()->GetBottomSpinner(), nullptr);
}

TEST_F(FirstSurveyFillAnswers, AFailedBatchIsAskedForAgain) {
    respondents = 5;
    failAnswers = 1;
    CRshViewFill* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForRequests(kAnswers, 1));
    ASSERT_TRUE(idle(screen));
    EXPECT_EQ(dialogs.boxes.back().title, "Busy");
    EXPECT_EQ(screen->QueuedUsers(), 5);
    screen->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(waitForRequests(kAnswers, 2));
    ASSERT_TRUE(idle(screen));
    EXPECT_EQ(server.requestsTo(kAnswers)[1].formValue("users"), "[1,2,3,4,5]");
    EXPECT_EQ(Answers(screen).size(), 4u);
}

TEST_F(FirstSurveyFillAnswers, TheExportWritesEveryPageAndEndsAtAPageWithoutNewUsers) {
    struct Case {
        const char* name;
        int tag;
        bool repeat;
        std::string text;
    } cases[] = {
        {"named", 0, false, "a1b\r\n\r\na3b\r\n"},
        {"anonymous", 2, false, "a1b\r\n\r\na3b\r\n"},
        {"a server that repeats its page", 2, true, "a1b\r\n\r\na3b\r\n"},
    };
    respondents = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cond->tag = c.tag;
        repeatPages = c.repeat;
        platform.saveNames.clear();
        platform.savedDocuments.clear();
        CRshViewFill* screen = open();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(waitForRequests(kAnswers, 1));
        ASSERT_TRUE(idle(screen));
        exportText(screen);
        ASSERT_TRUE(harness.stepUntil([&] { return !platform.saveNames.empty(); }));
        EXPECT_EQ(platform.saveNames[0], "rsh_fill3.txt");
        const std::string& text = platform.savedDocuments[0];
        if (c.tag == 0) {
            EXPECT_NE(text.find(":\r\na1b\r\n\r\n"), std::string::npos) << text;
            EXPECT_NE(text.find(":\r\na3b\r\n"), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(server.requestsTo(kUsers).back().formValue("select_cond"), "[]");
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(FirstSurveyFillAnswers, AnExportWhoseAnswersFailWritesNoFile) {
    respondents = 3;
    CRshViewFill* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForRequests(kAnswers, 1));
    ASSERT_TRUE(idle(screen));
    failAnswers = 1;
    exportText(screen);
    ASSERT_TRUE(waitForRequests(kAnswers, 2));
    ASSERT_TRUE(idle(screen));
    harness.step();
    EXPECT_TRUE(platform.saveNames.empty());
}

TEST_F(FirstSurveyFillAnswers, NobodyOnTheFirstPageSaysSo) {
    respondents = 0;
    CRshViewFill* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return ShownMessage() != nullptr; }));
    EXPECT_STREQ(ShownMessage()->GetText(), "Nobody");
    EXPECT_TRUE(server.requestsTo(kAnswers).empty());
}

}  // namespace
