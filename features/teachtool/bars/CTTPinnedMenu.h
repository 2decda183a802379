#pragma once

#include "features/teachtool/bars/CTTMenuBar.h"

// A pop-up with a pin (99997) and a close button (99998): pinned, it stays open after every choice until
// it is unpinned or closed; hiding it unpins it.
class CTTPinnedMenu : public CTTMenuBar {
public:
    static constexpr int kPin = 99997;
    static constexpr int kClose = 99998;

    bool OnItemClick(int id) override;
    void OnItemReleased(int id) override;
    void Hide() override;
    bool IsPinned() const { return m_bPinned; }

protected:
    CTTPinnedMenu() = default;
    bool AddPinAndClose();
    void SetPinned(bool pinned);
    // The pin at (x, y) and the close button as far right, in design pixels.
    void PlacePinAndClose(std::vector<FixedPlace>& places, int x, int y) const;

private:
    bool m_bPinned = false;
};
