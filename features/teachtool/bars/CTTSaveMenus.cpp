/*
 * Builds three pop-ups from one table of places; each create passes the ids it offers and 0 for
 * the place it leaves out. Build adds the items in the order local, class space, network disk.
 * Layout sets the class-space item's state anew each time, since the class can change while the
 * menu exists.
 */
#include "features/teachtool/bars/CTTSaveMenus.h"

#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/menu/CTeachToolMenu.h"

#include <string>

namespace {

constexpr int kMargin = 15;

}  // namespace

bool CTTSaveMenuBase::Build(float scale, int localId, int classSpaceId, int netDiskId) {
    if (!Create(-1, scale))
        return false;
    SetBackground("ui/teachtool/new/bg9.png");
    // The fraction is cut: a scale of 1.5 gives 22, not 22.5.
    SetSpacing(static_cast<int>(kMargin * scale));
    m_nClassSpaceId = classSpaceId;
    const struct {
        int id;
        const char* name;
    } items[] = {{localId, "local"}, {classSpaceId, "classspace"}, {netDiskId, "netdisk"}};
    for (const auto& item : items) {
        if (item.id == 0)
            continue;
        const std::string base = std::string("ui/teachtool/new/save/") + item.name;
        if (!AddItem(item.id, base + "1.png", "", base + "3.png"))
            return false;
    }
    return true;
}

void CTTSaveMenuBase::Layout() {
    // An id of 0 means this menu has no such item to set. Having no current menu counts as having
    // no class, so the item is then disabled.
    if (m_nClassSpaceId != 0) {
        CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
        SetItemState(m_nClassSpaceId,
                     menu && menu->GetClassId() != 0 ? CTTMenuItem::kNormal : CTTMenuItem::kDisabled);
    }
    CTTMenuBar::Layout();
}

CTTSaveMenuNoNetdisk* CTTSaveMenuNoNetdisk::create(float scale) {
    auto* menu = new CTTSaveMenuNoNetdisk();
    menu->autorelease();
    return menu->Build(scale, 9003, 9001, 0) ? menu : nullptr;
}

CTTSaveWBMenu* CTTSaveWBMenu::create(float scale) {
    auto* menu = new CTTSaveWBMenu();
    menu->autorelease();
    return menu->Build(scale, 9013, 0, 9012) ? menu : nullptr;
}

CTTLoadWBMenu* CTTLoadWBMenu::create(float scale) {
    auto* menu = new CTTLoadWBMenu();
    menu->autorelease();
    return menu->Build(scale, 9023, 0, 9022) ? menu : nullptr;
}
