#pragma once

#include "engine/core/ccMacros.h"
#include "features/homework_v1/public/CHWWrongExtraInfo.h"
#include "features/homework_v1/wrongbook/vqHWWrongBookList.h"

#include <string>
#include <utility>
#include <vector>

class CLCClickList;

// The zone wrong-question list: the items answered in an area, a school or a class with how often each was
// published, handed in and answered right or wrongly, filtered by a day range, a least number of
// submissions and a least wrong rate; 20 a page, repeated items all listed.
class CHWWrongZoneDetail : public vqHWWrongBookList {
public:
    enum FilterColumn { kDaysColumn = 0, kSubmitColumn = 1, kRateColumn = 2 };

    CREATE_FUNC(CHWWrongZoneDetail);

    bool Init(const CHWWrongExtraInfo& record, const cocos2d::CCSize& viewSize);
    bool OnFilterRowTapped(int id, void* p1, void* p2, void* userData);
    void OnFilterChosen(int value);
    void UpdateFilterLabels();
    // The text key of a day range; null for a range the menu does not offer.
    static const char* DayRangeLabel(int days);
    static void AddMinSubmitLabel(std::vector<std::pair<std::string, int>>& menu, int count);

    CHWWrongExtraInfo area;
    int statDays = 30;
    int minSubmit = 10;
    int minWrongRate = 40;
    int openColumn = kDaysColumn;
    CLCClickList* filterBar = nullptr;  // a cell of the list

protected:
    std::string PagePath(int page) const override;
    void AddBookFields(vqHttpParams& params) override;
    bool ParsePage(vqJson* reply) override;
    void BuildHeader() override;
    void OnMenuChosen(int value) override { OnFilterChosen(value); }

private:
    CHWWrongZoneDetail() = default;
    void AddAreaFields(vqHttpParams& params) const;

    bool m_readFilters = false;
};
