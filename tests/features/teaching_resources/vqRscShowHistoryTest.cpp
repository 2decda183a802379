/*
 * Drives the record viewer and its history table through revisions, rollback and the audit log,
 * with a scripted server and recorded screens in place of the real ones. Screens receive their
 * input through named global parameters: a test sets them, creates the screen, which picks them
 * up, and removes them again so that the next screen starts clean. The fixture keeps two records,
 * the current one and an older version, and a hook that captures the list given to the history
 * table. From there a test runs a menu item, steps the harness until the outcome shows, and then
 * inspects requests, records and captured entries.
 */
#include "features/teaching_resources/older/history/vqRscShowHistory.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/CRscShow.h"
#include "features/teaching_resources/older/history/CRscAuditHistroyInfo.h"
#include "features/teaching_resources/older/history/CRscHistroy.h"
#include "features/teaching_resources/older/history/CRscHistroyInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;
constexpr int kOther = 7002;
constexpr const char* kGet = "/ssp/kv/pget.ashx";
constexpr const char* kPut = "/ssp/kv/pset.ashx";
constexpr const char* kModify = "/rest/hwtemplate/modifytemplate.ashx";
constexpr const char* kAuditLog = "/rest/hwtemplate/auditlog.ashx";
constexpr const char* kTexts =
    R"({"RscStrings":{"rsc_show_rscname":"resource","rsc_show_rollback_note":"back to %s",)"
    R"("rsc_show_rollback_note_first":"back to the first","rsc_audithistroy_note1":"passed",)"
    R"("rsc_audithistroy_note2":"not passed","rsc_audithistroy_empty":"nobody reviewed it"},)"
    R"("MsgStrings":{"rsc_modify_success":"saved %s"}})";

class ViewerHistory : public vqtest::SignedInScreenFixture {
protected:
    // The server answers registered here cover what a viewer sends on opening and what a rollback
    // posts, so a test adds just the replies it is about. Sign-in as kMe matters too: the rollback
    // item depends on who wrote the record.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server, R"({"setting":{"KVSign":"kv-sign"}})"));
        signIn(app, vqtest::SessionUser::teacher(kMe));
        installTextTables(kTexts);
        runScene();
        server.on("GET", "/rest/hwtemplate/hwaction.ashx", vqtest::JsonReply(R"({"result":0,"total":1})"));
        server.on("GET", "/rest/hwtemplate/scored.ashx", vqtest::JsonReply(R"({"result":0,"scored":0})"));
        for (const char* path : {kPut, kModify})
            server.on("POST", path, vqtest::jsonReply(R"({"result":0})"));
        current = MakeRecord(3, "now");
        older = MakeRecord(1, "then");
        // The list handed to the table lives while the table is made: its entries are kept then.
        vqOlderRscScreens::Get().history = [this] {
            handed.clear();
            if (auto* entries = static_cast<cocos2d::CCArray*>(GetGlobalParam("HistroyList"))) {
                // Each entry is retained because the list may be gone once the table has been
                // made, while the tests look at the entries later. TearDown gives these references
                // back.
                for (unsigned i = 0; i < entries->count(); ++i) {
                    entries->objectAtIndex(i)->retain();
                    handed.push_back(entries->objectAtIndex(i));
                }
            }
            return vqtest::RecordingOlderScreen::create("history");
        };
    }
    void TearDown() override {
        for (cocos2d::CCObject* entry : handed)
            entry->release();
        // These globals hold plain pointers to the records and to test data, so they are removed
        // before the records are released; a name left behind would reach the next test as a
        // dangling pointer.
        for (const char* name : {"RscInfo", "CurRscInfo", "RscHistroy", "ForceUpdateSelf", "curlistview"})
            RemoveGlobalParam(name);
        current->release();
        older->release();
    }
    // Returns a record with an extra reference that the caller must release, since create() alone
    // would leave it to the autorelease pool, which may drain on the next step.
    static CRscInfo* MakeRecord(int revision, const char* title) {
        CRscInfo* record = CRscInfo::create();
        record->retain();
        record->template_id = 41;
        record->template_type = 16;
        record->author = kMe;
        record->cnt_revise = revision;
        record->title = title;
        record->course = 2;
        record->content = R"({"jiaoan":{"type":51,"doclist":[]}})";
        return record;
    }
    // The viewer of the record, of an older version of current when given.
    CRscShow* open(CRscInfo* shown, CRscInfo* currentVersion) {
        // An empty scene goes under the viewer's own, which is why tests that open several viewers
        // pop two scenes after each one.
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam("RscInfo", shown);
        // The presence of a current version is what selects history mode: the viewer then gets
        // both the version shown and the record it belongs to, plus the mode flag.
        if (currentVersion) {
            SetGlobalParam("CurRscInfo", currentVersion);
            SetGlobalParam("RscHistroy", GlobalParamInt(1));
        }
        CRscShow* viewer = CRscShow::create();
        // The viewer has taken its mode by now. Left in place, the two names would put the next
        // viewer into history mode as well.
        for (const char* name : {"CurRscInfo", "RscHistroy"})
            RemoveGlobalParam(name);
        return vqtest::PushInScene(viewer, harness);
    }
    static bool offers(CRscShow* viewer, int item) {
        const auto items = viewer->MenuItems();
        return std::any_of(items.begin(), items.end(),
                           [item](const auto& entry) { return entry.first == item; });
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::RecordingOlderScreens screens;
    CRscInfo* current = nullptr;
    CRscInfo* older = nullptr;
    std::vector<cocos2d::CCObject*> handed;  // retained: what the last table was given
};

