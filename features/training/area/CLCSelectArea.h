#pragma once

#include "ui/widgets/controls/CLCClickList.h"

#include <vector>

// Three rows, province, city and county, each with the chosen area's name or "@common_unknown"; a tap on a
// row offers that level's areas under the chosen ones in a label menu. The owner reads the ids back.
class CLCSelectArea : public CLCClickList {
public:
    static CLCSelectArea* create();

    void SetArea(int provinceId, int cityId, int countyId, float size);
    // False for an area the area list does not know.
    bool SetAreaId(int areaId, float size);
    bool OnRowClicked(int row) override;
    bool OnAreaPicked(int id, void* p1, void* p2, void* userData);

    int provinceId = 0;
    int cityId = 0;
    int countyId = 0;

private:
    void AddAreaRow(int areaId);
    void fillRows();

    int m_pickedLevel = -1;
    std::vector<int> m_candidates;
};
