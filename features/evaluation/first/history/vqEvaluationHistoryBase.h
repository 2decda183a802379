#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class vqJson;
class vqJsonNode;

// What the history overview and the history list share: the remarks layout with its row templates, the
// pupil header, and the evaluate path of an evaluator kind.
class vqEvaluationHistoryBase : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/home_evaluate_remark_mark.json";
    // Replies are outside input: only this many evaluators and scores are listed.
    static constexpr size_t kMaxEntries = 1000;

    ~vqEvaluationHistoryBase() override;
    CLCListView* GetList() const { return list; }
    // The rows shown that a tap opens something from, in order.
    const std::vector<CLCBase*>& GetRows() const { return rows; }

protected:
    enum Template { kEvaluator, kScore, kCount, kPupil, kPersons, kSeparator, kTemplateCount };

    bool SetUp();
    CLCBase* AddRow(Template kind);
    void AddPupilHeader(int studentId);
    void SetTitle(const char* const (&titles)[3], int role);
    void Finish();
    // GET of the evaluate-self, -parents or -teachers path of the role; false for another role.
    bool RequestEvaluations(int role, int studentId, SEL_HttpResponse handler);
    // The scores of one evaluator (or of the pupil himself), null without them.
    static std::vector<vqJsonNode*>* ScoresOf(vqJson* owner);
    // The evaluator objects of a reply of roles 2 and 3.
    static std::vector<vqJson*> EvaluatorsOf(vqJson* reply);
    static int64_t SumOf(const std::vector<vqJsonNode*>& scores);

    std::vector<CLCBase*> rows;

private:
    CLCListView* list = nullptr;
    CLCBase* templates[kTemplateCount] = {};
};

// The text of the label (or button title) of that name in the parent, when there is one.
void SetEvaluationText(CLCBase* parent, const char* name, const std::string& text);
