#include "app/public/CNewRscInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/pages/vqNewRscAuditScene.h"
#include "features/teaching_resources/pages/vqNewRscPersonalScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class ResourcePages : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", "/rest/hwtemplate/findbyres.ashx", [this](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            reply.body = findReply;
            return reply;
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001)));
    }
    template <class Page>
    Page* Open() {
        SetGlobalParam("RscLimitType", reinterpret_cast<void*>(intptr_t{16 | 256}));
        Page* page = Page::create();
        RemoveGlobalParam("RscLimitType");
        if (!page)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(page);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return page;
    }
    bool Find(vqNewRscAuditScene* page, const char* typed) {
        const size_t before = server.requestsTo("/rest/hwtemplate/findbyres.ashx").size();
        return page->Find(typed) && harness.stepUntil([&] {
            return server.requestsTo("/rest/hwtemplate/findbyres.ashx").size() > before &&
                   !dialogs.waitingShown;
        });
    }

    std::string findReply = R"({"result":0,"data":[]})";
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(ResourcePages, ThePersonalPageOffersOnlyUploadsFavouritesAndDownloads) {
    vqNewRscPersonalScene* page = Open<vqNewRscPersonalScene>();
    ASSERT_NE(page, nullptr);
    std::vector<int> kinds;
    for (CLCBase* entry : page->GetEntries())
        kinds.push_back(static_cast<int>(reinterpret_cast<intptr_t>(entry->getUserData())));
    EXPECT_EQ(kinds, (std::vector<int>{2, 4, 3}));
}

TEST_F(ResourcePages, TheAuditPageFindsOneResourceAtATimeAndOpensOnlyWhatReads) {
    vqNewRscAuditScene* page = Open<vqNewRscAuditScene>();
    ASSERT_NE(page, nullptr);
    auto* root = static_cast<CLCBase*>(page->rootControl);
    const float waiting = root->FindByName("Button_61")->getPositionY();
    const float rejected = root->FindByName("Button_61_0")->getPositionY();
    ASSERT_NE(page->GetFindEntry(), nullptr);
    EXPECT_FLOAT_EQ(page->GetFindEntry()->getPositionY(), rejected - (waiting - rejected));

    EXPECT_FALSE(page->Find(""));
    struct Case {
        const char* what;
        std::string reply;
        bool opens;
    } cases[] = {
        {"no data", R"({"result":0})", false},
        {"data that is no array", R"({"result":0,"data":{"template_id":5}})", false},
        {"an element that is no object", R"({"result":0,"data":[7]})", false},
        {"an element without its id", R"({"result":0,"data":[{"title":"x"}]})", false},
        {"a resource", R"({"result":0,"data":[{"template_id":5,"template_type":16,"content":"{}"}]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        findReply = c.reply;
        CNewRscInfo* before = page->GetFound();
        ASSERT_TRUE(Find(page, " 5 "));
        EXPECT_EQ(server.requestsTo("/rest/hwtemplate/findbyres.ashx").back().formValue("template_id"), "5");
        EXPECT_EQ(page->GetFound() != before, c.opens);
        if (!c.opens) {
            EXPECT_EQ(GetGlobalParam("RscIsFindError"), nullptr);
        }
    }
    // Finding again replaces the record held.
    CNewRscInfo* first = page->GetFound();
    ASSERT_NE(first, nullptr);
    first->retain();
    ASSERT_TRUE(Find(page, "5"));
    EXPECT_NE(page->GetFound(), first);
    first->release();
}

}  // namespace
