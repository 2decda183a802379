/*
 * Drives the official-document main screen through canned server replies and checks what it shows
 * and which requests it sends. A test sets the replies, opens the screen, waits until no request
 * is pending, and then reads the tabs, list rows, dialogs, the shared store or the count of
 * requests. The institution reply comes first and steers the rest: for a bureau, candidate lists
 * are fetched before the documents, while schools and groups have no tabs or compose button.
 * Request counts add up over the whole test, also across a close and a second open. Files and held
 * replies must be set up before the screen opens.
 */
#include "features/notices/officialdoc/vqOfficialDocMainScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "features/notices/officialdoc/vqOfficialDocCandidates.h"
#include "features/notices/officialdoc/vqOfficialDocCell.h"
#include "runtime/vqEventIds.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "tests/features/notices/officialdoc/OfficialDocFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vqtest::FakeOfficialDocService;

// The same number serves as the bureau's zone id and as a city's area id, so SetUp can use it for
// m_nCity and the area tests can add an area under it.
constexpr int kBureau = 440100;
constexpr int kSchool = 501;
constexpr int kGroup = 880;

// Writes the id as a JSON number; the case that needs an id as text spells its reply out by hand.
std::string Institution(int type, int id) {
    return R"({"result":0,"data":{"type":)" + std::to_string(type) + R"(,"id":)" + std::to_string(id) + "}}";
}

// A received or sent document as the lists send it.
std::string Doc(int id, int64_t time, const std::string& extra = "", int senderKind = 1) {
    // extra lands after doc_info has closed, so it becomes a sibling of doc_info and must bring
    // its own leading comma, as in ,"doc_check":{"check_user":5}.
    return R"({"rel_type":0,"doc_info":{"doc_id":)" + std::to_string(id) + R"(,"create_time":)" +
           std::to_string(time) + R"(,"title":"Doc )" + std::to_string(id) + R"(","src_inst":{"type":)" +
           std::to_string(senderKind) + R"(,"id":)" + std::to_string(kBureau) + "}}" + extra + "}";
}

// Joins raw JSON without checking it, which lets a test slip in an element such as a bare 7 that
// is no document.
std::string Docs(const std::vector<std::string>& docs) {
    std::string body = R"({"result":0,"data":[)";
    for (size_t i = 0; i < docs.size(); ++i)
        body += (i ? "," : "") + docs[i];
    return body + "]}";
}

// Adds a bureau, a school and a group to the signed-in user's zones and the steps to open, settle
// and close the screen. One test can open it several times, with other replies each time.
class OfficialDocMain : public vqtest::OfficialDocFixture {
protected:
    void SetUp() override {
        OfficialDocFixture::SetUp();
        CGroupInfo* bureau = session.addZone(kBureau, 501);
        bureau->m_nProvince = 440000;
        bureau->m_nCity = kBureau;
        session.addZone(kSchool, 101)->m_nCounty = 440106;
        session.addZone(kGroup, 501)->m_nCity = kBureau;
        // Each zone gets an empty but valid member list, so reading members succeeds by default.
        // Zone 881, which one test adds later, has no such route, and that is how its read fails.
        for (int zone : {kBureau, kSchool, kGroup})
            server.on("GET", "/rest/zone/" + std::to_string(zone) + "/all",
                      vqtest::jsonReply(R"({"Version":0,"result":0,"zm":[]})"));
    }
    // Pushes the scene, steps once, takes the screen from the scene's user object and waits for
    // its requests to end. A failed wait returns only from settle, so callers still get main back
    // and check it for null. A test that holds a reply counted as pending cannot use this, as the
    // wait would not end.
    vqOfficialDocMainScene* open() {
        cocos2d::CCScene* made = vqOfficialDocMainScene::scene();
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        harness.director().pushScene(made);
        harness.step();
        main = dynamic_cast<vqOfficialDocMainScene*>(made->getUserObject());
        settle();
        return main;
    }
    // A popped scene is replaced on a later step, not at once. main is dropped afterwards because
    // the screen it pointed to may be gone.
    void close() {
        harness.director().popScene();
        harness.step();
        harness.step();
        main = nullptr;
    }
    void settle() {
        // Testing main first lets the wait fail cleanly when the user object was not the expected
        // screen. The extra step gives work put off to the next frame a chance to run before the
        // checks.
        ASSERT_TRUE(harness.stepUntil([&] { return main && main->GetPending() == 0; }));
        harness.step();
    }
    // Counts from the start of the test, not from the last open, so a test either compares with an
    // earlier count or expects the running total.
    size_t requests(const char* path) const { return docs.requestsTo(path).size(); }
    std::vector<CLCBase*> rows() const { return vqtest::ListRows(main->GetList()->listView); }
    std::vector<std::string> titles() const {
        std::vector<std::string> shown;
        for (CLCBase* row : rows()) {
            auto* title = dynamic_cast<CLCText*>(row->FindByName("Label_94"));
            // A row without the label still adds an entry, so positions in the result match
            // positions in rows().
            shown.push_back(title ? title->text : "<none>");
        }
        return shown;
    }
    // Fires the event as the list itself would, then waits; if the screen sends no request,
    // nothing is pending and the count stays as it was.
    void listEvent(int id) {
        main->GetList()->event.Fire(id, nullptr, nullptr);
        settle();
    }

