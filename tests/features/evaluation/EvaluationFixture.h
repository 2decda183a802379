/*
 * Runs the evaluation screens and their data manager against a loopback HTTP server inside a test.
 * SetUp signs a pupil in, then the test registers canned replies with reply, serve or
 * servePupilHome, opens a screen or asks the manager, and steps frames until the answers have
 * arrived. Replies have to be registered before the request that needs them. The bodies map is
 * shared between the test and the server's handlers, so both sides touch it under the mutex.
 */
#pragma once

#include "features/evaluation/first/data/EvalutionQuestionInfo.h"
#include "features/evaluation/first/data/TOptionInfo.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "runtime/vqTextTables.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// The JSON in servePupilHome repeats 501 and 601 as literals, so a change here has to be made
// there too.
inline constexpr int kEvalPupil = 2001;
inline constexpr int kEvalSchool = 501;
inline constexpr int kEvalClass = 601;

// A screen that asked: the answers it heard, kept past the screen.
class EvaluationAsker : public cocos2d::CCObject {
public:
    using Answers = std::vector<std::pair<int, int>>;
    // Appends instead of overwriting, so a callback that fires twice shows up as two entries, in
    // order of arrival.
    void OnAnswer(int status, int value) { log->emplace_back(status, value); }
    // Shared, so a test that copied the pointer can still read the answers after the asker has
    // been released.
    std::shared_ptr<Answers> log = std::make_shared<Answers>();
};

// A question of the item with (id, score) options, as a template would give it.
inline EvalutionQuestionInfo* MakeQuestion(int id, int item, std::vector<std::pair<int, int>> options,
                                           int state = EvalutionQuestionInfo::kUnchanged) {
    // Comes from a plain new and is handed over as it is; nothing here releases it.
    auto* question = new EvalutionQuestionInfo();
    question->id = id;
    question->itemId = item;
    question->title = "Q" + std::to_string(id);
    question->state = state;
    // The label follows the id and not the position: option 100 gives 100 % 26 = 22, so "W". Ids
    // that lie 26 apart get the same label.
    for (const auto& [optionId, score] : options)
        question->AddOption(optionId, std::string(1, static_cast<char>('A' + optionId % 26)),
                            "option " + std::to_string(optionId), score);
    return question;
}

