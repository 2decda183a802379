/*
 * Drives the explanation screen of a question from opening to saving, against a fake HTTP server
 * and recorded upload batches. Saving without media posts the update straight away; with media it
 * first starts a batch, and the test decides the outcome by reporting a step to the screen. An
 * accepted update changes the question, calls the notifier and closes the screen, while a refused
 * one leaves the question and the screen as they were. The reply body is a fixture member, so a
 * test can choose the server's answer before it saves.
 */
#include "features/homework/authoring/vqHWResolveScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqResolveChangedNotifier.h"
#include "features/homework/topics/vqTopicObject.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using cocos2d::CCObject;

namespace {

constexpr const char* kTexts = R"({"RscStrings":{"hw_topic_ph_resolve":"Explain the answer"},)"
                               R"("MsgStrings":{"msg_uploadingrscfail":"Upload failed",)"
                               R"("hw_txt_update_explain_failed":"Not sent"}})";

constexpr const char* kNewText = R"(<type="text",size=3>New)";
// The same text as the editor writes it back: its first run states its size.
constexpr const char* kWrittenText = R"(<type="text",size=3,fontsize=42.00>New)";

// Upload batches as the explanation editor sees them: the files added, started under a box that holds
// the screen until the test reports a step.
class RecordingBatches : public vqUploadBatchServices {
public:
    struct Batch : CCObject {
        std::vector<std::string> files;
        // Null until the batch is started, and null again once a step has been reported.
        CCObject* target = nullptr;
        SEL_vqUploadStep step = nullptr;
        bool cancelled = false;
    };
    bool AddFile(CCObject* batch, const std::string& path, int, int, int, int) override {
        static_cast<Batch*>(batch)->files.push_back(path);
        return true;
    }
    CCObject* CreateBatch() override { return new Batch(); }
    int GetFileCount(CCObject* batch) override { return static_cast<int>(static_cast<Batch*>(batch)->files.size()); }
    bool StartWithWaitingBox(CCObject* batch, CCObject* target, SEL_vqUploadStep step) override {
        auto* started = static_cast<Batch*>(batch);
        // Two references are taken: the batch stays readable for the test until the destructor,
        // and the target stays alive until Report lets it go.
        started->retain();
        target->retain();
        started->target = target;
        started->step = step;
        running.push_back(started);
        return true;
    }
    void CancelBatch(CCObject* batch) override { static_cast<Batch*>(batch)->cancelled = true; }
    // The box reports the step and lets the screen go.
    void Report(int step) {
        // Taking the target out first means a second report on the same batch calls nothing and
        // releases nothing twice.
        CCObject* target = std::exchange(running.back()->target, nullptr);
        const SEL_vqUploadStep handler = running.back()->step;
        if (target && handler)
            (target->*handler)(step, nullptr);
        // Released only after the handler has run, since the handler is a member of this object
        // and the reference may be the last one.
        if (target)
            target->release();
    }
    ~RecordingBatches() override {
        // Balances the retain made when each batch was started.
        for (Batch* batch : running)
            batch->release();
    }
    std::vector<Batch*> running;
};

class RecordingNotifier : public vqResolveChangedNotifier {
public:
    void OnResolveChanged(int openerValue) override { values.push_back(openerValue); }
    std::vector<int> values;
};

class ExplanationEditor : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001), kTexts));
        // After the start, which registers the program's own upload batches.
        batchesRegistered.emplace(batches);
        server.on("POST", vqHWResolveScene::kUpdatePath, [this](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            // Read when the request arrives, not when the handler is registered, so changing
            // replyBody later in a test still takes effect.
            reply.body = replyBody;
            return reply;
        });
    }
    void TearDown() override {
        // Stays null if the test stopped before MakeQuestion, for example when signing in failed.
        if (question)
            question->release();
    }
    // A published question whose explanation is "Old" and, when given, the content items (JSON text).
    void MakeQuestion(const std::string& media) {
        vqJson item;
        item.setInt("item_type", 3);
        item.setInt("item_id", 55);
        item.setString("correct_answer", "1");
        item.setString("item_context", R"({"list":[{"type":10,"content":"Is it?"}]})");
        // The explanation is JSON text stored in a string field. The media text is pasted right
        // after the first item, so it must be empty or begin with a comma.
        item.setStdString("explain", R"({"list":[{"type":10,"content":"<type=\"text\",size=3>Old"})" + media + "]}");
        CLCContentOriginScope own(vqContentOrigin::Own);
        question = vqTopicObject::CreateFromJson(&item);
        question->retain();
    }
    vqHWResolveScene* Open() {
        vqHWResolveScene* screen = nullptr;
        // The call hands back the scene and fills in the screen pointer. The setters below run
        // before the scene is pushed, so the screen already has its question when it is entered.
        cocos2d::CCScene* scene = vqHWResolveScene::scene(&screen);
        EXPECT_NE(scene, nullptr);
        screen->SetHomeworkId("hw-9");
        screen->SetItemId(55);
        screen->SetQuestion(question);
        screen->SetOpenerValue(3);
        screen->SetNotifier(&notifier);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        return screen;
    }
    std::vector<vqtest::RecordedRequest> Updates() {
        std::vector<vqtest::RecordedRequest> updates;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.path == vqHWResolveScene::kUpdatePath)
                updates.push_back(request);
        }
        return updates;
    }
    bool WaitForUpdates(size_t count) {
        // First waits for the server to receive requests, then keeps stepping until the update
        // path alone has reached the count, as the recorded requests can include other paths.
        return server.waitForRequests(count) && harness.stepUntil([&] { return Updates().size() >= count; });
    }
    std::string Message() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            // Looks at direct children of the running scene and returns the first box's text. An
            // empty string means that no box is showing.
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box->GetText();
        }
        return "";
    }

    std::string replyBody = R"({"result":0})";
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    RecordingBatches batches;
    // Optional so that registration can wait until the app has started. Declared after batches, it
    // is destroyed before them, and the registration ends while the object still exists.
    std::optional<vqtest::ScopedService<vqUploadBatchServices>> batchesRegistered;
    RecordingNotifier notifier;
    vqTopicObject* question = nullptr;
};

