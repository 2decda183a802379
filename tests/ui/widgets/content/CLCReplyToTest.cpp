#include "ui/widgets/content/CLCReplyTo.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqRichMarkup.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "tests/ui/widgets/popups/PopupTestScene.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCObject;
using cocos2d::CCPoint;

namespace {

constexpr int kAuthor = 7;
constexpr int kAnn = 12;

// A batch that reports its steps through its box as the real one does, and keeps working on itself after
// each report (the real batch cancels its tasks after reporting a failure).
class FakeBatch : public CCObject {
public:
    explicit FakeBatch(int* destroyed) : destroyed_(destroyed) {}
    ~FakeBatch() override {
        CC_SAFE_RELEASE(target);
        ++*destroyed_;
    }
    void Report(int step) {
        if (target && !target->isSingleReference())
            (target->*callback)(step, nullptr);
        ++reports;
        if (step == 0 || step == 2 || step == 3)
            CC_SAFE_RELEASE_NULL(target);
    }
    std::vector<std::string> files;
    CCObject* target = nullptr;  // held by the box while it runs
    SEL_vqUploadStep callback = nullptr;
    bool started = false;
    bool cancelled = false;
    int reports = 0;

private:
    int* destroyed_;
};

class FakeUploads : public vqUploadBatchServices {
public:
    bool AddMarkupFiles(CCObject* batch, const std::string& markup, const std::string& pattern) override {
        auto* fake = static_cast<FakeBatch*>(batch);
        return vqReadRichSegments(markup, [&](vqRichSegment& segment) {
            if ("type=\"" + segment.type + "\"" != pattern || segment.name == unqueued)
                return;
            if (std::find(fake->files.begin(), fake->files.end(), segment.name) == fake->files.end())
                fake->files.push_back(segment.name);
        });
    }
    CCObject* CreateBatch() override {
        batches.push_back(new FakeBatch(&destroyed));
        return batches.back();
    }
    int GetFileCount(CCObject* batch) override { return static_cast<int>(static_cast<FakeBatch*>(batch)->files.size()); }
    bool StartWithWaitingBox(CCObject* batch, CCObject* target, SEL_vqUploadStep step) override {
        auto* fake = static_cast<FakeBatch*>(batch);
        target->retain();
        fake->target = target;
        fake->callback = step;
        fake->started = true;
        running.push_back(fake);
        return true;
    }
    void CancelBatch(CCObject* batch) override {
        auto* fake = static_cast<FakeBatch*>(batch);
        fake->cancelled = true;
        CC_SAFE_RELEASE_NULL(fake->target);
    }
    std::vector<FakeBatch*> batches;  // not held
    std::vector<FakeBatch*> running;  // started; not held
    int destroyed = 0;
    std::string unqueued;  // a file whose reduced copies cannot be made

private:
    vqtest::ScopedService<vqUploadBatchServices> registration_{this};
};

// Counts the ready events; may let the reply box go from its handler.
class ReadyEvents : public CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        if (id != CLCReplyTo::kEventReady)
            return false;
        ++ready;
        if (dropOnReady)
            std::exchange(dropOnReady, nullptr)->removeFromParent();
        return true;
    }
    int ready = 0;
    CCNode* dropOnReady = nullptr;
};