// The shipped text tables, so that a test reads what the user reads.
inline const std::string& ShippedTexts() {
    // Read once per process, on first use. The string then lives until exit, so the c_str() given
    // to startSignedIn stays valid. Without VQ_SOURCE_DIR the path is relative to the working
    // directory, and a file that can't be opened gives an empty text.
    static const std::string texts = [] {
        const char* root = std::getenv("VQ_SOURCE_DIR");
        std::ifstream file(std::string(root ? root : ".") + "/res/TextTables.json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }();
    return texts;
}

inline std::string Rsc(const char* key) {
    // Keys are passed without their "@", which is added here.
    return GetRscString((std::string("@") + key).c_str(), "");
}

// A signed-in pupil of the demo school whose API server is a loopback evaluation service.
class EvaluationFixture : public SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure during sign-in returns from SetUp here, before the session's zone is
        // set.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server,
                                              SessionUser::pupil(kEvalPupil, "Ada").inClass(kEvalClass, kEvalSchool),
                                              ShippedTexts().c_str()));
        session.schoolZoneId = kEvalSchool;
    }
    ~EvaluationFixture() override {
        // Gives back the references taken by new in the member initialisers. This body runs before
        // the members are destroyed, so app and server still exist at this point.
        asker->release();
        data->release();
    }
    bool answered(size_t count) {
        // Waits for at least count answers; a test that wants an exact number has to check the
        // log's size itself.
        return harness.stepUntil([&] { return asker->log->size() >= count; });
    }
    void reply(const std::string& method, const std::string& path, const std::string& body, int status = 200) {
        // The body is fixed at registration, unlike serve, which looks it up at each request.
        server.on(method, path, jsonReply(body, status));
    }
    // Answers the path (without its query) with a body that the test may change later.
    void serve(const std::string& method, const std::string& path, const std::string& body) {
        {
            // The inner scope ends the lock before server.on is called, so the mutex that the
            // handlers take is not held during the registration.
            std::lock_guard<std::mutex> lock(mutex);
            bodies[path] = body;
        }
        // Captures path by value because the argument is gone by the time a request comes in.
        // Reading bodies at request time is what lets a later change take effect.
        server.on(method, path, [this, path](const RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return jsonReply(bodies[path]);
        });
    }
    // A pupil of grade 3 in class 601 of school 501 whose period has begun and who has not evaluated yet.
    void servePupilHome(int grade = 3, const std::string& itemScores = kItemScores) {
        serve("GET", "/rest/user/" + std::to_string(kEvalPupil) + "/zone/school_class",
              R"({"result":0,"zone":[{"zone_id":601,"parent_zone_id":501,"mode_form":201}]})");
        // The three scores differ (41, 38, 40), so a screen that mixes them up shows a wrong
        // number.
        serve("GET", "/evaluation/student/totalscore",
              R"({"result":0,"data":{"self":41,"parents":{"ids":[3001,3002,3003],"score":38},"teachers":{"ids":[1001],"score":40}}})");
        // kItems is only the array and gets its envelope here, while itemScores has to be a whole
        // reply.
        serve("GET", "/evaluation/evaluate/items", std::string(R"({"result":0,"data":)") + kItems + "}");
        serve("GET", "/evaluation/user/basic",
              R"({"result":0,"data":{"name":"Ada","grade":)" + std::to_string(grade) + R"(,"classname":"3-1"}})");
        serve("GET", "/evaluation/student/itemscore", itemScores);
        serve("GET", "/evaluation/school/leftdays",
              R"({"result":0,"data":{"isbegin":true,"date":"2027-01-04 08:00:00","evaluated":false}})");
    }
    bool waitForRequestsTo(const std::string& path, size_t count = 1) {
        // Counts requests received, not answers handled; call settle before looking at the screen.
        return harness.stepUntil([&] { return server.requestsTo(path).size() >= count; });
    }
    // Every request answered and drawn.
    void settle() {
        // The waiting dialog may not be up yet in the first frames, and the check below would then
        // end at once. The last two steps let the screen draw what the reply changed.
        harness.steps(4);
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
    }

    static constexpr const char* kItems =
        R"([{"id":1,"name":"Character"},{"id":2,"name":"Citizenship"},{"id":3,"name":"Learning"},)"
        R"({"id":4,"name":"Together"},{"id":5,"name":"Health"},{"id":6,"name":"Arts"}])";
    // Each item is a different case for the share: full (10 of 10), half, a fraction that doesn't
    // come out even (1 of 7), a total of 0, a score above its total and a negative one.
    static constexpr const char* kItemScores =
        R"({"result":0,"data":[{"id":1,"name":"Character","score":10,"total":10},{"id":2,"name":"Citizenship","score":5,"total":10},)"
        R"({"id":3,"name":"Learning","score":1,"total":7},{"id":4,"name":"Together","score":0,"total":0},)"
        R"({"id":5,"name":"Health","score":12,"total":10},{"id":6,"name":"Arts","score":-3,"total":10}]})";
    // Two questions per item, options (A 5, B 3, C 1), ids 10 * item + n and 100 * question + k.
    static std::string Template() {
        std::string items;
        for (int item = 1; item <= 6; ++item) {
            std::string questions;
            for (int n = 1; n <= 2; ++n) {
                // Item 2 with n = 1 gives question 21 with options 2100, 2101 and 2102, so no id
                // occurs twice among the questions or among the options.
                const int q = 10 * item + n;
                questions += std::string(n > 1 ? "," : "") + R"({"id":)" + std::to_string(q) + R"(,"no":)" +
                             std::to_string(n) + R"(,"title":"Question )" + std::to_string(q) + R"(","options":[)";
                const char* labels[] = {"A", "B", "C"};
                const int scores[] = {5, 3, 1};
                // An option's "no" is its letter as a string, while a question's "no" is a number.
                for (int k = 0; k < 3; ++k)
                    questions += std::string(k ? "," : "") + R"({"id":)" + std::to_string(100 * q + k) + R"(,"no":")" +
                                 labels[k] + R"(","content":"Option )" + labels[k] + R"(","score":)" +
                                 std::to_string(scores[k]) + "}";
                questions += "]}";
            }
            items += std::string(item > 1 ? "," : "") + R"({"id":)" + std::to_string(item) + R"(,"questions":[)" +
                     questions + "]}";
        }
        return R"({"result":0,"data":[)" + items + "]}";
    }

    // Members are destroyed in reverse order, so mutex and bodies, declared before the server,
    // outlive the handlers that use them.
    std::mutex mutex;
    std::map<std::string, std::string> bodies;

    FakeHttpServer server;
    TestAppBase app;
    EvaluationAsker* asker = new EvaluationAsker();
    vqEvalutionMgrData* data = new vqEvalutionMgrData();
};

}  // namespace vqtest
