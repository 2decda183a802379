/*
 * Edits one homework item as up to three rows of the editor's list: a text edit, the first video
 * of the item's content, and a button that opens a menu. Init copies the item's JSON and parses
 * its content list once; the rows enter or leave the list only through Show. SaveToJson merges the
 * typed text into copies of that stored data, so entries this editor has no row for survive a
 * save. Menu picks are not handled here but passed on through onEvent.
 */
#include "features/teaching_resources/edit/vqHWItemStandIn.h"

#include "app/public/CUploadFiles.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/ccMacros.h"
#include "features/teaching_resources/show/HWItemTitle.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kTextType = 10;
const ccColor3B kCaptionGrey = {128, 128, 128};
const ccColor3B kMenuText = {64, 64, 255};
const ccColor3B kMenuFill = {15, 132, 126};

struct MenuEntry {
    const char* label;
    int event;
};
// Each event number travels as its label's value and comes back in OnMenuPicked as the chosen
// node's user data.
constexpr MenuEntry kMenu[] = {{"@lc_delete_self", vqRscItemEditor::kEventDelete},
                               {"@lc_moveup", vqRscItemEditor::kEventMoveUp},
                               {"@lc_movedown", vqRscItemEditor::kEventMoveDown},
                               {"@lc_insertbefore", vqRscItemEditor::kEventInsertBefore}};

float RowWidth(CListView* list) {
    return list ? list->getViewSize().width : 1000;
}

}  // namespace

// The rows must leave the list while both it and they are still held, so Show(false) precedes the
// releases.
vqHWItemStandIn::~vqHWItemStandIn() {
    Show(false);
    for (CLCBase* row : m_rows)
        row->release();
    CC_SAFE_RELEASE(m_pList);
}

// The item may outlive its editor's screen in the autorelease pool: it keeps the list it takes its rows out
// of.
bool vqHWItemStandIn::Init(CListView* list, int order, vqJson* item) {
    // Retaining before releasing keeps the list alive when the same one is passed again.
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(m_pList);
    m_pList = list;
    m_nOrder = order;
    m_item.reset(item ? item->clone() : new vqJson());
    // Needs m_pList and m_nOrder already set, for the video's width and row order, and finds
    // m_nTextEntry, which the edit's text below depends on.
    ReadContext(m_item.get());
    const float fontSize = static_cast<float>(StdFontSize(35));
    // What the teacher types here is the teacher's own; what came with the record stays outside content.
    CLCContentOriginScope own(vqContentOrigin::Own);
    m_pEdit = CLCEdit::create();
    m_pEdit->editable = true;
    m_pEdit->fontSize = fontSize;
    m_pEdit->minHeight = 2 * fontSize;
    m_pEdit->maxHeight = 8 * fontSize;
    m_pEdit->InitWithContent(nullptr, RowWidth(list));
    // titleMode, toolMode and subType are read here, so they have to be set before Init for the
    // rows to reflect them.
    if (titleMode == kTitleShown) {
        std::string title;
        m_pEdit->SetCaption(HWItemTitle(title, m_nItemType, subType, false).c_str(), true, fontSize,
                            kCaptionGrey);
    }
    vqJson* entry = m_nTextEntry >= 0 ? (*m_context->getArray("list"))[m_nTextEntry]->getObject() : nullptr;
    m_pEdit->SetText(entry ? entry->getString("content", "") : "");
    AddRow(m_pEdit, 0);
    if (toolMode == kToolMenu) {
        CLCClickText* menu = CLCClickText::create();
        menu->fontSize = fontSize;
        menu->SetTextColor(kMenuText);
        menu->SetText(GetRscString("@rsc_edit_item_menu", "..."));
        menu->event.SetHandler(this, event_selector(vqHWItemStandIn::OnMenuButton), nullptr);
        AddRow(menu, 2);
    }
    return true;
}

// The item's context is a content list; its first text is what the edit shows, and its first video is
// shown below it.
void vqHWItemStandIn::ReadContext(vqJson* item) {
    m_context = std::make_unique<vqJson>();
    const char* text = item->getString("item_context", nullptr);
    // Missing, unparsable or list-less content becomes an empty list, so the other methods can
    // dereference getArray("list") without a check.
    if (!text || !m_context->parse(text) || !m_context->getArray("list"))
        m_context->setEmptyArray("list");
    std::vector<vqJsonNode*>& entries = *m_context->getArray("list");
    for (size_t i = 0; i < entries.size(); ++i) {
        vqJson* entry = entries[i] ? entries[i]->getObject() : nullptr;
        const int type = entry ? entry->getInt("type", 0) : 0;
        if (type == kTextType && m_nTextEntry < 0)
            m_nTextEntry = static_cast<int>(i);
        if (type == CLCVideo::kTypeCode && !m_pVideo) {
            m_pVideo = CLCVideo::create();
            // When a video entry fails to load, the pointer is cleared so that a later video entry
            // gets its chance.
            if (m_pVideo->InitFromJson(entry, RowWidth(m_pList)))
                AddRow(m_pVideo, 1);
            else
                m_pVideo = nullptr;
        }
    }
}

