/*
 * Makes the small nodes that the app page's parts have in common, sized by the screen's design
 * scale. The functions keep no state; those that add to a list take its view width, so the list
 * must be initialised first.
 */
#include "features/mall/appinfo/vqAppInfoLayout.h"

#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace vqAppInfoLayout {

float DesignScale() {
    return GetScreenStateServices().GetDesignScale();
}

CCNode* CreateSeparator(float width) {
    // At scale 0.25 the line would be 1 high and is kept at 2; at 1.5 it is 6.
    const float height = std::max(2.0f, 4 * DesignScale());
    return CCLayerColor::create(ccc4(236, 236, 236, 255), width, height);
}

void AddSeparator(CListView* list) {
    if (CCNode* line = CreateSeparator(list->getViewSize().width))
        list->AddNode(line);
}

CCNode* CreateStars(int lit, int litKind, int otherKind, float side) {
    int kinds[5];
    // With lit = 3 the first three get litKind and the last two otherKind. Zero or less lights
    // none, five or more lights all.
    for (int i = 0; i < 5; ++i)
        kinds[i] = i < lit ? litKind : otherKind;
    return CreateStarRow(kinds, side);
}

CCNode* AddText(CListView* list, const char* text, const ccColor3B& color, Text kind) {
    if (!text || !*text)
        return nullptr;
    CLCText* row = CLCText::create();
    if (!row)
        return nullptr;
    // InitText looks "@key" texts up, so a user's text is held back here and set afterwards,
    // before Build lays the row out.
    row->InitText(kind == Text::Own ? text : "", static_cast<float>(StdFontSize(35)), 0, color,
                  list->getViewSize().width);
    if (kind == Text::Users)
        row->SetText(text);
    row->Build();
    list->AddNode(row);
    return row;
}

}  // namespace vqAppInfoLayout
