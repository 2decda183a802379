#include "app/public/CAppInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelOrder.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/news_channels/NewsChannelFixture.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr int kManagedArea = 410300;

std::string Channel(int id, const std::string& name, int type, int province, int city, int county,
                    const std::string& extra = R"("attention":1)") {
    return R"({"channel_id":)" + std::to_string(id) + R"(,"channel_name":")" + name + R"(","channel_type":)" +
           std::to_string(type) + R"(,"province":)" + std::to_string(province) + R"(,"city":)" +
           std::to_string(city) + R"(,"county":)" + std::to_string(county) + "," + extra + "}";
}

std::string DataOf(const std::vector<std::string>& elements) {
    std::string data = R"({"result":0,"data":[)";
    for (size_t i = 0; i < elements.size(); ++i)
        data += (i ? "," : "") + elements[i];
    return data + "]}";
}

const std::string kManagerLogin = R"({"result":0,"data":{"hasmanager_role":1,"audit_news_cnt":3}})";
const std::string kReaderLogin = R"({"result":0,"data":{"hasmanager_role":0}})";
const std::string kTwoChannels =
    DataOf({Channel(7, "Seven", 1, 41, 0, 0, R"("attention":1,"hasnew":1)"), Channel(12, "Twelve", 1, 41, 0, 0)});

class NewsHome : public NewsChannelFixture {
protected:
    void SetUp() override {
        NewsChannelFixture::SetUp();
        session.addArea(kManagedArea, 2, "Lakeside");
        news.Reply("getRecChannelListByUser", R"({"result":0,"data":[]})");
    }
    // The home opened by app 1065 once its channel cells stand.
    vqNewsHomeScene* OpenWith(const std::string& login, const std::string& channels, const char* uri = "vqapp://x") {
        news.Reply("getNewsLogin", login);
        news.Reply("getUserChannelRelation", channels);
        vqNewsHomeScene* home = Open(uri);
        EXPECT_NE(home, nullptr);
        EXPECT_TRUE(harness.stepUntil([&] { return news.Asked().size() >= 3 && !dialogs.waitingShown; }));
        EXPECT_TRUE(harness.stepUntil([&] { return RowTitles().size() > 1; }));
        return home;
    }
    void ManageArea() { session.powers[vqNewsHomeScene::kAppId] = {{kManagedArea}, {}}; }
    CLCBase* Row(const std::string& title) {
        CListView* list = List("ListView_43");
        if (!list)
            return nullptr;
        for (CLCBase* row : ListRows(list)) {
            auto* text = dynamic_cast<CLCText*>(row ? row->FindByName("Label_34") : nullptr);
            if (text && text->text == title)
                return row;
        }
        return nullptr;
    }
    bool Shown(const char* name, cocos2d::CCNode* root = nullptr) {
        cocos2d::CCNode* node = named(name, root);
        return node && node->isVisible();
    }
    // Back from the screen the home pushed, as the user does.
    void ComeBack() {
        harness.director().popScene();
        harness.steps(2);
    }
    std::string StoredOrder() {
        vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
        return settings ? settings->getString(vqNewsChannelOrder::kSettingKey, "") : "";
    }
    void StoreOrder(const char* text) {
        vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
        ASSERT_NE(settings, nullptr);
        settings->setString(vqNewsChannelOrder::kSettingKey, text);
    }
};

