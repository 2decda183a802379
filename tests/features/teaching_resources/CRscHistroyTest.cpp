/*
 * Opens the CRscHistroy screen on a record and a list of its stored revisions, and checks the
 * rows, the paging, the viewer and the reload. Both inputs reach the screen as the global
 * parameters "RscInfo" and "HistroyList", which open() sets before creating it. The tests then
 * read table cells, or call OnRevisionTableEvent directly in place of a tap.
 */
#include "features/teaching_resources/older/history/CRscHistroy.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/history/CRscHistroyInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kTexts =
    R"({"RscStrings":{"rsc_histroy_note1":"Original","rsc_histroy_note2":"Revision %s"}})";

// The stored state of revision n: the record as it was then, with the note of the change that replaced it.
std::string Stored(int n) {
    // Stored(2) gives {"template_id":41,"title":"v2","cnt_revise":2,"revise_note":"note 2"}, so
    // title and note both tell which revision was read.
    return R"({"template_id":41,"title":"v)" + std::to_string(n) + R"(","cnt_revise":)" + std::to_string(n) +
           R"(,"revise_note":"note )" + std::to_string(n) + "\"}";
}

class RevisionHistory : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server, R"({"setting":{"KVSign":"kv-sign"}})"));
        signIn(app, vqtest::SessionUser::teacher(7001));
        installTextTables(kTexts);
        runScene();
        record = CRscInfo::create();
        record->retain();
        record->template_id = 41;
        record->title = "now";
        list = cocos2d::CCArray::create();
        list->retain();
    }
    void TearDown() override {
        // The names go before the releases below, so no global is left naming an object the
        // fixture has given up.
        for (const char* name : {"RscInfo", "HistroyList", "curlistview"})
            RemoveGlobalParam(name);
        list->release();
        record->release();
    }
    // Appends to the fixture's list without clearing it, so a test that opens twice has to empty
    // the list itself. Gives null when the screen refuses to be created; otherwise the screen is
    // on top of the scene stack and has run one step.
    CRscHistroy* open(int revisionCount, const std::vector<int>& stored) {
        record->cnt_revise = revisionCount;
        for (int n : stored)
            list->addObject(CRscHistroyInfo::create(n, Stored(n)));
        SetGlobalParam("RscInfo", record);
        SetGlobalParam("HistroyList", list);
        CRscHistroy* screen = CRscHistroy::create();
        if (!screen)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(screen);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return screen;
    }
    // The version's name and its note, from columns 0 and 3. The index counts rows of the page now
    // shown, not versions.
    static std::vector<std::string> row(CRscHistroy* screen, int index) {
        std::vector<std::string> texts;
        for (int column : {0, 3})
            texts.push_back(screen->GetTable()->GetCell(index, column)->GetText());
        return texts;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    // Declared after names, so the registration ends before the object it refers to is destroyed.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::RecordingOlderScreens screens;
    CRscInfo* record = nullptr;
    cocos2d::CCArray* list = nullptr;
};

TEST_F(RevisionHistory, WithoutTheRecordOrTheListThereIsNoScreen) {
    SetGlobalParam("RscInfo", record);
    EXPECT_EQ(CRscHistroy::create(), nullptr);
    // Leaves the list as the only input, so each half of the test lacks exactly one of the two.
    RemoveGlobalParam("RscInfo");
    SetGlobalParam("HistroyList", list);
    EXPECT_EQ(CRscHistroy::create(), nullptr);
}

// Each row's note is the one written when that version was replaced; a missing revision leaves it empty.
TEST_F(RevisionHistory, TheCurrentVersionComesFirstThenTheRevisionsFromTheNewest) {
    struct Case {
        const char* name;
        int count;
        std::vector<int> stored;
        std::vector<std::vector<std::string>> rows;
    };
    // A row shows the note stored with the revision before it: revision 3 shows "note 2". With
    // revision 1 lost, it has no row of its own and revision 2 has no note, while the original
    // still appears. The stored order {0, 2, 1} shows that the screen sorts.
    const Case cases[] = {
        {"three changes",
         3,
         {0, 2, 1},
         {{"Revision 3", "note 2"}, {"Revision 2", "note 1"}, {"Revision 1", "note 0"}, {"Original", ""}}},
        {"one lost", 3, {2, 0}, {{"Revision 3", "note 2"}, {"Revision 2", ""}, {"Original", ""}}},
        {"none read", 0, {}, {{"Original", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->removeAllObjects();
        CRscHistroy* screen = open(c.count, c.stored);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->GetVersions().size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(row(screen, static_cast<int>(i)), c.rows[i]) << i;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// Twelve stored revisions and the current version make thirteen. The original, being the last, is
// row 0 of the second page, so a page holds twelve rows.
TEST_F(RevisionHistory, ThirteenVersionsFillTwoPages) {
    std::vector<int> stored;
    for (int n = 0; n < 12; ++n)
        stored.push_back(n);
    CRscHistroy* screen = open(12, stored);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetTable()->GetPageCount(), 2);
    // The page index travels inside the pointer argument and counts from zero, so 1 is the second
    // page.
    screen->OnRevisionTableEvent(CLCTable::kEventPageChosen, reinterpret_cast<void*>(intptr_t{1}), nullptr,
                                 nullptr);
    EXPECT_EQ(row(screen, 0), (std::vector<std::string>{"Original", ""}));
}

TEST_F(RevisionHistory, AnOlderVersionOpensInTheViewerButTheCurrentOneDoesNot) {
    CRscHistroy* screen = open(2, {1, 0});
    ASSERT_NE(screen, nullptr);
    // The null argument is row 0, the current version: the event reports false and nothing opens.
    // Row 2 below is the original, whose stored title is "v0".
    EXPECT_FALSE(screen->OnRevisionTableEvent(CLCTable::kEventRowTapped, nullptr, nullptr, nullptr));
    EXPECT_EQ(vqtest::RecordingOlderScreens::top(), nullptr);
    screen->OnRevisionTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(intptr_t{2}), nullptr,
                                 nullptr);
    harness.step();
    vqtest::RecordingOlderScreen* viewer = vqtest::RecordingOlderScreens::top();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->name, "viewer");
    EXPECT_EQ(static_cast<CRscInfo*>(viewer->param("RscInfo"))->title, "v0");
}

TEST_F(RevisionHistory, ComingBackAfterAModificationReadsEveryRevisionAgain) {
    // Answers for whichever revision the key names, so the replies do not depend on the order of
    // the requests.
    server.on("GET", "/ssp/kv/pget.ashx", [](const vqtest::RecordedRequest& request) {
        const std::string key = request.queryValue("key");
        int n = 0;
        CRscHistroyInfo::ReadRevisionNumber(key, &n);
        vqJson body;
        body.setInt("result", 0);
        body.setStdString("Id", key);
        body.setStdString("value", Stored(n));
        std::string text;
        body.toString(&text);
        return vqtest::jsonReply(text);
    });
    CRscHistroy* screen = open(1, {0});
    ASSERT_NE(screen, nullptr);
    // Covering the screen and uncovering it again makes it return to the front; the record changes
    // in between, as an editor would change it.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    record->cnt_revise = 2;
    record->changed = true;
    cocos2d::CCDirector::sharedDirector()->popScene();
    // Two revisions and the current version make three rows. The two requests show that revision 0
    // is read again although the screen had it from the start.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetVersions().size() == 3; }));
    EXPECT_EQ(row(screen, 0), (std::vector<std::string>{"Revision 2", "note 1"}));
    EXPECT_EQ(server.requestsTo("/ssp/kv/pget.ashx").size(), 2u);
}

}  // namespace