    vqOfficialDocMainScene* main = nullptr;
};

TEST_F(OfficialDocMain, TheInstitutionReplyDecidesTabsComposeAndList) {
    struct Case {
        const char* name;
        std::string reply;
        int status;
        bool tabs;
        bool compose;
        bool listShown;
        bool asksList;
        bool cantRead;
    };
    // A failed query and an unusable reply differ. On status 500 the tabs, compose button and list
    // stay visible but no documents are asked for; a reply without data, with a foreign zone or
    // with the id as text gives a list without tabs that does ask. Type 9 shows none of them, only
    // the "No institution" label.
    const Case cases[] = {
        {"bureau", Institution(1, kBureau), 200, true, true, true, true, false},
        {"school", Institution(2, kSchool), 200, false, false, true, true, false},
        {"an unknown type after a bureau", Institution(9, kBureau), 200, false, false, false, false, true},
        {"group", Institution(3, kGroup), 200, false, false, true, true, false},
        {"no data", R"({"result":0})", 200, false, false, true, true, false},
        {"zone not among mine", Institution(1, 999), 200, false, false, true, true, false},
        {"id as text", R"({"result":0,"data":{"type":1,"id":"440100"}})", 200, false, false, true, true, false},
        {"failed query", "", 500, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        docs.reply(FakeOfficialDocService::kInstitution, c.reply, c.status);
        // The count carries over from the cases before, so only the difference tells what this
        // screen asked for.
        const size_t before = requests(FakeOfficialDocService::kReceivedList);
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kInstitution).back().queryValue("user_id"), "1001");
        EXPECT_EQ(main->GetTabBar()->isVisible(), c.tabs);
        EXPECT_EQ(main->GetComposeButton()->isVisible(), c.compose);
        EXPECT_EQ(main->GetList()->isVisible(), c.listShown);
        EXPECT_EQ(requests(FakeOfficialDocService::kReceivedList) - before, c.asksList ? 1u : 0u);
        // Visibility and text are checked together, so a label that is visible with some other
        // text counts as false.
        EXPECT_EQ(main->GetEmptyLabel()->isVisible() && main->GetEmptyLabel()->text == "No institution",
                  c.cantRead);
        close();
    }
}

TEST_F(OfficialDocMain, WithoutTheTabBarTheListTakesItsRoom) {
    docs.reply(FakeOfficialDocService::kInstitution, Institution(1, kBureau));
    ASSERT_NE(open(), nullptr);
    // Must be read before close(), which resets main. The second screen's hidden tab bar still
    // reports its size, and that height is what the list gains.
    const float withBar = main->GetList()->GetViewSize().height;
    close();
    docs.reply(FakeOfficialDocService::kInstitution, Institution(2, kSchool));
    ASSERT_NE(open(), nullptr);
    EXPECT_FLOAT_EQ(main->GetList()->GetViewSize().height, withBar + main->GetTabBar()->getContentSize().height);
}

