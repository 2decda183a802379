/*
 * Checks the survey list from a single JSON record up to the paged screen. Survey and Reply build
 * canned server replies, which the first tests feed to records directly and the FirstSurveyList
 * tests serve to a signed-in user's lists, stepping the harness until a load has been handled.
 * Where results depend on time the clock is pinned, since a record's state follows from its times
 * and the current one. A reply has to be registered before the scene opens, because opening
 * already starts a load.
 */
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchListScene.h"
#include "features/surveys/first/CResearchListView.h"
#include "features/surveys/first/CResearchScreens.h"

#include "app/public/CAreaInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/vqGlobalParams.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

// 2023-03-28 08:00 in the servers' zone (UTC+8).
constexpr int64_t kNow = vqtest::PinnedLocalTime::kTodayStart + 8 * 3600;
// Seconds between UTC and the servers' zone. A time goes out as t + 28800 and a record takes the
// same 28800 off again, so an expectation about sent or stored times needs this added and one
// about record fields does not.
constexpr int64_t kLocal = 8 * 3600;
constexpr const char* kInbox = "/rest/survey/list_inbox.ashx";
constexpr const char* kOutbox = "/rest/survey/list_outbox.ashx";

int64_t PinnedNow() {
    return kNow;
}

// A record as the server sends it; times are UTC seconds here and sent as local ones.
std::string Survey(const std::string& id, int64_t pubTime, const std::string& extra = "") {
    // The extra text is pasted after the fixed keys, so it has to start with a comma. It may
    // repeat a key: rows that pass a second expire_time count on the later value winning, as with
    // 0 after kNow + 3600, which makes the record expired. Without it the survey has an hour left.
    return R"({"survey_id":")" + id + R"(","title":"t)" + id + R"(","publisher":51,"pub_time":)" +
           std::to_string(pubTime + kLocal) + R"(,"expire_time":)" + std::to_string(kNow + 3600 + kLocal) +
           extra + "}";
}

// Elements are joined unparsed, so a caller can slip in something that is no survey, such as the
// bare 3 in the cache test. An empty vector gives a successful reply with an empty survey_info.
std::string Reply(const std::vector<std::string>& surveys) {
    std::string list;
    for (const std::string& survey : surveys)
        list += (list.empty() ? "" : ",") + survey;
    return R"({"result":0,"survey_info":[)" + list + "]}";
}

// EXPECT and not ASSERT, because gtest's ASSERT cannot be used in a function that returns a value.
// Malformed text is reported and the object is still returned.
std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// Gives an inbox record as id@recvZone, for example s0@7, and an outbox record as the bare id, so
// one survey received in two zones stays two distinct entries. A null array gives an empty vector.
std::vector<std::string> Ids(cocos2d::CCArray* records) {
    std::vector<std::string> ids;
    for (unsigned i = 0; records && i < records->count(); ++i) {
        auto* record = static_cast<CResearchBaseInfo*>(records->objectAtIndex(i));
        auto* inbox = dynamic_cast<CResearchInboxInfo*>(record);
        ids.push_back(record->surveyId + (inbox ? "@" + std::to_string(inbox->recvZone) : ""));
    }
    return ids;
}

