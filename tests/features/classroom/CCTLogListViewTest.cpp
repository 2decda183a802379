#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classroom/logs/CCTLogListView.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kPagePath = "/classtools/rest/blog/gettalent.ashx";

// A random pick stored by the service.
std::string PickElement(int talentId) {
    return R"({"talent_id": )" + std::to_string(talentId) +
           R"(, "user_id": 7, "class_id": 3, "tag": 32, "title": "{\"ids\":[4]}"})";
}

class LogListView : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inSchool(501));
        server.on("POST", kPagePath,
                  vqtest::jsonReply(R"({"result": 0, "data": [)" + PickElement(90) + "," + PickElement(91) +
                                    "," + PickElement(90) + "]}"));
    }

    // A list on the running scene, which asks for its first page as it enters.
    CCTLogListView* ShowList(const CCTLogListParam& param) {
        CCTLogListView* list = CCTLogListView::create();
        EXPECT_TRUE(list->Init(cocos2d::CCSize(700, 900), param));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
        return list;
    }

    bool AwaitReply(CCTLogListView* list, size_t pages) {
        return harness.stepUntil([&] { return !list->IsRequesting() && list->PagesLoaded() == int(pages); });
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::FakeDownloadImageNodes pictures;
};

TEST_F(LogListView, PagesAskOnlyForTheSetFiltersAndRepeatedRecordsAddNoRow) {
    CCTLogListParam param;
    param.classIds = {3, 0, 5};
    param.tag = 316;
    CCTLogListView* list = ShowList(param);
    ASSERT_TRUE(AwaitReply(list, 1));
    EXPECT_EQ(list->GetCellCount(), 2);

    list->Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(AwaitReply(list, 2));
    EXPECT_EQ(list->GetCellCount(), 2);

    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(kPagePath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].form,
              (vqtest::NameValues{
                  {"class_id", "[3,5]"}, {"tag", "316"}, {"page_index", "1"}, {"page_size", "20"}}));
    EXPECT_EQ(sent[1].form.at(2), (std::pair<std::string, std::string>{"page_index", "2"}));
}

TEST_F(LogListView, AskingAgainWhileARequestRunsDoesNothing) {
    CCTLogListView* list = ShowList(CCTLogListParam());
    list->Fire(CListView::kShowNext, nullptr, nullptr);
    list->RequestPage(true);
    ASSERT_TRUE(AwaitReply(list, 1));
    EXPECT_EQ(server.requestsTo(kPagePath).size(), 1u);
}

}  // namespace
