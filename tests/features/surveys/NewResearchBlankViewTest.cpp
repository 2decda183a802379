/*
 * Runs the list of typed answers to one survey question against a canned server and checks its
 * paging, its text export and the export's file name. The fixture builds both replies from its own
 * members at the moment a request arrives, so a test shapes the server by setting them before it
 * opens the view. The view gets its inputs through global parameters that exist only while its
 * scene is built. From there the tests fire list events or start the export, then step the harness
 * until the requests and the waiting dialog show that the replies have been handled.
 */
#include "features/surveys/NewResearchBlankView.h"

#include "base/vqJson.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingPlatform.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace surveytest;

constexpr const char* kAnswers = "/questionnaire/stat/getquestscopeuserlistjson";
constexpr const char* kNames = "/rest/userinfo/simple/1";

class SurveyBlanks : public SurveyFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~SurveyBlanks() override { server.stop(); }
    void SetUp() override {
        SurveyFixture::SetUp();
        // The handlers capture this and read total, reportedTotal and the other members per
        // request, so values set after SetUp still count.
        server.on("POST", kAnswers,
                  [this](const vqtest::RecordedRequest& request) { return answersPage(request); });
        server.on("POST", kNames, [this](const vqtest::RecordedRequest& request) { return names(request); });
        startAsTeacher();
        survey = new NewResearchInfo();
        survey->questid = "q/7";
    }
    void TearDown() override {
        survey->release();
        SurveyFixture::TearDown();
    }
    // Answers of users 1 to total: user n answers "a<n>", every tenth answer is empty.
    vqtest::CannedReply answersPage(const vqtest::RecordedRequest& request) {
        vqJson sent;
        sent.parse(request.formValue("json").c_str());
        // begin is a zero-based offset while user ids start at 1: begin 40 and count 20 with a
        // total of 45 give users 41 to 45.
        const int begin = sent.getInt("begin", 0);
        // An offset at or past the total yields an empty list, not an error: with total 5 and
        // begin 20, end is 5 and the loop starting at 21 never runs.
        const int end = std::min(total, begin + sent.getInt("count", 0));
        std::string blanks;
        for (int n = begin + 1; n <= end; ++n)
            blanks += std::string(blanks.empty() ? "" : ",") + R"({"userid":)" + std::to_string(n) +
                      R"(,"submittime":1767225600,"blank":")" + (n % 10 ? "a" + std::to_string(n) : "") +
                      "\"}";
        // A reportedTotal of 0 means the true total is sent; another value lets the server claim
        // more answers than it has.
        return vqtest::jsonReply(R"({"result":0,"data":{"total":)" +
                                 std::to_string(reportedTotal ? reportedTotal : total) +
                                 R"(,"userblanks":[)" + blanks + "]}}");
    }
    // Names of every user asked but the missing one.
    vqtest::CannedReply names(const vqtest::RecordedRequest& request) {
        // Counts down per names request: with failNames at 2, the first two requests get the
        // failure and a third would get names.
        if (failNames-- > 0)
            return vqtest::jsonReply(R"({"code":500})");
        std::string uig;
        const std::string ids = request.formValue("uid_post");
        size_t at = 0;
        // The ids come joined by underscores. For the last id find returns npos, which min turns
        // into the string's length, and at then steps past the size to end the loop. std::stoi
        // throws on an empty piece, so the list must hold at least one id and no trailing
        // underscore.
        while (at <= ids.size()) {
            const size_t end = std::min(ids.find('_', at), ids.size());
            const int id = std::stoi(ids.substr(at, end - at));
            if (id != missingName)
                uig += std::string(uig.empty() ? "" : ",") + R"({"uid":)" + std::to_string(id) +
                       R"(,"uname":"u)" + std::to_string(id) + "\"}";
            at = end + 1;
        }
        return vqtest::jsonReply(R"({"result":0,"uig":[)" + uig + "]}");
    }
    // The parameters point at locals and at the by-value conditions, so they are removed again
    // before open returns; the view must take what it needs during scene().
    NewResearchBlankView* open(NewResearchBlankView::Conditions conditions = {}) {
        int question = 4;
        int type = 32;
        int scope = 602;
        SetGlobalParam("NewResearchInfo", survey);
        SetGlobalParam("NewResearchQuestionIndex", &question);
        SetGlobalParam("NewResearchScopetype", &type);
        SetGlobalParam("NewResearchScopeID", &scope);
        SetGlobalParam("NewResearchSelectOption", &conditions);
        cocos2d::CCScene* scene = NewResearchBlankView::scene();
        for (const char* name : {"NewResearchInfo", "NewResearchQuestionIndex", "NewResearchScopetype",
                                 "NewResearchScopeID", "NewResearchSelectOption"})
            RemoveGlobalParam(name);
        return push<NewResearchBlankView>(scene);
    }
    // Counts requests over the whole test, so the second page is waited for with 2. The reply is
    // taken as handled once the waiting dialog has gone.
    bool pageAsked(NewResearchBlankView* view, size_t requests) {
        return waitForRequests(kAnswers, requests) &&
               harness.stepUntil([&] { return !dialogs.waitingShown; }) && view;
    }

    NewResearchInfo* survey = nullptr;
    int total = 45;
    int reportedTotal = 0;
    // User ids start at 1, so 0 leaves out nobody.
    int missingName = 0;
    int failNames = 0;
    vqtest::RecordingPlatform platform;
    // Declared after the platform it refers to, so it is destroyed first.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(SurveyBlanks, AnswersComeInPagesOfTwentyUntilTheTotal) {
    NewResearchBlankView* view = open({{3, 1}});
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(pageAsked(view, 1));
    vqJson first;
    ASSERT_TRUE(first.parse(server.requestsTo(kAnswers)[0].formValue("json").c_str()));
    std::string sent;
    first.toString(&sent);
    // Compares the whole text, which pins the order of the keys as well as their values.
    EXPECT_EQ(
        sent,
        R"({"questid":"q/7","questionid":4,"begin":0,"count":20,"condition":[{"question":3,"option":1}],)"
        R"("scopetype":32,"scopeid":602})");
    CListView* rows = view->GetList()->listView;
    EXPECT_EQ(view->GetRowsShown(), 20);
    for (int page = 2; page <= 3; ++page) {
        // Fired by hand in place of scrolling to the list's end; pages 2 and 3 then start at
        // offsets 20 and 40.
        rows->Fire(CListView::kShowNext, rows, nullptr);
        ASSERT_TRUE(pageAsked(view, static_cast<size_t>(page)));
    }
    EXPECT_EQ(view->GetRowsShown(), 45);
    vqJson third;
    ASSERT_TRUE(third.parse(server.requestsTo(kAnswers)[2].formValue("json").c_str()));
    EXPECT_EQ(third.getInt("begin", -1), 40);
    // Each answer is followed by a separator cell, so answer n sits at 2 * (n - 1): the tenth is
    // at 18. Its text is empty in the canned data, so the row shows the placeholder.
    auto* tenth = static_cast<CLCBase*>(rows->GetNodeAt(18));
    auto* label = FindChildAs<CLCText>(tenth, "Label_25");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, GetRscString("@labeltxt_research_answer_empty", ""));
}

