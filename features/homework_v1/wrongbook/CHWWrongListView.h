#pragma once

#include "engine/core/ccMacros.h"
#include "features/homework_v1/wrongbook/vqHWWrongBookList.h"

#include <string>
#include <vector>

class CLCClickList;

// One pupil's own wrong-question book: the pupil's own, a parent's chosen child's, or a pupil a teacher
// opened from a class book (read-only, always expanded). Filtered by result, mastery and textbook
// position; 20 items a page, each item once.
class CHWWrongListView : public vqHWWrongBookList {
public:
    enum FilterColumn { kUserColumn = 0, kResultColumn = 1, kStatusColumn = 2, kAnswerColumn = 3 };

    CREATE_FUNC(CHWWrongListView);

    bool Init(const cocos2d::CCSize& viewSize);
    bool OnFilterRowTapped(int id, void* p1, void* p2, void* userData);
    void OnFilterChosen(int value);
    void UpdateFilterLabels();
    // The children a parent can choose between, in the session's order.
    std::vector<int> Children() const;

    std::string settingsSection = "hwcwrong";
    int viewedUser = 0;
    int userFilter = 0;
    int resultFilter = 2;
    int statusFilter = 1;
    bool answersShown = true;
    int openColumn = kResultColumn;
    CLCClickList* filterBar = nullptr;  // a cell of the list

protected:
    bool HasOwner() const override { return userFilter != 0; }
    std::string PagePath(int page) const override;
    void AddBookFields(vqHttpParams& params) override;
    bool ParsePage(vqJson* reply) override;
    void BuildHeader() override;
    bool NodeFieldNames() const override { return true; }
    void OnMenuChosen(int value) override;

private:
    CHWWrongListView() = default;
    void ChooseOwner();
    bool IsPupil() const;
    bool HasUserRow() const { return viewedUser == 0 && !IsPupil(); }
    void WriteFilters() const;

    bool m_readFilters = false;
};