// The minor number places the row within the item: with order 5 the edit is (5, 0, 0), the video
// (5, 1, 0) and the menu button (5, 2, 0), although the video is added first.
void vqHWItemStandIn::AddRow(CLCBase* row, int minor) {
    row->SetLayoutOrder(m_nOrder, minor, 0);
    row->retain();
    m_rows.push_back(row);
}

// True means the item is empty.
bool vqHWItemStandIn::CheckItems() {
    if (m_pEdit && !m_pEdit->IsEmpty())
        return false;
    if (m_pVideo && !m_pVideo->IsEmpty())
        return false;
    const std::vector<vqJsonNode*>& entries = *m_context->getArray("list");
    // Entries without a row here also count as content: a list of a blank text, an empty video and
    // one other entry gives 3 - 1 - 1 = 1, so the item is not empty.
    const size_t others = entries.size() - (m_nTextEntry >= 0 ? 1 : 0) - (m_pVideo ? 1 : 0);
    return others == 0;
}

bool vqHWItemStandIn::AddUploads(CUploadFiles* batch) {
    return !m_pEdit || m_pEdit->AddUploadFiles(batch);
}

bool vqHWItemStandIn::SaveToJson(vqJson* json) {
    if (!json)
        return false;
    // The edits go into a clone, which keeps m_nTextEntry valid for the next save even when an
    // entry is removed or inserted.
    vqJson* context = m_context->clone();
    std::vector<vqJsonNode*>& entries = *context->getArray("list");
    const std::string typed = m_pEdit ? m_pEdit->GetText() : "";
    if (m_nTextEntry >= 0 && typed.empty()) {
        context->removeArrayItem("list", m_nTextEntry);
    } else if (m_nTextEntry >= 0) {
        entries[m_nTextEntry]->getObject()->setStdString("content", typed);
    } else if (!typed.empty()) {
        auto* entry = new vqJson();
        entry->setInt("type", kTextType);
        entry->setStdString("content", typed);
        // Text typed into an item that had none goes to the front of the list.
        context->insertObjectToArray(0, "list", entry, true);
    }
    std::string contextText;
    context->toString(&contextText);
    delete context;
    vqJson* copy = m_item->clone();
    // The item's other members are carried over first; the type and the rebuilt content are set
    // after them.
    json->moveNodesFrom(nullptr, copy);
    delete copy;
    json->setInt("item_type", m_nItemType);
    if (subType != 0)
        json->setInt("sub_type", subType);
    json->setStdString("item_context", contextText);
    return true;
}

// Only the sort keys change, each row keeping its minor number; nothing here asks the list to sort
// again.
void vqHWItemStandIn::SetOrder(int order) {
    m_nOrder = order;
    for (CLCBase* row : m_rows)
        row->SetLayoutOrder(order, row->layoutSubOrder, 0);
}

void vqHWItemStandIn::Show(bool shown) {
    m_bShown = shown;
    for (CLCBase* row : m_rows) {
        // Checking the list itself makes repeated calls harmless: a row is neither added twice nor
        // removed when absent.
        const bool listed = m_pList && m_pList->GetNodeIndex(row) >= 0;
        if (shown && !listed && m_pList)
            m_pList->AddNode(row);
        else if (!shown && listed)
            m_pList->RemoveNode(row);
    }
}

void vqHWItemStandIn::AutoFill(bool) {
    // Fills nothing in; it only counts the calls.
    ++m_nAutoFills;
}

CLCVideo* vqHWItemStandIn::GetVideoControl() {
    return m_pVideo;
}

void vqHWItemStandIn::SetText(const char* text) {
    if (m_pEdit)
        m_pEdit->SetText(text);
}

bool vqHWItemStandIn::OnMenuButton(int id, void*, void* p2, void*) {
    if (id != 2001)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    for (const MenuEntry& entry : kMenu)
        menu->AddLabel(entry.label, entry.event);
    menu->SetHandlerRetained(this, event_selector(vqHWItemStandIn::OnMenuPicked), nullptr);
    menu->Show(static_cast<CCNode*>(p2), kMenuFill, 255);
    return true;
}

bool vqHWItemStandIn::OnMenuPicked(int id, void*, void* p2, void*) {
    if (id != CNodeSelect::kChosen || !p2 || !onEvent)
        return false;
    const int event = static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData()));
    // The kind may drop this item while it is told.
    retain();
    onEvent(event, this);
    // This may drop the last reference, so no member may be touched after it.
    release();
    return true;
}
