#pragma once

#include "features/teaching_resources/older/edit/vqRscEditItem.h"

#include <memory>

class CLCText;

// The item editor every question kind uses until the homework item editors are in the client: one row
// with the item's kind, and the stored item written back as it came. A new one holds nothing.
class vqRscStandInItem : public vqRscEditItem {
public:
    static vqRscStandInItem* create(int itemType);
    ~vqRscStandInItem() override;

    bool Init(CListView* owner, int order, vqJson* json) override;
    bool IsEmpty() override;
    bool AddUploads(cocos2d::CCObject* batch) override;
    bool WriteJson(vqJson* object) override;
    void SetOrder(int newOrder) override;
    void Show(bool shown) override;

    CLCText* GetRow() const { return row; }

private:
    CListView* owner = nullptr;
    CLCText* row = nullptr;  // retained
    std::unique_ptr<vqJson> stored;
};