bool SameColour(cocos2d::ccColor3B a, cocos2d::ccColor3B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class FirstSurveyRecords : public ::testing::Test {
protected:
    // With the clock fixed, an expiry one second back is past and one an hour ahead is not, on
    // whatever day the tests run.
    vqtest::PinnedLocalTime pinned{&PinnedNow};
};

// For a received survey a submit_time gives state 2, an expiry in the past 3 and an open one 1; a
// sent survey is 12 while open and 13 afterwards. The zone is zone_id unless recv_range is 100,
// which takes area_id: 12 and 34 give 34 there, but 12 with a recv_range of 1.
TEST_F(FirstSurveyRecords, FieldsGiveTheStateColoursAndZone) {
    const cocos2d::ccColor3B red{255, 0, 0}, grey{166, 166, 166}, black{0, 0, 0};
    struct Case {
        bool inbox;
        std::string json;
        // False where FromJson has to refuse the record: a pub_time of 0, an empty survey_id or
        // one of 2000 characters. The columns after it are then fillers that are not compared.
        bool kept;
        int state;
        int zone;
        cocos2d::ccColor3B stateColour;
        cocos2d::ccColor3B titleColour;
    } cases[] = {
        {true, Survey("a", kNow, R"(,"zone_id":12)"), true, 1, 12, red, black},
        {true, Survey("a", kNow, R"(,"zone_id":12,"submit_time":1679990000)"), true, 2, 12, grey, black},
        {true, Survey("a", kNow, R"(,"zone_id":12,"area_id":34,"recv_range":100,"expire_time":0)"), true, 3,
         34, grey, grey},
        {true, Survey("a", kNow, R"(,"zone_id":12,"area_id":34,"recv_range":1)"), true, 1, 12, red, black},
        {true, R"({"survey_id":"a","pub_time":0})", false, 0, 0, red, black},
        {true, R"({"survey_id":"","pub_time":5})", false, 0, 0, red, black},
        {true, R"({"survey_id":")" + std::string(2000, 'x') + R"(","pub_time":5})", false, 0, 0, red, black},
        {false, Survey("b", kNow, R"(,"to":[1,"x",3])"), true, 12, 0, red, black},
        {false, Survey("b", kNow, R"(,"expire_time":)" + std::to_string(kNow - 1 + kLocal)), true, 13, 0,
         grey, grey},
        {false, Survey("b", kNow, R"(,"expire_time":0)"), true, 13, 0, grey, grey},
    };
    for (const Case& c : cases) {
        // Cut short so that the row with the 2000-character id does not flood a failure message.
        SCOPED_TRACE(c.json.substr(0, 120));
        // The casts give both branches one type; the two record classes' pointers do not convert
        // to each other, so the conditional would not compile without them.
        CResearchBaseInfo* record = c.inbox ? static_cast<CResearchBaseInfo*>(CResearchInboxInfo::create())
                                            : static_cast<CResearchBaseInfo*>(CResearchOutboxInfo::create());
        auto json = Parse(c.json);
        ASSERT_EQ(record->FromJson(json.get()), c.kept);
        if (!c.kept)
            continue;
        EXPECT_EQ(record->pubTime, kNow) << "the server's local seconds less the offset";
        EXPECT_EQ(record->state, c.state);
        EXPECT_EQ(record->zone, c.zone);
        EXPECT_TRUE(SameColour(record->GetStateColour(), c.stateColour));
        EXPECT_TRUE(SameColour(record->GetTitleColour(), c.titleColour));
        // A received survey can be acted on only while it waits for an answer, state 1, whereas a
        // sent one can be in both of its states, 12 and 13.
        EXPECT_EQ(record->IsActionable(), c.state == 1 || c.state >= 12);
    }
}

// Sends each record through FromJson, ToJson and FromJson again. ToJson has to write the server's
// local seconds: if it wrote UTC, the second read would take the offset off once more and pubTime
// would come back as kNow - 28800. The first row also shows that a zone taken from area_id
// survives the trip.
TEST_F(FirstSurveyRecords, TheCacheFormKeepsTheServersTimesAndZones) {
    struct Case {
        bool inbox;
        std::string json;
    } cases[] = {
        {true, Survey("a", kNow, R"(,"zone_id":0,"area_id":34,"recv_range":100,"submit_time":1679990000)")},
        {true, Survey("a", kNow, R"(,"zone_id":12,"submit_time":0)")},
        {false, Survey("b", kNow, R"(,"to":[1,3])")},
    };
    for (const Case& c : cases) {
        CResearchBaseInfo* first = c.inbox ? static_cast<CResearchBaseInfo*>(CResearchInboxInfo::create())
                                           : static_cast<CResearchBaseInfo*>(CResearchOutboxInfo::create());
        CResearchBaseInfo* second = c.inbox ? static_cast<CResearchBaseInfo*>(CResearchInboxInfo::create())
                                            : static_cast<CResearchBaseInfo*>(CResearchOutboxInfo::create());
        auto json = Parse(c.json);
        ASSERT_TRUE(first->FromJson(json.get()));
        // ToJson hands over an object that the caller has to free, hence the unique_ptr.
        std::unique_ptr<vqJson> stored(first->ToJson());
        ASSERT_TRUE(second->FromJson(stored.get()));
        EXPECT_EQ(second->Compare(first), 0);
        EXPECT_EQ(second->pubTime, first->pubTime);
        EXPECT_EQ(second->expireTime, first->expireTime);
        EXPECT_EQ(second->state, first->state);
        EXPECT_EQ(second->zone, first->zone);
    }
    auto* outbox = CResearchOutboxInfo::create();
    auto json = Parse(Survey("b", kNow, R"(,"to":[1,3])"));
    outbox->FromJson(json.get());
    EXPECT_EQ(outbox->receivers, (std::vector<int>{1, 3}));
}

// MergeAnswers writes a user's answers into a detail, matching by question_id and option_id. A
// chosen option gets on set to 1, and a text option has its fill replaced by option_text. In the
// first row the mark moves from option 1 to option 2, so the earlier choice is cleared and not
// added to, and "old" becomes "new".
TEST(FirstSurveyAnswers, AnswersMarkTheDetailsOptions) {
    const std::string detail =
        R"({"detail":[{"question_id":1,"question_type":1,"options_body":[{"option_id":1,"on":1},{"option_id":2}]},
        {"question_id":2,"question_type":3,"options_body":[{"option_id":1,"fill":"old"}]}]})";
    struct Case {
        std::string detail;
        std::string answers;
        // The expected return value. Answers without a detail array count as merged, with nothing
        // to apply, while a target without one gives false.
        bool merged;
        // Empty means that only the return value is compared.
        std::string expected;
    } cases[] = {
        {detail,
         R"({"detail":[{"question_id":1,"options_body":[{"option_id":2}]},
            {"question_id":2,"options_body":[{"option_id":1,"option_text":"new"}]}]})",
         true,
         R"({"detail":[{"question_id":1,"question_type":1,"options_body":[{"option_id":1},{"option_id":2,"on":1}]},)"
         R"({"question_id":2,"question_type":3,"options_body":[{"option_id":1,"fill":"new"}]}]})"},
        {detail, R"({"result":0})", true, ""},
        {R"({"x":1})", R"({"detail":[{"question_id":1}]})", false, ""},
        // A question or option the detail does not hold merges nothing.
        {detail, R"({"detail":[{"question_id":9,"options_body":[{"option_id":1}]},7,
            {"question_id":1,"options_body":[{"option_id":5}]}]})",
         false,
         R"({"detail":[{"question_id":1,"question_type":1,"options_body":[{"option_id":1},{"option_id":2}]},)"
         R"({"question_id":2,"question_type":3,"options_body":[{"option_id":1,"fill":"old"}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        auto target = Parse(c.detail);
        auto answers = Parse(c.answers);
        // In the last row the result is false and yet option 1 has lost its mark, so false does
        // not mean that the target is untouched.
        EXPECT_EQ(CResearchBaseInfo::MergeAnswers(target.get(), answers.get()), c.merged);
        if (c.expected.empty())
            continue;
        std::string text;
        target->toString(&text);
        // The expected text goes through the same parser and writer, so spacing in the literals
        // cannot cause a mismatch.
        auto expected = Parse(c.expected);
        std::string expectedText;
        expected->toString(&expectedText);
        EXPECT_EQ(text, expectedText);
    }
}

