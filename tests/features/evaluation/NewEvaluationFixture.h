#pragma once

#include "features/evaluation/second/data/NewEvalutionQuestionInfo.h"
#include "features/evaluation/second/data/TOptionInfoEva.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "tests/features/evaluation/EvaluationFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// One element of a questions reply: a question of the title with (item id, score) options.
inline std::string QuestionElement(int titleId, int questionId, std::vector<std::pair<int, int>> options,
                                   const std::string& extra = "") {
    std::string items;
    for (const auto& [itemId, score] : options)
        items += std::string(items.empty() ? "" : ",") + R"({"item_id":)" + std::to_string(itemId) +
                 R"(,"content":"option )" + std::to_string(itemId) + R"(","score":)" + std::to_string(score) + "}";
    return R"({"question":{"title_id":)" + std::to_string(titleId) + R"(,"title":"Title )" + std::to_string(titleId) +
           R"(","question_id":)" + std::to_string(questionId) + R"(,"No":1,"content":"Question )" +
           std::to_string(questionId) + "\"" + extra + R"(},"items":[)" + items + "]}";
}

inline std::string DataReply(const std::string& elements) {
    return R"({"result":0,"data":[)" + elements + "]}";
}

// The evaluation fixture with a second-design data manager.
class NewEvaluationFixture : public EvaluationFixture {
protected:
    ~NewEvaluationFixture() override { manager->release(); }
    SEL_EvaluationReply member() { return evaluation_selector(EvaluationAsker::OnAnswer); }

    vqNewEvalutionMgrData* manager = new vqNewEvalutionMgrData();
};

}  // namespace vqtest
