#include "app/public/vqMallServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mall/appinfo/CAppCommentListView.h"
#include "features/mall/appinfo/CAppDetailInfo.h"
#include "features/mall/appinfo/CAppDetailListView.h"
#include "features/mall/appinfo/CAppInfoScene.h"
#include "features/mall/vqMallRegistration.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCHorImageList.h"
#include "ui/widgets/content/CLCMultiListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CEditScoreBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kTexts = R"({"RscStrings":{"app_title":"App details","app_detail":"Details",
  "app_comment":"Comments","app_introduce":"Introduction","app_news":"News","app_comment_score":"Rate",
  "app_comment_count":"%d ratings","app_comment_none":"No ratings","app_comment_oldversion":"older"},
  "MsgStrings":{"app_noscore":"Stars first","app_notitleandcomment":"Write something"}})";

constexpr const char* kSummaryPath = "/rest/appassess/summary.ashx";
constexpr const char* kIntroPath = "/rest/userapp/app_intro.ashx";
constexpr const char* kPagePath = "/rest/appassess/replylist.ashx";
constexpr const char* kOwnPath = "/rest/appassess/myreply.ashx";
constexpr const char* kAssessPath = "/rest/appassess/assess.ashx";

std::string Summary(int score, int count) {
    return R"({"result":0,"data":{"score":)" + std::to_string(score) + R"(,"cnt_score":)" + std::to_string(count) +
           R"(,"level_1":0,"level_2":0,"level_3":0,"level_4":1,"level_5":)" + std::to_string(count - 1) + "}}";
}

constexpr const char* kIntro = R"({"result":0,"data":{"app_version":3,"app_name":"Blogs","app_provider":"Quillan",
  "app_produce":"Write about books.","app_news":"Reading blogs","app_imagelist":[{"rsc":"a.png","w":320,"h":240},
  {"rsc":"broken.png","w":0,"h":0},5,"c.png",null,{"rsc":"b.png","w":100,"h":200}]}})";

// A page of assessments with those titles, of version 3 unless the title says "old".
std::string Page(const std::vector<std::string>& titles) {
    std::string items;
    for (const std::string& title : titles)
        items += (items.empty() ? "" : ",") + std::string(R"({"app_version":)") +
                 (title.find("old") != std::string::npos ? "2" : "3") + R"(,"user_id":2003,"score":7,"title":")" +
                 title + R"(","comment":"c","in_time":1798790400})";
    return R"({"result":0,"data":[)" + items + "]}";
}

class AppInfoTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2002), kTexts));
        runScene();
        server.on("POST", kSummaryPath, vqtest::jsonReply(Summary(37, 4)));
        server.on("POST", kIntroPath, vqtest::jsonReply(kIntro));
        server.on("POST", kPagePath, vqtest::jsonReply(Page({"First", "old one"})));
    }
    // The page of app 1093 as the home page opens it, pushed and loaded.
    CAppInfoScene* open(bool untilLoaded = true) {
        SetGlobalParam("appid", GlobalParamInt(1093));
        cocos2d::CCScene* scene = GetMallServices().CreateAppInfoScene();
        RemoveGlobalParam("appid");
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        auto* page = static_cast<CAppInfoScene*>(scene->getUserData());
        if (untilLoaded)
            harness.stepUntil([&] { return page->GetTabView() != nullptr || !dialogs.boxes.empty(); });
        return page;
    }
    CAppCommentListView* openComments(CAppInfoScene* page) {
        cocos2d::CCNode* tab = page->GetTabView()->GetTabBar()->GetItem(CAppInfoScene::kCommentTab);
        tap(tab);
        harness.step();
        auto* list = dynamic_cast<CAppCommentListView*>(page->GetTabView()->GetShownList());
        if (list)
            harness.stepUntil([&] { return list->GetPageCounter() > 0 || !dialogs.boxes.empty(); });
        return list;
    }
    // The texts of the assessment rows, top to bottom.
    static std::vector<std::string> shownTexts(CAppCommentListView* list) {
        std::vector<std::string> texts;
        for (cocos2d::CCNode* node : list->GetAssessmentNodes())
            if (auto* text = dynamic_cast<CLCText*>(node))
                texts.push_back(text->GetDisplayText());
        return texts;
    }
    // The line under each title: the user's name, the time and the version marker.
    static std::vector<std::string> authorLines(CAppCommentListView* list) {
        std::vector<std::string> lines;
        for (cocos2d::CCNode* node : list->GetAssessmentNodes())
            if (!dynamic_cast<CLCBase*>(node) && node->getChildrenCount() > 0)
                if (auto* text = dynamic_cast<CLCText*>(node->getChildren()->objectAtIndex(0)))
                    lines.push_back(text->GetDisplayText());
        return lines;
    }
    // Opens the own assessment from the header's pen, with that earlier one on the server.
    CEditScoreBox* openOwn(CAppCommentListView* list, const std::string& earlier) {
        server.on("GET", kOwnPath, vqtest::jsonReply(earlier));
        static_cast<CLCBase*>(list->GetNodeAt(1))->event.Fire(CLCBase::kEventNotify, nullptr, nullptr);
        harness.stepUntil([&] { return list->GetScoreBox() != nullptr || !dialogs.boxes.empty(); });
        return list->GetScoreBox();
    }
    static void press(CEditScoreBox* box, int button) {
        box->event.Fire(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{button}), box);
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqMallRegistration mall;
};