TEST_F(NewsHome, ALoginThatPassesAsksForTheChannelsAndShowsTheManagersButtons) {
    struct Case {
        std::string login;
        bool auditButton;
        bool dot;
    } cases[] = {
        {kManagerLogin, true, true},
        {R"({"result":0,"data":{"hasmanager_role":1,"audit_news_cnt":0}})", true, false},
        {kReaderLogin, false, false},
    };
    for (const Case& c : cases) {
        OpenWith(c.login, kTwoChannels);
        // Both channel lists are asked for at once, after the login.
        std::vector<std::string> asked = news.Asked();
        ASSERT_EQ(asked.size(), 3u);
        std::sort(asked.begin() + 1, asked.end());
        EXPECT_EQ(asked, (std::vector<std::string>{"getNewsLogin", "getRecChannelListByUser",
                                                   "getUserChannelRelation"}))
            << c.login;
        EXPECT_EQ(Shown("Button_22_0_1_0"), c.auditButton) << c.login;
        EXPECT_EQ(Shown("Image_shgl"), c.dot) << c.login;
        EXPECT_TRUE(Shown("Button_22")) << c.login;
        harness.director().popToRootScene();
        ASSERT_TRUE(harness.stepUntil([] { return vqNewsHomeScene::Registered() == nullptr; }));
        news.Forget();
    }
}

TEST_F(NewsHome, AFailedLoginSendsNothingMore) {
    news.Reply("getNewsLogin", R"({"result":3,"msg":"Not open"})");
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty() || !dialogs.toastTexts().empty(); }));
    EXPECT_EQ(news.Asked(), std::vector<std::string>{"getNewsLogin"});
    EXPECT_FALSE(Shown("Button_22"));
}

TEST_F(NewsHome, ChannelCellsFollowTheAreaLevelsOrTheStoredOrder) {
    const std::string areas = DataOf({
        Channel(1, "School", 3, 41, 4103, 410301),
        Channel(2, "County", 1, 41, 4103, 410301),
        Channel(3, "City", 1, 41, 4103, 0),
        Channel(4, "Unfollowed", 1, 41, 0, 0, R"("attention":0)"),
        Channel(5, "Province", 1, 41, 0, 0),
        Channel(6, "Platform", 1, 0, 0, 0),
    });
    struct Case {
        const char* stored;
        std::string channels;
        bool manager;
        std::vector<std::string> rows;
    } cases[] = {
        {"", areas, false, {"Platform", "Province", "City", "County", "School", ""}},
        {"", kTwoChannels, true, {"Seven", "Twelve", "All news", ""}},
        {"12,0,7,", kTwoChannels, true, {"Twelve", "All news", "Seven", ""}},
        {"99,7,", kTwoChannels, true, {"All news", "Seven", "Twelve", ""}},
        {"12,7", kTwoChannels, false, {"Twelve", "Seven", ""}},
    };
    for (const Case& c : cases) {
        StoreOrder(c.stored);
        if (c.manager)
            ManageArea();
        else
            session.powers.clear();
        OpenWith(c.manager ? kManagerLogin : kReaderLogin, c.channels);
        EXPECT_EQ(RowTitles(), c.rows) << c.stored;
        harness.director().popToRootScene();
        ASSERT_TRUE(harness.stepUntil([] { return vqNewsHomeScene::Registered() == nullptr; }));
    }
}

TEST_F(NewsHome, ABrokenOrHugeChannelListBuildsWhatIsValid) {
    std::vector<std::string> elements = {R"("text")", "[1,2]", R"({"channel_id":"7","attention":1})",
                                         R"({"channel_id":99999999999,"channel_name":7,"attention":1})"};
    for (int id = 1; id <= 600; ++id)
        elements.push_back(Channel(id, "C" + std::to_string(id), 1, 41, 0, 0));
    OpenWith(kReaderLogin, DataOf(elements));
    const std::vector<std::string> rows = RowTitles();
    ASSERT_FALSE(rows.empty());
    // Two records that read as channel 0 without a name, then the channels up to the bound, then the footer.
    EXPECT_EQ(rows.size(), vqNewsHomeScene::kLargestChannels + 1);
    EXPECT_EQ(rows[2], "C1");
    EXPECT_EQ(rows.back(), "");
}

TEST_F(NewsHome, AManagerWithoutAPowerAreaGetsNoAllNewsCell) {
    OpenWith(kManagerLogin, kTwoChannels);
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"Seven", "Twelve", ""}));
}

