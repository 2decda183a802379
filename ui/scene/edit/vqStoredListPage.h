#pragma once

#include "ui/widgets/CListView.h"

#include <string>

class vqJson;

// A category page of a stored-list picker: a vertical list of the category's items, made once when the
// page is first shown. The category is copied.
class vqStoredListPage : public CListView {
public:
    ~vqStoredListPage() override;

    // False for a category without a name.
    bool InitCategory(const cocos2d::CCSize& size, vqJson* category, float spacing);
    void onEnter() override;

    const std::string& GetName() const { return m_name; }

protected:
    // One item of the category, the index counting only the items that are objects.
    virtual bool AddItem(int index, vqJson* item) = 0;
    // After the last item, before the page is reloaded.
    virtual void OnItemsAdded() {}

private:
    vqJson* m_pCategory = nullptr;  // owned
    std::string m_name;
    bool m_bFilled = false;
};
