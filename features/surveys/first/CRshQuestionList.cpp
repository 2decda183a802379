/*
 * Keeps an ordered run of survey questions whose controls sit in a list handed in by the caller.
 * Questions enter by kind or from a stored record, both through Add, which builds the controls,
 * hooks the question's events and retains it. Those events come back to OnQuestionEvent, which
 * deletes, moves or copies the sender. Deleting and moving end in Renumber and Changed, adding in
 * Changed alone, so numbers follow positions and the callback hears of it.
 */
#include "features/surveys/first/CRshQuestionList.h"

#include "base/vqJson.h"
#include "features/surveys/first/CRSHBase.h"

#include <algorithm>

CRshQuestionList* CRshQuestionList::create(CListView* list, int firstGroup) {
    if (!list)
        return nullptr;
    auto* questions = new CRshQuestionList(list, firstGroup);
    questions->autorelease();
    return questions;
}

CRshQuestionList::CRshQuestionList(CListView* list, int firstGroup)
    : list(list), nextGroup(firstGroup), firstGroup(firstGroup) {}

CRshQuestionList::~CRshQuestionList() {
    for (CRSHBase* question : questions)
        question->release();
}

// A failed Init still uses up its group number, so groups may have gaps but are not handed out
// twice. The question is retained only once Init has succeeded; Delete or the destructor gives
// that reference back.
bool CRshQuestionList::Add(CRSHBase* question, vqJson* record) {
    if (!question || !question->Init(Count() + 1, list, nextGroup++, record))
        return false;
    question->SetHandler(this, event_selector(CRshQuestionList::OnQuestionEvent), nullptr);
    question->retain();
    questions.push_back(question);
    Changed();
    return true;
}

bool CRshQuestionList::AddOfKind(int kind) {
    return Add(CRSHBase::Create(kind), nullptr);
}

bool CRshQuestionList::AddRecord(vqJson* record) {
    CRSHBase* question = record ? CRSHBase::Create(CRSHBase::KindOfRecord(record)) : nullptr;
    if (!question)
        return false;
    // Both flags must be set before Add, because Init runs there with the record.
    question->addPresets = false;
    question->fromOutside = true;
    return Add(question, record);
}

std::string CRshQuestionList::TitleAt(int index) const {
    std::string title;
    if (index >= 0 && index < Count())
        questions[index]->GetTitle(&title);
    return title;
}

bool CRshQuestionList::AllIncomplete() const {
    // An empty list counts as all incomplete, while AnyIncomplete is false for it.
    return std::all_of(questions.begin(), questions.end(), [](CRSHBase* q) { return q->IsIncomplete(); });
}

bool CRshQuestionList::AnyIncomplete() const {
    return std::any_of(questions.begin(), questions.end(), [](CRSHBase* q) { return q->IsIncomplete(); });
}

bool CRshQuestionList::AddUploads(cocos2d::CCObject* batch) {
    for (CRSHBase* question : questions) {
        // Stops at the first question that fails; what earlier ones put into the batch stays
        // there.
        if (!question->AddUploads(batch))
            return false;
    }
    return true;
}

int CRshQuestionList::WriteRecords(vqJson* document, const char* key) {
    document->setEmptyArray(key);
    int written = 0;
    for (CRSHBase* question : questions) {
        auto* record = new vqJson();
        // Once appended, the record belongs to the document; one that was not saved or not
        // appended is still owned here.
        if (question->SaveToJson(record) && document->appendObjectToArray(key, record, true))
            ++written;
        else
            delete record;
    }
    return written;
}

int CRshQuestionList::LastGroup() const {
    // An empty list reports the group just before its first one: 4 when firstGroup is 5.
    int last = firstGroup - 1;
    for (CRSHBase* question : questions)
        last = std::max(last, question->group);
    return last;
}

bool CRshQuestionList::OnQuestionEvent(int id, void* p1, void*, void*) {
    auto found = std::find(questions.begin(), questions.end(), static_cast<CRSHBase*>(p1));
    if (found == questions.end())
        return false;
    const int index = static_cast<int>(found - questions.begin());
    switch (id) {
        case CRSHBase::kDelete:
            Delete(index);
            return true;
        case CRSHBase::kMoveUp:
            Swap(index, index - 1);
            return true;
        case CRSHBase::kMoveDown:
            Swap(index, index + 1);
            return true;
        case CRSHBase::kCopy: {
            // The copy is made from the question's saved form and lands at the end of the list,
            // not beside its source.
            vqJson record;
            if (questions[index]->SaveToJson(&record)) {
                CRSHBase* copy = CRSHBase::Create(CRSHBase::KindOfRecord(&record));
                if (copy)
                    copy->addPresets = false;
                Add(copy, &record);
            }
            return true;
        }
        default:
            return false;
    }
}

void CRshQuestionList::Delete(int index) {
    CRSHBase* question = questions[index];
    // The controls go first, while the list's reference still keeps the question alive.
    question->RemoveControls();
    questions.erase(questions.begin() + index);
    question->release();
    Renumber();
    Changed();
}

void CRshQuestionList::Swap(int a, int b) {
    if (b < 0 || b >= Count())
        return;
    // Groups are exchanged before the pointers, so they keep their order along the list: positions
    // 0 and 1 with groups 3 and 4 still hold 3 and 4 afterwards, with the questions exchanged.
    const int groupA = questions[a]->group;
    questions[a]->SetGroup(questions[b]->group);
    questions[b]->SetGroup(groupA);
    std::swap(questions[a], questions[b]);
    Renumber();
    Changed();
}

void CRshQuestionList::Renumber() {
    for (int i = 0; i < Count(); ++i) {
        if (questions[i]->number != i + 1)
            questions[i]->SetNumber(i + 1);
    }
}

void CRshQuestionList::Changed() {
    if (onChanged)
        onChanged();
}
