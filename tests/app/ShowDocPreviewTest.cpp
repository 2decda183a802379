/*
 * Runs the document preview against a scripted conversion server and checks what the user ends up
 * with: the page viewer, a message, or nothing. ConversionScript holds the reply bodies, the
 * fixture's server routes take them from it, and Preview starts the flow that asks load.ashx, may
 * ask register.ashx to convert, and then polls load.ashx. RunPreview steps frames until that flow
 * ends or shows something; the tests then compare the recorded requests, the dialogs and the scene
 * stack. The preview is one shared object, so TearDown has to stop it before the next test begins.
 */
#include "app/preview/CShowDocPreview.h"

#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/vqEventIds.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/ViewerScreens.h"
#include "testing/TestAppBase.h"
#include "ui/common/CDocInfo.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/scene/viewers/CImageViewScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace {

class TestApp : public vqtest::TestAppBase {
public:
    const char* GetAppNameById(int id) override { return id == 11 ? "vqtest" : nullptr; }
};

// The conversion server: each path answers its scripted bodies in turn, the last one again and again.
class ConversionScript {
public:
    void Script(const std::string& path, std::vector<std::string> bodies) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Replaces the whole queue, so bodies left over from an earlier case cannot answer the
        // next one.
        replies_[path] = std::deque<std::string>(bodies.begin(), bodies.end());
    }
    vqtest::CannedReply Next(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A path that was never scripted gets an empty queue here and is answered with an empty
        // body.
        std::deque<std::string>& bodies = replies_[path];
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = bodies.empty() ? "" : bodies.front();
        // The last body stays in the queue. With State(4), State(0) the first request gets 4 and
        // each later one gets 0, however many polls come.
        if (bodies.size() > 1)
            bodies.pop_front();
        return reply;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::deque<std::string>> replies_;
};

// The extra text goes in right after the state number, so it has to begin with a comma: State(200,
// R"(,"img_pg":0)") gives a data entry with res_state 200 and img_pg 0.
std::string State(int state, const std::string& extra = "") {
    return R"({"result":0,"data":[{"res_state":)" + std::to_string(state) + extra + "}]}";
}

// The page list is JSON inside a JSON string, hence the escaped quotes. The third page differs
// from the other two in size, so a check on it also notices pages in the wrong order.
const char kThreePages[] =
    R"(,"img_pg":3,"img_ext":"png","img_info":"[{\"file\":\"p1.png\",\"w\":600,\"h\":800},)"
    R"({\"file\":\"p2.png\",\"w\":600,\"h\":800},{\"file\":\"p3.png\",\"w\":800,\"h\":600}]")";

class ShowDocPreview : public vqtest::AppTestFixture {
protected:
    ShowDocPreview() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        installTextTables(R"({"MsgStrings":{"docpreview_nosrcfile":"The file is gone.",)"
                          R"("docpreview_doing":"Still converting.","docpreview_fail":"Cannot show it."}})");
        for (const char* path : {"/rest/resource/load.ashx", "/rest/resource/register.ashx"})
            server.on("GET", path, [this, path](const vqtest::RecordedRequest&) { return script.Next(path); });
    }
    void SetUp() override {
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + server.baseUrl() + "\"}}");
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        app.OnPlatformReady();
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        owner = new cocos2d::CCObject();  // the screen that asked, held by its scene
    }
    // The preview is stopped before the test gives up its own hold on the owner. Scenes are then
    // popped down to the one from SetUp, and the last step lets the director carry out the change.
    void TearDown() override {
        CShowDocPreview::Get()->Start(nullptr, nullptr);  // leaves no preview for the next test
        dialogs.press(vqAnswers::kOk);
        if (owner)
            owner->release();
        while (harness.director().getSceneStackCount() > 1)
            harness.director().popScene();
        harness.step();
    }
    void Preview(const char* path = "lessonplan.pdf") {
        CDocInfo* document = CDocInfo::create();
        document->path = path;
        document->name = "Lesson plan.pdf";
        ShowDocumentPreview(owner, document);
    }
    // Runs the preview until it has ended or shows something; the frames carry its 2-s polls along.
    void RunPreview() {
        harness.stepUntil([&] { return !CShowDocPreview::Get()->IsActive() || ViewerShown() || !dialogs.boxes.empty(); });
    }
    bool ViewerShown() { return harness.director().getSceneStackCount() > 1; }
    // Closes the viewer as the user does.
    void CloseViewer() {
        // The cast from the scene's user data is unchecked, so this may be called only while the
        // viewer is the running scene; the callers test for the viewer first.
        auto* viewer = static_cast<CImageViewScene*>(harness.director().getRunningScene()->getUserData());
        viewer->Close();
        harness.step();
    }
    // The requests since the last Forget, by the last part of their path.
    std::vector<vqtest::RecordedRequest> Requests() {
        // The server's list keeps growing for the whole test. With seen at 3 and five requests
        // recorded, the last two are returned; std::min keeps the start inside the list.
        std::vector<vqtest::RecordedRequest> all = server.requests();
        return std::vector<vqtest::RecordedRequest>(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
    }
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const auto& request : Requests())
            paths.push_back(request.path.substr(request.path.rfind('/') + 1));
        return paths;
    }
    void Forget() { seen = server.requests().size(); }

    ConversionScript script;  // before the server, whose routes answer from it
    vqtest::FakeHttpServer server;
    TestApp app;
    vqtest::RecordingDialogs dialogs;
    // Each registration comes after the object it registers. Members are destroyed in reverse, so
    // the service is withdrawn before its object goes.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::ViewerScreens viewerScreens;
    vqtest::FakeDownloadImageNodes& nodes = viewerScreens.nodes;
    // Holds one reference from new. A test that releases it early must set it to null, or TearDown
    // would release it twice.
    cocos2d::CCObject* owner = nullptr;
    size_t seen = 0;
};

