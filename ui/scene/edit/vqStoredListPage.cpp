/*
 * Keeps one category as a list of item nodes and turns it back into JSON when asked. Until the
 * page is first entered the copied category is the truth; from then on m_items is, with m_unshown
 * for the rest. An editor's change runs from OpenItemMenu through OnMenuChoice to RunAction, which
 * moves or pastes at once, asks before a delete or cut, or starts an edit that OnEditPoll
 * finishes. Subclasses make, write and lay out the nodes, and a change to m_items is followed by
 * LayOutItems.
 */
#include "ui/scene/edit/vqStoredListPage.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/vqTouchState.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/edit/vqStoredListPicker.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kMenuColor{15, 132, 126};
constexpr ccColor3B kQuestionColor{3, 157, 149};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr int kQuestionOk = vqAnswers::kOk;

const char* ActionTitle(vqStoredListPage::Action action) {
    using Action = vqStoredListPage::Action;
    switch (action) {
        case Action::MoveUp:
            return "@lc_moveup";
        case Action::MoveDown:
            return "@lc_movedown";
        case Action::Edit:
            return "@btntxt_edit";
        case Action::Delete:
            return "@btntxt_delete";
        case Action::Insert:
            return "@btntxt_insert";
        case Action::Cut:
            return "@btntxt_clip";
        case Action::Paste:
            return "@btntxt_paste";
    }
    return "";
}

}  // namespace

vqStoredListPage::~vqStoredListPage() {
    // Stops the poll and lets go of the edit record and its item first.
    EndEdit();
    if (m_pMenuItem)
        m_pMenuItem->release();
    if (m_items)
        m_items->release();
    delete m_pCategory;
}

bool vqStoredListPage::InitCategory(const CCSize& size, vqJson* category, float spacing,
                                    vqStoredListPicker* picker) {
    // A null category counts as nameless and is refused before anything is allocated.
    const char* name = category ? category->getString("name", "") : "";
    if (!*name)
        return false;
    m_name = name;
    m_pPicker = picker;
    m_pCategory = category->clone();
    m_items = CCArray::create();
    m_items->retain();
    return InitWithViewSize(size, kDirectionVertical, spacing);
}

void vqStoredListPage::onEnter() {
    CListView::onEnter();
    // Runs once: filling again on a later entry, such as the return from an editor screen, would
    // add the items of the old category a second time.
    if (m_bFilled || !m_pCategory)
        return;
    m_bFilled = true;
    if (std::vector<vqJsonNode*>* entries = m_pCategory->getArray("list")) {
        // Entries that are not objects are no items.
        for (vqJsonNode* node : *entries) {
            vqJson* entry = node ? node->getObject() : nullptr;
            if (!entry)
                continue;
            if (CCNode* item = MakeItem(entry))
                m_items->addObject(item);
            else
                m_unshown.emplace_back(entry->clone());
        }
    }
    LayOutItems();
    ScrollToBeginning(false);
}

bool vqStoredListPage::OpenItemMenu(CCNode* item) {
    // One menu, question or edit at a time: m_pMenuItem and m_pEdit each have room for one.
    if (!m_pPicker || !m_pPicker->IsEditor() || !item || !m_items->containsObject(item) || m_pMenuItem ||
        m_pEdit)
        return false;
    std::vector<Action> actions = EditActions();
    if (Clipboard())
        actions.push_back(Action::Paste);
    CLabelSelect* menu = CLabelSelect::create();
    m_menuActions.clear();
    // A row's place is its entry: an entry without a text has no row.
    for (Action action : actions)
        if (menu->AddLabel(ActionTitle(action), static_cast<int>(m_menuActions.size())))
            m_menuActions.push_back(action);
    menu->presetPosition = g_lastTouchLocation;
    menu->SetHandlerRetained(this, event_selector(vqStoredListPage::OnMenuChoice), nullptr);
    if (!menu->Show(nullptr, kMenuColor, 255))
        return false;
    // Set only once the menu is open, since OnMenuChoice is what clears and releases it.
    m_pMenuItem = item;
    item->retain();
    return true;
}

bool vqStoredListPage::OnMenuChoice(int event, void* select, void*, void*) {
    // Emptied before the action runs, because a delete or cut uses m_pMenuItem again for its
    // question and gives up if it is still set. The local pointer keeps the reference until the
    // action is over.
    CCNode* item = std::exchange(m_pMenuItem, nullptr);
    if (!item)
        return true;
    const int index = select ? static_cast<CNodeSelect*>(select)->GetSelectedIndex() : -1;
    if (event == CNodeSelect::kChosen && index >= 0 && index < static_cast<int>(m_menuActions.size()))
        RunAction(m_menuActions[index], item);
    item->release();
    return true;
}

void vqStoredListPage::RunAction(Action action, CCNode* item) {
    // The item may have left the list while the menu was open.
    if (!m_items->containsObject(item))
        return;
    switch (action) {
        case Action::MoveUp:
        case Action::MoveDown:
            Move(item, action == Action::MoveUp ? -1 : 1);
            break;
        case Action::Edit:
        case Action::Insert:
            Edit(item, action == Action::Edit);
            break;
        case Action::Paste:
            // The clipboard is emptied only when the item could be made, so a failed paste can be
            // tried again; a good one can be pasted once.
            if (std::unique_ptr<vqJson>& clip = Clipboard(); clip && InsertBefore(clip.get(), item)) {
                clip.reset();
                LayOutItems();
            }
            break;
        case Action::Delete:
        case Action::Cut: {
            if (m_pMenuItem)
                return;
            const char* question = action == Action::Cut ? CutQuestion() : DeleteQuestion();
            m_asked = action;
            m_pMenuItem = item;
            item->retain();
            // The box does not hold its target: the page stays until it is answered.
            retain();
            // If no box opens, no answer will come, so the handler is called here with event 0 to
            // release the item and the page.
            if (!ShowTouchClearMsgBox(question, CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                                      event_selector(vqStoredListPage::OnQuestionAnswer), kWhite, kQuestionColor))
                OnQuestionAnswer(0, nullptr, nullptr, nullptr);
            break;
        }
    }
}

