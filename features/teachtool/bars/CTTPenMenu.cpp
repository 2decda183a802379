/*
 * Builds a pop-up with three rows of choices and keeps the marked item of each row in step with
 * the settings object it is given. OnItemClick writes the choice, counted from 1, into the row's
 * setting, marks the rows again and calls Announce, which saves and fires the event. The custom
 * colour's item also opens a dialog, whose answer finds its menu through GetCurrent. The settings
 * are held by a plain pointer and must stay valid while the menu is in use.
 */
#include "features/teachtool/bars/CTTPenMenu.h"

#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/bars/vqCustomColourPicture.h"
#include "features/teachtool/desktop/CWinForDraw.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "os/gtk/GtkColourDialog.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "runtime/vqTextTables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Not retained. The destructor clears it only when it still points to the menu being destroyed, so
// an older menu going away leaves a newer one in place.
CTTPenMenu* g_current = nullptr;

// One row of the menu: its first id, how many items, the picture base name and where the row sits.
struct PenRow {
    int firstId;
    int count;
    const char* name;
    int y;
};

// Ids run on from row to row. The last row ends at 6007 + 7 - 1 = 6013, which has to stay equal to
// kCustomColour.
constexpr PenRow kRows[] = {{6000, 3, "type", 68}, {6003, 4, "pen", 116}, {6007, 7, "clr", 165}};
constexpr int kRowX = 76;
constexpr int kRowStep = 51;
constexpr int kInset = 8;

// A row that starts at neither 6000 nor 6003 falls through to the colour, so a further row would
// need its own case here.
int* RowSetting(CTTDrawInfo* settings, const PenRow& row) {
    if (row.firstId == 6000)
        return &settings->m_nStyle;
    return row.firstId == 6003 ? &settings->m_nThick : &settings->m_nColour;
}

std::string PenPicture(const std::string& name) {
    return "ui/teachtool/new/pen/" + name + ".png";
}

// The saved custom colours are Windows colour words: red in the lowest byte; 0 is an empty place.
std::vector<os::ColourDialog::Rgb> SavedPalette(const CTTDrawInfo& settings) {
    // The word 0x00FF8000 gives red 0, green 128 and blue 255; the top byte is ignored. The
    // palette holds only the filled places, so its indexes need not match those of the saved
    // array.
    std::vector<os::ColourDialog::Rgb> palette;
    for (int word : settings.m_diyColours)
        if (word != 0)
            palette.push_back({static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>((word >> 8) & 0xFF),
                               static_cast<uint8_t>((word >> 16) & 0xFF)});
    return palette;
}

// The dialog stays above the drawing window the teacher writes on, else above the menu.
unsigned long DialogParent(CTTMenuBar* menu) {
    // Gives 0 when neither the drawing nor the menu has a window.
    CTeachToolMenu* teachTool = CTeachToolMenu::GetCurrent();
    if (CWinForDraw* drawing = teachTool ? teachTool->GetDrawWindow() : nullptr)
        if (drawing->GetWindow())
            return drawing->GetWindow()->x11Window();
    return menu->GetWindow() ? menu->GetWindow()->x11Window() : 0;
}

}  // namespace

CTTPenMenu* CTTPenMenu::create(CTTDrawInfo* settings, float scale) {
    auto* menu = new CTTPenMenu(settings);
    menu->autorelease();
    // A menu that fails to build is left to the autorelease pool and does not become the current
    // one.
    if (!menu->Build(scale))
        return nullptr;
    g_current = menu;
    return menu;
}

CTTPenMenu::CTTPenMenu(CTTDrawInfo* settings)
    : m_pSettings(settings), m_colourDialog(std::make_unique<os::GtkColourDialog>()) {}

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
            // The file name is the row's name, the item's place from 1, then 1 for normal or 2 for
            // selected: id 6004 is the second pen and uses "pen21" and "pen22".
            const std::string base = row.name + std::to_string(i + 1);
            if (!AddItem(row.firstId + i, PenPicture(base + "1"), PenPicture(base + "2"), ""))
                return false;
        }
    return true;
}

// A setting outside its row marks the row's second item.
void CTTPenMenu::MarkRows() {
    for (const PenRow& row : kRows) {
        // Settings count from 1 and items from 0: a value of 3 in the pen row selects index 2,
        // which is id 6005.
        const int value = *RowSetting(m_pSettings, row);
        const int chosen = value >= 1 && value <= row.count ? value - 1 : 1;
        for (int i = 0; i < row.count; ++i)
            SetItemState(row.firstId + i, i == chosen ? CTTMenuItem::kSelected : CTTMenuItem::kNormal);
    }
}