// Runs the list screen against canned replies. The screens a tapped row would open are replaced by
// recordScreen, which notes the name and the record handed over.
class FirstSurveyList : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        CResearchScreens::Detail() = [this] { return recordScreen("detail"); };
        CResearchScreens::OutboxResult() = [this] { return recordScreen("result"); };
    }
    // The hooks capture this, so they have to be cleared before the fixture is destroyed; left
    // set, a later test that opens a screen would call into a dead object.
    void TearDown() override {
        CResearchScreens::Detail() = nullptr;
        CResearchScreens::OutboxResult() = nullptr;
        SurveyFixture::TearDown();
    }
    // Runs while the list is opening a screen, when ResearchInfo holds the tapped record;
    // afterwards the parameter is null again, so it has to be read here.
    cocos2d::CCScene* recordScreen(const char* name) {
        opened.push_back(name);
        openedRecord = static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"));
        return cocos2d::CCScene::create();
    }
    CResearchListScene* open() { return push<CResearchListScene>(CResearchListScene::scene()); }
    CResearchListView* inboxOf(CResearchListScene* scene) {
        return scene ? scene->GetList(CResearchListScene::kInboxPage) : nullptr;
    }
    // Needs both the count and a finished load. If the list already shows that many records and is
    // idle, this succeeds at once and proves no new load; such a test has to count requests
    // instead.
    bool waitForRecords(CResearchListView* list, unsigned count) {
        return harness.stepUntil([&] { return !list->IsPending() && list->GetRecords()->count() == count; });
    }
    // The survey ids of the list's rows from the top, one per row.
    std::vector<std::string> rowOwners(CResearchListView* list) {
        std::vector<std::string> owners;
        // A record fills three rows, so its entry is expected three times running. An outbox
        // record reads as id@0, and a row whose user object is no record as "?".
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* record = dynamic_cast<CResearchBaseInfo*>(list->GetNodeAt(i)->getUserObject());
            auto* inbox = dynamic_cast<CResearchInboxInfo*>(record);
            owners.push_back(record ? record->surveyId + "@" + std::to_string(inbox ? inbox->recvZone : 0)
                                    : "?");
        }
        return owners;
    }

    vqtest::PinnedLocalTime pinned{&PinnedNow};
    std::vector<std::string> opened;
    // A borrowed pointer: no reference is taken, so it is good only while something else keeps the
    // record alive.
    CResearchBaseInfo* openedRecord = nullptr;
};

