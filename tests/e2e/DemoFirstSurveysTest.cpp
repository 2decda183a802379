#include "features/surveys/NewResearchListScene.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchListScene.h"
#include "features/surveys/first/CResearchListView.h"
#include "features/surveys/first/CResearchScreens.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqAppFolders.h"
#include "app/shell/vqAppList.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "tests/e2e/DemoNoticesShell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The surveys app in its first design (the app entry at version 99) against the demo platform.
class DemoFirstSurveys : public vqtest::DemoNoticesShell {
protected:
    DemoFirstSurveys() {
        CResearchScreens::Detail() = [this]() -> cocos2d::CCScene* {
            detailOf.push_back(static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"))->surveyId);
            return cocos2d::CCScene::create();
        };
    }
    ~DemoFirstSurveys() override { CResearchScreens::Detail() = nullptr; }

    CResearchListScene* openList(const char* login, const char* password) {
        if (!platform.db().run("UPDATE apps SET version = 99 WHERE id = 1026") || !signIn(login, password) ||
            !harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }) ||
            !openApp(CResearchListScene::kAppId))
            return nullptr;
        return running<CResearchListScene>();
    }
    bool waitForLoad(CResearchListView* list, unsigned count) {
        return harness.stepUntil([&] { return !list->IsPending() && list->GetRecords()->count() == count; });
    }
    static std::vector<std::string> states(CResearchListView* list) {
        std::vector<std::string> shown;
        for (unsigned i = 0; i < list->GetRecords()->count(); ++i) {
            auto* record = static_cast<CResearchBaseInfo*>(list->GetRecords()->objectAtIndex(i));
            auto* inbox = dynamic_cast<CResearchInboxInfo*>(record);
            shown.push_back(record->surveyId + (inbox ? "@" + std::to_string(inbox->recvZone) : "") + ":" +
                            std::to_string(record->state));
        }
        return shown;
    }

    vqAppEntryRegistration surveysEntry{NewResearchListScene::kAppId, NewResearchListScene::sceneForEntry};
    std::vector<std::string> detailOf;
};

// A pupil gets only his inbox: one record per receiving zone, newest first, with their states, kept in the
// cache file; a tap opens the detail of the record tapped.
TEST_F(DemoFirstSurveys, APupilSeesHisReceivedSurveysAndOpensOne) {
    CResearchListScene* scene = openList("pupil01", "pupil123");
    ASSERT_NE(scene, nullptr) << "version 99 selects the first design";
    EXPECT_EQ(scene->GetPageCount(), 1);
    CResearchListView* inbox = scene->GetList(CResearchListScene::kInboxPage);
    ASSERT_NE(inbox, nullptr);
    ASSERT_TRUE(waitForLoad(inbox, 4));
    EXPECT_EQ(states(inbox), (std::vector<std::string>{"s-501-sports@501:1", "s-501-sports@601:1",
                                                       "s-601-lunch@601:1", "s-601-trip@601:3"}));
    vqJson cache;
    ASSERT_TRUE(cache.loadFromFile((vqApp::GetUserShareDir() + CResearchListScene::kInboxCache).c_str()));
    ASSERT_NE(cache.getArray("survey_info"), nullptr);
    EXPECT_EQ(cache.getArray("survey_info")->size(), 4u);

    tapNode(rows(inbox)[7]);
    EXPECT_EQ(detailOf, (std::vector<std::string>{"s-601-lunch"}));
}

// A teacher also has his published surveys; the area tab is only for a national administrator.
TEST_F(DemoFirstSurveys, ATeacherSeesHisPublishedSurveys) {
    CResearchListScene* scene = openList("teacher.li", "teach123");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetPageCount(), 2);
    ASSERT_TRUE(scene->SelectPageByType(CResearchListScene::kOutboxPage));
    CResearchListView* outbox = scene->GetList(CResearchListScene::kOutboxPage);
    ASSERT_NE(outbox, nullptr);
    ASSERT_TRUE(waitForLoad(outbox, 2));
    EXPECT_EQ(states(outbox), (std::vector<std::string>{"s-501-sports:12", "s-602-books:12"}));
    auto* sports = static_cast<CResearchOutboxInfo*>(outbox->GetRecords()->objectAtIndex(0));
    EXPECT_EQ(sports->receivers, (std::vector<int>{501, 601}));
}

}  // namespace
