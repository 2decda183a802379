/*
 * Opens the micro-lecture viewer on a prepared record and checks which menu, rows and shares it
 * offers. What is offered depends on three things set before opening: the role of the signed-in
 * user, the record's author and the state of the video in the record's summary. The viewer takes
 * the record from the global parameter "RscInfo", and opening counts as finished once the view's
 * reply has set cnt_view to 11. Comments and notices are replaced by recording services, so a
 * share is checked by what was handed over.
 */
#include "features/teaching_resources/older/weike/CWeiKeShow.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqNoticeShareServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingComments.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;
constexpr int kOther = 7002;

// Builds a record summary around one video. State 200 is a video ready for use; 100 serves as one
// that is not ready yet.
std::string VideoSummary(int state) {
    return R"({"video":{"type":30,"rsc":"lesson-71","w":640,"h":360,"d":8000,"state":)" +
           std::to_string(state) + "}}";
}

constexpr const char* kTexts =
    R"({"RscStrings":{"hw_info_answer":"Answer: ","hw_judge_title":"True or false"}})";

// The notice composer's way in for a resource: what it was handed.
class RecordingNoticeShares : public vqNoticeShareServices {
public:
    // Accepts each resource and stores the bare pointer without retaining it, so tests compare
    // identity while the fixture keeps the record alive.
    bool ShareResourceInNotice(CNewRscInfo* resource, const std::string& typeName) override {
        resources.push_back(resource);
        words.push_back(typeName);
        return true;
    }
    std::vector<CNewRscInfo*> resources;
    std::vector<std::string> words;
};

class MicroLectureViewer : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override { start(vqtest::SessionUser::teacher(kMe)); }
    void start(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        // One reply serves all actions, with a total of 11. That is enough here because the view
        // count is the one counter these tests wait for.
        server.on("GET", "/rest/hwtemplate/hwaction.ashx",
                  vqtest::JsonReply(R"({"result":0,"total":11,"data":16})"));
        record = CRscInfo::create();
        record->retain();
        record->template_id = 71;
        record->template_type = CWeiKeShow::kType;
        record->author = kOther;
        // The title doubles as the summary text of a share, and the template_id above as the id in
        // its link.
        record->title = "Fractions";
        record->content = "{}";
        record->summary = VideoSummary(200);
        record->qn_url = "https://cdn.school.test/lesson-71.m3u8";
    }
    void TearDown() override {
        for (const char* name : {"RscInfo", "usetest"})
            RemoveGlobalParam(name);
        record->release();
    }
    // Puts a base scene under the viewer, so close() pops two. The wait relies on cnt_view not
    // being 11 yet; a viewer that could not be made is returned as null without waiting.
    CWeiKeShow* open() {
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam("RscInfo", record);
        CWeiKeShow* viewer = vqtest::PushInScene(CWeiKeShow::create(), harness);
        if (viewer) {
            EXPECT_TRUE(harness.stepUntil([&] { return record->cnt_view == 11; }));
        }
        return viewer;
    }
    void close() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
        // Lets the next open() wait for a fresh view instead of passing on the old count.
        record->cnt_view = 0;
    }
    static std::vector<int> menuIds(CWeiKeShow* viewer) {
        std::vector<int> ids;
        // Keeps the menu's order and drops the text keys, so the order of entries is checked as
        // well.
        for (const auto& [id, key] : viewer->MenuItems())
            ids.push_back(id);
        return ids;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingOlderScreens screens;
    vqtest::RecordingComments comments;
    // Each registration is declared after the service it points to and is therefore destroyed
    // before it, so no registration outlasts its object.
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    RecordingNoticeShares notices;
    vqtest::ScopedService<vqNoticeShareServices> noticesRegistered{notices};
    CRscInfo* record = nullptr;
};

TEST_F(MicroLectureViewer, IsMadeOnlyForAMicroLecture) {
    // No record has been handed over yet at this point. The second attempt has one, but of type 3,
    // which this viewer does not accept.
    EXPECT_EQ(CWeiKeShow::create(), nullptr);
    record->template_type = 3;
    SetGlobalParam("RscInfo", record);
    EXPECT_EQ(CWeiKeShow::create(), nullptr);
}