// Roles 1 and 2 get one page, even with a national power, as the first row shows. Role 3 gets two,
// and a third once its power covers zone 0. The buttons depend on the role alone.
TEST_F(FirstSurveyList, TabsAndButtonsFollowTheUser) {
    server.on("GET", kInbox, vqtest::jsonReply(Reply({})));
    server.on("GET", kOutbox, vqtest::jsonReply(Reply({})));
    struct Case {
        int role;
        bool nationalPower;
        int pages;
    } cases[] = {
        {1, true, 1},
        {2, false, 1},
        {3, false, 2},
        {3, true, 3},
    };
    session.addArea(0, 0, "Nation");
    CAreaInfo* province = session.addArea(11, 1, "North");
    signInAs(vqtest::SessionUser::teacher(51));
    for (const Case& c : cases) {
        // The session keeps its powers between rows, so the previous row's have to go first.
        session.powers.clear();
        if (c.nationalPower)
            session.powers[CResearchListScene::kAppId].zones = {0};
        app.GetLoginUserInfo()->m_nUserRole = c.role;
        CResearchListScene* scene = open();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetPageCount(), c.pages) << c.role;
        EXPECT_EQ(scene->buttonOrder.empty(), c.role != 3);
        harness.director().popScene();
        harness.step();
    }
    // A power at a province gives no area tab.
    session.powers[CResearchListScene::kAppId].zones = {province->m_nId};
    // The role is still 3 from the last row and zone 11 has replaced zone 0, so the area's level
    // is what costs the third page.
    CResearchListScene* scene = open();
    EXPECT_EQ(scene->GetPageCount(), 2);
}

TEST_F(FirstSurveyList, PagesStartAheadOfNowThenAfterTheOldestShown) {
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(Survey("s" + std::to_string(i), kNow - 100 - i, R"(,"zone_id":7)"));
    server.on("GET", kInbox, vqtest::jsonReply(Reply(many)));
    signInAs(vqtest::SessionUser::pupil(5));
    CResearchListView* list = inboxOf(open());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitForRecords(list, 30)) << "a reply adds at most 30";
    const vqtest::RecordedRequest first = server.requestsTo(kInbox)[0];
    // 8640000 seconds are 100 days. Starting that far ahead and stepping back takes in surveys
    // whose publish time lies past this device's clock.
    EXPECT_EQ(first.queryValue("start"), std::to_string(kNow + 8640000 + kLocal));
    EXPECT_EQ(first.queryValue("step"), "-15");
    EXPECT_EQ(list->GetRecords()->count(), 30u);
    EXPECT_EQ(Ids(list->GetRecords()).front(), "s0@7");

    // The next page repeats the oldest two and adds one: the repeats are matched, not shown twice.
    server.on("GET", kInbox,
              vqtest::jsonReply(Reply({Survey("s28", kNow - 128, R"(,"zone_id":7)"),
                                       Survey("s29", kNow - 129, R"(,"zone_id":7)"),
                                       Survey("s29", kNow - 129, R"(,"zone_id":8)")})));
    list->LoadPage(false);
    ASSERT_TRUE(waitForRecords(list, 31));
    // The oldest record shown is s29 at kNow - 129, and the request starts one second after it.
    // The overlap keeps a survey of that same second, here s29 in zone 8, from being skipped;
    // matching by id and zone drops the repeats, so 30 + 3 - 2 = 31.
    EXPECT_EQ(server.requestsTo(kInbox)[1].queryValue("start"), std::to_string(kNow - 129 + 1 + kLocal));
    EXPECT_EQ(Ids(list->GetRecords()).back(), "s29@8") << "one survey in two zones is two records";
    EXPECT_NE(list->GetBottomSpinner(), nullptr);

    // A page that changes nothing ends next-page loading.
    list->LoadPage(false);
    // The count stays at 31 here, so waiting for it would say nothing; the third request shows
    // that a load took place.
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(kInbox).size() == 3 && !list->IsPending(); }));
    EXPECT_EQ(list->GetRecords()->count(), 31u);
    EXPECT_EQ(list->GetBottomSpinner(), nullptr);
}

