#include "ui/widgets/popups/CLabelTextList.h"

#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/popups/CLabelSelect.h"

using namespace cocos2d;

namespace {

constexpr float kVerticalMargin = 20;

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
    select->verticalMargin = kVerticalMargin * GetScreenStateServices().GetFontScale();
    select->labelColor = labelColour;
    select->separatorColor = separatorColour;
    if (fontSize != 0)
        select->fontSize = fontSize;
    for (const Item& item : items)
        select->AddLabel(item.text.c_str(), item.value);
    // The selection reports after its opener may have gone: it holds the target while shown.
    select->SetHandlerRetained(target, handler, userData);
    if (position)
        select->presetPosition = *position;
    if (!select->Show(anchor, background, 255))
        return nullptr;
    if (CListView* inner = select->GetList())
        inner->setTouchPriority(kInnerListTouchPriority);
    return select;
}