TEST_F(ViewerHistory, TheMenuOffersRevisionsOrARollbackByMode) {
    struct Case {
        const char* name;
        bool history;
        int revisions;
        int author;
        bool auditor;
        std::vector<int> offered;
        std::vector<int> notOffered;
    } cases[] = {
        {"revised", false, 3, kMe, false, {CRscShow::kMenuHistory}, {CRscShow::kMenuRollback}},
        {"never revised", false, 0, kMe, false, {}, {CRscShow::kMenuHistory, CRscShow::kMenuRollback}},
        {"an older version of mine",
         true,
         3,
         kMe,
         false,
         {CRscShow::kMenuRollback},
         {CRscShow::kMenuHistory}},
        {"an older version of another's", true, 3, kOther, false, {}, {CRscShow::kMenuRollback}},
        {"loaded for review", false, 0, kOther, true, {CRscShow::kMenuAuditLog}, {}},
    };
    size_t views = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are shared by all the cases, so every field that a case depends on is set
        // again here.
        current->cnt_revise = c.revisions;
        current->show_auditor = c.auditor;
        older->author = current->author = c.author;
        CRscShow* viewer = open(c.history ? older : current, c.history ? current : nullptr);
        ASSERT_NE(viewer, nullptr);
        // A screen popped cancels what it still sends: a current record's view must be in first.
        if (!c.history) {
            // The counter follows the views expected so far, because the server keeps the requests
            // of earlier cases. Waiting for the matching total ensures this viewer's request has
            // arrived before its scene is popped.
            ++views;
            ASSERT_TRUE(harness.stepUntil(
                [&] { return server.requestsTo("/rest/hwtemplate/hwaction.ashx").size() == views; }));
        }
        EXPECT_EQ(viewer->IsHistoryMode(), c.history);
        EXPECT_EQ(viewer->GetBar() == nullptr, c.history) << "an older version is not scored or counted";
        for (int item : c.offered)
            EXPECT_TRUE(offers(viewer, item)) << item;
        for (int item : c.notOffered)
            EXPECT_FALSE(offers(viewer, item)) << item;
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    // Three of the five cases open a current record: the revised one, the unrevised one and the
    // one loaded for review.
    EXPECT_TRUE(server.requestsTo("/rest/hwtemplate/hwaction.ashx").size() == 3u)
        << "views of current records only";
}

