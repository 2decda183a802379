#pragma once

#include "features/teachtool/bars/CTTPinnedMenu.h"
#include "os/ColourDialog.h"

#include <memory>
#include <optional>

class CTTDrawInfo;

// The pen's pop-up: kinds 6000 to 6002 ("style" 1 to 3), widths 6003 to 6006 ("thick" 1 to 4) and
// colours 6007 to 6013 ("cr" 1 to 7, the last the custom colour), each row marking the setting's item.
// A change is saved and announced with 2000 and 6100. The custom colour's item opens the colour dialog
// over the desktop drawing window (else over the menu) and shows the colour chosen.
class CTTPenMenu : public CTTPinnedMenu {
public:
    static constexpr int kPenChanged = 6100;
    static constexpr int kCustomColour = 6013;

    static CTTPenMenu* create(CTTDrawInfo* settings, float scale);
    ~CTTPenMenu() override;
    // The pen menu of the process while it exists.
    static CTTPenMenu* GetCurrent();

    void Layout() override;
    bool OnItemClick(int id) override;
    // The dialog the custom colour opens (the system's unless a test sets another).
    void SetColourDialog(std::unique_ptr<os::ColourDialog> dialog);
    // The dialog's answer: a new colour is kept, saved and announced; a cancel keeps the one before.
    void OnCustomColourChosen(std::optional<os::ColourDialog::Rgb> chosen);

protected:
    void DrawItemHint(CTTMenuItem* item, vqBarPicture* picture, int state) override;

private:
    explicit CTTPenMenu(CTTDrawInfo* settings);
    bool Build(float scale);
    void MarkRows();
    bool OpenColourDialog();
    void Announce();

    CTTDrawInfo* m_pSettings;
    std::unique_ptr<os::ColourDialog> m_colourDialog;
};
