/*
 * Checks how banners, preset words, comment settings, app options and advert information travel
 * between server replies, JSON files and memory. The banner store is tested alone, with its folder
 * and clock passed in as functions; the other lists share one object whose hooks report into
 * fixture members. A reply is set up before the request that needs it, and waitForEarlierReplies
 * runs before the outcome is checked. Changing userId in the middle of a test switches users,
 * after which nothing of the previous user may show.
 */
#include "app/userlists/vqUserLists.h"

#include "app/public/vqBannerInfo.h"
#include "app/counters/CPresentWordInfo.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the firings of one global event.
class EventCount : public cocos2d::CCObject {
public:
    explicit EventCount(int id) {
        // The cast hides a mismatch from the compiler, so on() has to keep the parameter list of
        // SEL_GlobalEventHandler.
        CGlobalEvent::AddListener(id, 0, this, (SEL_GlobalEventHandler)(&EventCount::on), nullptr);
    }
    // The tests keep this object on the stack, so the listener has to go before the object does.
    ~EventCount() override { CGlobalEvent::RemoveListenersOf(this); }
    void on(int, void*, void*, void*) { ++count; }
    int count = 0;
};

std::unique_ptr<vqJson> parsed(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// The url is put in unescaped, so a caller writes JSON escapes itself. in_time is in milliseconds,
// and 1500000000000 is read back as 1500000000 seconds; the +0800 does not shift it.
std::string bannerItem(int province, int county, int school, const std::string& url) {
    return "{\"province\":" + std::to_string(province) + ",\"county\":" + std::to_string(county) +
           ",\"schzone_id\":" + std::to_string(school) + ",\"banner_url\":\"" + url +
           "\",\"in_time\":\"/Date(1500000000000+0800)/\"}";
}

class BannerInfoTest : public vqtest::TempHomeTest {
protected:
    std::string folder() { return (home.dataRoot() / "u").string() + "/"; }
    vqBannerInfo banners{[this] { return folder(); }, [] { return int64_t{777}; }};
};

TEST_F(BannerInfoTest, ItemsAreMostSpecificFirstAndLinksAreSavedTrimmed) {
    // The items go in as province, county, school and must come out in the reverse order. The
    // first link starts with a blank and a JSON tab escape, both of which are trimmed.
    banners.SetGroupFromReply(0, parsed("{\"data\":[" + bannerItem(44, 0, 0, " \\thttp://a ") + "," +
                                        bannerItem(44, 4403, 0, "b") + "," + bannerItem(0, 0, 1234, "c") + "]}")
                                     .get());
    ASSERT_EQ(banners.Groups().size(), 1u);
    // This clock says 0, so the updateTime of 777 below can only have come from the file.
    vqBannerInfo reread([this] { return folder(); }, [] { return int64_t{0}; });
    ASSERT_TRUE(reread.LoadCache());
    vqBannerInfo::vqBannerGroupInfo* group = reread.FindGroup(0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->items.size(), 3u);
    EXPECT_EQ(group->items[0].schoolId, 1234);
    EXPECT_EQ(group->items[1].county, 4403);
    EXPECT_EQ(group->items[2].linkUrl, "http://a");
    EXPECT_EQ(group->items[2].createTime, 1500000000);
    EXPECT_EQ(group->updateTime, 777);

    const std::string before = home.readFile("quillan/u/bannerlist.json");
    banners.SetGroupFromReply(0, parsed("{\"data\":[]}").get());
    EXPECT_EQ(banners.FindGroup(0)->items.size(), 3u) << "an empty reply keeps the group";
    EXPECT_EQ(home.readFile("quillan/u/bannerlist.json"), before);

    // The list has an entry but the count says 0: the load succeeds with no groups, and the group
    // read earlier is dropped too.
    home.writeFile("quillan/u/bannerlist.json", "{\"nGroupCnt\":0,\"list\":[{\"nType\":0}]}");
    EXPECT_TRUE(reread.LoadCache());
    EXPECT_TRUE(reread.Groups().empty());
}

class UserListsTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        std::string json = "{\"RscStrings\":{},\"MsgStrings\":{";
        // Builds mygift_msg1 to mygift_msg5 with the texts w1 to w5, which the tests recognise as
        // the default words.
        for (int n = 1; n <= 5; ++n)
            json += std::string(n > 1 ? "," : "") + "\"mygift_msg" + std::to_string(n) + "\":\"w" + std::to_string(n) + "\"";
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse((json + "}}").c_str());
        vqSetTextTables(std::move(tables));
        vqUserListsHooks hooks;
        // The hook reads the member when it is called, so a test can change schools after the
        // lists are built.
        hooks.bannerSchoolIds = [this] { return schools; };
        hooks.bannerArea = [](int* province, int* city, int* county) { *province = *city = *county = 0; };
        hooks.requestAppExtInfo = [this] { ++extInfoRequests; };
        hooks.applyAppOptions = [this](int commerce, int rankList) { options.push_back({commerce, rankList}); };
        lists = new vqUserLists(sharedHost, hooks);
    }
    void TearDown() override {
        // Given up before the text tables and the base fixture it was built on are taken down.
        lists->release();
        vqSetTextTables(nullptr);
        ZoneTestFixture::TearDown();
    }
    // The path follows the current userId, so switch the user first and then ask for the file.
    std::string userFile(const std::string& name) { return "quillan/share/user/" + std::to_string(userId) + "/" + name; }
    std::vector<std::string> wordTexts() {
        std::vector<std::string> texts;
        for (CPresentWordInfo* word : lists->PresentWords())
            texts.push_back(word->m_strContent);
        return texts;
    }

    vqUserLists* lists = nullptr;
    std::vector<int> schools;
    int extInfoRequests = 0;
    std::vector<std::pair<int, int>> options;
};