TEST_F(NewsHome, ChannelsStillBeingBuiltShowAsPlaceholdersThatOpenNothing) {
    session.addArea(4103, 2, "Lakeside City");
    news.Reply("getRecChannelListByUser",
               DataOf({Channel(0, "", 1, 41, 4103, 0, R"("zone_id":0)"), Channel(0, "", 1, 0, 0, 0, R"("zone_id":0)")}));
    OpenWith(kReaderLogin, kTwoChannels);
    ASSERT_TRUE(harness.stepUntil([&] { return RowTitles().size() == 5; }));
    EXPECT_EQ(RowTitles(),
              (std::vector<std::string>{"Seven", "Twelve", "Lakeside City", "Quillan education news", ""}));
    tap(Row("Quillan education news"));
    EXPECT_TRUE(columnHomes.opened.empty());
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// On a session's first entry the area list may come after the recommendations: the area's placeholder is
// named once it is there.
TEST_F(NewsHome, AnAreaPlaceholderIsNamedOnceTheAreaListArrives) {
    session.areaListLoaded = false;
    news.Reply("getRecChannelListByUser", DataOf({Channel(0, "", 1, 41, 4103, 0, R"("zone_id":0)")}));
    OpenWith(kReaderLogin, kTwoChannels);
    ASSERT_TRUE(harness.stepUntil([&] { return RowTitles().size() == 4; }));
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"Seven", "Twelve", "", ""}));
    session.addArea(4103, 2, "Lakeside City");
    session.areaListLoaded = true;
    ASSERT_TRUE(
        harness.stepUntil([&] { return RowTitles().size() == 4 && RowTitles()[2] == "Lakeside City"; }));
}

TEST_F(NewsHome, ATapOpensTheColumnHomeOnceUntilTheUserComesBack) {
    ManageArea();
    OpenWith(kManagerLogin, kTwoChannels);
    // The second tap comes before the column home is shown.
    const cocos2d::CCPoint twelve = centreOf(Row("Twelve"));
    const cocos2d::CCPoint seven = centreOf(Row("Seven"));
    harness.tap(twelve);
    harness.tap(seven);
    harness.step();
    EXPECT_EQ(columnHomes.opened, std::vector<std::string>{"12 1 -1 Twelve"});
    ComeBack();
    tap(Row("All news"));
    EXPECT_EQ(columnHomes.opened, (std::vector<std::string>{"12 1 -1 Twelve", "-1 0 -1 All news"}));
}

TEST_F(NewsHome, ComingBackAppliesTheMarksTheOtherScreensLeft) {
    struct Case {
        intptr_t auditPoint;
        bool dot;
    } cases[] = {{1, true}, {-1, false}, {0, true}, {5, true}};
    for (const Case& c : cases) {
        OpenWith(kManagerLogin, kTwoChannels);
        tap(Row("Seven"));
        SetGlobalParam(vqNewsHomeScene::kHidePointParam, reinterpret_cast<void*>(7));
        if (c.auditPoint)
            SetGlobalParam(vqNewsHomeScene::kAuditPointParam, reinterpret_cast<void*>(c.auditPoint));
        ComeBack();
        EXPECT_EQ(Shown("Image_shgl"), c.dot) << c.auditPoint;
        EXPECT_FALSE(Shown("Image_new", Row("Seven")));
        EXPECT_EQ(GetGlobalParam(vqNewsHomeScene::kHidePointParam), nullptr);
        EXPECT_EQ(GetGlobalParam(vqNewsHomeScene::kAuditPointParam), nullptr);
        harness.director().popToRootScene();
        ASSERT_TRUE(harness.stepUntil([] { return vqNewsHomeScene::Registered() == nullptr; }));
    }
}

TEST_F(NewsHome, TheBadgeOfTheAppFollowsTheNewArticles) {
    struct Case {
        std::string channels;
        int countBefore;
        int countAfter;
    } cases[] = {
        {kTwoChannels, 0, 1},
        {kTwoChannels, 4, 4},
        {DataOf({Channel(12, "Twelve", 1, 41, 0, 0)}), 4, 0},
    };
    for (const Case& c : cases) {
        badge.SetCount(c.countBefore);
        OpenWith(kReaderLogin, c.channels);
        harness.backKey();
        ASSERT_TRUE(harness.stepUntil([] { return vqNewsHomeScene::Registered() == nullptr; }));
        EXPECT_EQ(badge.GetCount(), c.countAfter) << c.channels;
    }
}

