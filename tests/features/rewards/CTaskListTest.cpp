#include "tests/features/rewards/RewardsFixture.h"

#include "features/rewards/tasks/CTaskList.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rewards_test::RewardsFixture;

constexpr const char* kTaskPath = "/task/route.ashx";

std::string Task(int id, const std::string& extra = "") {
    return R"({"task_id":)" + std::to_string(id) + R"(,"task_name":"Task )" + std::to_string(id) +
           R"(","detail":"vqstudent://vqapp?appid=1060")" + extra + "}";
}

class TaskList : public RewardsFixture {
protected:
    void begin() {
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
        installTextTables(R"({"RscStrings":{"common_award":"Reward","currency_goldcoin_name":"Gold",
          "currency_exper_name":"XP"},"MsgStrings":{"tasklist_notask":"No tasks"}})");
    }
    void serve(const std::string& tasks, const std::string& loop = R"({"result":0,"data":{"task_id":2,"status":0}})",
               const std::string& complete = R"({"result":0,"data":1})", bool holdComplete = false) {
        server.on("GET", kTaskPath, [=](const vqtest::RecordedRequest& request) {
            const std::string method = request.queryValue("method");
            vqtest::CannedReply reply = vqtest::jsonReply(method == "GetTask"    ? tasks
                                                          : method == "TaskLoop" ? loop
                                                                                 : complete);
            reply.holdUntilReleased = method == "TaskComplete" && holdComplete;
            return reply;
        });
    }
    CTaskList* open() {
        cocos2d::CCScene* scene = CTaskList::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<CTaskList*>(scene->getUserData());
    }
    size_t calls(const std::string& method) {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kTaskPath))
            count += request.queryValue("method") == method ? 1 : 0;
        return count;
    }
    std::string statePicture(CTaskList* screen, size_t row) {
        auto* node = CLCBase::AsControl(screen->list()->GetNodeAt(static_cast<int>(row)));
        auto* state = node ? FindChildAs<CLCImage>(node, "Image_state") : nullptr;
        return state ? state->path : "";
    }
};

TEST_F(TaskList, TasksAreReadWithTheirAwards) {
    ASSERT_NO_FATAL_FAILURE(begin());
    struct Case {
        std::string json;
        bool valid;
        int status;
        std::string icon;
        std::string award;
    };
    const Case cases[] = {
        {Task(1, R"(,"award_count":10)"), true, 200, "", "Reward: 10 Gold"},
        {Task(2, R"(,"award_type":4,"award_count":3,"status":100)"), true, 100, "", "Reward: 3 XP"},
        {Task(3, R"(,"award_type":9,"award_count":7,"status":0)"), true, 0, "", "Reward: 7"},
        {Task(4, R"(,"award_text":"A badge","ico":"{\"ico\":\"rsc:pic:44\"}")"), true, 200, "rsc:pic:44",
         "Reward: A badge"},
        {Task(5, R"(,"award_count":2147483647)"), true, 200, "", "Reward: 2147483647 Gold"},
        {R"({"task_id":6,"task_name":"No link"})", false, 200, "", ""},
        {R"({"task_name":"No id","detail":"x"})", false, 200, "", ""},
        {R"({"task_id":8,"detail":"x"})", false, 200, "", ""},
    };
    for (const Case& c : cases) {
        vqJson json;
        ASSERT_TRUE(json.parse(c.json.c_str()));
        CTaskInfo task;
        EXPECT_EQ(task.initFromJson(&json), c.valid) << c.json;
        if (!c.valid)
            continue;
        EXPECT_EQ(task.status, c.status) << c.json;
        EXPECT_EQ(task.icon, c.icon) << c.json;
        EXPECT_EQ(task.AwardLine(), c.award) << c.json;
    }
    for (int status : {-1, 2, 99, 300})
        EXPECT_FALSE(CTaskInfo::IsKnownStatus(status)) << status;
}

// Invalid tasks and unknown states are left out; a task of state 0 spins until TaskLoop answers, and its 0
// answer shows it as not finished; the rows pop in.
TEST_F(TaskList, ListsTheValidTasksAndAsksForUnknownStates) {
    ASSERT_NO_FATAL_FAILURE(begin());
    serve(R"({"result":0,"data":[)" + Task(1, R"(,"status":100)") + "," + Task(2, R"(,"status":0)") + "," +
          Task(3, R"(,"status":7)") + R"(,{"task_id":4,"task_name":"x"},5]})");
    CTaskList* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->tasks().size() == 2; }));
    EXPECT_EQ(screen->tasks()[0].taskId, 1);
    EXPECT_EQ(screen->tasks()[1].taskId, 2);
    auto* second = CLCBase::AsControl(screen->list()->GetNodeAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_LT(second->getScaleY(), 0.5f) << "a new row pops in";
    EXPECT_EQ(statePicture(screen, 1), CTaskList::kStatePictures[0]);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->tasks()[1].status == CTaskInfo::kNotFinished; }));
    harness.advance(CTaskList::kPopInSeconds + 0.1f);
    EXPECT_FLOAT_EQ(second->getScaleY(), 1);
    EXPECT_EQ(statePicture(screen, 1), CTaskList::kStatePictures[1]);
    EXPECT_EQ(server.requestsTo(kTaskPath).back().queryValue("task_id"), "2");
    EXPECT_EQ(statePicture(screen, 0), CTaskList::kStatePictures[2]);
}