struct SummaryCase {
    int score;
    int count;
    int stars;
    float fiveStarShare;  // with seven five-star assessments
};

// The average: score / count / 2 rounded down, none without assessments, at most five; counts that do not
// add up or are negative never make more than five stars or a bar longer than its row.
TEST(AppDetailInfo, TheAverageAndTheSharesStayWithinTheRows) {
    const std::vector<SummaryCase> cases = {{37, 4, 4, 1.0f},  {0, 0, 0, 0.0f},   {40, 0, 0, 0.0f},
                                            {-8, 2, 0, 1.0f},  {10, 1, 5, 1.0f},  {100, 1, 5, 1.0f},
                                            {10, -3, 0, 0.0f}, {3, 2, 0, 1.0f},   {70, 10, 3, 0.7f}};
    for (const SummaryCase& c : cases) {
        CAppDetailInfo* info = CAppDetailInfo::create(1);
        vqJson data;
        data.setInt("score", c.score);
        data.setInt("cnt_score", c.count);
        data.setInt("level_5", 7);
        data.setInt("level_1", -2);
        info->ReadSummary(&data);
        EXPECT_EQ(info->AverageStars(), c.stars) << c.score << " over " << c.count;
        EXPECT_FLOAT_EQ(info->LevelShare(5), c.fiveStarShare) << c.score << " over " << c.count;
        EXPECT_EQ(info->LevelShare(1), 0.0f);
        EXPECT_EQ(info->LevelShare(0), 0.0f);
    }
    CAppDetailInfo* none = CAppDetailInfo::create(1);
    none->ReadSummary(nullptr);
    EXPECT_EQ(none->count, 0);
    EXPECT_EQ(none->AverageStars(), 0);
}

TEST_F(AppInfoTest, WithoutAnAppNothingOpens) {
    EXPECT_EQ(GetMallServices().CreateAppInfoScene(), nullptr);
}

