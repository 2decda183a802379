/*
 * Drives the SMS notice screens against canned replies: the detail of a sent SMS notice, the way
 * to it from the sent list, and the two steps that write and send a new one. Replies are set
 * before the screen that uses them is pushed; the tests then run frames until a label, request or
 * box shows the result. The tests of the two steps also register recording services in place of
 * the receiver selector and the recharge screen, so that a test answers for the user and reads
 * back what was asked.
 */
#include "features/notices/current/CNewNoticeListScene.h"
#include "features/notices/current/CNewNoticeListView.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/CNoticeSmsDetail.h"
#include "features/notices/current/CNoticeSmsEditStep1.h"
#include "features/notices/current/CNoticeSmsEditStep2.h"
#include "app/public/vqSurveyServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/popups/vqMySetupServices.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/notices/NoticeScreens.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

using namespace vqtest;
using bean_notice::CNoticeInfo;

namespace {

// Holds just the two count lines. A text without an entry here comes out as "@" and its key, which
// the toast checks of the first step rely on.
constexpr const char* kSmsTexts =
    R"({"RscStrings":{"notice_detail_sms_count":"Messages: %d","notice_detail_sms_coin_cost":"Cost: %d"}})";

class NoticeSms : public NoticeScreenFixture {
protected:
    void SetUp() override {
        NoticeScreenFixture::SetUp();
        installTextTables(kSmsTexts);
    }
    // The type is the one thing that varies, since scene() answers null for a notice that is not
    // an SMS.
    cocos2d::CCScene* detailOf(int type) {
        CNoticeInfo* notice = CNoticeInfo::create(false);
        notice->noticeid = "sms-1";
        notice->type = type;
        notice->pubtime = 1'700'000'000;
        return CNoticeSmsDetail::scene(notice);
    }
};

TEST_F(NoticeSms, TheDetailShowsTheTextCutAfter51CharactersTheReceiversAndTheFixedLines) {
    // The flag in the key is isGroup, so 601 is looked up as a group and 2001 as a user.
    names.names[{601, true}] = "Primary 3, Class 1";
    names.names[{2001, false}] = "Ben";
    const std::string sixty(60, 'x');
    reply("GET", "/notice/base/getnoticecontent", R"({"result":0,"data":{"content":")" + sixty + R"("}})");
    reply("GET", "/notice/base/getnoticescopev2",
          R"({"result":0,"data":{"scope":[{"type":32,"id":601,"role":1},{"type":128,"id":2001,"role":0}]}})");
    auto* detail = push<CNoticeSmsDetail>(detailOf(CNoticeInfo::kSmsType));
    ASSERT_NE(detail, nullptr);
    // Two receivers are answered, yet the lines read 10 and 20: they are fixed and not counted
    // from the scopes.
    EXPECT_EQ(detail->GetCountLabel()->GetDisplayText(), "Messages: 10");
    EXPECT_EQ(detail->GetCostLabel()->GetDisplayText(), "Cost: 20");
    // Text and receivers come from separate requests, so each label gets its own wait until its
    // placeholder is gone.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetContentLabel()->GetDisplayText() != "Text"; }));
    EXPECT_EQ(detail->GetContentLabel()->GetDisplayText(), std::string(51, 'x') + "..");
    ASSERT_TRUE(
        harness.stepUntil([&] { return detail->GetReceiversLabel()->GetDisplayText() != "Receivers"; }));
    // Each name is followed by a space, the last one too.
    EXPECT_EQ(detail->GetReceiversLabel()->GetDisplayText(), "Primary 3, Class 1 Ben ");
    EXPECT_EQ(requestsTo("/notice/base/getnoticecontent").front().query, "noticeid=sms-1");
}

TEST_F(NoticeSms, OnlyAnSmsNoticeOpensTheSmsDetail) {
    EXPECT_EQ(detailOf(0), nullptr);
    EXPECT_EQ(CNoticeSmsDetail::scene(nullptr), nullptr) << "without a notice";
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
    // The row exists only once the list has loaded, so the tap has to wait for both conditions.
    ASSERT_TRUE(harness.stepUntil([&] { return !sent->IsLoading() && sent->GetNotices()->count() == 1; }));
    tapNode(rows(sent).at(0));
    auto* detail = running<CNoticeSmsDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(waitForRequestsTo("/notice/base/getnoticescopev2", 1));
}

// The surveys' selector: the test answers what the user picked.
class RecordingSurvey : public vqSurveyServices {
public:
    // Keeps the callback instead of opening a screen; pick() calls it later with the chosen range.
    // A second opening replaces the callback of the first.
    bool OpenAudienceSelector(const SelectorRange&, cocos2d::CCObject*,
                              std::function<void(const SelectorRange&)> done, int appId, int,
                              bool) override {
        opened.push_back(appId);
        pending = std::move(done);
        return true;
    }
    // Ids stand in for names: lists holding 601 and 602 with the separator ", " give "601, 602".
    std::string DescribeSelection(const SelectorRange& range, const char* separator, bool) override {
        std::string names;
        for (const auto& list : range.lists) {
            for (int32_t id : list)
                names += (names.empty() ? "" : separator) + std::to_string(id);
        }
        return names;
    }
    std::vector<int> opened;
    std::function<void(const SelectorRange&)> pending;
};

class RecordingRecharge : public vqMySetupServices {
public:
    // With null there is no scene to go to, so the second step stays in front and the test can go
    // on to press its send button.
    cocos2d::CCScene* CreateGoldCoinRechargeScene(int amount, bool autoBuy) override {
        asked.push_back({amount, autoBuy});
        return nullptr;
    }
    std::vector<std::pair<int, bool>> asked;
};

class NoticeSmsSteps : public NoticeSms {
protected:
    CNoticeSmsEditStep1* open() { return push<CNoticeSmsEditStep1>(CNoticeSmsEditStep1::scene()); }
    // The click must come first, because it makes the step call OpenAudienceSelector, which fills
    // survey.pending. A failed ASSERT leaves this helper only, and the calling test runs on.
    void pick(CNoticeSmsEditStep1* step, int list, std::vector<int32_t> ids) {
        click(step->GetChooseButton());
        ASSERT_TRUE(survey.pending);
        SelectorRange chosen;
        chosen.lists[list] = std::move(ids);
        survey.pending(chosen);
    }
    void type(CLCEdit* edit, const char* text) {
        ASSERT_NE(edit->GetEditor(), nullptr);
        // The editor needs the focus before the harness types, or the text has no field to go to.
        edit->Focus();
        harness.typeText(text);
        harness.step();
    }
    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (const auto& toast : dialogs.toasts)
            texts.push_back(toast.text);
        return texts;
    }

