/*
 * Lets the user pick an area level by level, with one row each for province, city and county. A
 * tap on a row opens a menu of the children of the area above it, and the pick comes back through
 * OnAreaPicked, which sets the ids anew and rebuilds the rows. The three public ids are the whole
 * result; m_pickedLevel and m_candidates only carry the open menu's context from the tap to the
 * pick.
 */
#include "features/training/area/CLCSelectArea.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/popups/CLabelSelect.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kRowText = {33, 33, 33};
constexpr ccColor3B kMenu = {3, 157, 149};
// In cocos2d a lower priority value receives touches earlier.
constexpr int kMenuTouchPriority = -210;

}  // namespace

CLCSelectArea* CLCSelectArea::create() {
    auto* area = new CLCSelectArea();
    if (!area->init()) {
        delete area;
        return nullptr;
    }
    area->autorelease();
    return area;
}

// Stores the ids unchecked and refills the rows but does not lay them out; the caller runs Build
// for that. A size of 0 or less keeps the current font size.
void CLCSelectArea::SetArea(int province, int city, int county, float size) {
    provinceId = province;
    cityId = city;
    countyId = county;
    normalColor = highlightColor = kRowText;
    if (size > 0)
        fontSize = size;
    fillRows();
}

bool CLCSelectArea::SetAreaId(int areaId, float size) {
    const CAreaInfo* area = GetSessionDataServices().GetArea(areaId);
    if (!area)
        return false;
    SetArea(area->GetProvinceId(), area->GetCityId(), area->GetCountyId(), size);
    return true;
}

void CLCSelectArea::fillRows() {
    // The rows are made anew: a click list keeps its items until it is set up again.
    ResetBeforeInit();
    for (int id : {provinceId, cityId, countyId})
        AddAreaRow(id);
}

void CLCSelectArea::AddAreaRow(int areaId) {
    // Id 0 means that nothing is chosen at this level and is not looked up; an id the area list
    // does not know gets the same text.
    const CAreaInfo* area = areaId ? GetSessionDataServices().GetArea(areaId) : nullptr;
    AddItem(nullptr, area ? area->m_strName.c_str() : GetRscString("@common_unknown"), 1, nullptr);
}

bool CLCSelectArea::OnRowClicked(int row) {
    vqSessionDataServices& data = GetSessionDataServices();
    // A city needs a province and a county a city.
    const int parent = row == 0 ? 0 : row == 1 ? provinceId : cityId;
    // Provinces are the children of area 0, so row 0 looks up 0 itself. For the other rows a
    // parent of 0 means that the level above is still open: with cityId 0, a tap on the county row
    // opens no menu.
    const CAreaInfo* above = row == 0 || parent ? data.GetArea(parent) : nullptr;
    if (!above || above->Children().empty())
        return true;
    CLabelSelect* menu = CLabelSelect::create();
    if (!menu)
        return true;
    m_pickedLevel = row;
    // Filled in step with the menu's labels, so the selected index in the menu is also the index
    // here.
    m_candidates.clear();
    for (const CAreaInfo* child : above->Children()) {
        menu->AddLabel(child->m_strName.c_str(), child->m_nId);
        m_candidates.push_back(child->m_nId);
    }
    menu->SetHandlerRetained(this, event_selector(CLCSelectArea::OnAreaPicked), menu);
    CClickListItem* item = GetItem(row);
    menu->Show(item && item->node ? item->node : this, kMenu, 255);
    // Above the bottom sheet the selector may sit in, which would otherwise take the menu's taps.
    if (CListView* rows = menu->GetList())
        rows->setTouchPriority(kMenuTouchPriority);
    return true;
}

// p1 is the menu handed over in SetHandlerRetained. A close without a choice, or an index outside
// the candidates, leaves the ids as they were.
bool CLCSelectArea::OnAreaPicked(int id, void* p1, void*, void*) {
    const int index = p1 ? static_cast<CLabelSelect*>(p1)->GetSelectedIndex() : -1;
    if (id != CNodeSelect::kChosen || index < 0 || index >= static_cast<int>(m_candidates.size()))
        return true;
    const int picked = m_candidates[static_cast<size_t>(index)];
    // A pick resets the levels below it, which belonged to the old parent: with 3, 12, 45 chosen,
    // picking city 14 gives 3, 14, 0.
    if (m_pickedLevel == 0)
        SetArea(picked, 0, 0, 0);
    else if (m_pickedLevel == 1)
        SetArea(provinceId, picked, 0, 0);
    else
        SetArea(provinceId, cityId, picked, 0);
    // SetArea has only refilled the rows; Build lays them out, and the list around the selector
    // then has to place its nodes again.
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
    return true;
}