TEST_F(MicroLectureViewer, TheMenuFollowsTheVideoAndTheAuthor) {
    using Show = CRscTemplateShow;
    struct Case {
        const char* name;
        int author;
        std::string summary;
        std::vector<int> menu;
    };
    // Two independent rules add up. A ready video brings reference and notice, and being the
    // author brings edit and delete. So another author's unready video gives an empty menu, and my
    // own lecture with an empty video object keeps edit and delete.
    const Case cases[] = {
        {"a ready video of another author",
         kOther,
         VideoSummary(200),
         {Show::kMenuReference, Show::kMenuNotice}},
        {"a video not ready yet", kOther, VideoSummary(100), {}},
        {"my own lecture",
         kMe,
         VideoSummary(200),
         {Show::kMenuReference, Show::kMenuNotice, Show::kMenuEdit, Show::kMenuDelete}},
        {"my lecture without a usable video", kMe, "{\"video\":{}}", {Show::kMenuEdit, Show::kMenuDelete}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->author = c.author;
        record->summary = c.summary;
        CWeiKeShow* viewer = open();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(menuIds(viewer), c.menu);
        close();
    }
}

TEST_F(MicroLectureViewer, PupilsGetNoMenu) {
    // The record still has a ready video, for which a teacher would get reference and notice, so
    // the missing button comes from the role.
    signIn(app, vqtest::SessionUser::pupil(kMe));
    CWeiKeShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(std::find(viewer->buttonOrder.begin(), viewer->buttonOrder.end(), CCommonScene::kMore),
              viewer->buttonOrder.end());
}

TEST_F(MicroLectureViewer, WithoutItemsTheBarFollowsTheVideo) {
    CWeiKeShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    CListView* list = viewer->GetList();
    const int videoAt = list->GetNodeIndex(viewer->GetVideo());
    // Stops on a negative index; with -1 the next line would compare the bar with the first row of
    // the list.
    ASSERT_GE(videoAt, 0);
    EXPECT_EQ(list->GetNodeAt(videoAt + 1), viewer->GetBar());
}

TEST_F(MicroLectureViewer, SharingNamesTheLecturesPageAndNothingWithoutAVideo) {
    CWeiKeShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->Share());
    ASSERT_EQ(comments.shares.size(), 1u);
    EXPECT_EQ(comments.shares[0].appId, CWeiKeShow::kShareApp);
    EXPECT_EQ(comments.shares[0].kind, CWeiKeShow::kShareKind);
    // The worksid stays 0 and the lecture is named by id=71, its template_id. The server name is
    // read from the app at run time, so the check does not depend on the configured host.
    EXPECT_EQ(comments.shares[0].link,
              "http://" + vqApp::GetShareServer() + "/ShareActivity.aspx?newstype=weike&worksid=0&id=71");
    EXPECT_EQ(comments.shares[0].summary, "Fractions");
    // No cover is cached on this machine.
    EXPECT_EQ(comments.shares[0].picture, "");
    close();
    // Second half: an empty summary means no video widget at all. Share() then returns false, and
    // the list of shares still holds just the one from before.
    record->summary.clear();
    viewer = open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetVideo(), nullptr);
    EXPECT_FALSE(viewer->Share());
    EXPECT_EQ(comments.shares.size(), 1u);
}

TEST_F(MicroLectureViewer, OnlyUsersWhoAreNeitherPupilsNorParentsGetTheAnswersAndTheMenu) {
    vqJson json;
    json.setInt("item_type", 3);
    json.setStdString("item_context", R"({"list":[{"type":10,"content":"A half is more than a third."}]})");
    json.setStdString("correct_answer", "1");
    CNewTestItemInfo* item = CNewTestItemInfo::create();
    item->ReadJson(json);
    // Added once and shared by the three cases, since the record lives through the whole test. The
    // item has a correct answer, so a missing answer row is due to the user.
    record->GetItems()->addObject(item);
    struct Case {
        const char* name;
        vqtest::SessionUser user;
        bool offered;
    };
    const Case cases[] = {
        {"a teacher", vqtest::SessionUser::teacher(kMe), true},
        {"a pupil", vqtest::SessionUser::pupil(kMe), false},
        {"a parent", vqtest::SessionUser::parent(kMe), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The session is switched before each viewer is opened, because the rows and buttons are
        // read right after opening.
        signIn(app, c.user);
        CWeiKeShow* viewer = open();
        ASSERT_NE(viewer, nullptr);
        bool answerShown = false;
        for (int i = 0; cocos2d::CCNode* node = viewer->GetList()->GetNodeAt(i); ++i) {
            auto* text = dynamic_cast<CLCText*>(node);
            // Stays true once a row has matched, so later rows cannot undo it. The prefix is the
            // one kTexts gives for hw_info_answer.
            answerShown = answerShown || (text && text->text.rfind("Answer", 0) == 0);
        }
        EXPECT_EQ(answerShown, c.offered);
        // The answer row and the menu button are held to the same flag: a user gets both or
        // neither.
        EXPECT_EQ(std::find(viewer->buttonOrder.begin(), viewer->buttonOrder.end(), CCommonScene::kMore) !=
                      viewer->buttonOrder.end(),
                  c.offered);
        close();
    }
}

TEST_F(MicroLectureViewer, ANoticeTakesTheLectureAndAUseLeftFromElsewhereIsDropped) {
    CWeiKeShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    // A use flag left over from some other screen. If it survived the menu call, the viewer could
    // later count it as a use of this lecture.
    SetGlobalParam("usetest", GlobalParamInt(1));
    viewer->RunMenuItem(CRscTemplateShow::kMenuNotice);
    EXPECT_EQ(notices.resources, std::vector<CNewRscInfo*>{record});
    // The type name arrives empty; the resource itself is the fixture's record, compared by
    // pointer.
    EXPECT_EQ(notices.words, std::vector<std::string>{""});
    EXPECT_EQ(GetGlobalParam("usetest"), nullptr);
    EXPECT_EQ(GetGlobalParam("RscInfo"), record) << "the viewer keeps its record for the screens it opens";
}

}  // namespace