// Each sequence of the platform's answers against what the user gets: the pages, a message or nothing.
TEST_F(ShowDocPreview, TheConversionAnswersDecideWhatTheUserSees) {
    struct Case {
        const char* name;
        // Replies of load.ashx in order. The second row reads: state 4 makes the preview ask
        // register.ashx, two zeros keep it polling, and 200 with pages opens the viewer, which
        // makes four loads and one register.
        std::vector<std::string> loads;
        std::string registerReply;
        std::vector<std::string> asked;  // the requests, by path
        const char* message;              // "" for none
        bool viewer;
    } cases[] = {
        {"converted at once", {State(200, kThreePages)}, "", {"load.ashx"}, "", true},
        {"not converted, then converting twice",
         {State(4), State(0), State(0), State(200, kThreePages)}, R"({"result":0})",
         {"load.ashx", "register.ashx", "load.ashx", "load.ashx", "load.ashx"}, "", true},
        {"a reply without result or code asks for the conversion", {R"({"data":[]})"}, R"({"code":0})",
         {"load.ashx", "register.ashx", "load.ashx"}, "", false},
        {"a refused conversion ends quietly", {State(4)}, R"({"result":3})", {"load.ashx", "register.ashx"}, "",
         false},
        {"a register reply without result ends quietly", {State(4)}, R"({"ok":1})", {"load.ashx", "register.ashx"},
         "", false},
        {"the source file is missing", {State(9)}, "", {"load.ashx"}, "The file is gone.", false},
        {"converting when first asked", {State(0)}, "", {"load.ashx"}, "Still converting.", false},
        {"nothing to show (1)", {State(1)}, "", {"load.ashx"}, "", false},
        {"nothing to show (3)", {State(3)}, "", {"load.ashx"}, "", false},
        {"another state", {State(5)}, "", {"load.ashx"}, "Cannot show it.", false},
        {"no state counts as 2", {R"({"result":0,"data":[{}]})"}, "", {"load.ashx"}, "Cannot show it.", false},
        {"no pages", {State(200, R"(,"img_pg":0)")}, "", {"load.ashx"}, "", false},
        {"millions of pages", {State(200, R"(,"img_pg":2000000,"img_info":"[]")")}, "", {"load.ashx"},
         "Cannot show it.", false},
        {"page list that is not JSON", {State(200, R"(,"img_pg":1,"img_info":"[{\"file\":")")}, "", {"load.ashx"},
         "Cannot show it.", false},
        {"pages without files", {State(200, R"(,"img_pg":1,"img_info":"[{\"w\":1},{\"file\":\"../x\"}]")")}, "",
         {"load.ashx"}, "Cannot show it.", false},
        {"a state of the wrong type", {R"({"result":0,"data":[{"res_state":"200"}]})"}, "", {"load.ashx"},
         "Cannot show it.", false},
        {"not JSON while polling ends quietly", {State(4), "<html>"}, R"({"result":0})",
         {"load.ashx", "register.ashx", "load.ashx"}, "", false},
    };
    for (const Case& c : cases) {
        script.Script("/rest/resource/load.ashx", c.loads);
        script.Script("/rest/resource/register.ashx", {c.registerReply});
        // SetUp runs once for the whole table, so the requests, boxes and waiting flag of the row
        // before are put aside here.
        Forget();
        dialogs.boxes.clear();
        dialogs.waitingShown = false;
        Preview();
        // No frame has run yet: the waiting box has to be up by the time the preview call returns.
        EXPECT_TRUE(dialogs.waitingShown) << c.name;
        RunPreview();
        EXPECT_EQ(Paths(), c.asked) << c.name;
        EXPECT_EQ(ViewerShown(), c.viewer) << c.name;
        EXPECT_EQ(dialogs.boxes.empty() ? "" : dialogs.boxes.back().text, c.message) << c.name;
        EXPECT_FALSE(dialogs.waitingShown) << c.name;
        if (c.viewer) {
            vqImageViewerTool* tool = CShowDocPreview::Get()->GetViewerTool();
            ASSERT_NE(tool, nullptr) << c.name;
            ASSERT_EQ(tool->GetImages().size(), 3u) << c.name;
            EXPECT_EQ(tool->GetImages()[2]->path, "p3.png");
            EXPECT_EQ(tool->GetImages()[2]->width, 800);
            EXPECT_TRUE(tool->GetImages()[2]->remote);
            CloseViewer();
        }
        if (!dialogs.boxes.empty())
            dialogs.press(vqAnswers::kOk);
        // Checked after the viewer is closed or the message is answered, so each way of ending
        // must leave the preview inactive.
        EXPECT_FALSE(CShowDocPreview::Get()->IsActive()) << c.name;
    }
}

TEST_F(ShowDocPreview, ADocumentStillConvertingAfterTenPollsSaysSo) {
    script.Script("/rest/resource/load.ashx", {State(4), State(0)});
    script.Script("/rest/resource/register.ashx", {R"({"result":0})"});
    Preview();
    RunPreview();
    const std::vector<std::string> asked = Paths();
    // One load comes before the conversion is registered. Then 1 + kPollLimit loads are answered
    // with state 0 before the preview gives up, so a limit of 10 makes 12 loads.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "load.ashx"), 1 + 1 + CShowDocPreview::kPollLimit);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Still converting.");
}

TEST_F(ShowDocPreview, TheReferenceIsSentEncodedAndAnOutsidePathIsRefused) {
    script.Script("/rest/resource/load.ashx", {State(3)});
    Preview("file:plan & notes.pdf");
    RunPreview();
    ASSERT_EQ(Requests().size(), 1u);
    // Sent as it is, the ampersand would end the res_id value after "plan".
    EXPECT_NE(Requests()[0].query.find("res_id=file%3Aplan%20%26%20notes.pdf"), std::string::npos)
        << Requests()[0].query;

    Forget();
    Preview("/etc/passwd");
    // RunPreview would stop as soon as the message is up, so a fixed number of frames is stepped
    // instead; they give a wrongly sent request time to be recorded.
    harness.steps(3);
    EXPECT_TRUE(Requests().empty());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Cannot show it.");
}

TEST_F(ShowDocPreview, LeavingTheScreenDropsTheNextReply) {
    // This reply would open the viewer, so the missing viewer shows that it was dropped.
    script.Script("/rest/resource/load.ashx", {State(200, kThreePages)});
    Preview();
    owner->release();  // the screen has gone; only the preview holds it
    owner = nullptr;
    RunPreview();
    EXPECT_FALSE(ViewerShown());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_FALSE(CShowDocPreview::Get()->IsActive());
}

// A new preview cancels the last one's pending poll, so only one chain of questions runs.
TEST_F(ShowDocPreview, ANewPreviewCancelsThePendingPoll) {
    script.Script("/rest/resource/load.ashx", {State(4), State(0)});
    script.Script("/rest/resource/register.ashx", {R"({"result":0})"});
    Preview();
    ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() == 2; }));
    harness.steps(3);  // the register reply has set the 2-s timer
    // From here load.ashx answers 3, which ends a preview without a message. A poll left from the
    // first preview would get the same answer but would still be counted as a request.
    script.Script("/rest/resource/load.ashx", {State(3)});
    Forget();
    Preview("other.pdf");
    RunPreview();
    // Three poll periods are enough for a timer left running to send a second load.ashx.
    harness.advance(3 * CShowDocPreview::kPollSeconds);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"load.ashx"}));
}

