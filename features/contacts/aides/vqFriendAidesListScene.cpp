/*
 * Shows the stored group sends as a scrolling list and starts new sends from it. Each onEnter
 * reads the history again and rebuilds the list, so a send made on a screen above shows up on
 * return. Cells are tied to the history by the entry's position in the file's list, which the
 * send-again button carries as its user data and m_cells keeps for the long-press menu. These
 * positions hold only as long as the file is unchanged, so a deletion is followed by a rebuild.
 */
#include "features/contacts/aides/vqFriendAidesListScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/aides/vqFriendAidesChatScene.h"
#include "features/contacts/aides/vqMassSendHistory.h"
#include "features/contacts/picker/vqFriendAidesSelectUserScene.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqNamedLayout.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kListZ = -1;

// Packs a number into the handler's user data pointer; 3 becomes the pointer value 3. It is no
// address and must not be followed, only turned back with FromData.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// The display names joined by commas, in the order of the ids; no ids give an empty string.
std::string NamesOf(const std::vector<int>& users) {
    std::string names;
    for (int id : users) {
        bool stale = false;
        names += (names.empty() ? "" : ",") + GetNameServices().GetDisplayName(id, false, true, &stale);
    }
    return names;
}

}  // namespace

vqFriendAidesListScene* vqFriendAidesListScene::create() {
    auto* screen = new vqFriendAidesListScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendAidesListScene::scene() {
    vqFriendAidesListScene* screen = create();
    // A failed create is passed on as null, so the caller must check before showing the scene.
    return screen ? SceneHolding(screen) : nullptr;
}

vqFriendAidesListScene::~vqFriendAidesListScene() {
    if (m_pCellTemplate)
        m_pCellTemplate->release();
}

bool vqFriendAidesListScene::init() {
    if (!CEasyScene::init() || !vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets))
        return false;
    if (ui::Widget* back = vqFindWidget(vqFindWidget(layoutRoot, "top_menu"), "return"))
        back->addTouchEventListener(this, toucheventselector(vqFriendAidesListScene::OnBackTouched));
    if (ui::Widget* start = vqFindWidget(layoutRoot, "new_group_0"))
        start->addTouchEventListener(this, toucheventselector(vqFriendAidesListScene::OnNewTouched));
    m_pEmpty = vqFindWidget(layoutRoot, "Panel_65_0");
    m_pListArea = vqFindWidget(layoutRoot, "ListView_53");
    m_pCellTemplate = vqFindWidget(layoutRoot, "Panel_54");
    // The list takes its place and size from the one widget and its cells from the other, so
    // neither can be missing; the back button, the new-send button and the empty panel can.
    if (!m_pListArea || !m_pCellTemplate)
        return false;
    // Retained before it leaves the layout, because removeFromParent gives up the parent's
    // reference and MakeCell needs the template at every rebuild.
    m_pCellTemplate->retain();
    m_pCellTemplate->removeFromParent();
    if (ui::Widget* spare = vqFindWidget(layoutRoot, "Panel_55"))
        spare->removeFromParent();
    m_request.callback = [](CEasyScene*, int) { return true; };
    // The request points at this screen and at its m_picked, so it must not be used after the
    // screen is gone.
    m_request.target = this;
    m_request.userIds = &m_picked;
    return true;
}

void vqFriendAidesListScene::onEnter() {
    // Choices from an earlier visit to the picker are dropped, so they cannot get into the next
    // send.
    m_picked.clear();
    Rebuild();
    CEasyScene::onEnter();
}

void vqFriendAidesListScene::keyBackClicked() {
    vqPopOwnScene(this);
}

vqPickerRequest* vqFriendAidesListScene::GetPickerRequest(int index) {
    return index == 0 ? &m_request : nullptr;
}

bool vqFriendAidesListScene::IsEmptyStateShown() const {
    return m_pEmpty && m_pEmpty->isVisible();
}

// Replaces the whole list by what the file holds now. The empty panel and the list take turns: the
// panel is shown when there is no history to list.
void vqFriendAidesListScene::Rebuild() {
    std::vector<vqMassSendHistory::Entry> entries;
    const bool listed = vqMassSendHistory::Read(&entries) == vqMassSendHistory::State::Listed;
    if (m_pEmpty)
        m_pEmpty->setVisible(!listed);
    if (m_pList)
        m_pList->removeFromParent();
    // The old cells go with the old list, so both the pointer and m_cells are cleared before the
    // early return; otherwise they would name nodes no longer on the screen.
    m_pList = nullptr;
    m_cells.clear();
    if (!listed)
        return;
    CCPoint origin;
    CCSize size;
    GetNodeScreenRect(m_pListArea, &origin, &size);
    m_pList = CListView::create();
    if (!m_pList || !m_pList->InitWithViewSize(size, CListView::kDirectionVertical, 20)) {
        // The list was not added to the screen, so the pointer is cleared and the next Rebuild
        // does not try to remove it.
        m_pList = nullptr;
        return;
    }
    // With the anchor at the lower left corner, the position is the corner of the area measured
    // above.
    m_pList->setAnchorPoint(CCPointZero);
    m_pList->setPosition(origin);
    addChild(m_pList, kListZ);
    for (const vqMassSendHistory::Entry& entry : entries) {
        // The time is a row of its own above the cell; an entry without a time gets the cell
        // alone.
        if (!entry.time.empty()) {
            if (CLCText* bubble = CLCText::create()) {
                bubble->InitText(entry.time.c_str(), 30, 1, ccc3(120, 120, 120), size.width);
                m_pList->AddNode(bubble);
            }
        }
        if (CLCBase* cell = MakeCell(entry.index, entry.content, entry.users)) {
            m_pList->AddNode(cell);
            // The entry's own index is kept, not the count of cells: if element 1 of three is
            // skipped as damaged, the two cells carry 0 and 2.
            m_cells.emplace_back(cell, entry.index);
        }
    }
    m_pList->Reload();
    m_pList->ScrollToBeginning(false);
}

