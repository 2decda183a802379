#include "app/public/vqAppSettings.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "features/ebook/range/CBookRangeBase.h"
#include "features/ebook/list/CBookListParam.h"
#include "features/ebook/list/CBookListScene.h"
#include "features/ebook/range/CBookRangeSelection.h"
#include "features/ebook/range/CSetSelectBookRange.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/features/ebook/EbookFixture.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Ready : public cocos2d::CCObject {
public:
    bool On(int, void*, void*, void*) {
        ++count;
        return true;
    }
    int count = 0;
};

class BookRange : public ebooktest::EbookScreen {
protected:
    void SetUp() override {
        EbookScreen::SetUp();
        server.on(
            "GET", "/ebook/stage",
            vqtest::jsonReply(
                R"({"result":0,"data":[{"stage_id":1,"stage_name":"Primary"},{"stage_id":0,"stage_name":"x"}]})"));
        server.on(
            "GET", "/ebook/stage_subject",
            vqtest::jsonReply(R"({"result":0,"data":[{"subject_id":3,"subject_name":"English","cnt":2}]})"));
        server.on(
            "GET", "/ebook/stage_subject_grade",
            vqtest::jsonReply(R"({"result":0,"data":[{"grade":2,"grade_name":"Grade 2"},{"grade":5}]})"));
    }
    CBookRangeSelection* made(bool reader, bool admin) {
        CBookRangeSelection* selection = CBookRangeSelection::create(false, reader, admin, false);
        selection->retain();
        held.push_back(selection);
        selection->SetHandler(&ready, event_selector(Ready::On), nullptr);
        return selection;
    }
    void TearDown() override {
        for (cocos2d::CCObject* object : held)
            object->release();
    }
    bool settled(CBookRangeSelection* selection) {
        return harness.stepUntil([&] { return !selection->IsLoading(); });
    }
    std::vector<std::string> asked() {
        std::vector<std::string> paths;
        for (const vqtest::RecordedRequest& request : server.requests())
            paths.push_back(request.path + "?" + request.query);
        return paths;
    }
    // The calling list's parameter, which that list holds.
    CBookListParam* caller() {
        CBookListParam* param = CBookListParam::create();
        param->retain();
        held.push_back(param);
        param->favoriteUserId = 0;
        return param;
    }
    // The range screen of that caller, pushed over the running scene.
    CSetSelectBookRange* pushScreen(CBookListParam* param) {
        SetGlobalParam("BookListParam", param);
        CSetSelectBookRange* screen = CSetSelectBookRange::create();
        RemoveGlobalParam("BookListParam");
        if (!screen)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(screen);
        harness.director().pushScene(scene);
        return screen;
    }
    std::vector<cocos2d::CCObject*> held;
    Ready ready;
};

TEST_F(BookRange, ReaderModeStartsOnThePrimaryStageWithEnglishAndItsVolumes) {
    CBookRangeSelection* selection = made(true, false);
    selection->Load();
    ASSERT_TRUE(settled(selection));
    EXPECT_EQ(2, selection->stageId);
    EXPECT_EQ(3, selection->subjectId);
    EXPECT_EQ(3u, selection->GetChoices(CBookRangeBase::kStage).size());
    EXPECT_EQ(1u, selection->GetChoices(CBookRangeBase::kSubject).size());
    ASSERT_EQ(1u, selection->GetChoices(CBookRangeBase::kVolume).size())
        << "a volume without a name is dropped";
    EXPECT_EQ(
        std::vector<std::string>{"/ebook/stage_subject_grade?is_voice=0&is_admin=0&stage_id=2&subject_id=3"},
        asked());
}

TEST_F(BookRange, TheParentProgramAsksTheServerForStagesAndSubjectsInReaderModeToo) {
    const vqEdition::ScopedForTest parent(Edition::Parent);
    CBookRangeSelection* selection = made(true, false);
    selection->Load();
    ASSERT_TRUE(settled(selection));
    EXPECT_EQ(std::vector<std::string>{"/ebook/stage?is_voice=0&is_admin=0"}, asked());
    EXPECT_EQ(0, selection->stageId) << "no stage is chosen for the user";
    ASSERT_EQ(1u, selection->GetChoices(CBookRangeBase::kStage).size());
    selection->Choose(CBookRangeBase::kStage, 1);
    ASSERT_TRUE(settled(selection));
    EXPECT_EQ("/ebook/stage_subject?is_voice=0&is_admin=0&stage_id=1", asked().back());
    EXPECT_EQ(1u, selection->GetChoices(CBookRangeBase::kSubject).size());
}

