/*
 * Reads and clears the choice of a button row.
 */
#include "features/talentshow/publish/vqNewArtSelectFor.h"

int vqNewArtSelectFor::GetSelectedId() const {
    CStdButtonNode* button = GetButton(selectedIndex);
    // An index alone does not prove a choice, so the button's state is checked too. The id is
    // stored in the value pointer itself.
    if (!button || button->state != CStdButtonNode::kSelected)
        return 0;
    return static_cast<int>(reinterpret_cast<intptr_t>(button->value));
}

void vqNewArtSelectFor::ClearSelection() {
    for (int i = 0; i < GetButtonCount(); ++i) {
        CStdButtonNode* button = GetButton(i);
        if (button->state == CStdButtonNode::kSelected) {
            button->state = button->shownState = CStdButtonNode::kUnselected;
            button->Refresh();
        }
    }
    selectedIndex = -1;
}