// Builds a cell from the retained template and fills it; null when no control could be made, and
// Rebuild then leaves the entry out. Labels and the button are looked up by name, and one that is
// missing is passed over.
CLCBase* vqFriendAidesListScene::MakeCell(int entryIndex, const std::string& content,
                                          const std::vector<int>& users) {
    CLCBase* cell = CLCBase::CreateFromWidget(CCPointZero, m_pCellTemplate);
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    std::string title;
    FormatRscString(&title, "@groupchat_list_title", static_cast<int>(users.size()));
    if (auto* text = dynamic_cast<CLCText*>(cell->FindByName("_Tag name_0")))
        text->SetText(title.c_str());
    if (auto* text = dynamic_cast<CLCText*>(cell->FindByName("_Tag name_0_1"))) {
        text->SetOverflowEllipsis(true, "..");
        text->SetText(NamesOf(users).c_str());
    }
    if (auto* text = dynamic_cast<CLCText*>(cell->FindByName("_Tag name_0_1_2"))) {
        text->SetOverflowEllipsis(true, "..");
        text->SetText(content.c_str());
    }
    if (CLCBase* again = cell->FindByName("Button_18"))
        again->event.SetHandler(this, event_selector(vqFriendAidesListScene::OnAgainEvent),
                                AsData(entryIndex));
    cell->contentTouchable = true;
    cell->setTouchEnabled(true);
    // The index is attached here too, but OnCellEvent finds the entry through the control in the
    // event and m_cells.
    cell->event.SetHandler(this, event_selector(vqFriendAidesListScene::OnCellEvent), AsData(entryIndex));
    cell->Build();
    return cell;
}

// Compares addresses without following them, so null or an unknown object is harmless and gives
// -1.
int vqFriendAidesListScene::EntryOf(CCObject* cell) const {
    for (const auto& [node, index] : m_cells)
        if (node == cell)
            return index;
    return -1;
}

bool vqFriendAidesListScene::OnAgainEvent(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        SendAgain(FromData(userData));
    return true;
}

bool vqFriendAidesListScene::OnCellEvent(int id, void* p1, void*, void*) {
    // Only a long press opens the menu; a plain tap on the cell does nothing here. If the event
    // names no control, EntryOf gives -1 and no menu opens.
    if (id == CLCBase::kEventItemLongPress)
        OpenEntryMenu(CLCBase::AsControl(static_cast<CCObject*>(p1)));
    return true;
}

void vqFriendAidesListScene::OpenNewGroupSend() {
    // Emptied before the picker opens, as the picker's request points at this very list.
    m_picked.clear();
    vqContactScreens::PushOrTell(vqFriendAidesSelectUserScene::SceneFor(this), "@groupchat_new");
}

void vqFriendAidesListScene::SendAgain(int entryIndex) {
    // Only the position is passed on; the compose screen reads the receivers from the file itself.
    vqContactScreens::PushOrTell(vqFriendAidesChatScene::SceneForEntry(entryIndex), "@groupchat_new");
}

void vqFriendAidesListScene::OpenEntryMenu(CLCBase* cell) {
    // The entry is remembered here because the menu's handler gets no user data. It is the place
    // in the file, not the cell, that OnMenuEvent needs.
    m_nMenuEntry = EntryOf(cell);
    if (m_nMenuEntry < 0)
        return;
    CNodeSelect* menu = CNodeSelect::create();
    CLCButton* button = CLCButton::create();
    if (!menu || !button)
        return;
    button->InitButton("@btntxt_delete", 40, 300);
    menu->AddNode(button);
    menu->SetHandlerRetained(this, event_selector(vqFriendAidesListScene::OnMenuEvent), nullptr);
    menu->Show(cell, ccc3(128, 128, 128), 200);
}

bool vqFriendAidesListScene::OnMenuEvent(int id, void*, void*, void*) {
    // Taken and reset before acting, so a second event of the same menu finds -1 and cannot delete
    // another entry. Any event other than a choice just forgets the entry.
    const int entry = m_nMenuEntry;
    m_nMenuEntry = -1;
    if (id == CNodeSelect::kChosen && entry >= 0)
        DeleteEntry(entry);
    return true;
}

void vqFriendAidesListScene::DeleteEntry(int entryIndex) {
    vqMassSendHistory::Remove(entryIndex);
    // Rebuilt whether or not the removal worked: the cells then match the file and carry its
    // current positions.
    Rebuild();
}

void vqFriendAidesListScene::OnBackTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqPopOwnScene(this);
}

void vqFriendAidesListScene::OnNewTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        OpenNewGroupSend();
}