// Order is by publish time, newest first, then by survey id, then by zone, so 10001@3401 has to
// move ahead of 10002@3401 although the reply lists it later. If two records shared a sort key,
// their rows could mix.
TEST_F(FirstSurveyList, RowsOfOneRecordStayTogetherNewestFirst) {
    // Same second, ids a hash does not tell apart, one survey in two zones.
    server.on("GET", kInbox,
              vqtest::jsonReply(Reply({Survey("10001", kNow, R"(,"zone_id":1201)"),
                                       Survey("10002", kNow, R"(,"zone_id":3401)"),
                                       Survey("10001", kNow, R"(,"zone_id":3401)"),
                                       Survey("999999999999", kNow + 10, R"(,"zone_id":1)")})));
    signInAs(vqtest::SessionUser::pupil(5));
    CResearchListView* list = inboxOf(open());
    ASSERT_TRUE(waitForRecords(list, 4));
    EXPECT_EQ(rowOwners(list),
              (std::vector<std::string>{"999999999999@1", "999999999999@1", "999999999999@1", "10001@1201",
                                        "10001@1201", "10001@1201", "10001@3401", "10001@3401", "10001@3401",
                                        "10002@3401", "10002@3401", "10002@3401"}));
}

TEST_F(FirstSurveyList, TheCacheShowsAtOnceAndAFailedReloadKeepsIt) {
    signInAs(vqtest::SessionUser::pupil(5));
    // The cache has the form of a server reply, so Reply can write it. The older survey comes
    // first and a bare 3 sits in between: the number has to be skipped and the surveys sorted.
    writeUserFile(CResearchListScene::kInboxCache, Reply({Survey("old", kNow - 50, R"(,"zone_id":7)"), "3",
                                                          Survey("new", kNow, R"(,"zone_id":7)")}));
    server.on("GET", kInbox, vqtest::jsonReply(R"({"result":5,"msg":"down"})"));
    CResearchListView* list = inboxOf(open());
    ASSERT_NE(list, nullptr);
    // The server only answers with an error so far, so these records can come only from the file.
    EXPECT_EQ(Ids(list->GetRecords()), (std::vector<std::string>{"new@7", "old@7"}));
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(kInbox).size() == 1 && !list->IsPending(); }));
    EXPECT_EQ(Ids(list->GetRecords()), (std::vector<std::string>{"new@7", "old@7"}));
    EXPECT_EQ(list->GetCellCount(), 6);

    // A good reload replaces the list and the file, whose state follows the reply.
    server.on("GET", kInbox,
              vqtest::jsonReply(Reply({Survey("new", kNow, R"(,"zone_id":7,"submit_time":1679990000)")})));
    // True reloads from the top: "old" is not in the reply and has to vanish.
    list->LoadPage(true);
    ASSERT_TRUE(waitForRecords(list, 1));
    auto stored = Parse(readUserFile(CResearchListScene::kInboxCache));
    ASSERT_NE(stored->getArray("survey_info"), nullptr);
    ASSERT_EQ(stored->getArray("survey_info")->size(), 1u);
    vqJson* kept = (*stored->getArray("survey_info"))[0]->getObject();
    // Times are stored in the server's form, 28800 above the record's pubTime. The submit_time has
    // to reach the file too, or the cached survey would show as unanswered at the next opening.
    EXPECT_EQ(kept->getInt64("pub_time", 0), kNow + kLocal);
    EXPECT_EQ(kept->getInt64("submit_time", 0), 1679990000);
}