TEST_F(UserListsTest, PresetWordsFallBackToTheFiveDefaultsAndBelongToTheirUser) {
    // A readable file with no words counts as having none, so the defaults step in.
    home.writeFile(userFile("presentwordlist.json"), "{\"words\":[]}");
    ASSERT_TRUE(lists->LoadPresentWords());
    EXPECT_EQ(wordTexts(), (std::vector<std::string>{"w1", "w2", "w3", "w4", "w5"}));
    EXPECT_EQ(lists->PresentWords()[0]->m_nTime, now);
    // PresentWords hands out the live objects, so a change made here is what SavePresentWords
    // writes.
    lists->PresentWords()[0]->m_strContent = "mine";
    ASSERT_TRUE(lists->SavePresentWords());

    userId = 2002;
    home.writeFile(userFile("presentwordlist.json"), "{\"words\":[{\"content_word\":\"his\",\"time_word\":5}]}");
    // There is no EndSession before this load: the changed userId alone must be enough to leave
    // the first user's words behind.
    lists->LoadPresentWords();
    EXPECT_EQ(wordTexts(), std::vector<std::string>{"his"});
    EXPECT_EQ(lists->PresentWords()[0]->m_nType, 0);

    userId = 1001;
    lists->LoadPresentWords();
    EXPECT_EQ(wordTexts()[0], "mine");
}

// The words are written for the user's eyes only; a kept word keeps its time, a new one gets now.
TEST_F(UserListsTest, PresetWordsAreStoredPrivatelyAndKeepTheirTimes) {
    ASSERT_TRUE(lists->LoadPresentWords());
    now += 50;
    // "w2" is one of the defaults loaded 50 seconds ago and keeps that time, although its place in
    // the list changes; "new" was not there and gets the current time.
    ASSERT_TRUE(lists->SetPresentWords({"new", "w2"}));
    EXPECT_EQ(wordTexts(), (std::vector<std::string>{"new", "w2"}));
    EXPECT_EQ(lists->PresentWords()[0]->m_nTime, now);
    EXPECT_EQ(lists->PresentWords()[1]->m_nTime, now - 50);
    const std::filesystem::path file = home.dataRoot() / "share/user" / std::to_string(userId) / "presentwordlist.json";
    // The whole permission set is compared, so a single extra bit for the group or others fails
    // the test.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Ends the session so that the next load has to take the words from the file.
    lists->EndSession();
    ASSERT_TRUE(lists->LoadPresentWords());
    EXPECT_EQ(wordTexts(), (std::vector<std::string>{"new", "w2"}));
}

// A word file past a megabyte is not read (the defaults stand); a long list is read up to its limit.
TEST_F(UserListsTest, PresetWordFilesAreReadWithinTheirBounds) {
    std::string many = "{\"words\":[";
    for (size_t i = 0; i < vqUserLists::kMaxWords + 5; ++i)
        many += std::string(i ? "," : "") + "{\"content_word\":\"w" + std::to_string(i) + "\"}";
    home.writeFile(userFile("presentwordlist.json"), many + "]}");
    ASSERT_TRUE(lists->LoadPresentWords());
    EXPECT_EQ(lists->PresentWords().size(), vqUserLists::kMaxWords);
    lists->EndSession();
    // The word alone fills the limit, so the JSON around it takes the file past it. The text is
    // still valid JSON, which leaves size as the only reason to refuse it.
    std::string huge = "{\"words\":[{\"content_word\":\"" + std::string(vqUserLists::kMaxWordFileBytes, 'x') + "\"}]}";
    home.writeFile(userFile("presentwordlist.json"), huge);
    ASSERT_TRUE(lists->LoadPresentWords());
    EXPECT_EQ(wordTexts(), (std::vector<std::string>{"w1", "w2", "w3", "w4", "w5"}));
}

