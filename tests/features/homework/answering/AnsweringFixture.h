#pragma once

#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/common/vqHomeworkNotifiers.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "testing/FakeHomeworkService.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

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

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, User(), kTexts)); }
    // Who signs in: a pupil of the class unless a test says otherwise.
    virtual SessionUser User() { return SessionUser::pupil(kPupil).inClass(kClass); }
    void TearDown() override {
        for (vqHomework* homework : held)
            homework->release();
    }
    // The client closed: every screen and homework object gone, then a new session of the same pupil on
    // the same data root.
    void QuitAndSignInAgain() {
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(3);
        for (vqHomework* homework : held)
            homework->release();
        held.clear();
        harness.steps(2);
        app.Logout(false, false, false);
        harness.steps(2);
        signIn(app, User());
        harness.steps(2);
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
        // Open until 2100 unless the test gives its own deadline.
        const std::string deadline =
            more.find("expire_time") == std::string::npos ? R"(,"expire_time":4102444800)" : "";
        std::string json = R"({"hw_type":)" + std::to_string(kind) + R"(,"hw_id":")" + id +
                           R"(","hw_name":"Sums","owner_user":9001)" + deadline +
                           (more.empty() ? "" : "," + more) + R"(,"item_array":[)";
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
        R"("hw_txt_notice":"Notice","hw_txt_audio":"Reading aloud","btntxt_back":"Back",)"
        R"("hw_txt_topic_count":"%d questions","hw_txt_makeup":"Make up","hw_txt_answer":"Answer",)"
        R"("hw_txt_topic_count_alt":"%d questions in all",)"
        R"("common_type_image":"Picture","common_type_text":"Text","hw_txt_voice":"Voice",)"
        R"("common_type_video":"Video","common_type_doc":"Document","btntxt_common_caesura":"/",)"
        R"("hw_txt_confirm_unanswer2_0":"Questions ","hw_txt_caesura":", ",)"
        R"("hw_txt_confirm_unanswer2_1":" and more, in all ","hw_txt_confirm_unanswer2_2":" are open.",)"
        R"("hw_video_msg_len":"Videos last 5 s at least.","hw_txt_section_homework":"Homework",)"
        R"("hw_txt_commit_stat":"%d %s","hw_txt_commit":"handed in","hw_txt_topiccount":"%d in all",)"
        R"("hw_txt_topiccount_right":"%d right","hw_txt_topiccount_subject":"%d open",)"
        R"("hw_txt_topiccount_wrong":"%d wrong","hw_date_year":"-","hw_date_month":"-","hw_date_day":"",)"
        R"("hw_txt_answertype":"How do you answer?","hw_txt_topic_index":"Question %d of %d"},)"
        R"("MsgStrings":{"hw_msg_save_on_quit":"Save your answers?",)"
        R"("hw_word_msg_min":"At least %d characters.","hw_word_msg_max":"At most %d characters.",)"
        R"("hw_msg_progress_not_saved":"Your answers could not be saved."}})";

    // The rows of the page's list in their order, each as its layout order.
    std::vector<int> RowOrders(vqHWTopicScene* screen);
    // The text of a label of the screen (of a row, when given); empty when missing.
    std::string LabelText(const char* name, cocos2d::CCNode* root = nullptr);

    FakeHttpServer server;
    FakeHomeworkService homeworkService{server};
    TestAppBase app;
    RecordingOpener opener;
    // The program's own: answers name their files in the submit's batch.
    vqUploadBatchProvider uploads;
    ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    std::vector<vqHomework*> held;
};

inline std::vector<int> AnsweringFixture::RowOrders(vqHWTopicScene* screen) {
    std::vector<int> orders;
    CListView* list = screen->GetList()->listView;
    for (int i = 0; i < screen->GetList()->GetCellCount(); ++i) {
        CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
        orders.push_back(row ? row->layoutOrder : -1);
    }
    return orders;
}

inline std::string AnsweringFixture::LabelText(const char* name, cocos2d::CCNode* root) {
    auto* label = dynamic_cast<CLCText*>(named(name, root));
    return label ? label->GetDisplayText() : std::string();
}

}  // namespace vqtest
