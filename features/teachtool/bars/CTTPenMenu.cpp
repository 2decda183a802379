#include "features/teachtool/bars/CTTPenMenu.h"

#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/settings/CTTDrawInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

CTTPenMenu* g_current = nullptr;

// One row of the menu: its first id, how many items, the picture base name and where the row sits.
struct PenRow {
    int firstId;
    int count;
    const char* name;
    int y;
};

constexpr PenRow kRows[] = {{6000, 3, "type", 68}, {6003, 4, "pen", 116}, {6007, 7, "clr", 165}};
constexpr int kRowX = 76;
constexpr int kRowStep = 51;
constexpr int kInset = 8;

int* RowSetting(CTTDrawInfo* settings, const PenRow& row) {
    if (row.firstId == 6000)
        return &settings->m_nStyle;
    return row.firstId == 6003 ? &settings->m_nThick : &settings->m_nColour;
}

std::string PenPicture(const std::string& name) {
    return "ui/teachtool/new/pen/" + name + ".png";
}

}  // namespace

CTTPenMenu* CTTPenMenu::create(CTTDrawInfo* settings, float scale) {
    auto* menu = new CTTPenMenu(settings);
    menu->autorelease();
    if (!menu->Build(scale))
        return nullptr;
    g_current = menu;
    return menu;
}

CTTPenMenu::~CTTPenMenu() {
    if (g_current == this)
        g_current = nullptr;
}

CTTPenMenu* CTTPenMenu::GetCurrent() {
    return g_current;
}

bool CTTPenMenu::Build(float scale) {
    if (!m_pSettings || !Create(1, scale) || !SetPicture(PenPicture("bg")))
        return false;
    if (!AddPinAndClose())
        return false;
    for (const PenRow& row : kRows)
        for (int i = 0; i < row.count; ++i) {
            const std::string base = row.name + std::to_string(i + 1);
            if (!AddItem(row.firstId + i, PenPicture(base + "1"), PenPicture(base + "2"), ""))
                return false;
        }
    return true;
}

// A setting outside its row marks the row's second item.
void CTTPenMenu::MarkRows() {
    for (const PenRow& row : kRows) {
        const int value = *RowSetting(m_pSettings, row);
        const int chosen = value >= 1 && value <= row.count ? value - 1 : 1;
        for (int i = 0; i < row.count; ++i)
            SetItemState(row.firstId + i, i == chosen ? CTTMenuItem::kSelected : CTTMenuItem::kNormal);
    }
}

void CTTPenMenu::Layout() {
    MarkRows();
    std::vector<FixedPlace> places{{kPin, kInset, kInset}};
    if (CTTMenuItem* close = FindItem(kClose))
        places.push_back({kClose,
                          static_cast<int>(GetPictureWidth() / GetScale()) - kInset -
                              static_cast<int>(close->m_nWidth / GetScale()),
                          kInset});
    for (const PenRow& row : kRows)
        for (int i = 0; i < row.count; ++i)
            places.push_back({row.firstId + i, kRowX + kRowStep * i, row.y});
    PlaceItems(places);
}

bool CTTPenMenu::OnItemClick(int id) {
    const bool used = CTTPinnedMenu::OnItemClick(id);
    for (const PenRow& row : kRows) {
        if (id < row.firstId || id >= row.firstId + row.count)
            continue;
        int* setting = RowSetting(m_pSettings, row);
        const int value = id - row.firstId + 1;
        if (value == *setting)
            return used;
        *setting = value;
        if (row.firstId == 6000)
            m_pSettings->UpdateStyleScale();
        MarkRows();
        m_pSettings->SetChanged();
        m_pSettings->Save(false);
        Fire(kItemClicked, reinterpret_cast<void*>(static_cast<intptr_t>(kPenChanged)), this);
    }
    return used;
}