bool vqStoredListPage::OnQuestionAnswer(int event, void*, void*, void*) {
    CCNode* item = std::exchange(m_pMenuItem, nullptr);
    if (event == kQuestionOk && item && m_items->containsObject(item)) {
        if (m_asked == Action::Cut) {
            auto copy = std::make_unique<vqJson>();
            // Written before Remove, while the node is still in the list; the new copy replaces
            // whatever the clipboard held.
            WriteItem(item, copy.get());
            Clipboard() = std::move(copy);
        }
        Remove(item);
        LayOutItems();
    }
    if (item)
        item->release();
    // Matches the retain in RunAction and may destroy the page, so no member may be touched after
    // it.
    release();
    return true;
}

void vqStoredListPage::Move(CCNode* item, int step) {
    const int from = static_cast<int>(m_items->indexOfObject(item));
    // The first item moved up gives -1 and the last of three moved down gives 3; both are left
    // where they are.
    const int to = from + step;
    if (to < 0 || to >= static_cast<int>(m_items->count()))
        return;
    m_items->exchangeObjectAtIndex(from, to);
    LayOutItems();
}

void vqStoredListPage::Remove(CCNode* item) {
    // The picker is told first, while the list's reference still keeps the node alive.
    if (m_pPicker)
        m_pPicker->ForgetItem(item);
    m_items->removeObject(item);
}

bool vqStoredListPage::InsertBefore(vqJson* json, CCNode* anchor) {
    // What the editor adds here is the editor's own until the list is published.
    CLCContentOriginScope own(vqContentOrigin::Own);
    CCNode* made = MakeItem(json);
    if (!made)
        return false;
    // Without an anchor in the list the new item goes to the end. Laying out is left to the
    // caller, which may have more to change.
    const int at = anchor && m_items->containsObject(anchor) ? static_cast<int>(m_items->indexOfObject(anchor))
                                                            : static_cast<int>(m_items->count());
    m_items->insertObject(made, at);
    return true;
}

void vqStoredListPage::Edit(CCNode* item, bool existing) {
    if (m_pEdit)
        return;
    CCommonEditParamInfo* record = CCommonEditParamInfo::create();
    bool started = false;
    if (existing) {
        // The editor works on JSON written from the node as it stands, not on the category as
        // read, so earlier edits are included. The type is EditKind here and becomes ItemType when
        // the result comes back.
        auto* json = new vqJson();
        WriteItem(item, json);
        json->setInt("type", EditKind());
        started = record->EditJson(json, item, true, true);
    } else {
        started = record->EditNew(EditKind(), item, true, true);
    }
    PrepareEdit(record, existing);
    if (!started || !record->OpenEditor())
        return;
    m_pEdit = record;
    m_pEdit->retain();
    m_pEditItem = item;
    // The item may be removed from the list during the edit; the reference keeps the pointer valid
    // for the check in OnEditPoll.
    m_pEditItem->retain();
    schedule(schedule_selector(vqStoredListPage::OnEditPoll));
}

void vqStoredListPage::OnEditPoll(float) {
    if (!m_pEdit || !m_pEdit->done)
        return;
    // Given up: nothing changes.
    if (vqJson* result = m_pEdit->resultJson) {
        result->setInt("type", ItemType());
        CCNode* target = m_items->containsObject(m_pEditItem) ? m_pEditItem : nullptr;
        // A replacement goes in before the old item is taken out, which keeps its place: A B C
        // becomes A B' B C, then A B' C. If the new node cannot be made, the old one stays. If the
        // old one is gone, the result is appended.
        if (InsertBefore(result, target) && m_pEdit->inputJson && target)
            Remove(target);
        LayOutItems();
    }
    EndEdit();
}

void vqStoredListPage::EndEdit() {
    // Both the destructor and the poll come here; without an edit there is nothing to undo.
    if (!m_pEdit)
        return;
    unschedule(schedule_selector(vqStoredListPage::OnEditPoll));
    std::exchange(m_pEdit, nullptr)->release();
    std::exchange(m_pEditItem, nullptr)->release();
}

vqJson* vqStoredListPage::NewCategoryJson() {
    // No nodes exist yet, so writing from m_items would give an empty list. Either way the caller
    // gets a new object.
    if (!m_bFilled)
        return m_pCategory->clone();
    auto* category = new vqJson();
    category->setStdString("name", m_name);
    category->setEmptyArray("list");
    for (CCObject* object : *m_items) {
        auto* item = new vqJson();
        WriteItem(static_cast<CCNode*>(object), item);
        category->appendObjectToArray("list", item, true);
    }
    for (const std::unique_ptr<vqJson>& entry : m_unshown)
        category->appendObjectToArray("list", entry->clone(), true);
    return category;
}

bool vqStoredListPage::NamesLocalFile(const std::vector<const char*>& keys) {
    // Tests the JSON that would be published, not the one read. A page not yet shown has no items
    // and answers false.
    for (CCObject* object : *m_items) {
        vqJson item;
        WriteItem(static_cast<CCNode*>(object), &item);
        for (const char* key : keys)
            if (vqNamesLocalFile(item.getString(key, "")))
                return true;
    }
    return false;
}
