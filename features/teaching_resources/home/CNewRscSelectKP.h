#pragma once

#include "ui/widgets/controls/CLCSelectKP.h"

// The textbook line of a resource's list cell: the resource's path (course, book version, volume, unit,
// section) as one text wrapped to the control's width, or the reading text while the textbook list
// loads. Each build fires 6001 with (this, the float height of the text) so its cell can follow.
class CNewRscSelectKP : public CLCSelectKP {
public:
    static constexpr int kEventHeight = 6001;

    CREATE_FUNC(CNewRscSelectKP);
    bool BuildContent() override;
    float GetLineHeight() const { return m_fLineHeight; }

private:
    float m_fLineHeight = 0;
};

// The line for the node, built at the font size within the width; null for courses of the tree picker.
CNewRscSelectKP* CreateResourceKPLine(int course, float fontSize, int version, int volume, int unit,
                                      int section, float width);