TEST_F(BookRange, AnotherStageClearsTheLaterStepsAndTheSameStageReloadsNothing) {
    vqApp::GetShareSettings()->getObjectPath("classtool", "selectbook", true)->setInt("stage", 1);
    vqApp::GetShareSettings()->getObjectPath("classtool", "selectbook", true)->setInt("subject", 3);
    vqApp::GetShareSettings()->getObjectPath("classtool", "selectbook", true)->setInt("volume", 2);
    CBookRangeSelection* selection = made(false, false);
    EXPECT_EQ(2, selection->grade);
    selection->Load();
    ASSERT_TRUE(settled(selection));
    EXPECT_EQ(3u, server.requests().size());
    ASSERT_EQ(1u, selection->GetChoices(CBookRangeBase::kStage).size());

    const size_t before = server.requests().size();
    selection->Choose(CBookRangeBase::kStage, 1);
    ASSERT_TRUE(settled(selection));
    EXPECT_EQ(before, server.requests().size()) << "the same stage reloads nothing";
    EXPECT_EQ(3, selection->subjectId);

    selection->Choose(CBookRangeBase::kStage, 4);
    EXPECT_EQ(0, selection->subjectId);
    EXPECT_EQ(0, selection->grade);
    EXPECT_TRUE(selection->GetChoices(CBookRangeBase::kVolume).empty());
    ASSERT_TRUE(settled(selection));
    EXPECT_EQ("/ebook/stage_subject?is_voice=0&is_admin=0&stage_id=4", asked().back());
    vqJson* saved = vqApp::GetShareSettings()->getObjectPath("classtool", "selectbook", false);
    EXPECT_EQ(4, saved->getInt("stage", 0));
    EXPECT_EQ(0, saved->getInt("volume", -1));
}

TEST_F(BookRange, AnAuditListKeepsItsRangeApart) {
    CBookRangeSelection* audit = made(false, true);
    audit->Load();
    ASSERT_TRUE(settled(audit));
    audit->Choose(CBookRangeBase::kStage, 1);
    ASSERT_TRUE(settled(audit));
    audit->Choose(CBookRangeBase::kSubject, 3);
    ASSERT_TRUE(settled(audit));
    audit->Choose(CBookRangeBase::kVolume, 2);
    vqJson* settings = vqApp::GetShareSettings();
    vqJson* saved = settings->getObjectPath("classtool", "selectbook_admin", false);
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ(2, saved->getInt("volume", 0));
    EXPECT_EQ(nullptr, settings->getObjectPath("classtool", "selectbook", false));
}

// A range handed in asks for its stages, subjects and volumes at once: the waiting box shows while they
// are out, and once the three rows show nothing waits any more.
TEST_F(BookRange, ThreeRequestsTogetherLeaveNoWaitingBoxAfterTheLastReply) {
    for (const Edition edition : {Edition::Student, Edition::Parent}) {
        SCOPED_TRACE(edition == Edition::Parent ? "parent" : "student");
        const vqEdition::ScopedForTest scoped(edition);
        CBookListParam* range = caller();
        range->stageId = 1;
        range->subjectId = 3;
        range->grade = 2;
        cocos2d::CCScene* below = harness.director().getRunningScene();
        const size_t before = server.requests().size();
        CSetSelectBookRange* screen = pushScreen(range);
        ASSERT_NE(nullptr, screen);
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.waitingShown; }));
        ASSERT_TRUE(harness.stepUntil([&] {
            for (int kind : {CBookRangeBase::kStage, CBookRangeBase::kSubject, CBookRangeBase::kVolume})
                if (!screen->GetChoices(kind) || screen->GetChoices(kind)->GetItemCount() == 0)
                    return false;
            return true;
        }));
        EXPECT_EQ(before + 3, server.requests().size());
        EXPECT_FALSE(dialogs.waitingShown);
        while (harness.director().getRunningScene() != below)
            harness.director().popScene(), harness.step();
    }
}