TEST_F(ExplanationEditor, ATextOnlyExplanationIsSentAtOnceAndTakenByTheQuestion) {
    MakeQuestion("");
    vqHWResolveScene* screen = Open();
    ASSERT_NE(screen->GetExplanationEdit(), nullptr);
    EXPECT_STREQ(screen->GetExplanationEdit()->GetText(), "Old");
    EXPECT_TRUE(screen->GetContentEditor()->IsEmpty()) << "the stored text is not shown again among the media";

    screen->GetExplanationEdit()->SetContent(kNewText);
    screen->Save();
    EXPECT_TRUE(batches.running.empty()) << "no waiting box without media";
    ASSERT_TRUE(WaitForUpdates(1));
    const vqtest::RecordedRequest update = Updates()[0];
    EXPECT_EQ(update.formValue("hw_id"), "hw-9");
    EXPECT_EQ(update.formValue("item_id"), "55");
    // The form field holds JSON as text, so it is parsed again here to check the list inside it.
    vqJson explain;
    ASSERT_TRUE(explain.parse(update.formValue("explain").c_str())) << update.formValue("explain");
    std::vector<vqJsonNode*>* list = explain.getArray("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front()->getObject()->getInt("type", 0), 10);
    EXPECT_STREQ(list->front()->getObject()->getString("content", ""), kWrittenText);

    // The reply is handled during harness steps, so the test steps until the notifier has been
    // called; on a timeout the texts of the dialogs are printed.
    ASSERT_TRUE(harness.stepUntil([&] { return !notifier.values.empty(); })) << testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(notifier.values, std::vector<int>{3});
    // The question takes over the text as it was written for sending, with the font size in its
    // first run, not the shorter form put into the edit.
    EXPECT_EQ(question->GetExplanationText(), kWrittenText);
    harness.step();
    // While the screen is showing, the running scene's user data points to it, so a different
    // value means that another scene is on top.
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData(), screen) << "the screen closes";
    vqJson* saved = question->SaveToJson();
    ASSERT_NE(saved, nullptr);
    vqJson stored;
    ASSERT_TRUE(stored.parse(saved->getString("explain", "")));
    ASSERT_EQ(stored.getArray("list")->size(), 1u) << "shown without reloading, the text once";
    EXPECT_STREQ(stored.getArray("list")->front()->getObject()->getString("content", ""), kWrittenText);
}

TEST_F(ExplanationEditor, MediaIsUploadedFirstAndACancelledUploadSendsNothing) {
    MakeQuestion(R"(,{"type":21,"imagelist":[{"rsc":"/home/t/board.png","w":4,"h":4}]})");
    vqHWResolveScene* screen = Open();
    EXPECT_FALSE(screen->GetContentEditor()->IsEmpty());

    screen->Save();
    ASSERT_EQ(batches.running.size(), 1u);
    // The batch gets the picture's file alone; the text item adds nothing to upload.
    EXPECT_EQ(batches.running[0]->files, std::vector<std::string>{"/home/t/board.png"});
    // Step 0 ends the wait by cancelling the batch. Further down, step 2 shows the failure message
    // and step 3 goes on to send the update.
    batches.Report(0);
    EXPECT_TRUE(batches.running[0]->cancelled);

    screen->Save();
    ASSERT_EQ(batches.running.size(), 2u) << "a new batch each time";
    batches.Report(2);
    EXPECT_EQ(Message(), "Upload failed");
    EXPECT_FALSE(screen->GetContentEditor()->IsEmpty()) << "the edits stay";

    screen->Save();
    ASSERT_EQ(batches.running.size(), 3u);
    batches.Report(3);
    ASSERT_TRUE(WaitForUpdates(1));
    // Three saves lead to one request, which shows that neither the cancelled nor the failed
    // upload sent anything.
    EXPECT_EQ(Updates().size(), 1u) << "only the finished upload sends";
    EXPECT_NE(Updates()[0].formValue("explain").find("board.png"), std::string::npos);
}

TEST_F(ExplanationEditor, ARefusedUpdateKeepsTheQuestionAndTheScreen) {
    replyBody = R"({"result":3,"msg":"No"})";
    MakeQuestion("");
    vqHWResolveScene* screen = Open();
    screen->GetExplanationEdit()->SetContent(kNewText);
    screen->Save();
    ASSERT_TRUE(WaitForUpdates(1));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); })) << "the refusal is shown";
    EXPECT_TRUE(notifier.values.empty());
    // Still the form stored by MakeQuestion, without a font size, so neither the new text nor a
    // rewritten old one has reached the question.
    EXPECT_EQ(question->GetExplanationText(), R"(<type="text",size=3>Old)");
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData(), screen);
}

}  // namespace
