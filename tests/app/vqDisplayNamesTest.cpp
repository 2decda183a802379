/*
 * Checks how display names for users, groups and grades are chosen, cached, fetched in batches and
 * reported to callers, and how school grade numbers turn into labels. The DisplayNames fixture
 * joins a real HTTP client to a scripted server, a recording user database and a host made of
 * lambdas, so a test can change the clock, the client or the known ids at any moment. A fetch only
 * queues an id; the batch goes out in a later harness step, its reply is stored in the database,
 * and then the callers hear 200 or 400. The last test covers group members, who pick between
 * several names before they ask for a fetch.
 */
#include "app/names/vqDisplayNames.h"

#include "app/names/vqGradeNames.h"
#include "app/public/CGroupUserInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingUserList.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Grade labels "g<N>" and "x<N>" for the grade keys, and "all" for the whole school.
class GradeTable {
public:
    // The tables are global to the process, so the destructor takes them out again. Keys left out
    // on purpose, such as 13, 105 and 210, are the ones whose label must come out empty.
    GradeTable() {
        std::string json = "{\"RscStrings\":{\"btntxt_common_fullschool\":\"all\"";
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21, 22, 23, 101, 104, 201, 209})
            json += ",\"btntxt_common_grade" + std::to_string(n) + "\":\"g" + std::to_string(n) + "\"";
        for (int n : {10, 11, 12})
            json += ",\"btntxt_common_gradex" + std::to_string(n) + "\":\"x" + std::to_string(n) + "\"";
        json += "},\"MsgStrings\":{}}";
        auto document = std::make_unique<rapidjson::Document>();
        document->Parse(json.c_str());
        vqSetTextTables(std::move(document));
    }
    ~GradeTable() { vqSetTextTables(nullptr); }
};