TEST_F(ShowDocPreview, SavingFromTheViewerDownloadsTheDocumentAndClosingReleasesIt) {
    struct Downloads : cocos2d::CCObject {
        bool OnEvent(int id, void*, void*, void*) {
            ids.push_back(id);
            return true;
        }
        std::vector<int> ids;
    } downloads;
    // The handler is a local object, so it is taken out again with ClearHandler before the test
    // ends.
    CDownloadDocs::Get()->SetHandler(&downloads, event_selector(Downloads::OnEvent), nullptr);
    script.Script("/rest/resource/load.ashx", {State(200, kThreePages)});
    Preview();
    RunPreview();
    ASSERT_TRUE(ViewerShown());
    vqImageViewerTool* tool = CShowDocPreview::Get()->GetViewerTool();
    EXPECT_TRUE(tool->Fire(CShowDocPreview::kViewerSave, tool->GetImages()[0], nullptr));
    EXPECT_EQ(downloads.ids.front(), CDownloadDocs::kCleared);
    // Saving leaves the preview running; closing the viewer is what ends it.
    EXPECT_TRUE(CShowDocPreview::Get()->IsActive());
    EXPECT_FALSE(tool->Fire(7, nullptr, nullptr));  // other events are not the preview's
    CloseViewer();
    EXPECT_FALSE(ViewerShown());
    EXPECT_FALSE(CShowDocPreview::Get()->IsActive());
    CDownloadDocs::Get()->ClearHandler();
    CDownloadDocs::Get()->Clear();
}

}  // namespace
