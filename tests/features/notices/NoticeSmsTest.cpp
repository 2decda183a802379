#include "features/notices/CNewNoticeListScene.h"
#include "features/notices/CNewNoticeListView.h"
#include "features/notices/CNoticeInfo.h"
#include "features/notices/CNoticeSmsDetail.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/notices/NoticeScreens.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

using namespace vqtest;
using bean_notice::CNoticeInfo;

namespace {

constexpr const char* kSmsTexts =
    R"({"RscStrings":{"notice_detail_sms_count":"Messages: %d","notice_detail_sms_coin_cost":"Cost: %d"}})";

class NoticeSms : public NoticeScreenFixture {
protected:
    void SetUp() override {
        NoticeScreenFixture::SetUp();
        installTextTables(kSmsTexts);
    }
    cocos2d::CCScene* detailOf(int type) {
        CNoticeInfo* notice = CNoticeInfo::create(false);
        notice->noticeid = "sms-1";
        notice->type = type;
        notice->pubtime = 1'700'000'000;
        SetGlobalParam("NoticeInfo", notice);
        cocos2d::CCScene* made = CNoticeSmsDetail::scene();
        RemoveGlobalParam("NoticeInfo");
        return made;
    }
};

TEST_F(NoticeSms, TheDetailShowsTheTextCutAfter51CharactersTheReceiversAndTheFixedLines) {
    names.names[{601, true}] = "Primary 3, Class 1";
    names.names[{2001, false}] = "Ben";
    const std::string sixty(60, 'x');
    reply("GET", "/notice/base/getnoticecontent", R"({"result":0,"data":{"content":")" + sixty + R"("}})");
    reply("GET", "/notice/base/getnoticescopev2",
          R"({"result":0,"data":{"scope":[{"type":32,"id":601,"role":1},{"type":128,"id":2001,"role":0}]}})");
    auto* detail = push<CNoticeSmsDetail>(detailOf(CNoticeInfo::kSmsType));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetCountLabel()->GetDisplayText(), "Messages: 10");
    EXPECT_EQ(detail->GetCostLabel()->GetDisplayText(), "Cost: 20");
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetContentLabel()->GetDisplayText() != "Text"; }));
    EXPECT_EQ(detail->GetContentLabel()->GetDisplayText(), std::string(51, 'x') + "..");
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetReceiversLabel()->GetDisplayText() != "Receivers"; }));
    EXPECT_EQ(detail->GetReceiversLabel()->GetDisplayText(), "Primary 3, Class 1 Ben ");
    EXPECT_EQ(requestsTo("/notice/base/getnoticecontent").front().query, "noticeid=sms-1");
}

TEST_F(NoticeSms, OnlyAnSmsNoticeOpensTheSmsDetail) {
    EXPECT_EQ(detailOf(0), nullptr);
    EXPECT_EQ(CNoticeSmsDetail::scene(), nullptr) << "without a notice";
}

TEST_F(NoticeSms, TappingASentSmsNoticeOpensItsDetail) {
    NoticeRecord sms{"sms-7"};
    sms.type = CNoticeInfo::kSmsType;
    reply("GET", "/notice/base/getuserreceivelist", NoticeList({}));
    reply("GET", "/notice/base/getuserpublishlist", NoticeList({sms}));
    auto* list = push<CNewNoticeListScene>(CNewNoticeListScene::sceneFromApp(nullptr));
    ASSERT_NE(list, nullptr);
    list->SelectTab(1);
    CNewNoticeListView* sent = list->GetView(1);
    ASSERT_NE(sent, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !sent->IsLoading() && sent->GetNotices()->count() == 1; }));
    tapNode(rows(sent).at(0));
    auto* detail = running<CNoticeSmsDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(waitForRequestsTo("/notice/base/getnoticescopev2", 1));
}

}  // namespace
