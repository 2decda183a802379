#pragma once

#include "app/public/vqSurveyQuestionServices.h"

#include <vector>

class CRSHBase;

// First-design questions inside another screen's list (a library template's editor): adding, the
// questions' own delete, move and copy, numbering by position and the stored records.
class CRshQuestionList : public vqSurveyQuestionList {
public:
    static CRshQuestionList* create(CListView* list, int firstGroup);
    ~CRshQuestionList() override;

    bool AddOfKind(int kind) override;
    bool AddRecord(vqJson* record) override;
    int Count() const override { return static_cast<int>(questions.size()); }
    std::string TitleAt(int index) const override;
    bool AllIncomplete() const override;
    bool AnyIncomplete() const override;
    bool AddUploads(cocos2d::CCObject* batch) override;
    int WriteRecords(vqJson* document, const char* key) override;
    int LastGroup() const override;

    bool OnQuestionEvent(int id, void* question, void* p2, void* userData);
    const std::vector<CRSHBase*>& GetQuestions() const { return questions; }

private:
    CRshQuestionList(CListView* list, int firstGroup);
    bool Add(CRSHBase* question, vqJson* record);
    void Delete(int index);
    void Swap(int a, int b);
    void Renumber();
    void Changed();

    CListView* list;
    int nextGroup;
    int firstGroup;
    std::vector<CRSHBase*> questions;  // retained, in display order
};
