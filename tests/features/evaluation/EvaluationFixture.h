#pragma once

#include "features/evaluation/first/data/EvalutionQuestionInfo.h"
#include "features/evaluation/first/data/TOptionInfo.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

inline constexpr int kEvalPupil = 2001;
inline constexpr int kEvalSchool = 501;
inline constexpr int kEvalClass = 601;

// A screen that asked: the answers it heard, kept past the screen.
class EvaluationAsker : public cocos2d::CCObject {
public:
    using Answers = std::vector<std::pair<int, int>>;
    void OnAnswer(int status, int value) { log->emplace_back(status, value); }
    std::shared_ptr<Answers> log = std::make_shared<Answers>();
};

// A question of the item with (id, score) options, as a template would give it.
inline EvalutionQuestionInfo* MakeQuestion(int id, int item, std::vector<std::pair<int, int>> options,
                                           int state = EvalutionQuestionInfo::kUnchanged) {
    auto* question = new EvalutionQuestionInfo();
    question->id = id;
    question->itemId = item;
    question->title = "Q" + std::to_string(id);
    question->state = state;
    for (const auto& [optionId, score] : options)
        question->AddOption(optionId, std::string(1, static_cast<char>('A' + optionId % 26)),
                            "option " + std::to_string(optionId), score);
    return question;
}

// A signed-in pupil of the demo school whose API server is a loopback evaluation service.
class EvaluationFixture : public SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(
            app, server, SessionUser::pupil(kEvalPupil, "Ada").inClass(kEvalClass, kEvalSchool)));
        session.schoolZoneId = kEvalSchool;
    }
    ~EvaluationFixture() override {
        asker->release();
        data->release();
    }
    bool answered(size_t count) {
        return harness.stepUntil([&] { return asker->log->size() >= count; });
    }
    void reply(const std::string& method, const std::string& path, const std::string& body, int status = 200) {
        server.on(method, path, jsonReply(body, status));
    }

    FakeHttpServer server;
    TestAppBase app;
    EvaluationAsker* asker = new EvaluationAsker();
    vqEvalutionMgrData* data = new vqEvalutionMgrData();
};

}  // namespace vqtest