// The filter names the chosen area and its parents and sends 0 for the levels below, so county
// 110102 gives 11, 1101 and 110102. The nation is sent as province=-1, and a null area adds no
// filter.
TEST_F(FirstSurveyList, AreaListsFilterByTheAreasLevel) {
    CAreaInfo* province = session.addArea(11, 1, "North");
    CAreaInfo* city = session.addArea(1101, 2, "Harbour", province);
    CAreaInfo* county = session.addArea(110102, 3, "Hills", city);
    CAreaInfo* nation = session.addArea(0, 0, "Nation");
    nation->m_nProvinceId = 0;
    struct Case {
        CAreaInfo* area;
        std::string filter;
    } cases[] = {
        {nullptr, ""},
        {nation, "&province=-1&city=0&county=0"},
        {province, "&province=11&city=0&county=0"},
        {city, "&province=11&city=1101&county=0"},
        {county, "&province=11&city=1101&county=110102"},
    };
    signInAs(vqtest::SessionUser::teacher(51));
    for (const Case& c : cases) {
        CResearchListView* list = CResearchListView::create();
        // No scene is needed, as only the URL is checked. The false makes this an outbox list,
        // hence the path expected below.
        ASSERT_TRUE(list->Init(cocos2d::CCSize(800, 1200), false, nullptr, nullptr, ""));
        list->SetAreaFilter(c.area);
        EXPECT_EQ(list->BuildListUrl(kNow, -15), "/rest/survey/list_outbox.ashx?start=" +
                                                     std::to_string(kNow + kLocal) + "&step=-15" + c.filter);
    }
}

TEST_F(FirstSurveyList, OpeningHandsTheRecordOverAndARemovedOneLeaves) {
    server.on("GET", kInbox, vqtest::jsonReply(Reply({})));
    server.on("GET", kOutbox,
              vqtest::jsonReply(
                  Reply({Survey("p1", kNow, R"(,"to":[1])"), Survey("p2", kNow - 5, R"(,"to":[2])")})));
    signInAs(vqtest::SessionUser::teacher(51));
    CResearchListScene* scene = open();
    ASSERT_TRUE(scene->SelectPageByType(CResearchListScene::kOutboxPage));
    CResearchListView* outbox = scene->GetList(CResearchListScene::kOutboxPage);
    ASSERT_NE(outbox, nullptr);
    ASSERT_TRUE(waitForRecords(outbox, 2));
    // Row 1 is the middle one of p1's three rows, so a row other than the first has to lead to the
    // record as well.
    ASSERT_TRUE(outbox->OnListEvent(CListView::kRowTapped, outbox->GetNodeAt(1), nullptr, nullptr));
    EXPECT_EQ(opened, (std::vector<std::string>{"result"}));
    ASSERT_NE(openedRecord, nullptr);
    EXPECT_EQ(openedRecord->surveyId, "p1");
    EXPECT_EQ(GetGlobalParam("ResearchInfo"), nullptr);
    harness.step();

    // The result screen deleted it; a reload in between replaced the records.
    openedRecord->removed = true;
    harness.director().popScene();
    // The canned reply still lists p1, so it is the removed flag that takes it away, not the
    // server.
    ASSERT_TRUE(harness.stepUntil([&] { return outbox->GetRecords()->count() == 1; }));
    EXPECT_EQ(Ids(outbox->GetRecords()), (std::vector<std::string>{"p2"}));
    EXPECT_EQ(outbox->GetCellCount(), 3);
    // The file has to follow, or p1 would come back from the cache at the next opening.
    EXPECT_EQ(readUserFile(CResearchListScene::kOutboxCache).find("p1"), std::string::npos);

    // A screen above marks the lists: the shown one reloads from the top on return.
    const size_t asked = server.requestsTo(kOutbox).size();
    *static_cast<unsigned char*>(GetGlobalParam("ForceUpdate")) = 1;
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kOutbox).size() > asked; }));
    // Lets the reload finish, so that no load is pending when the fixture is torn down.
    ASSERT_TRUE(harness.stepUntil([&] { return !outbox->IsPending(); }));
}

}  // namespace
