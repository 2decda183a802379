/*
 * Edits a list of attached files on a working copy, m_files, which reaches the record through
 * writeBack only when the user completes. initEditor takes two rows out of the layout's list: one
 * serves as the template for file rows, the other is the row for adding a file. Adding or deleting
 * changes m_files first, and refreshList then rebuilds all rows from it, so the vector and not the
 * list on screen is what counts. Leaving by the back button or key drops the changes.
 */
#include "features/live/vqLiveEditResourceBase.h"

#include "engine/core/CCDirector.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/nodes/vqDocKinds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;
using vqLiveVideoV2::LiveAttachment;

namespace {

constexpr int kShownNameLength = 24;

// Carries a file's index in the pointer itself, so nothing is allocated or freed: index 2 travels
// as the pointer value 2, and onDeleteFileClicked casts it back.
void* AsUserData(size_t value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqLiveEditResourceBase::~vqLiveEditResourceBase() {
    // Both rows came from TakeOut with a reference that this object holds for its whole life.
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pAddRow);
}

bool vqLiveEditResourceBase::initEditor(const char* layout, bool meeting) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_53"));
    if (!m_pList)
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveEditResourceBase::onBackClicked), nullptr);
    if (auto* complete = dynamic_cast<CLCButton*>(FindControl("Button_complete")))
        complete->event.SetHandler(this, event_selector(vqLiveEditResourceBase::onCompleteClicked), nullptr);
    if (auto* title = dynamic_cast<CLCButton*>(FindControl("Button_top_z")))
        title->SetText(GetRscString(
            meeting ? "@livevideo_editresourcetype_meeting" : "@livevideo_editresourcetype_course", ""));
    // These references must be kept: refreshList empties the list on every rebuild, then clones
    // the template and adds the same add row again.
    m_pRowTemplate = CLCBase::TakeOut(m_pList->FindByName("Panel_courseware"));
    m_pAddRow = takeAddRow(m_pList);
    if (m_pAddRow)
        m_pAddRow->SetLayoutOrder(kAddRowOrder, 0, 0);
    return m_pRowTemplate && m_pAddRow;
}

void vqLiveEditResourceBase::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again when a scene pushed above this one is closed. The list is built only the
    // first time, since later changes to m_files refresh it themselves.
    if (!m_bFirstEntry)
        return;
    m_bFirstEntry = false;
    refreshList();
}

void vqLiveEditResourceBase::refreshList() {
    m_pList->listView->RemoveAllCells();
    // Emptied together with the cells, because its pointers are not retained here and would
    // outlive the rows.
    m_rows.clear();
    for (size_t i = 0; i < m_files.size(); ++i) {
        CLCBase* row = CLCBase::Clone(m_pRowTemplate);
        // A failed clone costs its row but not its file. From then on m_rows is shorter than
        // m_files, which is why the delete button carries the file's index and not the row's
        // position.
        if (!row)
            continue;
        row->SetLayoutOrder(static_cast<int>(i), 0, 0);
        if (auto* icon = dynamic_cast<CLCImage*>(row->FindByName("Image_57_0")))
            icon->SetImageFile(GetFileIconPath(m_files[i].unique));
        if (auto* name = dynamic_cast<CLCText*>(row->FindByName("Label_65_0"))) {
            name->SetEllipsisLimit(kShownNameLength, "..");
            name->SetText(m_files[i].name.c_str());
        }
        if (auto* remove = dynamic_cast<CLCButton*>(row->FindByName("Button_24_0")))
            remove->event.SetHandler(this, event_selector(vqLiveEditResourceBase::onDeleteFileClicked),
                                     AsUserData(i));
        m_rows.push_back(row);
        m_pList->AddItem(row, -1);
    }
    m_pList->AddItem(m_pAddRow, -1);
    endList(m_pList);
    m_pList->Relayout(0);
}

void vqLiveEditResourceBase::OnReturnDocument(const char* uploadPath, const char* fileName) {
    // No path means that nothing was picked. A missing name is accepted and shown as empty, and
    // the same path returned twice gives two entries.
    if (!uploadPath || !*uploadPath)
        return;
    m_files.push_back({uploadPath, fileName ? fileName : "", true});
    refreshList();
}

// The list does not change on this tap; a file joins it when OnReturnDocument receives a path.
bool vqLiveEditResourceBase::onAddFileClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    SetInsertDelegate(nullptr);
    SetPickMode(1);
    PickFile(nullptr);
    return true;
}

bool vqLiveEditResourceBase::onDeleteFileClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    // Until the delayed rebuild the old row can still be tapped. If the last of three files, index
    // 2, is tapped twice, the size is already 2 the second time and nothing is erased.
    if (index < m_files.size())
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(index));
    // The tapped row goes with the rebuild: not while its button still reports the tap.
    scheduleOnce(schedule_selector(vqLiveEditResourceBase::refreshLater), 0);
    return true;
}

// Runs from the scheduler once the button's handler has returned, when its row can be destroyed.
void vqLiveEditResourceBase::refreshLater(float) {
    refreshList();
}

bool vqLiveEditResourceBase::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    // The working copy is handed over before the scene is popped; this is the only call that
    // passes the edits on.
    writeBack(m_files);
    CCDirector::sharedDirector()->popScene();
    return true;
}

void vqLiveEditResourceBase::keyBackClicked() {
    onBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqLiveEditResourceBase::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