// No valid task says so, and the screen goes with the box; a failed list says only the server's message.
TEST_F(TaskList, NoTaskSaysSoAndLeaves) {
    ASSERT_NO_FATAL_FAILURE(begin());
    cocos2d::CCScene* below = harness.director().getRunningScene();
    serve(R"({"result":0,"data":[{"task_id":4}]})");
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"No tasks"});
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

TEST_F(TaskList, AFailedListShowsTheServersMessageOnly) {
    ASSERT_NO_FATAL_FAILURE(begin());
    serve(R"({"result":5,"msg":"Tasks are resting."})");
    CTaskList* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screen->tasks().empty());
    for (const std::string& text : dialogs.boxTexts())
        EXPECT_NE(text, "No tasks");
}

// A finished task's icon collects once: taps while TaskComplete is out send nothing; the reply naming the
// task marks it collected and refreshes the assets; a mismatched reply leaves it to collect again.
TEST_F(TaskList, CollectsAFinishedTasksRewardOncePerTap) {
    ASSERT_NO_FATAL_FAILURE(begin());
    serve(R"({"result":0,"data":[)" + Task(1, R"(,"status":100)") + "]}", R"({"result":0,"data":{}})",
          R"({"result":0,"data":1})", true);
    CTaskList* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->tasks().size() == 1; }));
    screen->TapState(0);
    screen->TapState(0);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("TaskComplete") == 1; }));
    EXPECT_TRUE(screen->collecting(0));
    screen->TapState(0);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->tasks()[0].status == CTaskInfo::kCollected; }));
    EXPECT_EQ(calls("TaskComplete"), 1u);
    EXPECT_EQ(session.count("refresh assets"), 1u);
    EXPECT_EQ(statePicture(screen, 0), CTaskList::kStatePictures[3]);
    screen->TapState(0);
    EXPECT_EQ(calls("TaskComplete"), 1u) << "a collected task's icon follows its link instead";
}

TEST_F(TaskList, AMismatchedCollectionCanBeTriedAgain) {
    ASSERT_NO_FATAL_FAILURE(begin());
    serve(R"({"result":0,"data":[)" + Task(1, R"(,"status":100)") + "]}", R"({"result":0,"data":{}})",
          R"({"result":0,"data":9})");
    CTaskList* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->tasks().size() == 1; }));
    screen->TapState(0);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("TaskComplete") == 1 && !screen->collecting(0); }));
    EXPECT_EQ(screen->tasks()[0].status, CTaskInfo::kUncollected);
    screen->TapState(0);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("TaskComplete") == 2; }));
    screen->TapState(screen->tasks().size());
    screen->TapRow(screen->tasks().size());
    harness.steps(2);
    EXPECT_EQ(calls("TaskComplete"), 2u) << "a row past the list is nobody's";
}

}  // namespace