TEST(GradeNames, LabelsFollowTheSchoolSystem) {
    GradeTable table;
    // Under code 36 grade 7 is the first after six primary years and takes key 20. Code 45 has
    // five primary years, so there grade 6 takes key 20 and grade 9 reaches key 23. Code 0 uses
    // the grade number as the key, and mode 8 switches the upper grades to the "x" labels. Numbers
    // such as 104 and 201 are looked up as they stand.
    struct Case {
        int code;
        int mode;
        int grade;
        const char* label;
    } cases[] = {
        {36, 0, 6, "g6"},   {36, 0, 7, "g20"},  {36, 0, 8, "g21"}, {36, 0, 9, "g22"},    {36, 0, 10, "g10"},
        {36, 8, 10, "x10"}, {36, 8, 12, "x12"}, {45, 0, 6, "g20"}, {45, 0, 7, "g21"},    {45, 0, 8, "g22"},
        {45, 0, 9, "g23"},  {45, 0, 10, "g10"}, {44, 0, 9, "g10"}, {44, 8, 9, "x10"},    {0, 0, 7, "g7"},
        {0, 0, 12, "g12"},  {36, 0, 0, "all"},  {36, 0, 3, "g3"},  {36, 0, 104, "g104"}, {36, 0, 201, "g201"},
        {36, 0, 13, ""},    {36, 0, 105, ""},   {36, 0, -1, ""},   {36, 0, 210, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqGradeNames(c.code, c.mode).GetGradeName(c.grade), c.label)
            << "code " << c.code << " mode " << c.mode << " grade " << c.grade;
    EXPECT_EQ(vqGradeNames(0, 0).GetPrimarySchoolYears(), 6);
    EXPECT_EQ(vqGradeNames(45, 0).GetPrimarySchoolYears(), 5);
}

// Hears name answers: (status, userData) in order.
class NameCaller : public cocos2d::CCObject {
public:
    void onName(int status, cocos2d::CCObject* userData) {
        answers.push_back({status, userData});
        if (calls)
            ++*calls;
    }
    void onList(int value) { listValues.push_back(value); }
    std::vector<std::pair<int, cocos2d::CCObject*>> answers;
    std::vector<int> listValues;
    // Counts outside the object, so a test can still read it after the caller has been destroyed.
    int* calls = nullptr;
};

// Turns "3001_3002" into {3001, 3002}. An empty string gives no ids, while a part that is not a
// number makes stoi throw.
std::vector<int> idsOf(const std::string& joined) {
    std::vector<int> ids;
    std::stringstream in(joined);
    std::string id;
    while (std::getline(in, id, '_'))
        ids.push_back(std::stoi(id));
    return ids;
}

class DisplayNames : public ::testing::Test {
protected:
    void SetUp() override {
        client = CVQHttpClient::create();
        client->retain();
        ASSERT_TRUE(client->Start("127.0.0.1", nullptr, server.port(), 1));
        // The server knows the users in `known` and the groups in `knownGroups`.
        server.on("POST", "/rest/userinfo/simple/1", [this](const vqtest::RecordedRequest& request) {
            std::string list;
            for (int id : idsOf(request.formValue("uid_post")))
                if (known.count(id))
                    list += std::string(list.empty() ? "" : ",") + "{\"uid\":" + std::to_string(id) +
                            ",\"uname\":\"user" + std::to_string(id) + "\",\"update_time\":5}";
            return json("{\"result\":0,\"uig\":[" + list + "]}");
        });
        // Groups use another envelope than users: "code" and "data" in place of "result" and
        // "uig".
        server.on("POST", "/rest/zone/info.ashx", [this](const vqtest::RecordedRequest& request) {
            std::string list;
            for (int id : idsOf(request.formValue("zone_id")))
                if (knownGroups.count(id))
                    list += std::string(list.empty() ? "" : ",") + "{\"zone_id\":" + std::to_string(id) +
                            ",\"zone_name\":\"zone" + std::to_string(id) + "\"}";
            return json("{\"code\":0,\"data\":[" + list + "]}");
        });
        vqNameHost host;
        // Asked anew at each call, so setting withClient to false takes the client away from names
        // that already exist.
        host.apiClient = [this]() -> CVQHttpClient* { return withClient ? client : nullptr; };
        host.userId = [] { return 1001; };
        host.ownName = [] { return std::string("Me"); };
        host.now = [this] { return now; };
        host.schoolSystemCode = [] { return 36; };
        host.schoolModeFlags = [] { return 0; };
        // Zone 77 is the one zone the host can name itself; for others the stored name has to
        // serve.
        host.zoneDisplayName = [](int zoneId, std::string* name) {
            if (zoneId != 77)
                return false;
            *name = "Blue class";
            return true;
        };
        host.refreshOwnLogos = [this] { ++ownLogoRefreshes; };
        names = std::make_unique<vqDisplayNames>(host);
    }
    void TearDown() override {
        // The names go first because they reach the client through the host. The client is then
        // stopped and its workers awaited before the last reference is dropped.
        names.reset();
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
    }
    static vqtest::CannedReply json(const std::string& body) {
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = body;
        return reply;
    }
    void fetch(int id, bool isGroup = false) {
        names->FetchIdInfo(id, isGroup, &caller, namefetched_selector(NameCaller::onName), nullptr);
    }
    bool stepUntilAnswers(size_t count) {
        return harness.stepUntil([&] { return caller.answers.size() >= count; });
    }
    // Makes one batch of each recorded request, so it suits tests that send no group requests.
    std::vector<std::vector<int>> postedUserBatches() const {
        std::vector<std::vector<int>> batches;
        for (const auto& request : server.requests())
            batches.push_back(idsOf(request.formValue("uid_post")));
        return batches;
    }

    GradeTable table;
    vqtest::EngineHarness harness;
    vqtest::FakeHttpServer server;
    vqtest::RecordingUserList database;
    // Declared after the database it points to, so it is destroyed first and the service never
    // refers to a dead object.
    vqtest::ScopedService<vqUserDatabaseServices> databaseRegistration{&database};
    CVQHttpClient* client = nullptr;
    std::unique_ptr<vqDisplayNames> names;
    NameCaller caller;
    std::set<int> known, knownGroups;
    int64_t now = 100000000;
    bool withClient = true;
    int ownLogoRefreshes = 0;
};

TEST_F(DisplayNames, GradesOwnNameStoredNamesAndFallbacks) {
    database.rows[{5000, false}] = {"Ann", now, 9};
    database.rows[{77, true}] = {" old", now, 0};
    database.rows[{78, true}] = {" old", now, 0};
    // Id 7 is a grade, whether asked for as a user or as a group, and 1001 is the user's own id.
    // For zone 77 the host's name wins over the stored one, while 78 has just its stored name.
    // Without a row the result is "#(U12345)" or "#(G90)" when a fallback is allowed, and empty
    // otherwise.
    struct Case {
        int id;
        bool isGroup;
        bool useFallback;
        const char* name;
    } cases[] = {
        {7, false, true, "g20"},           {7, true, true, "g20"},
        {1001, false, true, "Me"},         {5000, false, true, "Ann"},
        {12345, false, true, "#(U12345)"}, {12345, false, false, ""},
        {90, true, true, "#(G90)"},        {76, true, false, ""},
        {77, true, false, "Blue class"},   {78, true, false, " old"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names->GetDisplayName(c.id, c.isGroup, c.useFallback, nullptr), c.name) << c.id;
    database.rows.erase({77, true});
    // The cache holds the row for a while after it is erased. Moving the clock by the reread time
    // makes it look again and find the row gone.
    now += vqNameCache::kRereadSeconds;
    EXPECT_EQ(names->GetDisplayName(77, true, true, nullptr), "Blue class") << "fallback of a known zone";
}

TEST_F(DisplayNames, ANameIsStaleWhenMissingOldOrWithoutProfileTime) {
    // The limit itself is still fresh: a row exactly that old passes, and one a second older is
    // stale. A profile time of 0 makes a user stale but not a group. Grades and the user's own
    // name need no row at all.
    const int64_t age = names->GetCacheAgeLimit();
    database.rows[{5001, false}] = {"fresh", now - age, 9};
    database.rows[{5002, false}] = {"old", now - age - 1, 9};
    database.rows[{5003, false}] = {"no profile time", now, 0};
    database.rows[{5004, true}] = {"group", now, 0};
    database.rows[{5005, false}] = {"never stored", 0, 9};
    struct Case {
        int id;
        bool isGroup;
        bool stale;
    } cases[] = {{5001, false, false}, {5002, false, true}, {5003, false, true}, {5004, true, false},
                 {5005, false, true},  {5006, false, true}, {7, false, false},   {1001, false, false}};
    for (const Case& c : cases) {
        // Starts with the opposite of the expected value, so a call that leaves the flag untouched
        // fails the check.
        bool stale = !c.stale;
        names->GetDisplayName(c.id, c.isGroup, false, &stale);
        EXPECT_EQ(stale, c.stale) << c.id;
    }
}

TEST_F(DisplayNames, TellsTheUserStoresUpdateTimeOfAUser) {
    database.rows[{5001, false}] = {"stored", now, 9};
    database.rows[{5004, true}] = {"group", now, 7};
    EXPECT_EQ(names->GetUserUpdateTime(5001), 9);
    EXPECT_EQ(names->GetUserUpdateTime(5004), 0);  // a group's row is not a user's
    EXPECT_EQ(names->GetUserUpdateTime(5006), 0);
}

TEST_F(DisplayNames, WarmNamesAreReadFromTheDatabaseOnceAndAgainAfterAStore) {
    database.rows[{5000, false}] = {"Ann", now, 9};
    for (int i = 0; i < 100; ++i)
        names->GetDisplayName(5000, false, false, nullptr);
    // One read for a hundred calls shows that the cache answers. The fetch below must then drop
    // the cached "Ann", or the stored "user5000" would stay hidden.
    EXPECT_EQ(database.nameReads, 1);
    known = {5000};
    database.storeTime = now;
    fetch(5000);
    ASSERT_TRUE(stepUntilAnswers(1));
    EXPECT_EQ(names->GetDisplayName(5000, false, false, nullptr), "user5000");
}

TEST_F(DisplayNames, ARenameWrittenHereShowsAtOnceWhenItsNameIsForgotten) {
    database.rows[{5000, false}] = {"Ann", now, 9};
    EXPECT_EQ(names->GetDisplayName(5000, false, false, nullptr), "Ann");
    // Writes to the database behind the cache's back, which is why ForgetName has to follow such a
    // write.
    database.SetUserName(5000, "Anne");
    EXPECT_EQ(names->GetDisplayName(5000, false, false, nullptr), "Ann") << "the cache still holds the row";
    names->ForgetName(5000, false);
    EXPECT_EQ(names->GetDisplayName(5000, false, false, nullptr), "Anne");
}

TEST_F(DisplayNames, TwoHundredAndFiftyRequestsGoOutAsTwoPostsLatestFirst) {
    for (int id = 2001; id <= 2250; ++id) {
        known.insert(id);
        fetch(id);
    }
    ASSERT_TRUE(stepUntilAnswers(250));
    std::vector<std::vector<int>> batches = postedUserBatches();
    ASSERT_EQ(batches.size(), 2u);
    // A post carries at most 200 ids, and the latest requests go first: 2051 to 2250 in the first,
    // leaving 2001 to 2050 for the second.
    ASSERT_EQ(batches[0].size(), 200u);
    EXPECT_EQ(*std::min_element(batches[0].begin(), batches[0].end()), 2051);
    EXPECT_EQ(*std::max_element(batches[0].begin(), batches[0].end()), 2250);
    ASSERT_EQ(batches[1].size(), 50u);
    EXPECT_EQ(*std::max_element(batches[1].begin(), batches[1].end()), 2050);
    for (const auto& answer : caller.answers)
        EXPECT_EQ(answer.first, 200);
    EXPECT_EQ(database.storedUids.size(), 250u);
}

TEST_F(DisplayNames, DuplicatesAreSentOnceAndUnnamedIdsHear400) {
    known = {3001, 1001};
    fetch(3001);
    fetch(3002);
    fetch(3001);
    fetch(1001);
    // Id 0 is neither posted nor answered, so five fetches give four answers: 200 twice for 3001,
    // 200 for 1001, and 400 for 3002, which the server does not know.
    fetch(0);
    ASSERT_TRUE(stepUntilAnswers(4));
    EXPECT_EQ(postedUserBatches(), (std::vector<std::vector<int>>{{3001, 3002, 1001}}));
    std::multiset<int> statuses;
    for (const auto& answer : caller.answers)
        statuses.insert(answer.first);
    EXPECT_EQ(statuses, (std::multiset<int>{200, 200, 200, 400}));
    EXPECT_EQ(ownLogoRefreshes, 1) << "the user's own newer profile was stored";
}

TEST_F(DisplayNames, GroupsAreFetchedApartAndFailedBatchesHear400) {
    knownGroups = {40};
    fetch(40, true);
    fetch(41, true);
    ASSERT_TRUE(stepUntilAnswers(2));
    // Both groups share one post, but just group 40 is in the reply, so it alone is stored and 41
    // hears 400.
    EXPECT_EQ(server.requests().at(0).formValue("zone_id"), "40_41");
    EXPECT_EQ(database.storedGroupIds, std::vector<int>{40});
    EXPECT_EQ(names->GetDisplayName(40, true, false, nullptr), "zone40");

    caller.answers.clear();
    server.on("POST", "/rest/userinfo/simple/1", json("{\"result\":3,\"uig\":[{\"uid\":3001}]}"));
    fetch(3001);
    withClient = false;
    fetch(3002, true);
    ASSERT_TRUE(stepUntilAnswers(2));
    for (const auto& answer : caller.answers)
        EXPECT_EQ(answer.first, 400);
    // A batch that failed must store nothing, even if a reply had listed the user.
    EXPECT_TRUE(database.storedUids.empty());
}

TEST_F(DisplayNames, AClosedTargetIsNotCalledBack) {
    int closedCalls = 0;
    auto* closing = new NameCaller();
    closing->calls = &closedCalls;
    names->FetchIdInfo(3001, false, closing, namefetched_selector(NameCaller::onName), nullptr);
    // Destroys the caller while its fetch is still queued. The fetch for 3002 gives the test an
    // answer to wait for, which shows that the step really ran.
    closing->release();
    fetch(3002);
    ASSERT_TRUE(stepUntilAnswers(1));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(closedCalls, 0);
}

TEST_F(DisplayNames, NamesThatGoAwayLeaveNoStepBehind) {
    fetch(3001);
    // Destroyed before the queued batch went out. The half second gives a leftover step time to
    // run, which would show up as a request.
    names.reset();
    harness.advance(0.5f);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(caller.answers.empty());
}

TEST_F(DisplayNames, AListHearsMinusOneThenEachIdThenZero) {
    database.rows[{4001, false}] = {"fresh", now, 9};
    known = {4002};
    // 4001 is fresh and 7 is a grade, so neither needs a fetch. The -1 comes inside the call, 4002
    // and 4003 follow as they are answered, even though 4003 stays unnamed, and 0 closes the list.
    names->FetchNamesForList({4001, 4002, 4003, 7}, false, &caller, listnames_selector(NameCaller::onList));
    EXPECT_EQ(caller.listValues, std::vector<int>{-1});
    ASSERT_TRUE(harness.stepUntil([&] { return caller.listValues.size() == 4; }));
    EXPECT_EQ(caller.listValues.back(), 0);
    // Compared as a set, since the order of the ids between -1 and 0 is not part of the rule.
    EXPECT_EQ(std::set<int>(caller.listValues.begin() + 1, caller.listValues.end() - 1),
              (std::set<int>{4002, 4003}));

    caller.listValues.clear();
    server.stop();
    withClient = false;
    names->FetchNamesForList({4001, 7}, false, &caller, listnames_selector(NameCaller::onList));
    // With nothing to fetch the list ends at once: a lone 0, without the -1 before it.
    EXPECT_EQ(caller.listValues, std::vector<int>{0});
    names->FetchNamesForList({4009}, false, &caller, listnames_selector(NameCaller::onList));
    ASSERT_TRUE(harness.stepUntil([&] { return caller.listValues.size() == 4; }))
        << "a batch that cannot be sent still ends the list";
    EXPECT_EQ(caller.listValues, (std::vector<int>{0, -1, 4009, 0}));
}

// Answers the names a test sets and records which ids were fetched.
class KnownNames : public vqNameServices {
public:
    // Writes the flag without a check, so callers must pass a pointer. An id missing from the map
    // counts as stale.
    std::string GetDisplayName(int id, bool, bool, bool* outStale) override {
        auto known = names.find(id);
        *outStale = known == names.end();
        return known == names.end() ? std::string() : known->second;
    }
    // Just records the id and never answers, so a member must show what it has without waiting.
    void FetchIdInfo(int id, bool, cocos2d::CCObject*, SEL_vqNameFetched, cocos2d::CCObject*) override {
        fetched.push_back(id);
    }
    std::map<int, std::string> names;
    std::vector<int> fetched;
};

TEST(ZoneMemberNames, CardNameThenKnownNameThenOwnNameAndOnlyNamelessMembersFetch) {
    KnownNames known;
    vqtest::ScopedService<vqNameServices> registration(&known);
    known.names[1] = "Known";
    // The card name beats the known name, which beats the member's own. Member 2 is unknown to the
    // service but has its own name, so nothing is fetched; member 3 has no name at all and
    // triggers the fetch.
    struct Case {
        int id;
        const char* userName;
        const char* cardName;
        const char* shown;
        bool fetched;
    } cases[] = {{1, "Own", "Card", "Card", false},
                 {1, "Own", "", "Known", false},
                 {2, "Own", "", "Own", false},
                 {3, "", "", "", true}};
    for (const Case& c : cases) {
        known.fetched.clear();
        auto* member = new CGroupUserInfo();
        member->m_nUserId = c.id;
        member->m_strUserName = c.userName;
        member->m_strCardName = c.cardName;
        EXPECT_EQ(member->GetDisplayName(), c.shown) << c.id;
        EXPECT_EQ(known.fetched == std::vector<int>{c.id}, c.fetched) << c.id;
        member->release();
    }
}

}  // namespace