TEST_F(UserListsTest, CommentConfigIsAskedOnlyWhenForcedOrMissing) {
    home.writeFile(userFile("commentconfig.json"),
                   "{\"ret\":[{\"app_id\":5,\"method\":[{\"method\":\"other\",\"url\":\"x\"},"
                   "{\"method\":\"getcommentcntbat\",\"url\":\"http://c/count\"}]}]}");
    EXPECT_TRUE(lists->LoadCommentConfig(false));
    // The address is picked by the method name getcommentcntbat, not by position: the entry before
    // it is passed over.
    EXPECT_EQ(lists->GetCommentCountUrl(5), "http://c/count");
    EXPECT_EQ(lists->GetCommentCountUrl(6), "");
    EXPECT_EQ(lists->GetCommentConfig(6), nullptr);
    waitForEarlierReplies();
    // waitForEarlierReplies sends a marker request of its own, so a count of one means the load
    // asked the server for nothing.
    EXPECT_EQ(server.requests().size(), 1u) << "only the marker";

    replyAt("GET", "/gecomment/broker.ashx", 200, "{\"result\":0,\"ret\":[{\"app_id\":6,\"method\":[]}]}");
    EXPECT_TRUE(lists->LoadCommentConfig(true));
    waitForEarlierReplies();
    EXPECT_EQ(server.requests()[1].queryValue("m"), "get_config_all");
    EXPECT_NE(lists->GetCommentConfig(6), nullptr);
    // The reply replaces the whole configuration; app 5, known from the file, is gone.
    EXPECT_EQ(lists->GetCommentConfig(5), nullptr);
}

TEST_F(UserListsTest, BannersAreAskedForTheSchoolsAndStoredForTheirUser) {
    EventCount changed(vqEvents::kBannersChanged);
    replyAt("GET", "/rest/zonegarden/getBannerInf.ashx", 200, "{\"result\":0,\"data\":[" + bannerItem(1, 0, 0, "u") + "]}");
    // With no schools yet, the request carries only the area and type fields; the second one adds
    // the school ids as a bracketed list.
    lists->RequestBanners();
    schools = {40, 41};
    lists->RequestBanners();
    waitForEarlierReplies();
    const auto sent = server.requests();
    EXPECT_EQ(sent[0].query, "pro=0&city=0&area=0&btype=0");
    EXPECT_EQ(sent[1].queryValue("sch"), "[40,41]");
    EXPECT_EQ(changed.count, 2);
    ASSERT_NE(lists->GetMainBannerGroup(), nullptr);
    EXPECT_EQ(lists->GetMainBannerGroup()->items[0].linkUrl, "u");

    userId = 2002;
    // No request or load comes in between: the banners are still those of user 1001, and the
    // getter itself must hold them back.
    EXPECT_EQ(lists->GetMainBannerGroup(), nullptr) << "another user sees none of them";
}

TEST_F(UserListsTest, AppOptionsSetTheirFlagsAndAnnounceThem) {
    EventCount changed(vqEvents::kAppOptionsChanged);
    struct Case {
        std::string data;
        // The expected hook calls as commerce and rankList, with -1 for a flag that is absent. In
        // the first case 3 becomes 1 and -1 stays -1; in the second, commerce is missing and 2
        // becomes 0. With neither flag, or with text that does not parse, there is no call and no
        // event.
        std::vector<std::pair<int, int>> applied;
    } cases[] = {
        {"{\\\"AppExtInfo\\\":{\\\"enablefunccommerce\\\":3,\\\"enableranklist\\\":-1}}", {{1, -1}}},
        {"{\\\"AppExtInfo\\\":{\\\"enableranklist\\\":2}}", {{-1, 0}}},
        {"{\\\"AppExtInfo\\\":{}}", {}},
        {"not json", {}},
    };
    // A running total, because the listener counts across all the cases and is not reset like
    // options.
    int expectedEvents = 0;
    for (const Case& c : cases) {
        options.clear();
        replyAt("GET", "/platform/option/getappoption", 200, "{\"result\":0,\"data\":\"" + c.data + "\"}");
        ASSERT_TRUE(lists->RequestAppOptions());
        waitForEarlierReplies();
        EXPECT_EQ(options, c.applied) << c.data;
        expectedEvents += c.applied.empty() ? 0 : 1;
        EXPECT_EQ(changed.count, expectedEvents) << c.data;
    }
    EXPECT_EQ(extInfoRequests, 4);
    EXPECT_EQ(server.requests()[0].queryValue("appid"), "11");
}

TEST_F(UserListsTest, AdvertInformationMergesReplacingMembers) {
    home.writeFile("quillan/share/adinfo.json", "{\"a\":1,\"b\":{\"x\":1}}");
    // Merging before the file is loaded must change nothing, or the saved result would lose the
    // members already on disk.
    lists->MergeAdInfo(parsed("{\"b\":2}").get());
    EXPECT_EQ(home.readFile("quillan/share/adinfo.json"), "{\"a\":1,\"b\":{\"x\":1}}") << "not loaded yet";
    ASSERT_TRUE(lists->LoadAdInfoFile());
    // Members are replaced whole, not merged inside: b turns from an object into 2, c is added,
    // and a stays because the update does not name it.
    lists->MergeAdInfo(parsed("{\"b\":2,\"c\":\"t\"}").get());
    auto saved = parsed(home.readFile("quillan/share/adinfo.json"));
    EXPECT_EQ(saved->getInt("a", 0), 1);
    EXPECT_EQ(saved->getInt("b", 0), 2);
    EXPECT_STREQ(saved->getString("c", ""), "t");
}

}  // namespace