TEST_F(OfficialDocMain, ABureauAsksForItsCandidatesBeforeItsDocuments) {
    session.addArea(440000, 1, "Guangdong");
    CAreaInfo* city = session.addArea(kBureau, 2, "Guangzhou", session.areas[440000]);
    session.addArea(440111, 3, "Baiyun", city);
    // The city has two children, and the directly administered one, 440199, is what the schools
    // request must carry as area_id, not the city's own 440100.
    session.addArea(440199, 3, "Guangzhou direct", city, vqtest::FakeSessionData::Administration::Direct);
    docs.reply(FakeOfficialDocService::kInstitution, Institution(1, kBureau));
    docs.reply(FakeOfficialDocService::kGroups,
               FakeOfficialDocService::Institutions("group_infos", "group_id",
                                                    {{kBureau, "Own"}, {31, "Group A"}, {31, "Group A again"}}));
    // The entry with id -2 is dropped, which leaves one bureau in the store.
    docs.reply(FakeOfficialDocService::kBureaus,
               FakeOfficialDocService::Institutions("edu_infos", "zone_id", {{440106, "Tianhe bureau"}, {-2, "bad"}}));
    docs.reply(FakeOfficialDocService::kSchools,
               FakeOfficialDocService::Institutions("school_infos", "zone_id", {{501, "Demo school"}}));
    // Holding the last list freezes the screen between candidates and documents, the only moment
    // at which their order can be seen.
    docs.hold(FakeOfficialDocService::kSchools, true);
    // Opened by hand, because open() waits for zero pending requests and the held reply keeps one
    // pending.
    cocos2d::CCScene* made = vqOfficialDocMainScene::scene();
    harness.director().pushScene(made);
    harness.step();
    main = dynamic_cast<vqOfficialDocMainScene*>(made->getUserObject());
    // One pending request alone could be an earlier one; that the schools request has reached the
    // server shows the screen is at the last step.
    ASSERT_TRUE(harness.stepUntil([&] { return main->GetPending() == 1 && requests(FakeOfficialDocService::kSchools); }));
    EXPECT_EQ(requests(FakeOfficialDocService::kReceivedList), 0u) << "not before the last candidate list";
    server.release();
    settle();
    EXPECT_EQ(requests(FakeOfficialDocService::kReceivedList), 1u);

    const auto groups = docs.requestsTo(FakeOfficialDocService::kGroups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].formValue("inst_id"), "440100");
    EXPECT_EQ(groups[0].formValue("inst_type"), "1");
    EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kBureaus)[0].formValue("zone_id"), "440100");
    const auto schools = docs.requestsTo(FakeOfficialDocService::kSchools);
    EXPECT_EQ(schools[0].formValue("area_id"), "440199") << "the city's directly administered part";
    EXPECT_EQ(schools[0].formValue("sch_mode"), "0");

    const vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    ASSERT_EQ(store.groups.size(), 1u) << "the own institution and a duplicate are left out";
    EXPECT_EQ(store.groups[0].scopeId, 31);
    EXPECT_EQ(store.groups[0].scopeMode, vqOfficialDocScope::kGroup);
    ASSERT_EQ(store.bureaus.size(), 1u);
    EXPECT_EQ(store.bureaus[0].name, "Tianhe bureau");
    ASSERT_EQ(store.schools.size(), 1u);
    EXPECT_EQ(store.schools[0].scopeMode, vqOfficialDocScope::kSchool);
}

