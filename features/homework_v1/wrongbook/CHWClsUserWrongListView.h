#pragma once

#include "features/homework_v1/public/CHWWrongExtraInfo.h"
#include "features/homework_v1/wrongbook/vqHWWrongBookList.h"

#include <vector>

class CHWClsWrongInfo;
class CLCClickList;

// The class book: the pupils of one class with their wrong-question counts, the most answered first; a
// name opens that pupil's book read-only, the detail row the class's list of items. Loads page 1 only.
class CHWClsUserWrongListView : public vqHWWrongBookList {
public:
    static CHWClsUserWrongListView* create();

    void SetExtraInfo(const CHWWrongExtraInfo& record) { context = record; }
    bool Init(const cocos2d::CCSize& viewSize);
    bool OnHeaderRowTapped(int id, void* p1, void* p2, void* userData);
    void OnClassChosen(int value);
    std::string ClassName() const;
    // Pupils who answered more come first.
    static bool CompareByAnswered(const CHWClsWrongInfo* a, const CHWClsWrongInfo* b);
    // The largest answered count of the loaded pupils.
    int64_t maxAnswered = 0;

    CHWWrongExtraInfo context;
    int classCount = 0;
    int classId = 0;
    int requestUser = 0;
    CLCClickList* classBar = nullptr;  // a cell of the list

protected:
    bool HasOwner() const override { return classId != 0; }
    std::string PagePath(int page) const override;
    bool ParsePage(vqJson* reply) override;
    void BuildHeader() override;
    bool NodeFieldNames() const override { return true; }
    void OnMenuChosen(int value) override { OnClassChosen(value); }

private:
    CHWClsUserWrongListView() = default;
    std::vector<int> Classes() const;
};