TEST_F(SurveyBlanks, AHugeTotalStopsPagingAtThePageThatBringsNothing) {
    total = 5;
    // The first page already brings all five answers, so the next one finds nothing although the
    // claimed total is far off.
    reportedTotal = 1000000;
    NewResearchBlankView* view = open();
    ASSERT_TRUE(pageAsked(view, 1));
    CListView* rows = view->GetList()->listView;
    rows->Fire(CListView::kShowNext, rows, nullptr);
    ASSERT_TRUE(pageAsked(view, 2));
    EXPECT_EQ(view->GetRowsShown(), 5);
    EXPECT_EQ(rows->GetCellCount(), 10) << "each answer with its separator";
}

TEST_F(SurveyBlanks, TheExportSavesEveryAnswerUnderItsNameOnce) {
    total = 250;
    missingName = 7;
    NewResearchBlankView* view = open();
    ASSERT_TRUE(pageAsked(view, 1));
    click(CLCBase::AsControl(named("xiazai", view)));
    // This second start comes while the first may still be running, and the counts below show that
    // it adds neither requests nor a second file.
    view->StartExport();
    ASSERT_TRUE(harness.stepUntil([&] { return !view->IsExporting(); }));
    EXPECT_EQ(server.requestsTo(kAnswers).size(), 1u + 3u) << "three export pages besides the list's";
    EXPECT_EQ(server.requestsTo(kNames).size(), 3u);
    EXPECT_EQ(server.requestsTo(kNames)[0].formValue("uid_post").substr(0, 6), "1_2_3_");
    // The slash of the id q/7 becomes an underscore, so the id cannot add a folder to the file
    // name.
    ASSERT_EQ(platform.saveNames, (std::vector<std::string>{"rsh_fill_q_7_4.txt"}));
    const std::string text = platform.savedDocuments.front();
    // An entry is the name with a colon, the answer, and an empty line before the next entry. One
    // entry such as u1 takes 11 characters, so three take 33 and the start of the fourth fills the
    // 40.
    EXPECT_EQ(text.substr(0, 40), "u1:\r\na1\r\n\r\nu2:\r\na2\r\n\r\nu3:\r\na3\r\n\r\nu4:\r\na4");
    EXPECT_NE(text.find("\r\n7:\r\na7\r\n"), std::string::npos)
        << "an answer without a name keeps its user id";
    // User 10 gave an empty answer, yet the entry stays, with an empty line in the answer's place.
    EXPECT_NE(text.find("\r\nu10:\r\n\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 13), "\r\n\r\nu250:\r\n\r\n");
}

TEST_F(SurveyBlanks, AFailedNamesRequestIsAskedAgainThenTheIdsStandIn) {
    total = 2;
    // Both the first request and its repeat fail, which is why two requests are counted and the
    // ids appear as names.
    failNames = 2;
    NewResearchBlankView* view = open();
    ASSERT_TRUE(pageAsked(view, 1));
    view->StartExport();
    ASSERT_TRUE(harness.stepUntil([&] { return !view->IsExporting(); }));
    EXPECT_EQ(server.requestsTo(kNames).size(), 2u);
    ASSERT_EQ(platform.savedDocuments.size(), 1u);
    EXPECT_EQ(platform.savedDocuments.front(), "1:\r\na1\r\n\r\n2:\r\na2\r\n");
}

TEST_F(SurveyBlanks, AnEmptySelectionSavesAnEmptyFile) {
    total = 0;
    NewResearchBlankView* view = open();
    ASSERT_TRUE(pageAsked(view, 1));
    view->StartExport();
    ASSERT_TRUE(harness.stepUntil([&] { return !view->IsExporting(); }));
    // With no answers there are no ids to ask names for, but a document is still saved.
    EXPECT_TRUE(server.requestsTo(kNames).empty());
    EXPECT_EQ(platform.savedDocuments, (std::vector<std::string>{""}));
    // The id is cut to 64 characters, so the dots and the slash after the hundred x's never reach
    // the name.
    EXPECT_EQ(NewResearchBlankView::ExportName(std::string(100, 'x') + "../a", 2),
              "rsh_fill_" + std::string(64, 'x') + "_2.txt");
}

}  // namespace
