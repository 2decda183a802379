#pragma once

#include "ui/widgets/controls/CLCStdButtonList.h"

// A row of choice buttons of which at most one is selected: the pupil or the class a work is published for.
// Each button carries a user id or a zone id.
class vqNewArtSelectFor : public CLCStdButtonList {
public:
    CREATE_FUNC(vqNewArtSelectFor);
    // The selected button's id; 0 with none selected.
    int GetSelectedId() const;
    // No button selected any more; the row is built again.
    void ClearSelection();
};
