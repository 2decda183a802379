/*
 * Pulls the shared templates out of a loaded cart layout and holds one reference to each until the
 * destructor gives it back.
 */
#include "features/bookmall/common/vqBookMallBookListLayout.h"

#include "engine/core/ccMacros.h"
#include "ui/widgets/base/CLCBase.h"

vqBookMallBookListLayout::~vqBookMallBookListLayout() {
    // A template the layout lacked is null here, which CC_SAFE_RELEASE skips.
    for (CLCBase* kept : {row, emptyRow, cartTemplate, editRow})
        CC_SAFE_RELEASE(kept);
}

bool vqBookMallBookListLayout::Take(CLCBase* root) {
    row = CLCBase::TakeOut(root->FindByName("Panel_30_0"));
    emptyRow = CLCBase::TakeOut(root->FindByName("Panel_153"));
    cartTemplate = CLCBase::TakeOut(root->FindByName("Panel_44"));
    editRow = CLCBase::TakeOut(root->FindByName("Panel_30"));
    for (const char* unused : {"Panel_80", "Image_124"})
        if (CLCBase* part = CLCBase::TakeOut(root->FindByName(unused)))
            part->release();
    if (CLCBase* tabBar = root->FindByName("Image_47"))
        tabBar->removeFromParent();
    // editRow is left out of the test, so it may be null even after Take succeeds.
    return row && emptyRow && cartTemplate;
}
