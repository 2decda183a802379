#include "ui/widgets/popups/CLabelTextList.h"

#include "base/vqEdition.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/popups/CLabelSelect.h"

using namespace cocos2d;

namespace {

constexpr float kVerticalMargin = 20;
constexpr ccColor3B kParentPopupColour{15, 132, 126};
constexpr ccColor4B kParentRowColour{3, 157, 149, 255};

// Each row of the parent program's pop-up stands on its own opaque colour.
void ColourRows(CLabelSelect* select) {
    for (int i = 0; i < select->GetNodeCount(); ++i) {
        CCNode* row = select->GetNode(i);
        const CCSize size = row->getContentSize();
        row->addChild(CCLayerColor::create(kParentRowColour, size.width, size.height), -1);
    }
}

}  // namespace

CLabelTextList* CLabelTextList::create() {
    auto* list = new CLabelTextList();
    list->autorelease();
    return list;
}

bool CLabelTextList::AddItem(const char* text, int value) {
    items.push_back({GetRscString(text), value});
    return true;
}

CLabelSelect* CLabelTextList::ShowSelect(CCNode* anchor, CCObject* target, SEL_EventHandler handler,
                                         void* userData, const CCPoint* position, ccColor3B background,
                                         ccColor3B labelColour, ccColor3B separatorColour, float fontSize) {
    if (items.empty())
        return nullptr;
    CLabelSelect* select = CLabelSelect::create();
    if (!select)
        return nullptr;
    // The parent program takes no colours or size from its caller: every such pop-up looks the same.
    const bool parent = vqEdition::IsParent();
    if (!parent) {
        select->verticalMargin = kVerticalMargin * GetScreenStateServices().GetFontScale();
        select->labelColor = labelColour;
        select->separatorColor = separatorColour;
        if (fontSize != 0)
            select->fontSize = fontSize;
    }
    for (const Item& item : items)
        select->AddLabel(item.text.c_str(), item.value);
    // The selection reports after its opener may have gone: it holds the target while shown.
    select->SetHandlerRetained(target, handler, userData);
    if (position)
        select->presetPosition = *position;
    if (!select->Show(anchor, parent ? kParentPopupColour : background, 255))
        return nullptr;
    if (parent)
        ColourRows(select);
    if (CListView* inner = select->GetList())
        inner->setTouchPriority(kInnerListTouchPriority);
    return select;
}
