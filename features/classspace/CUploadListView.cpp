/*
 * Fills a list with a row for each picked file and a closing add cell, all cloned from one
 * template. A row's button carries the row's index as user data; a click comes back through
 * OnRowButton to OnCellClicked, which tells the owner only for the last index. The owner and the
 * list are plain pointers, so both must stay alive while the view is in use.
 */
#include "features/classspace/CUploadListView.h"

#include "features/classspace/CClassSpaceUpload.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"

using namespace vqClassSpaceControls;

namespace {

constexpr const char* kAddCellImage = "ui/ClassSpace/addimage.png";
constexpr int kNameBytes = 40;

}  // namespace

CUploadListView::~CUploadListView() {
    CC_SAFE_RELEASE(m_pTemplate);
}

CUploadListView* CUploadListView::create(Owner* owner, CLCListView* list, CLCBase* rowTemplate) {
    if (!owner || !list || !rowTemplate)
        return nullptr;
    auto* view = new CUploadListView();
    view->m_pOwner = owner;
    view->m_pList = list;
    view->m_pTemplate = CLCBase::TakeOut(rowTemplate);
    view->autorelease();
    return view;
}

void CUploadListView::Show(const std::vector<CClassSpacePickedFile>& files) {
    m_pList->listView->RemoveAllCells();
    m_nCells = 0;
    for (const CClassSpacePickedFile& file : files) {
        if (CLCBase* row = MakeRow(file.name, m_nCells))
            m_pList->AddItem(row, -1);
        // Counts the row even when it could not be made: with three files the add cell has index 3
        // and the count ends at 4.
        ++m_nCells;
    }
    if (CLCBase* add = MakeRow("", m_nCells))
        m_pList->AddItem(add, -1);
    ++m_nCells;
    m_pList->listView->Reload();
}

CLCBase* CUploadListView::MakeRow(const std::string& name, size_t index) {
    CLCBase* row = CLCBase::Clone(m_pTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (auto* icon = FindChildAs<CLCImage>(row, "Image_icon"))
        icon->SetImageFile(name.empty() ? kAddCellImage : GetFileIconPath(name));
    SetText(row, "Name", ShortenText(name, kNameBytes));
    vqClassSpaceControls::Show(row, "Source", false);
    vqClassSpaceControls::Show(row, "Time", false);
    Bind(row, "Button_row", this, event_selector(CUploadListView::OnRowButton), static_cast<intptr_t>(index));
    return row;
}

bool CUploadListView::OnCellClicked(size_t index) {
    // Adding to the index keeps a count of zero from wrapping round, as subtracting from it would.
    // With 4 cells only index 3 passes.
    if (index + 1 != m_nCells)
        return false;
    m_pOwner->OnAddCellTapped();
    return true;
}

bool CUploadListView::OnRowButton(int id, void*, void*, void* userData) {
    // Other events are ignored, yet the result is true for them too.
    if (id == vqEvents::kClicked)
        OnCellClicked(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
    return true;
}