// Both loading replies come before the page is built; the header, the pictures that read and the texts
// follow the introduction.
TEST_F(AppInfoTest, ThePageIsBuiltFromTheIntroductionAndTheSummary) {
    server.on("POST", kSummaryPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply = vqtest::jsonReply(Summary(37, 4));
        reply.holdUntilReleased = true;
        return reply;
    });
    CAppInfoScene* page = open(false);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetPendingReplies() == 1; })) << "the introduction came";
    harness.steps(3);
    EXPECT_EQ(page->GetTabView(), nullptr) << "the summary has not come yet";
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetTabView() != nullptr; }));
    EXPECT_EQ(server.requestsTo(kSummaryPath).front().queryValue("app_id"), "1093");
    EXPECT_EQ(server.requestsTo(kIntroPath).front().queryValue("appid"), "1093");
    EXPECT_EQ(page->GetInfo()->AverageStars(), 4);
    EXPECT_EQ(page->GetInfo()->name, "Blogs");
    EXPECT_EQ(page->GetInfo()->GetPictures()->count(), 2u) << "the picture without a size and what is no picture are skipped";

    auto* detail = dynamic_cast<CAppDetailListView*>(page->GetTabView()->GetShownList());
    ASSERT_NE(detail, nullptr);
    std::vector<std::string> texts;
    int pictureRows = 0;
    for (int i = 0; i < detail->GetCellCount(); ++i) {
        if (auto* text = dynamic_cast<CLCText*>(detail->GetNodeAt(i)))
            texts.push_back(text->GetDisplayText());
        pictureRows += dynamic_cast<CLCHorImageList*>(detail->GetNodeAt(i)) != nullptr;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Write about books.", "Reading blogs"}));
    EXPECT_EQ(pictureRows, 1);
    EXPECT_TRUE(server.requestsTo(kPagePath).empty()) << "the assessments load when their tab is shown";
}

// A refused loading reply shows its message, and closing it ends at the root scene.
TEST_F(AppInfoTest, ARefusedLoadEndsAtTheRootScene) {
    server.on("POST", kIntroPath, vqtest::jsonReply(R"({"result":5,"msg":"No such app"})"));
    const int depth = harness.director().getSceneStackCount();
    CAppInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes.back().title, "No such app");
    harness.steps(3);
    EXPECT_EQ(page->GetTabView(), nullptr);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_LE(harness.director().getSceneStackCount(), depth) << "back at the root";
}

// The first page lists the assessments, an older version's marked; ShowNext asks the next page; an empty
// first page says there are none.
TEST_F(AppInfoTest, AssessmentsArePagedAndMarkedByVersion) {
    CAppInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    CAppCommentListView* list = openComments(page);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(server.requestsTo(kPagePath).front().queryValue("p"), "1");
    EXPECT_EQ(server.requestsTo(kPagePath).front().queryValue("size"), "20");
    EXPECT_EQ(shownTexts(list), (std::vector<std::string>{"First", "c", "old one", "c"}));
    const std::vector<std::string> lines = authorLines(list);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].find("older"), std::string::npos);
    EXPECT_NE(lines[1].find("(older)"), std::string::npos) << lines[1];
    EXPECT_EQ(list->GetShownTotal(), 2);

    server.on("POST", kPagePath, vqtest::jsonReply(Page({})));
    list->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetPageCounter() == 2; }));
    EXPECT_EQ(server.requestsTo(kPagePath).back().queryValue("p"), "2");
    EXPECT_EQ(list->GetShownTotal(), 2) << "an empty last page adds nothing";

    list->LoadPage(true);
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetPageCounter() == 1; }));
    EXPECT_EQ(shownTexts(list), std::vector<std::string>{"No ratings"}) << "the earlier rows went";
}

// A page of an earlier load that arrives after the reload is dropped: nothing shows twice.
TEST_F(AppInfoTest, APageOfAnEarlierLoadIsDropped) {
    CAppInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    CAppCommentListView* list = openComments(page);
    ASSERT_NE(list, nullptr);
    server.on("POST", kPagePath, [](const vqtest::RecordedRequest& request) {
        vqtest::CannedReply reply = vqtest::jsonReply(Page({request.queryValue("p") == "2" ? "Late" : "Fresh"}));
        reply.holdUntilReleased = request.queryValue("p") == "2";
        return reply;
    });
    list->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kPagePath).size() == 2; }));
    list->LoadPage(true);
    ASSERT_TRUE(harness.stepUntil([&] { return shownTexts(list).size() == 2; }));
    server.release();
    harness.steps(20);
    EXPECT_EQ(shownTexts(list), (std::vector<std::string>{"Fresh", "c"}));
    EXPECT_EQ(list->GetPageCounter(), 1);
}

