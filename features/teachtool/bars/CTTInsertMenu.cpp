/*
 * Makes every object, tab and note of the insert menu an item of one bar, from a single table, and
 * changes tabs by hiding and showing those items. ShowTab collects the ids and hands them to
 * ShowOnlyItems, which resets the states and calls Layout; there MarkStates puts the selection
 * back before the grid is placed. A click passes through CTTPinnedMenu first and then changes
 * either the tab or the current choice.
 */
#include "features/teachtool/bars/CTTInsertMenu.h"

#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/settings/CTTDrawInfo.h"

#include <algorithm>
#include <string>

namespace {

// A null folder marks an entry that is no insertable object (tabs and the note); ItemForKind and
// TabObjects rely on this to leave it out.
struct InsertItem {
    int id;
    const char* name;
    const char* folder;
};

constexpr InsertItem kObjects[] = {
    {8001, "image", "2d"},
    {8100, "line", "2d"},
    {8101, "segment_line", "2d"},
    {8102, "ray_line", "2d"},
    {8103, "broken_line", "2d"},
    {8200, "angle", "2d"},
    {8201, "angleno", "2d"},
    {8300, "triangle", "2d"},
    {8301, "rightangled_triangle", "2d"},
    {8302, "isosceles_triangle", "2d"},
    {8303, "regular_triangle", "2d"},
    {8401, "square", "2d"},
    {8402, "rectangle", "2d"},
    {8403, "parallelogram", "2d"},
    {8404, "rhomb", "2d"},
    {8405, "trapezoid", "2d"},
    {8406, "rightangled_trapezoid", "2d"},
    {8407, "isosceles_trapezoid", "2d"},
    {8500, "polygon", "2d"},
    {8503, "right_polygon", "2d"},
    {8600, "circle", "2d"},
    {8601, "ellipse", "2d"},
    {8602, "semicircle", "2d"},
    {8603, "arc", "2d"},
    {8604, "sector", "2d"},
    {8700, "cube", "3d"},
    {8701, "cuboid", "3d"},
    {8702, "cylinder", "3d"},
    {8703, "cone", "3d"},
    {8704, "truncated_cone", "3d"},
    {8705, "spheroid", "3d"},
    {8706, "triangular_pyramid", "3d"},
    {8707, "rectangular_pyramid", "3d"},
    {8708, "cross_plane", "3d"},
    {8800, "coord", "func"},
    {CTTInsertMenu::kBuilding, "building", nullptr},
    {CTTInsertMenu::kRecentTab, "recently", nullptr},
    {CTTInsertMenu::kPlaneTab, "2d", nullptr},
    {CTTInsertMenu::kSolidTab, "3d", nullptr},
    {100005, "protractor", nullptr},
    {100006, "sector", nullptr},
};

constexpr int kTabs[] = {CTTInsertMenu::kRecentTab, CTTInsertMenu::kPlaneTab, CTTInsertMenu::kSolidTab,
                         100005, 100006};
constexpr int kPerRow = 7;

bool IsTab(int id) {
    return std::find(std::begin(kTabs), std::end(kTabs), id) != std::end(kTabs);
}

// Lines and the labelled angle are drawn several at a time.
bool PinsTheMenu(int id) {
    return (id >= 8100 && id <= 8103) || id == 8201;
}

// The line entry in state 1 gives "ui/teachtool/new/object/2d/line1.png"; an entry without a
// folder drops that part, as in "object/recently1.png".
std::string ObjectPicture(const InsertItem& item, int state) {
    std::string folder = item.folder ? std::string(item.folder) + "/" : std::string();
    return "ui/teachtool/new/object/" + folder + item.name + std::to_string(state) + ".png";
}

}  // namespace

CTTInsertMenu* CTTInsertMenu::create(CTTDrawInfo* settings, float scale) {
    auto* menu = new CTTInsertMenu(settings);
    menu->autorelease();
    return menu->Build(scale) ? menu : nullptr;
}

int CTTInsertMenu::ItemForKind(int kind) {
    // Kind 100 becomes 8100, while 501 is the exception that maps to 8503. The folder test below
    // turns down kind 999, whose sum 8999 is the note.
    const int id = kind == 501 ? 8503 : 8000 + kind;
    for (const InsertItem& item : kObjects)
        if (item.id == id && item.folder)
            return id;
    return 0;
}