class ReplyBoxTest : public popupstest::PopupScene {
protected:
    ReplyBoxTest() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"labeltxt_notice_reply_to":"Reply to","labeltxt_common_all":"Everyone",
                          "labeltxt_common_send":"Send","labeltxt_common_addobject":"Add"},
                          "MsgStrings":{"msg_notice_reply_empty":"Empty reply","msg_uploadingrscfail":"Upload failed"}})");
        vqSetTextTables(std::move(tables));
        user.userId = kAuthor;
        names.names[names.Key(kAnn, false)] = "Ann";
    }
    ~ReplyBoxTest() override {
        scene->removeAllChildren();
        harness.step();
        vqSetTextTables(nullptr);
    }

    CLCReplyTo* Make(const std::vector<int>& candidates, int selected = -1) {
        CLCReplyTo* reply = CLCReplyTo::create();
        reply->fontSize = 30;
        reply->gap = 20;
        reply->SetLayoutWidth(900);
        for (int id : candidates)
            reply->AddCandidate(id);
        reply->selectedId = selected;
        reply->event.SetHandler(&events, event_selector(ReadyEvents::OnEvent), nullptr);
        scene->addChild(reply);
        EXPECT_TRUE(reply->Build());
        harness.step();
        return reply;
    }
    static CCPoint Centre(CCNode* node) {
        return node->convertToWorldSpace(ccp(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    template <class T>
    T* Shown() {
        for (unsigned i = 0; i < scene->getChildrenCount(); ++i)
            if (auto* node = dynamic_cast<T*>(scene->getChildren()->objectAtIndex(i)))
                return node;
        return nullptr;
    }
    std::string Message() {
        CTouchClearMsg* box = Shown<CTouchClearMsg>();
        return box ? box->GetText() : "";
    }
    void CloseMessage() {
        if (CTouchClearMsg* box = Shown<CTouchClearMsg>())
            box->removeFromParent();
        harness.step();
    }
    void Send(CLCReplyTo* reply) { Tap(Centre(reply->sendButton)); }

    vqtest::FakeScreenApp app;
    vqtest::RecordingSessionUser user;
    vqtest::RecordingNames names;
    FakeUploads uploads;
    ReadyEvents events;
};

TEST_F(ReplyBoxTest, TheAddresseeIsFixedWithOneCandidateAndAChoiceWithSeveral) {
    struct Case {
        const char* what;
        std::vector<int> added;
        int selected;
        std::vector<int> candidates;
        const char* shown;  // null: no addressee
        bool choice;
    } cases[] = {
        {"everyone alone", {0}, -1, {0}, "Everyone", false},
        {"the author and duplicates are left out", {kAuthor, 0, 0, kAuthor}, -1, {0}, "Everyone", false},
        {"a user alone", {kAnn}, -1, {kAnn}, "Ann", false},
        {"two candidates", {0, kAnn}, -1, {0, kAnn}, "Everyone", true},
        {"a chosen candidate", {0, kAnn}, kAnn, {0, kAnn}, "Ann", true},
        {"a chosen id that is no candidate", {kAnn, 0}, 99, {kAnn, 0}, "Ann", true},
        {"only the author: nobody", {kAuthor}, -1, {}, nullptr, false},
    };
    for (const Case& c : cases) {
        CLCReplyTo* reply = Make(c.added, c.selected);
        EXPECT_EQ(reply->candidates, c.candidates) << c.what;
        EXPECT_STREQ(reply->replyLabel->getString(), "Reply to") << c.what;
        if (!c.shown) {
            EXPECT_EQ(reply->targetLabel, nullptr) << c.what;
            EXPECT_EQ(reply->selectedId, -1) << c.what;
            reply->SetText("hello");
            Send(reply);
            EXPECT_EQ(events.ready, 0) << c.what << ": nothing is sent to nobody";
            EXPECT_EQ(Message(), "") << c.what;
            reply->removeFromParent();
            continue;
        }
        auto* label = dynamic_cast<CCLabelTTF*>(reply->targetLabel);
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_STREQ(label->getString(), c.shown) << c.what;
        const cocos2d::ccColor3B colour = label->getColor();
        EXPECT_EQ(colour, c.choice ? (cocos2d::ccColor3B{64, 64, 255}) : (cocos2d::ccColor3B{33, 33, 33})) << c.what;
        Tap(Centre(label));
        CLabelSelect* select = Shown<CLabelSelect>();
        EXPECT_EQ(select != nullptr, c.choice) << c.what;
        if (select)
            select->removeFromParent();
        harness.step();
        reply->removeFromParent();
    }
}

TEST_F(ReplyBoxTest, ChoosingAnAddresseeShowsTheirName) {
    CLCReplyTo* reply = Make({0, kAnn});
    Tap(Centre(reply->targetLabel));
    CLabelSelect* select = Shown<CLabelSelect>();
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->GetNodeCount(), 2);
    EXPECT_STREQ(static_cast<CCLabelTTF*>(select->GetNode(1)->getChildren()->objectAtIndex(0))->getString(), "Ann");
    Tap(Centre(select->GetNode(1)));
    EXPECT_EQ(reply->selectedId, kAnn);
    EXPECT_STREQ(static_cast<CCLabelTTF*>(reply->targetLabel)->getString(), "Ann");
    EXPECT_EQ(static_cast<CCLabelTTF*>(reply->targetLabel)->getColor(), (cocos2d::ccColor3B{64, 64, 255}));

    // The new name label takes taps too: back to everyone.
    Tap(Centre(reply->targetLabel));
    select = Shown<CLabelSelect>();
    ASSERT_NE(select, nullptr);
    Tap(Centre(select->GetNode(0)));
    EXPECT_EQ(reply->selectedId, 0);
    EXPECT_STREQ(static_cast<CCLabelTTF*>(reply->targetLabel)->getString(), "Everyone");
}

TEST_F(ReplyBoxTest, SendReportsTheReplyReadyOnlyOnceItsFilesAreUploaded) {
    struct Case {
        const char* what;
        const char* text;
        bool picture;
        const char* unqueued;
        int step;  // the batch's report, -1 for none
        int ready;
        const char* message;
        bool startsBatch;
    } cases[] = {
        {"empty", "", false, "", -1, 0, "Empty reply", false},
        {"plain text: at once", "thanks", false, "", -1, 1, "", false},
        {"a picture: after the upload", "see", true, "", 3, 1, "", true},
        {"a failed upload", "see", true, "", 2, 0, "Upload failed", true},
        {"a cancelled upload", "see", true, "", 0, 0, "", true},
        {"a picture that cannot be queued", "see", true, "pics/a.png", -1, 0, "Upload failed", false},
    };
    for (const Case& c : cases) {
        events.ready = 0;
        uploads.unqueued = c.unqueued;
        const size_t batchesBefore = uploads.batches.size();
        const size_t runningBefore = uploads.running.size();
        const int destroyedBefore = uploads.destroyed;
        CLCReplyTo* reply = Make({0});
        reply->SetText(c.text);
        if (c.picture)
            reply->InsertImage("pics/a.png", 10, 10);
        Send(reply);
        FakeBatch* batch = uploads.running.size() > runningBefore ? uploads.running.back() : nullptr;
        EXPECT_EQ(batch != nullptr, c.startsBatch) << c.what;
        if (batch) {
            EXPECT_EQ(batch->files, std::vector<std::string>{"pics/a.png"}) << c.what;
            EXPECT_EQ(events.ready, 0) << c.what << ": nothing is ready before the upload";
            EXPECT_EQ(reply->uploads, batch) << c.what;
            batch->Report(1);
            batch->Report(c.step);
            EXPECT_EQ(batch->cancelled, c.step == 0) << c.what;
            EXPECT_EQ(reply->uploads, nullptr) << c.what;
        }
        EXPECT_EQ(events.ready, c.ready) << c.what;
        EXPECT_EQ(Message(), c.message) << c.what;
        CloseMessage();
        reply->removeFromParent();
        harness.step();
        EXPECT_EQ(uploads.destroyed - destroyedBefore, static_cast<int>(uploads.batches.size() - batchesBefore))
            << c.what << ": every batch is let go";
    }
}

TEST_F(ReplyBoxTest, SendAfterAFailureStartsANewBatch) {
    CLCReplyTo* reply = Make({0});
    reply->SetText("see");
    reply->InsertImage("pics/a.png", 10, 10);
    Send(reply);
    ASSERT_EQ(uploads.batches.size(), 1u);
    uploads.batches[0]->Report(2);
    CloseMessage();
    EXPECT_EQ(uploads.destroyed, 1);

    Send(reply);
    ASSERT_EQ(uploads.batches.size(), 2u);
    EXPECT_TRUE(uploads.batches[1]->started);
    uploads.batches[1]->Report(3);
    EXPECT_EQ(events.ready, 1);
}

TEST_F(ReplyBoxTest, AReadyHandlerThatDropsTheBoxLeavesTheReportingBatchAlive) {
    CLCReplyTo* reply = Make({0});
    reply->SetText("see");
    reply->InsertImage("pics/a.png", 10, 10);
    Send(reply);
    ASSERT_EQ(uploads.batches.size(), 1u);
    FakeBatch* batch = uploads.batches[0];
    events.dropOnReady = reply;
    // The fake touches itself after the report: a batch freed by then would be a use after free.
    batch->Report(3);
    EXPECT_EQ(events.ready, 1);
    EXPECT_EQ(batch->reports, 1);
    harness.step();
    EXPECT_EQ(uploads.destroyed, 1);
}

}  // namespace
