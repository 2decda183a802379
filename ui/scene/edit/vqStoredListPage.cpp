#include "ui/scene/edit/vqStoredListPage.h"

#include "base/vqJson.h"

#include <vector>

vqStoredListPage::~vqStoredListPage() {
    delete m_pCategory;
}

bool vqStoredListPage::InitCategory(const cocos2d::CCSize& size, vqJson* category, float spacing) {
    const char* name = category ? category->getString("name", "") : "";
    if (!*name)
        return false;
    m_name = name;
    m_pCategory = category->clone();
    return InitWithViewSize(size, kDirectionVertical, spacing);
}

void vqStoredListPage::onEnter() {
    CListView::onEnter();
    if (m_bFilled || !m_pCategory)
        return;
    m_bFilled = true;
    if (std::vector<vqJsonNode*>* items = m_pCategory->getArray("list")) {
        int index = 0;
        // Entries that are not objects are no items.
        for (vqJsonNode* node : *items)
            if (vqJson* item = node ? node->getObject() : nullptr)
                AddItem(index++, item);
    }
    OnItemsAdded();
    Reload();
    ScrollToBeginning(false);
}