bool CTTInsertMenu::Build(float scale) {
    if (!m_pSettings || !Create(1, scale) || !SetPicture("ui/teachtool/new/object/bg.png") ||
        !AddPinAndClose())
        return false;
    for (const InsertItem& item : kObjects) {
        if (!AddItem(item.id, ObjectPicture(item, 1), ObjectPicture(item, 2), ""))
            return false;
        if (PinsTheMenu(item.id) || IsTab(item.id))
            KeepOpenOnClick(item.id);
    }
    return true;
}

std::vector<int> CTTInsertMenu::TabObjects(int tab) const {
    std::vector<int> ids;
    if (tab == kRecentTab) {
        for (int kind : m_pSettings->m_recentTypes)
            if (int id = ItemForKind(kind))
                ids.push_back(id);
    } else if (tab == kPlaneTab || tab == kSolidTab) {
        // On the plane tab everything outside "3d" passes, so the "func" entry 8800 is listed
        // there too. The two tabs 100005 and 100006 match no branch and give an empty list.
        for (const InsertItem& item : kObjects)
            if (item.folder && (tab == kSolidTab) == (std::string(item.folder) == "3d"))
                ids.push_back(item.id);
    }
    return ids;
}

// The tab is stored first because ShowOnlyItems runs Layout, and MarkStates reads m_nTab there.
// Pin, close and the tabs join the list since whatever is not listed gets hidden.
void CTTInsertMenu::ShowTab(int tab) {
    m_nTab = tab;
    std::vector<int> ids = TabObjects(tab);
    if (ids.empty())
        ids.push_back(kBuilding);
    ids.insert(ids.end(), {kPin, kClose});
    ids.insert(ids.end(), std::begin(kTabs), std::end(kTabs));
    ShowOnlyItems(ids, false);
}

// ShowOnlyItems leaves each listed item normal, so selection is worked out again here. Hidden
// items are skipped, as a new state would reveal them. States are written directly; the repaint
// comes from PlaceItems.
void CTTInsertMenu::MarkStates() {
    for (CTTMenuItem* item : GetItems()) {
        if (item->m_nState == CTTMenuItem::kHidden)
            continue;
        bool selected = item->m_nId == m_nTab || (m_nChoice != 0 && item->m_nId == m_nChoice);
        if (item->m_nId == kPin)
            selected = IsPinned();
        item->m_nState = selected ? CTTMenuItem::kSelected : CTTMenuItem::kNormal;
    }
}

void CTTInsertMenu::Layout() {
    MarkStates();
    std::vector<FixedPlace> places;
    PlacePinAndClose(places, 8, 2);
    int shown = 0;
    for (CTTMenuItem* item : GetItems()) {
        const int id = item->m_nId;
        if (item->m_nState == CTTMenuItem::kHidden || IsTab(id) || id == kPin || id == kClose)
            continue;
        if (id == kBuilding) {
            places.push_back({id, 100, 55});
            continue;
        }
        // Seven to a row: the eighth object has shown = 7 and lands at x 29, y 96.
        places.push_back({id, 29 + 67 * (shown % kPerRow), 50 + 46 * (shown / kPerRow)});
        ++shown;
    }
    for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i)
        places.push_back({kTabs[i], 10 + 81 * i, 235});
    PlaceItems(places);
}

void CTTInsertMenu::Show() {
    ShowTab(TabObjects(kRecentTab).empty() ? kPlaneTab : kRecentTab);
    CTTMenuBar::Show();
}

void CTTInsertMenu::Hide() {
    m_nChoice = 0;
    CTTPinnedMenu::Hide();
}

// A true result keeps the click from going to the owner as a command, so a tab is handled entirely
// here, while an object returns whatever the base class answered.
bool CTTInsertMenu::OnItemClick(int id) {
    const bool used = CTTPinnedMenu::OnItemClick(id);
    if (IsTab(id)) {
        ShowTab(id);
        return true;
    }
    if (id == kPin || id == kClose)
        return used;
    // Pinning precedes Layout so that MarkStates, which asks IsPinned, can draw the pin as
    // selected.
    if (PinsTheMenu(id))
        SetPinned(true);
    m_nChoice = id;
    Layout();
    return used;
}
