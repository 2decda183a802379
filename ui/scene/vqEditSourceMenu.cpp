/*
 * Builds the bottom menu from which an edit picks a picture source, and starts the source that was
 * tapped. Icons go into button rows together with an id; a tap comes back to the caller's handler
 * as a row and an index, which TappedItemValue turns into that id and RunPictureSource into a call
 * on the screen.
 */
#include "ui/scene/vqEditSourceMenu.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kMenuColor{255, 255, 255};
constexpr ccColor3B kSeparatorColor{0xD3, 0xD3, 0xD3};
constexpr int kGiveUp = 998;
// The sources act on a touch that ended.
constexpr int kEnded = 2;
// Above the menu's own panel, so its rows take the touches first.
constexpr int kRowTouchPriority = -203;
const char* const kGiveUpIcon = "images/ico/delete.png";

}  // namespace

CLCMultiNodeButton* MakeEditMenuRow(float width, CCObject* target, SEL_EventHandler handler) {
    CLCMultiNodeButton* row = CLCMultiNodeButton::create();
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    // A width of 0 or less falls back to the window's width, and to 0 when there is no view.
    row->layoutWidth = width > 0 ? width : view ? view->getFrameSize().width : 0;
    row->event.SetHandler(target, handler, nullptr);
    row->setTouchMode(kCCTouchesOneByOne);
    row->setTouchPriority(kRowTouchPriority);
    row->setTouchEnabled(true);
    return row;
}

// The index travels inside the pointer itself, so it is cast back and not dereferenced. A null row
// gives 0, which is none of the picture source ids.
int TappedItemValue(void* row, void* index) {
    return row ? static_cast<CLCMultiNodeButton*>(row)->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(index)))
               : 0;
}

CBottomListView* ShowEditSourceMenu(const std::vector<vqEditSource>& sources, CCObject* target,
                                    SEL_EventHandler handler) {
    if (sources.empty())
        return nullptr;
    CBottomListView* menu = CBottomListView::create();
    if (!menu)
        return nullptr;
    menu->panelColor = kMenuColor;
    menu->setKeypadEnabled(true);
    CLCMultiNodeButton* row = MakeEditMenuRow(0, target, handler);
    for (const vqEditSource& source : sources)
        row->AddImage(source.icon, source.id);
    // Comes after the icons are added and before the separator, which takes its width from the
    // row's content size.
    row->Build();
    menu->AddItem(row, false);
    // Twice the design scale but at least 1: a scale of 0.4 gives 0.8 and so 1, a scale of 1.5
    // gives 3.
    const float line = std::max(1.0f, 2 * GetScreenStateServices().GetDesignScale());
    menu->AddItem(CCLayerColor::create(ccc4(kSeparatorColor.r, kSeparatorColor.g, kSeparatorColor.b, 255),
                                       row->getContentSize().width, line),
                  false);
    CLCMultiNodeButton* giveUp = MakeEditMenuRow(0, target, handler);
    giveUp->AddImage(kGiveUpIcon, kGiveUp);
    giveUp->Build();
    menu->AddItem(giveUp, false);
    menu->SetHandler(target, handler, nullptr);
    return menu->Show() ? menu : nullptr;
}

bool RunPictureSource(CEasyScene* screen, int id, bool clip, int count) {
    switch (id) {
        case kEditSourcePhoto:
            if (clip)
                screen->OnTakePhotoAltClicked(nullptr, kEnded);
            else
                screen->OnTakePhotoClicked(nullptr, kEnded);
            return true;
        case kEditSourceAlbum:
            // Neither handler is passed the count, so it has to be on the screen before they run.
            screen->pickCount = count;
            if (clip)
                screen->OnPickFileStorageClicked(nullptr, kEnded);
            else
                screen->OnInsertImageClicked(nullptr, kEnded);
            return true;
        case kEditSourceCapture:
            screen->OnPickImageClicked(nullptr, kEnded);
            return true;
        default:
            return false;
    }
}
