#include "features/homework/wrongbook/older/CWrongNew.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/homework/wrongbook/older/CWrongList.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVoiceImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kTeacher = 3001;
constexpr const char* kRead = "/rest/wrong/read.ashx";
constexpr const char* kAdd = "/rest/wrong/add.ashx";

class WrongNewTest : public vqtest::SignedInScreenFixture {
protected:
    // The server's routes read this fixture's members: it stops before they go.
    ~WrongNewTest() override { server.stop(); }
    void SetUp() override {
        server.on("POST", kRead, [](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(R"({"result":0,"data":[]})");
        });
        server.on("POST", kAdd, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex_);
            std::string reply = R"({"result":0})";
            if (!addReplies.empty()) {
                reply = addReplies.front();
                addReplies.pop_front();
            }
            return vqtest::jsonReply(reply);
        });
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream file(std::string(source ? source : ".") + "/res/TextTables.json");
        const std::string texts((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_NO_FATAL_FAILURE(startSignedIn(
            app, server, vqtest::SessionUser::teacher(kTeacher).inClass(601).inClass(602), texts.c_str()));
        session.classZoneCount = 2;
    }

    CWrongList* openList() {
        CWrongList* book = CWrongList::create();
        if (!book)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(book));
        harness.steps(2);
        harness.stepUntil([&] { return !book->IsRequestPending(); });
        harness.steps(2);
        return book;
    }
    static CWrongNew* runningNew() {
        return dynamic_cast<CWrongNew*>(
            cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    }
    void send(CWrongNew* screen) {
        screen->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
    }
    std::vector<vqtest::RecordedRequest> adds() const {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests())
            if (request.path == kAdd)
                found.push_back(request);
        return found;
    }
    size_t readCount() const {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : server.requests())
            count += request.path == kRead ? 1 : 0;
        return count;
    }

    std::deque<std::string> addReplies;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;

private:
    std::mutex mutex_;
};

TEST_F(WrongNewTest, TheNewButtonOpensTheFormOnlyForClassMembers) {
    CWrongList* book = openList();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->IsNewButtonShown());
    tap("new");
    harness.steps(2);
    CWrongNew* screen = runningNew();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetGlobalParam("ForceUpdate"), nullptr) << "the flag lives only while the screen is made";
    // Classes, then the subjects, reasons and states; the teacher's classes start unchosen.
    ASSERT_NE(screen->GetRecipientsSwitch(), nullptr);
    EXPECT_EQ(screen->GetRecipientsSwitch()->GetItemCount(), 2);
    EXPECT_FALSE(screen->GetRecipientsSwitch()->HasSelection());
    EXPECT_EQ(screen->GetTypeSwitch()->GetItemValue(5), 0) << "other is the last reason";
    EXPECT_EQ(screen->GetStatusSwitch()->GetSelectedIndex(), 0);

    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    session.classZoneCount = 0;
    CWrongList* outsider = openList();
    ASSERT_NE(outsider, nullptr);
    EXPECT_FALSE(outsider->IsNewButtonShown());
}

TEST_F(WrongNewTest, TwoClassesGetOneAddEachAndARetryOnlyReachesTheOneThatFailed) {
    CWrongList* book = openList();
    ASSERT_NE(book, nullptr);
    tap("new");
    harness.steps(2);
    CWrongNew* screen = runningNew();
    ASSERT_NE(screen, nullptr);

    send(screen);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_edit_emptymain");
    ASSERT_TRUE(screen->GetMainControl()->Setup(nullptr, 0, "/tmp/question.png", nullptr, 400, 300, 600));
    send(screen);
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_edit_emptyto");
    EXPECT_TRUE(adds().empty());

    screen->GetRecipientsSwitch()->SetItemSelected(0, true);
    screen->GetRecipientsSwitch()->SetItemSelected(1, true);
    addReplies = {R"({"result":0})", R"({"result":1,"msg":"refused"})"};
    send(screen);
    harness.stepUntil([&] { return adds().size() == 2 && !dialogs.waitingShown; });
    harness.steps(2);
    ASSERT_EQ(adds().size(), 2u);
    EXPECT_EQ(adds()[0].formValue("class_id"), "601");
    EXPECT_EQ(adds()[0].formValue("user_id"), "0");
    EXPECT_EQ(adds()[0].formValue("proxy_user_id"), std::to_string(kTeacher));
    EXPECT_EQ(adds()[1].formValue("class_id"), "602");
    EXPECT_NE(adds()[0].formValue("content").find("/tmp/question.png"), std::string::npos);
    EXPECT_EQ(runningNew(), screen) << "a refused add keeps the form";

    send(screen);
    harness.stepUntil([&] { return adds().size() == 3 && !dialogs.waitingShown; });
    harness.steps(2);
    ASSERT_EQ(adds().size(), 3u);
    EXPECT_EQ(adds()[2].formValue("class_id"), "602") << "601 has the question already";
    ASSERT_EQ(dialogs.boxes.back().text, "@wrong_new_successed");

    const size_t readsBefore = readCount();
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(3);
    harness.stepUntil([&] { return !book->IsRequestPending(); });
    harness.steps(2);
    EXPECT_EQ(readCount(), readsBefore + 1) << "the list reloads once it is shown again";
}

}  // namespace