TEST_F(ViewerHistory, RevisionsOpensTheTableOverTheStoredRevisions) {
    // Echoing the key in the reply makes each answer valid for the revision that was asked for,
    // and the title shows which one it was.
    server.on("GET", kGet, [](const vqtest::RecordedRequest& request) {
        const std::string key = request.queryValue("key");
        return vqtest::StoredValueReply(key, R"({"template_id":41,"title":")" + key + "\"}");
    });
    CRscShow* viewer = open(current, nullptr);
    ASSERT_NE(viewer, nullptr);
    viewer->RunMenuItem(CRscShow::kMenuHistory);
    ASSERT_TRUE(harness.stepUntil([] { return vqtest::RecordingOlderScreens::top() != nullptr; }));
    vqtest::RecordingOlderScreen* table = vqtest::RecordingOlderScreens::top();
    EXPECT_EQ(table->name, "history");
    EXPECT_EQ(table->param("RscInfo"), current);
    // The type parameter stays unset for revisions; the audit log test below expects it to be set
    // to the audit mode.
    EXPECT_EQ(table->param("RscHistroyType"), nullptr);
    std::vector<int> numbers;
    for (cocos2d::CCObject* entry : handed)
        numbers.push_back(static_cast<CRscHistroyInfo*>(entry)->revision);
    // The current record has cnt_revise 3, so its stored revisions are 2, 1 and 0, handed over
    // newest first.
    EXPECT_EQ(numbers, (std::vector<int>{2, 1, 0}));
}

// Rolling back keeps the current state as the newest revision, sends the older one, and the current record
// becomes it.
TEST_F(ViewerHistory, ARollbackStoresTheCurrentStateThenSendsTheOlderVersion) {
    // The flag is shared by address: the viewer writes 1 through the global, and the test sets it
    // back to 0 after each round to see it written again.
    unsigned char listFlag = 0;
    SetGlobalParam("ForceUpdateSelf", &listFlag);
    struct Case {
        int olderRevision;
        const char* note;
    } cases[] = {{1, "back to 1"}, {0, "back to the first"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.olderRevision);
        // The previous round turned the current record into the older one, with title "then" and
        // count 4, so its starting state has to be restored.
        older->cnt_revise = c.olderRevision;
        current->cnt_revise = 3;
        current->title = "now";
        // Requests pile up over the rounds; comparing with the earlier total proves that one
        // rollback stores exactly one revision.
        const size_t putsBefore = server.requestsTo(kPut).size();
        CRscShow* viewer = open(older, current);
        ASSERT_NE(viewer, nullptr);
        viewer->RunMenuItem(CRscShow::kMenuRollback);
        // The rollback waits for this confirmation; without the press nothing would be sent and
        // the wait below would fail.
        dialogs.press(vqtest::DialogAnswer::Ok);
        ASSERT_TRUE(harness.stepUntil([&] { return current->cnt_revise == 4; }));
        const std::vector<vqtest::RecordedRequest> puts = server.requestsTo(kPut);
        ASSERT_EQ(puts.size(), putsBefore + 1);
        // The state being replaced is stored under its own count, 3, as the next free number after
        // revisions 0 to 2. The record's count then moves on to 4.
        EXPECT_EQ(puts.back().queryValue("key"), "rsc_his_41_3");
        vqJson stored;
        ASSERT_TRUE(stored.parse(puts.back().formValue("value").c_str()));
        EXPECT_STREQ(stored.getString("title", ""), "now");
        // The note names the revision returned to, except for revision 0, which has a text of its
        // own without a number.
        EXPECT_STREQ(stored.getString("revise_note", ""), c.note);
        EXPECT_EQ(server.requestsTo(kModify).back().formValue("title"), "then");
        EXPECT_EQ(server.requestsTo(kModify).back().queryValue("template_id"), "41");
        // The record in memory is updated as well, so the screens that share this pointer show the
        // older content without loading it again.
        EXPECT_EQ(current->title, "then");
        EXPECT_EQ(current->revise_user_id, kMe);
        EXPECT_TRUE(current->changed);
        EXPECT_EQ(listFlag, 1);
        EXPECT_EQ(vqtest::ShownMessage(), "saved resource");
        listFlag = 0;
        harness.tap(cocos2d::CCPoint(10, 10));
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(ViewerHistory, TheAuditLogOpensInTheTablesAuditModeOrSaysThereIsNone) {
    current->show_auditor = true;
    CRscShow* viewer = open(current, nullptr);
    ASSERT_NE(viewer, nullptr);
    // A successful reply with an empty list opens no table but shows a message. The same path gets
    // a reply with entries further down, so this message must have been seen before that reply is
    // registered.
    server.on("GET", kAuditLog, vqtest::JsonReply(R"({"result":0,"data":[]})"));
    viewer->RunMenuItem(CRscShow::kMenuAuditLog);
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::ShownMessage() == "nobody reviewed it"; }));
    harness.tap(cocos2d::CCPoint(10, 10));
    server.on("GET", kAuditLog,
              vqtest::JsonReply(R"({"result":0,"data":[{"template_id":41,"op_user":9,"op_state":200,)"
                                R"("in_time":1700000000},{"op_user":8,"op_state":2},"junk"]})"));
    viewer->RunMenuItem(CRscShow::kMenuAuditLog);
    ASSERT_TRUE(harness.stepUntil([] { return vqtest::RecordingOlderScreens::top() != nullptr; }));
    vqtest::RecordingOlderScreen* table = vqtest::RecordingOlderScreens::top();
    EXPECT_EQ(table->number("RscHistroyType"), CRscHistroy::kAuditMode);
    // The reply lists three items, but "junk" is a string rather than an object and is dropped,
    // which leaves two.
    ASSERT_EQ(handed.size(), 2u);
    auto* first = static_cast<CRscAuditHistroyInfo*>(handed[0]);
    EXPECT_EQ(first->opUser, 9);
    EXPECT_EQ(first->opState, CRscAuditHistroyInfo::kPassed);
    EXPECT_EQ(first->timeText.size(), 10u) << first->timeText;
    // The second entry has no in_time, and its text stays empty instead of showing the time of a
    // zero stamp.
    EXPECT_EQ(static_cast<CRscAuditHistroyInfo*>(handed[1])->timeText, "");
}

