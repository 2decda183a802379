#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveSMSCheck.h"
#include "testing/ScopedService.h"
#include "tests/features/live/LiveFixture.h"
#include "tests/features/live/RecordingUploadBatches.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace live_test {

// A lesson's preview publishing (either design's, by its fixture), with recorded upload batches and a
// loopback server that also takes resource registrations.
template <class Base>
class PublishFixture : public Base {
protected:
    static constexpr const char* kRegisterPath = "/rest/resource/register.ashx";

    // The base's server answers from this fixture's members: it stops before they go.
    ~PublishFixture() override { this->server.stop(); }

    void SetUp() override {
        this->server.on("POST", kRegisterPath, [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(this->mutex);
            registered.push_back(request.formValue("res_id"));
            vqtest::CannedReply reply;
            reply.status = registerStatus;
            reply.body = "not json";
            reply.holdUntilReleased = holdRegistration;
            return reply;
        });
        ASSERT_NO_FATAL_FAILURE(Base::SetUp());
        batchesRegistered.emplace(batches);
    }
    // The preview's draft and publish bar of the running screen; null when none.
    CLCBase* bar() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running ? dynamic_cast<CLCBase*>(this->named("Panel_release", running)) : nullptr;
    }
    CLCButton* button(const char* name) { return dynamic_cast<CLCButton*>(this->named(name, bar())); }
    void release() { this->click(button("Button_release")); }
    std::vector<std::string> methods() {
        std::vector<std::string> out;
        for (const LessonCall& call : this->recordedCalls())
            out.push_back(call.method);
        return out;
    }
    // Waits for the count-th call of the method.
    bool waitForMethod(const char* method, size_t count = 1) {
        return this->harness.stepUntil([&] {
            size_t seen = 0;
            for (const std::string& m : methods())
                seen += m == method ? 1 : 0;
            return seen >= count;
        });
    }
    std::vector<std::string> registrations() {
        std::lock_guard<std::mutex> lock(this->mutex);
        return registered;
    }
    // For a lesson with the pictures "/tmp/li.png" and "/tmp/cover.png", the local document "/tmp/plan.pdf"
    // and the server's "k/server-key": one batch of the local files alone, then, once it is done, both
    // documents registered and the lesson sent by method.
    void expectTheLocalFilesSentAndBothDocumentsRegistered(const char* method) {
        ASSERT_EQ(1u, batches.started.size());
        EXPECT_EQ((std::vector<std::string>{"/tmp/li.png", "/tmp/cover.png", "/tmp/plan.pdf"}),
                  batches.started[0].batch->files)
            << "only local files go, never a server's entry";
        batches.Report(3);
        ASSERT_TRUE(waitForMethod(method));
        EXPECT_EQ(std::vector<std::string>{"/tmp/plan.pdf,k/server-key"}, registrations());
    }
    // The "v1" form of the last publishing call.
    std::unique_ptr<vqJson> publishedForm() {
        const std::vector<LessonCall> calls = this->recordedCalls();
        std::unique_ptr<vqJson> params = Json(calls.empty() ? "{}" : calls.back().v);
        std::string form;
        if (vqJson* v1 = params->getObject("v1", false))
            v1->toString(&form);
        return Json(form.empty() ? "{}" : form);
    }
    vqLiveVideoV2::vqLiveSMSCheck* phonePanel() { return phonePanels().empty() ? nullptr : phonePanels()[0]; }
    std::vector<vqLiveVideoV2::vqLiveSMSCheck*> phonePanels() {
        std::vector<vqLiveVideoV2::vqLiveSMSCheck*> panels;
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* panel = dynamic_cast<vqLiveVideoV2::vqLiveSMSCheck*>(children->objectAtIndex(i)))
                panels.push_back(panel);
        return panels;
    }
    // The home the run landed on in place of the create flow; null when none came.
    template <class Home>
    Home* landedHome() {
        Home* home = nullptr;
        this->harness.stepUntil([&] {
            cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
            home = running ? dynamic_cast<Home*>(running->getUserObject()) : nullptr;
            return home != nullptr;
        });
        return home;
    }

    std::vector<std::string> registered;
    int registerStatus = 200;
    bool holdRegistration = false;
    RecordingBatches batches;
    std::optional<vqtest::ScopedService<vqUploadBatchServices>> batchesRegistered;
};

}  // namespace live_test
