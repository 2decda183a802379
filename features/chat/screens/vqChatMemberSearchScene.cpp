/*
 * Runs a search screen whose result rows stand for user ids, while the subclass does the matching
 * in search(). Field events lead there, and the subclass reports through beginResults, addResult
 * for each match and endResults. The ids in m_results and the list's cells are filled and emptied
 * together, so they describe the same rows. The other methods use the bar and the row template
 * unchecked, so initWithRow must have succeeded first.
 */
#include "features/chat/screens/vqChatMemberSearchScene.h"

#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqSearchResultTouchDelegate.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>

using namespace cocos2d;

bool vqChatMemberSearchScene::initWithRow(const char* rowName, std::initializer_list<const char*> parts) {
    // The order counts: bind looks for controls that exist only after the layout is loaded.
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) ||
        !m_bar.bind(this, this, event_selector(vqChatMemberSearchScene::OnFieldEvent),
                    event_selector(vqChatMemberSearchScene::OnButton),
                    event_selector(vqChatMemberSearchScene::OnListEvent)))
        return false;
    m_pRow = m_bar.rowTemplate(rowName);
    if (m_pRow == nullptr)
        return false;
    // A template lacking a named part stops the screen here, before a row is ever cloned from it.
    for (const char* part : parts)
        if (!m_pRow->FindByName(part))
            return false;
    // Set last, since GetCellHeight reads m_pRow and must not be asked before it is known.
    m_bar.list->listView->SetDelegate(this);
    return true;
}

void vqChatMemberSearchScene::onEnter() {
    CEasyScene::onEnter();
    m_bar.field->Focus();
}

void vqChatMemberSearchScene::keyBackClicked() {
    vqChatEntry::PopScreen(this);
}

void vqChatMemberSearchScene::clearResults() {
    m_results.clear();
    m_bar.list->listView->RemoveAllCells();
}

void vqChatMemberSearchScene::beginResults(const std::string& text) {
    // The empty label is not touched at the start; endResults sets it once the outcome is known.
    m_strKey = text;
    clearResults();
}

void vqChatMemberSearchScene::addResult(int userId) {
    m_results.push_back(userId);
    m_bar.list->listView->AddCell(vqListViewCellNodeData::createWithId(userId));
}

void vqChatMemberSearchScene::endResults() {
    m_bar.empty->setVisible(m_results.empty());
    // One reload serves all the cells added since beginResults.
    m_bar.list->listView->Reload();
}

CLCBase* vqChatMemberSearchScene::newRow(int userId) const {
    CLCBase* row = CLCBase::Clone(m_pRow);
    if (row) {
        row->setVisible(true);
        // OnListEvent reads the member's id back from this tag, so a subclass must leave it as it
        // is.
        row->setTag(userId);
    }
    return row;
}

float vqChatMemberSearchScene::GetCellHeight(vqListViewCellNodeData*) {
    return m_pRow->getContentSize().height;
}

// Rows keep the order they were found in.
int vqChatMemberSearchScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

bool vqChatMemberSearchScene::OnFieldEvent(int id, void*, void*, void*) {
    switch (m_bar.fieldStep(id)) {
        case vqChatSearchBar::FieldStep::Search:
            search(m_bar.text());
            return true;
        case vqChatSearchBar::FieldStep::Empty:
            clearResults();
            // An emptied field is not a search without matches, so the label is hidden although
            // there are no rows.
            m_bar.empty->setVisible(false);
            return true;
        case vqChatSearchBar::FieldStep::None:
            break;
    }
    return false;
}

bool vqChatMemberSearchScene::OnButton(int id, void*, void*, void* userData) {
    // On Cancel the screen has already been popped inside this call, so only the local step is
    // used after it.
    const vqChatSearchBar::ButtonStep step = m_bar.buttonStep(id, userData, this);
    if (step == vqChatSearchBar::ButtonStep::Clear)
        clearResults();
    return step != vqChatSearchBar::ButtonStep::None;
}

bool vqChatMemberSearchScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kOwnerTap)
        return false;
    auto* row = static_cast<CCNode*>(p1);
    // No row gives 0, and ids of 0 or less are not handed on; the tap still counts as handled.
    const int userId = row ? row->getTag() : 0;
    // The target is a plain pointer that is not retained here, so it must live as long as this
    // screen can be tapped.
    if (userId > 0 && m_pTarget)
        m_pTarget->onSearchResultPicked(static_cast<uint32_t>(userId), false);
    return true;
}
