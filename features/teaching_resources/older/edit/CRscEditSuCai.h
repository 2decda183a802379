#pragma once

#include "features/teaching_resources/older/edit/CRscEditTypeBase.h"

class CLCGridDocList;

// Teaching material: a grid of up to 128 pictures and documents at (band, 0).
class CRscEditSuCai : public CRscEditTypeBase {
public:
    static constexpr int kMaxEntries = 128;

    static CRscEditSuCai* create();

    bool Init(CListView* owner, int typeCode, int order, vqJson* json) override;
    bool LoadItems(vqJson* json) override;
    bool ImportItems(vqJson* json) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool IsEmpty() override;
    bool HasEmptyPart() override;

    CLCGridDocList* GetGridList() const { return gridList; }

private:
    CLCGridDocList* gridList = nullptr;
};