TEST_F(ViewerHistory, TheAuditTableShowsEachReviewPagedByTwelve) {
    cocos2d::CCArray* entries = cocos2d::CCArray::create();
    for (int i = 0; i < 13; ++i) {
        vqJson entry;
        entry.setInt("op_user", 100 + i);
        // Entry 12, the thirteenth, alone has a state that is not a pass. With twelve rows to a
        // page it lands as the first row of the second page.
        entry.setInt("op_state", i == 12 ? 2 : 200);
        entries->addObject(CRscAuditHistroyInfo::create(&entry));
    }
    SetGlobalParam("RscInfo", current);
    SetGlobalParam("HistroyList", entries);
    SetGlobalParam("RscHistroyType", GlobalParamInt(CRscHistroy::kAuditMode));
    CRscHistroy* screen = CRscHistroy::create();
    // The list and the mode are read during create(), so they can go before the screen is pushed.
    for (const char* name : {"HistroyList", "RscHistroyType"})
        RemoveGlobalParam(name);
    ASSERT_NE(vqtest::PushInScene(screen, harness), nullptr);
    ASSERT_NE(screen->GetTable(), nullptr);
    EXPECT_EQ(screen->GetTable()->rowCount, 13);
    EXPECT_EQ(screen->GetTable()->GetCell(0, 2)->GetText(), "passed");
    // The page index travels in the pointer argument and counts from zero, so 1 means the second
    // page. Row 0 of the table then refers to entry 12 and its text changes from "passed" to "not
    // passed".
    screen->OnAuditTableEvent(CLCTable::kEventPageChosen, reinterpret_cast<void*>(intptr_t{1}), nullptr,
                              nullptr);
    EXPECT_EQ(screen->GetTable()->GetCell(0, 2)->GetText(), "not passed");
    EXPECT_FALSE(screen->OnAuditTableEvent(CLCTable::kEventRowTapped, nullptr, nullptr, nullptr))
        << "a review opens nothing";
}

}  // namespace