    RecordingSurvey survey;
    // Declared after the service it registers: members are destroyed in reverse order, so the
    // registration ends while the service still exists.
    ScopedService<vqSurveyServices> surveyRegistered{survey};
    RecordingRecharge recharge;
    ScopedService<vqMySetupServices> rechargeRegistered{recharge};
};

TEST_F(NoticeSmsSteps, TheRolePanelFollowsTheReceiversAndTheFormIsCheckedInOrder) {
    CNoticeSmsEditStep1* step = open();
    ASSERT_NE(step, nullptr);
    // Nothing is chosen yet, so this check leaves the toast about the range. The check after the
    // first pick finds receivers but no text and leaves the one about the content.
    EXPECT_FALSE(step->Validate());
    pick(step, 3, {701});
    EXPECT_EQ(survey.opened, std::vector<int>{1005});
    EXPECT_TRUE(step->AreRolesShown()) << "list 3 holds classes, which need kinds of members";
    EXPECT_TRUE(step->GetPanel(0)->isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(step->GetRoleBox(i)->checked, i < 3) << i;
    EXPECT_FALSE(step->Validate());
    pick(step, 1, {601});
    EXPECT_TRUE(step->AreRolesShown());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(step->GetRoleBox(i)->checked, i < 3) << i;
    EXPECT_EQ(step->GetReceiverLabel()->GetDisplayText(), "601");
    EXPECT_TRUE(step->GetRange().lists[3].empty()) << "only the chosen lists are kept";
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"@notice_new_no_range", "@notice_new_no_content"}));
    // Of 52 letters, a line break and a "b", the first 51 letters stay; the "b" is dropped as well
    // because the field is already full.
    type(step->GetSmsEdit(), (std::string(52, 'a') + "\nb").c_str());
    EXPECT_EQ(step->GetSmsText(), std::string(51, 'a')) << "52 characters or a line break cannot be typed";
    EXPECT_TRUE(step->Validate());
}

TEST_F(NoticeSmsSteps, SendingTheTextShowsTheBoxWhoseButtonClosesBothSteps) {
    session.balances[2] = 35;
    reply("GET", "/notice/SMS/distributionsms", R"({"result":0})");
    CNoticeSmsEditStep1* step = open();
    ASSERT_NE(step, nullptr);
    pick(step, 1, {601});
    type(step->GetSmsEdit(), "Sports day & games");
    click(step->GetNextButton());
    auto* second = running<CNoticeSmsEditStep2>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetBalanceLabel()->GetDisplayText(), "35");
    click(second->GetRechargeButton());
    EXPECT_EQ(recharge.asked, (std::vector<std::pair<int, bool>>{{0, false}}));
    click(second->GetSendButton());
    ASSERT_TRUE(waitForRequestsTo("/notice/SMS/distributionsms", 1));
    const RecordedRequest sent = requestsTo("/notice/SMS/distributionsms")[0];
    // The "&" has to be escaped in the query, or the text would end at "Sports day ".
    EXPECT_EQ(sent.queryValue("smstext"), "Sports day & games");
    EXPECT_EQ(sent.queryValue("goldnum"), "0");
    EXPECT_EQ(sent.queryValue("type"), "0");
    EXPECT_FALSE(sent.queryValue("sendtime").empty());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    dialogs.press(DialogAnswer::Ok);
    harness.steps(2);
    // The button has closed the second step and the first, which leaves the fixture's own scene
    // running.
    EXPECT_EQ(harness.director().getRunningScene(), scene);
}

}  // namespace
