#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/common/vqHomeworkNotifiers.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "testing/FakeHomeworkService.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vqtest {

// The state and status notifiers of an opener, recording what they are told.
class RecordingOpener : public vqHomeworkStateNotifier, public vqHWStatusNotifier {
public:
    void OnHomeworkStateChanged(vqHomework* homework) override { changed.push_back(homework); }
    bool OnHomeworkSubmitted(bool success) override {
        submitted.push_back(success);
        return true;
    }
    bool OnTopicProgress(vqHomework* homework) override {
        progress.push_back(homework);
        return true;
    }
    std::vector<vqHomework*> changed;
    std::vector<bool> submitted;
    std::vector<vqHomework*> progress;
};

// A signed-in pupil of class 501 against a loopback homework service, with homework made from JSON.
class AnsweringFixture : public SignedInScreenFixture {
protected:
    static constexpr int kPupil = 7001;
    static constexpr int kClass = 501;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, SessionUser::pupil(kPupil).inClass(kClass), kTexts));
    }
    void TearDown() override {
        for (vqHomework* homework : held)
            homework->release();
    }

    // One question of the given item type and id.
    static std::string Item(int type, int id) {
        return R"({"item_type":)" + std::to_string(type) + R"(,"item_id":)" + std::to_string(id) +
               R"(,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q)" + std::to_string(id) +
               R"(\"}]}")" + (type == 4 || type == 5 ? R"(,"options_count":4,"correct_answer":"1")" : "") +
               "}";
    }
    // A homework's JSON: kind, id, further members (text after a comma) and its items.
    static std::string HomeworkJson(int kind, const std::string& id, const std::string& more,
                                    const std::vector<std::string>& items) {
        std::string json = R"({"hw_type":)" + std::to_string(kind) + R"(,"hw_id":")" + id +
                           R"(","hw_name":"Sums","owner_user":9001)" + (more.empty() ? "" : "," + more) +
                           R"(,"item_array":[)";
        for (size_t i = 0; i < items.size(); ++i)
            json += (i ? "," : "") + items[i];
        return json + "]}";
    }
    vqHomework* MakeHomework(const std::string& json) {
        vqJson parsed;
        EXPECT_TRUE(parsed.parse(json.c_str())) << json;
        vqHomework* homework = vqHomework::createFromJson(&parsed);
        EXPECT_NE(homework, nullptr) << json;
        if (homework) {
            homework->retain();
            held.push_back(homework);
        }
        return homework;
    }
    // An online homework of four questions and a notice.
    vqHomework* OnlineHomework(const std::string& id = "hw-1", const std::string& more = "") {
        return MakeHomework(
            HomeworkJson(5, id, more, {Item(1, 10), Item(3, 11), Item(4, 12), Item(6, 13), Item(2, 14)}));
    }
    // Opens a page as the openers do, and lets it enter.
    vqHWTopicScene* Open(int mode, vqHomework* homework, int uid = kPupil) {
        vqHWTopicScene* screen = nullptr;
        cocos2d::CCScene* holder = vqHWTopicScene::scene(mode, &screen);
        EXPECT_NE(holder, nullptr) << "mode " << mode;
        if (!holder)
            return nullptr;
        vqStudentInfo* student = vqStudentInfo::create();
        student->uid = uid;
        student->classId = kClass;
        screen->SetStudentInfo(student);
        screen->SetHomework(homework, &opener);
        screen->SetStatusNotifier(&opener);
        cocos2d::CCDirector::sharedDirector()->pushScene(holder);
        harness.steps(2);
        return screen;
    }
    static vqHWTopicScene* Running() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running
                   ? dynamic_cast<vqHWTopicScene*>(static_cast<cocos2d::CCObject*>(running->getUserData()))
                   : nullptr;
    }
    std::vector<RecordedRequest> RequestsTo(const std::string& path) {
        return homeworkService.requestsTo(path);
    }
    bool WaitForRequestsTo(const std::string& path, size_t count) {
        return harness.stepUntil([&] { return RequestsTo(path).size() >= count; });
    }

    static constexpr const char* kTexts =
        R"({"RscStrings":{"hw_txt_online":"Online exercise","hw_txt_subject":"Pictures and words",)"
        R"("btntxt_back":"Back"},)"
        R"("MsgStrings":{"hw_msg_save_on_quit":"Save your answers?",)"
        R"("hw_msg_progress_not_saved":"Your answers could not be saved."}})";

    FakeHttpServer server;
    FakeHomeworkService homeworkService{server};
    TestAppBase app;
    RecordingOpener opener;
    std::vector<vqHomework*> held;
};

}  // namespace vqtest