void CTTPenMenu::Layout() {
    // The settings are read again at each layout, so a value changed outside this menu is marked
    // too.
    MarkRows();
    std::vector<FixedPlace> places{{kPin, kInset, kInset}};
    // Picture sizes are in scaled pixels but places in design pixels, hence the divisions. At
    // scale 2, a background 1000 wide and a button 60 wide give x = 500 - 8 - 30 = 462.
    if (CTTMenuItem* close = FindItem(kClose))
        places.push_back({kClose,
                          static_cast<int>(GetPictureWidth() / GetScale()) - kInset -
                              static_cast<int>(close->m_nWidth / GetScale()),
                          kInset});
    // The fourth item of a row lies at x = 76 + 51 * 3 = 229.
    for (const PenRow& row : kRows)
        for (int i = 0; i < row.count; ++i)
            places.push_back({row.firstId + i, kRowX + kRowStep * i, row.y});
    PlaceItems(places);
}

void CTTPenMenu::SetColourDialog(std::unique_ptr<os::ColourDialog> dialog) {
    m_colourDialog = std::move(dialog);
}

bool CTTPenMenu::OpenColourDialog() {
    os::ColourDialog::Request request;
    request.title = GetRscString("@ct_custom_colour");
    request.initial = {m_pSettings->m_customColour.r, m_pSettings->m_customColour.g,
                       m_pSettings->m_customColour.b};
    request.palette = SavedPalette(*m_pSettings);
    request.parentWindow = DialogParent(this);
    // The answer may come after this menu has gone: it goes to the pen menu of that moment.
    return m_colourDialog && m_colourDialog->open(request, [](std::optional<os::ColourDialog::Rgb> chosen) {
        if (CTTPenMenu* menu = GetCurrent())
            menu->OnCustomColourChosen(chosen);
    });
}

void CTTPenMenu::OnCustomColourChosen(std::optional<os::ColourDialog::Rgb> chosen) {
    if (!chosen)
        return;
    const CTTDrawInfo::Colour colour{chosen->r, chosen->g, chosen->b};
    // The same colour again is no change, but only if a custom colour was already in use; a first
    // choice counts even when it equals the stored value.
    if (m_pSettings->m_bCustomColour && m_pSettings->m_customColour == colour)
        return;
    m_pSettings->m_bCustomColour = true;
    m_pSettings->m_customColour = colour;
    // DrawItemHint paints the item from this colour, so the colour must be stored before the
    // pictures are refreshed.
    RefreshPictures();
    Announce();
}

// The event is fired last, so a handler finds the settings already changed and saved. Its first
// argument is the number 6100 cast to a pointer, not an address to read from.
void CTTPenMenu::Announce() {
    m_pSettings->SetChanged();
    m_pSettings->Save(false);
    Fire(kItemClicked, reinterpret_cast<void*>(static_cast<intptr_t>(kPenChanged)), this);
}

void CTTPenMenu::DrawItemHint(CTTMenuItem* item, vqBarPicture* picture, int state) {
    CTTPinnedMenu::DrawItemHint(item, picture, state);
    if (!item || item->m_nId != kCustomColour || !picture || !m_pSettings->m_bCustomColour ||
        state == CTTMenuItem::kDisabled)
        return;
    const CTTDrawInfo::Colour colour = m_pSettings->m_customColour;
    // Made in a picture of its own, so that a failure leaves the file's picture untouched.
    vqBarPicture made;
    if (vqMakeCustomColourPicture(colour.r, colour.g, colour.b, state == CTTMenuItem::kSelected, GetScale(),
                                  &made))
        *picture = std::move(made);
}

bool CTTPenMenu::OnItemClick(int id) {
    const bool used = CTTPinnedMenu::OnItemClick(id);
    // Without a dialog the custom colour's item does nothing else.
    if (id == kCustomColour && !OpenColourDialog())
        return used;
    // Opening the dialog does not end the click: 6013 goes on to the colour row and sets 6013 -
    // 6007 + 1 = 7, whether or not a colour is then chosen. When the setting is 7 already, the row
    // announces nothing and only the dialog's answer can.
    for (const PenRow& row : kRows) {
        if (id < row.firstId || id >= row.firstId + row.count)
            continue;
        int* setting = RowSetting(m_pSettings, row);
        const int value = id - row.firstId + 1;
        if (value == *setting)
            return used;
        *setting = value;
        // Runs before Announce, because that is where the settings are saved.
        if (row.firstId == 6000)
            m_pSettings->UpdateStyleScale();
        MarkRows();
        Announce();
    }
    return used;
}