// The most precise area known wins. If the county is missing, the city is used, and if that is
// missing too, the province, each replaced by its directly administered child when it has one.
TEST_F(OfficialDocMain, SchoolAreasFollowCountyThenCityThenProvince) {
    session.addArea(110000, 1, "Beijing");
    session.addArea(110100, 2, "Beijing direct", session.areas[110000],
                    vqtest::FakeSessionData::Administration::Direct);
    CAreaInfo* city = session.addArea(440100, 2, "Guangzhou");
    session.addArea(440111, 3, "Baiyun", city);
    struct Case {
        int province, city, county, area;
    };
    // With county 440106 the county is the answer. Without it, city 440100 answers for itself,
    // since its one child here, 440111, is not direct. Province 110000 alone gives its direct
    // child 110100, and three zeros give 0.
    const Case cases[] = {
        {440000, 440100, 440106, 440106}, {440000, 440100, 0, 440100}, {110000, 0, 0, 110100}, {0, 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(vqOfficialDocCandidates::SchoolAreaId(c.province, c.city, c.county), c.area) << c.city;
}

TEST_F(OfficialDocMain, AFailedCandidateListStopsTheDocumentsAndEmptyListsStopCompose) {
    docs.reply(FakeOfficialDocService::kInstitution, Institution(1, kBureau));
    // One failed list of the three is enough to keep the documents from being asked for.
    docs.reply(FakeOfficialDocService::kBureaus, "", 500);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(requests(FakeOfficialDocService::kReceivedList), 0u);
    close();

    // An empty list is a success, unlike the failure above, so the documents follow; the total is
    // 1 because the first screen asked for none.
    docs.reply(FakeOfficialDocService::kBureaus, R"({"result":0,"data":{"edu_infos":[]}})");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(requests(FakeOfficialDocService::kReceivedList), 1u) << "the documents load without candidates";
    // Cleared so that the comparison below sees only the box raised by the compose button.
    dialogs.boxes.clear();
    click(main->GetComposeButton());
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_officialdoc_noreceiver"});
}

TEST_F(OfficialDocMain, ListsAreAskedForByRefreshTabsAndFullPagesOnly) {
    docs.reply(FakeOfficialDocService::kInstitution, Institution(1, kBureau));
    std::vector<std::string> ten;
    // Ten documents make a full page, which is what allows a further request. Times rise with the
    // id, so the order newest first puts Doc 10 on top although it was sent last.
    for (int i = 1; i <= 10; ++i)
        ten.push_back(Doc(i, 1'600'000'000 + i));
    docs.reply(FakeOfficialDocService::kReceivedList, Docs(ten));
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(titles().size(), 10u);
    EXPECT_EQ(titles().front(), "Doc 10") << "newest first";

    listEvent(CListView::kShowNext);
    EXPECT_EQ(requests(FakeOfficialDocService::kReceivedList), 2u) << "the last reply held a full page";
    // Of the four elements two become rows. The bare 7 is no object and id -4 is not valid, but
    // document 2 is kept with an empty title, even though its content does not parse.
    docs.reply(FakeOfficialDocService::kReceivedList,
               Docs({Doc(1, 5), "7", Doc(-4, 9), R"({"doc_info":{"doc_id":2,"content":"not json"}})"}));
    listEvent(CListView::kShowPrev);
    EXPECT_EQ(requests(FakeOfficialDocService::kReceivedList), 3u);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Doc 1", ""})) << "bad elements are skipped";
    // The last reply held fewer than ten documents, so asking for more sends nothing and the count
    // stays at 3.
    listEvent(CListView::kShowNext);
    EXPECT_EQ(requests(FakeOfficialDocService::kReceivedList), 3u) << "a short page ends the list";
    listEvent(CListView::kShowPrev);
    EXPECT_EQ(requests(FakeOfficialDocService::kReceivedList), 4u) << "a refresh always asks";

    click(main->GetTabButton(vqOfficialDocMainScene::kSentTab));
    settle();
    EXPECT_EQ(requests(FakeOfficialDocService::kSentList), 1u);
    EXPECT_TRUE(main->GetTabButton(1)->checked);
    EXPECT_FALSE(main->GetTabButton(0)->checked);

    // The hold keeps the received list pending, so the click on the drafts tab falls while the
    // screen is still waiting.
    docs.hold(FakeOfficialDocService::kReceivedList, true);
    click(main->GetTabButton(vqOfficialDocMainScene::kReceivedTab));
    // Waiting for the fifth request proves that the first click has taken effect before the second
    // one is made.
    ASSERT_TRUE(harness.stepUntil([&] { return requests(FakeOfficialDocService::kReceivedList) == 5u; }));
    click(main->GetTabButton(vqOfficialDocMainScene::kDraftsTab));
    EXPECT_EQ(main->GetTab(), vqOfficialDocMainScene::kReceivedTab) << "tabs wait for the pending reply";
    // The hold is lifted first so that later requests are answered at once; release() then lets go
    // the reply already held.
    docs.hold(FakeOfficialDocService::kReceivedList, false);
    server.release();
    settle();
}

TEST_F(OfficialDocMain, TheUnsignedMarkerShowsOnlyOnReceivedInstitutionDocumentsNotSignedOrPassedOn) {
    docs.reply(FakeOfficialDocService::kInstitution, Institution(2, kSchool));
    // The times 40, 30, 20 and 10 fix the row order. Row 0 is unsigned and comes from an
    // institution, row 1 has a check_user, row 2 is passed on with rel_type 2, and row 3 was sent
    // by a user, so only row 0 gets the marker.
    docs.reply(FakeOfficialDocService::kReceivedList,
               Docs({Doc(1, 40), Doc(2, 30, R"(,"doc_check":{"check_user":5})"),
                     R"({"rel_type":2,"doc_info":{"doc_id":3,"create_time":20,"title":"Doc 3"}})",
                     Doc(4, 10, "", vqOfficialDocScope::kUser)}));
    ASSERT_NE(open(), nullptr);
    const std::vector<CLCBase*> shown = rows();
    ASSERT_EQ(shown.size(), 4u);
    const bool markers[] = {true, false, false, false};
    for (size_t i = 0; i < shown.size(); ++i) {
        // The marker and the delete button are looked for by name, so a null result means the row
        // has no such child, not that it is hidden.
        EXPECT_EQ(shown[i]->FindByName("Image_72") != nullptr, markers[i]) << "row " << i;
        EXPECT_EQ(shown[i]->FindByName("Button_15"), nullptr) << "only drafts can be deleted";
    }
    EXPECT_EQ(titles()[2], "[Passed on] Doc 3");
}

TEST_F(OfficialDocMain, TheOwnMembersBecomeReadersAndAFailedReadIsSaid) {
    // User 1001 is kDocUser, the signed-in user, who is left out of the readers; of the two
    // members only Zhao remains.
    cacheMembers(kSchool, R"({"user_id":1001,"uname":"me"},{"user_id":7,"uname":"Zhao"})");
    docs.reply(FakeOfficialDocService::kInstitution, Institution(2, kSchool));
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(vqOfficialDocData::getInstance()->members.size(), 1u) << "every member but me";
    EXPECT_EQ(vqOfficialDocData::getInstance()->members[0].name, "Zhao");
    close();

    // A group whose members the platform does not give.
    session.addZone(881, 501);
    docs.reply(FakeOfficialDocService::kInstitution, Institution(3, 881));
    dialogs.boxes.clear();
    ASSERT_NE(open(), nullptr);
    // open() can return before the members read has failed, since that read is not among the
    // pending requests, so the box is waited for separately.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_main_nomember");
    // One request for each of the two screens opened in this test.
    EXPECT_EQ(requests(FakeOfficialDocService::kReceivedList), 2u) << "the documents load all the same";
}

// A members read already under way when the screen opens is waited for, not told as members missing.
TEST_F(OfficialDocMain, AMembersReadUnderWayIsWaitedFor) {
    vqtest::CannedReply held = vqtest::jsonReply(
        R"({"result":0,"zm":[{"user_id":1001,"uname":"me"},{"user_id":7,"uname":"Zhao"}]})");
    held.holdUntilReleased = true;
    server.on("GET", "/rest/zone/" + std::to_string(kSchool) + "/all", held);
    CGroupInfo* zone = session.FindZone(kSchool);
    ASSERT_NE(zone, nullptr);
    // Started before the screen opens, so the screen meets a read that is already running and has
    // to pick up its result.
    ASSERT_TRUE(zone->ReadMembers(nullptr, nullptr, 0, 0, false, false));
    docs.reply(FakeOfficialDocService::kInstitution, Institution(2, kSchool));
    // This settles although the members reply is still held, so the documents do not depend on the
    // members.
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(dialogs.boxes.empty()) << "no members said missing";
    server.release();
    // The members arrive some steps after the release, so the store is polled rather than read at
    // once.
    ASSERT_TRUE(harness.stepUntil([] { return vqOfficialDocData::getInstance()->members.size() == 1; }));
    EXPECT_EQ(vqOfficialDocData::getInstance()->members[0].name, "Zhao");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(OfficialDocMain, AWrappedTitleGrowsItsCell) {
    docs.reply(FakeOfficialDocService::kInstitution, Institution(2, kSchool));
    // 300 characters are meant to be too wide for one line. The time 30 is below 40, so the long
    // title is row 1 and the short one is row 0 to compare with.
    const std::string longTitle(300, 'T');
    docs.reply(FakeOfficialDocService::kReceivedList,
               Docs({Doc(1, 40), R"({"doc_info":{"doc_id":2,"create_time":30,"title":")" + longTitle + R"("}})"}));
    ASSERT_NE(open(), nullptr);
    const std::vector<CLCBase*> shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(shown[1]->getContentSize().height, shown[0]->getContentSize().height);
    auto* title = dynamic_cast<CLCText*>(shown[1]->FindByName("Label_94"));
    ASSERT_NE(title, nullptr);
    // The cell's growth alone does not prove that the text fits; the label must also be at least
    // as tall as its measured text.
    EXPECT_GE(title->getContentSize().height, title->MeasureHeight(title->text.c_str()));
}

TEST_F(OfficialDocMain, TheAdministratorButtonStandsBesideOrInPlaceOfCompose) {
    struct Case {
        const char* name;
        std::string privileges;
        int type;
        int zone;
        bool button;
        float offset;  // in compose widths, left of compose
    };
    // A bureau has a compose button, so its administrator button sits one compose width to the
    // left. A school has none, so the button takes the very place of compose, offset 0. Where no
    // button is expected the offset is not read.
    const Case cases[] = {
        {"bureau administrator", R"({"data":{"admins":{"bureaus":[440100]}}})", 1, kBureau, true, 1},
        {"school administrator", R"({"data":{"admins":{"schools":[501]}}})", 2, kSchool, true, 0},
        {"no administration", R"({"data":{"admins":{"bureaus":[],"schools":[]}}})", 1, kBureau, false, 0},
        {"broken file", "not json", 1, kBureau, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the screen opens. Opening the stream truncates the file, so nothing is
        // left over from the case before.
        std::ofstream(std::filesystem::path(vqApp::GetUserShareDir()) / "organizeprivilegelist.json")
            << c.privileges;
        docs.reply(FakeOfficialDocService::kInstitution, Institution(c.type, c.zone));
        ASSERT_NE(open(), nullptr);
        CLCButton* admin = main->GetAdminButton();
        ASSERT_EQ(admin != nullptr, c.button);
        if (admin) {
            CLCBase* compose = main->GetComposeButton();
            EXPECT_FLOAT_EQ(admin->getPositionX(),
                            compose->getPositionX() - c.offset * compose->getContentSize().width);
            EXPECT_TRUE(admin->isVisible());
        }
        close();
    }
}

TEST_F(OfficialDocMain, TheDraftsTabListsAndDeletesDrafts) {
    // in_time decides the order, so "New" with 20 comes before "Old" with 10, although the file
    // lists it second.
    writeDrafts(R"({"ver":1,"list":[{"doc_id":1,"in_time":10,"title":"Old"},{"doc_id":2,"in_time":20,)"
                R"("title":"New"}]})");
    docs.reply(FakeOfficialDocService::kInstitution, Institution(1, kBureau));
    ASSERT_NE(open(), nullptr);
    click(main->GetTabButton(vqOfficialDocMainScene::kDraftsTab));
    EXPECT_EQ(titles(), (std::vector<std::string>{"New", "Old"}));
    CLCBase* remove = rows()[0]->FindByName("Button_15");
    ASSERT_NE(remove, nullptr);
    click(remove);
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_main_deldraft");
    // The click only asks; the draft goes once the box is answered with OK.
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_EQ(titles(), std::vector<std::string>{"Old"});
    // Read back from disk, so the deletion must have been saved and not just taken off the list.
    EXPECT_EQ(draftText().find("New"), std::string::npos);
    EXPECT_FALSE(main->GetEmptyLabel()->isVisible());

    close();
    EXPECT_TRUE(vqOfficialDocData::getInstance()->drafts.empty()) << "leaving the app clears the store";
}

}  // namespace