// The range screen as a teacher uses it: each tap on a choice brings the next row, OK needs the whole
// range of a regular list, then opens the range's books, or sends a waiting list back to reload.
TEST_F(BookRange, TheScreensChoicesBuildTheNextRowAndOkNeedsTheWholeRange) {
    server.on("GET", "/ebook/stage_subject_grade_book", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    struct Case {
        const char* name;
        bool callerHasBooks;
    } cases[] = {{"a new list", false}, {"a list waiting below", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqApp::GetShareSettings()->getObject("classtool", true)->remove("selectbook", true);
        CBookListParam* opener = caller();
        opener->hasPreset = c.callerHasBooks;
        cocos2d::CCScene* below = harness.director().getRunningScene();
        CSetSelectBookRange* screen = pushScreen(opener);
        ASSERT_NE(nullptr, screen);
        auto* scene = static_cast<cocos2d::CCScene*>(screen->getParent());
        auto row = [&](int kind) {
            EXPECT_TRUE(harness.stepUntil([&] {
                CLCSwitchs* choices = screen->GetChoices(kind);
                return choices && choices->GetItemCount() > 0 && !dialogs.waitingShown;
            })) << "row "
                << kind;
            return screen->GetChoices(kind);
        };
        EXPECT_EQ(nullptr,
                  row(CBookRangeBase::kStage) ? screen->GetChoices(CBookRangeBase::kSubject) : nullptr)
            << "no subjects before a stage";
        tap(row(CBookRangeBase::kStage)->GetItem(0)->node);
        tap(row(CBookRangeBase::kSubject)->GetItem(0)->node);
        ASSERT_NE(nullptr, row(CBookRangeBase::kVolume));
        const size_t toasts = dialogs.toasts.size();
        screen->OnOk();
        ASSERT_EQ(toasts + 1, dialogs.toasts.size()) << "a regular list needs a volume";
        EXPECT_EQ(scene, harness.director().getRunningScene());
        tap(row(CBookRangeBase::kVolume)->GetItem(0)->node);
        screen->OnOk();
        ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != scene; }));
        EXPECT_EQ(1, opener->stageId);
        EXPECT_EQ(3, opener->subjectId);
        EXPECT_EQ(2, opener->grade);
        auto* list = dynamic_cast<CBookListScene*>(harness.director().getRunningScene()->getUserObject());
        if (c.callerHasBooks) {
            EXPECT_EQ(below, harness.director().getRunningScene()) << "the waiting list shows again";
        } else {
            ASSERT_NE(nullptr, list) << "the books of the range replace the screen";
            EXPECT_EQ(2, list->GetParam()->grade);
            harness.director().popScene();
            harness.step();
        }
    }
}

// Without a client to ask (no application is running, as after a sign-out) the range's steps cannot be
// asked for: the user is told once for the whole load, and the selection is still ready, so the screen
// builds its rows and waits no more.
TEST(BookRangeNotSent, AStepThatCannotBeAskedForIsToldOnceAndTheSelectionIsStillReady) {
    vqtest::EngineHarness harness;
    vqtest::RecordingDialogs dialogs;
    const vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    auto tables = std::make_unique<rapidjson::Document>();
    tables->Parse(R"({"MsgStrings":{"error_sendfail":"Not sent, try again."}})");
    vqSetTextTables(std::move(tables));
    CBookRangeSelection* selection = CBookRangeSelection::create(false, false, false, false);
    selection->retain();
    Ready ready;
    selection->SetHandler(&ready, event_selector(Ready::On), nullptr);
    selection->stageId = 1;
    selection->subjectId = 3;
    selection->Load();
    EXPECT_FALSE(selection->IsLoading());
    EXPECT_EQ(ready.count, 1);
    ASSERT_EQ(dialogs.toasts.size(), 1u) << "three steps not asked for, one word";
    EXPECT_EQ(dialogs.toasts[0].text, "Not sent, try again.");

    selection->Choose(CBookRangeBase::kSubject, 4);
    EXPECT_EQ(ready.count, 2);
    EXPECT_EQ(dialogs.toasts.size(), 2u) << "the next load that cannot be asked for is told again";
    selection->release();
    vqSetTextTables(nullptr);
}

}  // namespace