struct OwnCase {
    const char* name;
    const char* earlier;  // the myreply reply
    int stars;
    const char* title;
    const char* comment;
    const char* refusal;  // null: sent
};

// The own assessment: the same stars and texts again, no stars, or neither title nor comment are refused
// before anything is sent; otherwise the score is twice the stars and only the texts given are sent.
TEST_F(AppInfoTest, TheOwnAssessmentIsCheckedBeforeItIsSent) {
    const char* const earlier = R"({"result":0,"data":{"score":6,"title":"Good","comment":"Nice"}})";
    const char* const none = R"({"result":0,"data":{}})";
    const std::vector<OwnCase> cases = {
        {"unchanged", earlier, 3, "Good", "Nice", "Write something"},
        {"no stars", none, 0, "Title", "", "Stars first"},
        {"no text", none, 4, "", "", "Write something"},
        {"changed stars", earlier, 4, "Good", "Nice", nullptr},
        {"title only", none, 5, "Only a title", "", nullptr},
    };
    CAppInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    CAppCommentListView* list = openComments(page);
    ASSERT_NE(list, nullptr);
    server.on("POST", kAssessPath, vqtest::jsonReply(R"({"result":0})"));
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        CEditScoreBox* box = openOwn(list, c.earlier);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->score, list->GetPrevious().stars);
        box->score = c.stars;
        box->scoreEdit->SetText(c.title);
        box->commentEdit->SetText(c.comment);
        const size_t sent = server.requestsTo(kAssessPath).size();
        const size_t pages = server.requestsTo(kPagePath).size();
        press(box, CPopNode::kButtonOk);
        if (c.refusal) {
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(list->GetScoreBox(), box) << "the box stays open with what was typed";
            harness.steps(3);
            EXPECT_EQ(server.requestsTo(kAssessPath).size(), sent);
            press(box, CPopNode::kButtonCancel);
            EXPECT_EQ(list->GetScoreBox(), nullptr);
            continue;
        }
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kPagePath).size() > pages; }))
            << "an accepted assessment loads page 1 again";
        const vqtest::RecordedRequest request = server.requestsTo(kAssessPath).back();
        EXPECT_EQ(request.formValue("app_id"), "1093");
        EXPECT_EQ(request.formValue("app_version"), "3");
        EXPECT_EQ(request.formValue("score"), std::to_string(2 * c.stars));
        EXPECT_EQ(request.formValue("title"), c.title);
        const bool withComment = std::any_of(request.form.begin(), request.form.end(),
                                             [](const auto& field) { return field.first == "comment"; });
        EXPECT_EQ(withComment, *c.comment != 0) << "an empty comment is not sent";
        EXPECT_EQ(list->GetScoreBox(), nullptr);
        EXPECT_EQ(server.requestsTo(kPagePath).back().queryValue("p"), "1");
    }
}

}  // namespace

namespace {

// A page far longer than asked, with a comment of a megabyte: a page adds at most its bound of rows, and a
// text is cut to its bound.
TEST_F(AppInfoTest, AHugePageIsBounded) {
    std::string items = R"({"app_version":3,"user_id":2003,"score":99,"title":"Long","comment":")" +
                        std::string(1 << 20, 'x') + R"(","in_time":-5})";
    for (int i = 0; i < 10000; ++i)
        items += R"(,{"app_version":3,"user_id":2003,"score":-4,"title":"t","comment":"","in_time":0})";
    server.on("POST", kPagePath, vqtest::jsonReply(R"({"result":0,"data":[)" + items + "]}"));
    CAppInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    CAppCommentListView* list = openComments(page);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetShownTotal(), CAppCommentListView::kMaxPerPage);
    const std::vector<std::string> texts = shownTexts(list);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_LE(texts[1].size(), CAppCommentListView::kMaxTextBytes);
}

}  // namespace