TEST_F(NewsHome, AUserWithoutChannelsSeesOnlyTheFooter) {
    news.Reply("getNewsLogin", kReaderLogin);
    news.Reply("getUserChannelRelation", R"({"result":0,"data":[]})");
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return news.Asked().size() == 3 && !dialogs.waitingShown; }));
    harness.steps(2);
    EXPECT_EQ(RowTitles(), std::vector<std::string>{""});
    EXPECT_FALSE(Shown("Button_22"));
}

TEST_F(NewsHome, ALinkToAChannelOpensItsColumnHomeAndLeavesWithIt) {
    news.Reply("getNewsLogin", kReaderLogin);
    news.Reply("getUserChannelRelation", kTwoChannels);
    ASSERT_NE(Open("vqapp://x?channelid=12"), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !columnHomes.opened.empty(); }));
    EXPECT_EQ(columnHomes.opened, std::vector<std::string>{"12 1 -1 Twelve"});
    ComeBack();
    EXPECT_TRUE(harness.stepUntil([] { return vqNewsHomeScene::Registered() == nullptr; }));
}

TEST_F(NewsHome, ALinkWhoseChannelIsNoNumberOpensThePlainHome) {
    OpenWith(kReaderLogin, kTwoChannels, "vqapp://x?channelid=12abc");
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"Seven", "Twelve", ""}));
    EXPECT_TRUE(columnHomes.opened.empty());
}

TEST_F(NewsHome, ASecondHomeGivesTheRegistrationBackWhenItGoes) {
    vqNewsHomeScene* first = OpenWith(kReaderLogin, kTwoChannels);
    vqNewsHomeScene* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(vqNewsHomeScene::Registered(), second);
    harness.director().popScene();
    EXPECT_TRUE(harness.stepUntil([&] { return vqNewsHomeScene::Registered() == first; }));
}

TEST_F(NewsHome, DraggingAChannelOverAnotherSwapsThemAndStoresTheOrder) {
    struct Case {
        const char* from;
        const char* over;
        Release release;
        std::vector<std::string> rows;
        const char* stored;
    } cases[] = {
        {"Seven", "Twelve", Release::Up, {"Twelve", "Seven", "All news", ""}, "12,7,0,"},
        {"All news", "Seven", Release::Cancelled, {"All news", "Twelve", "Seven", ""}, "0,12,7,"},
        {"Seven", "Seven", Release::Up, {"Seven", "Twelve", "All news", ""}, "7,12,0,"},
    };
    ManageArea();
    for (const Case& c : cases) {
        StoreOrder("");
        OpenWith(kManagerLogin, kTwoChannels);
        longPressDrag({centreOf(Row(c.from)), centreOf(Row(c.over))}, c.release);
        EXPECT_EQ(RowTitles(), c.rows) << c.from << " " << c.over;
        // The lifted cell stands in its new place again: the rows are stacked top down, none over another.
        const std::vector<CLCBase*> rows = ListRows(List("ListView_43"));
        const auto bottom = [](CLCBase* row) { return row->convertToWorldSpace(cocos2d::CCPointZero).y; };
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_GE(bottom(rows[i - 1]), bottom(rows[i]) + rows[i]->getContentSize().height)
                << c.from << " " << c.over << " row " << i;
        EXPECT_EQ(StoredOrder(), c.stored) << c.from << " " << c.over;
        EXPECT_TRUE(columnHomes.opened.empty());
        harness.director().popToRootScene();
        ASSERT_TRUE(harness.stepUntil([] { return vqNewsHomeScene::Registered() == nullptr; }));
    }
}

}  // namespace
