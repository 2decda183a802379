/*
 * Cuts one layout file into detached row and panel templates that later callers can clone. Get
 * loads on first use through Load, which converts the layout to a control tree, copies colours,
 * sizes and positions out of it, and takes the template parts from it before dropping the rest.
 * The struct holds a reference to each template until Clear gives it up.
 */
#include "features/classtools/GroupSelectorTemplates.h"

#include "engine/core/ui/Widget.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>

using namespace cocos2d;

namespace {

CLCBase* FindIn(CLCBase* parent, const char* name) {
    if (!parent)
        return nullptr;
    return parent->name == name ? parent : parent->FindByName(name);
}

// Retained and out of its tree, so that only its clones show.
CLCLayout* TakeLayout(CLCBase* parent, const char* name) {
    auto* layout = dynamic_cast<CLCLayout*>(FindIn(parent, name));
    return layout ? static_cast<CLCLayout*>(CLCBase::TakeOut(layout)) : nullptr;
}

// The colour of a text that only carries it; the text itself goes when asked.
bool TakeColour(CLCBase* parent, const char* name, bool remove, ccColor3B* out) {
    // When the text is missing, *out is left alone, so the colour it already had stays in force.
    auto* text = dynamic_cast<CLCText*>(FindIn(parent, name));
    if (!text)
        return false;
    *out = text->textColor;
    // The colour is copied first, since removal may free the text.
    if (remove)
        text->removeFromParent();
    return true;
}

void Release(CLCLayout*& layout) {
    if (layout)
        layout->release();
    layout = nullptr;
}

}  // namespace

GroupSelectorTemplates& GroupSelectorTemplates::Get() {
    static GroupSelectorTemplates templates;
    if (!templates.HasMainTemplates())
        templates.Load();
    return templates;
}

void GroupSelectorTemplates::Clear() {
    for (CLCLayout** layout : {&panel, &main, &chipRow, &loadingRow, &titleRow})
        Release(*layout);
    for (CLCLayout*& row : treeRows)
        Release(row);
}

// Level 1 is treeRows[0], cut from "di1"; levels 0 and 7 give null, as does a row the layout
// lacks.
CLCLayout* GroupSelectorTemplates::TreeRow(int level) const {
    return level >= 1 && level <= kTreeRows ? treeRows[level - 1] : nullptr;
}

bool GroupSelectorTemplates::Load() {
    Clear();
    ui::Widget* tree = LoadLayoutWidget(kLayout);
    // The templates take the window's scales for their design, as a screen's controls do.
    if (tree)
        GetScreenStateServices().ComputeDesignScales(tree->getSize());
    CLCBase* root = tree ? CLCBase::CreateFromWidget(CCPointZero, tree) : nullptr;
    if (!root) {
        std::fprintf(stderr, "range selector: %s cannot be read\n", kLayout);
        return false;
    }
    // Held while its parts are taken out; the matching release below drops whatever is left in the
    // tree.
    root->retain();
    panel = TakeLayout(FindIn(root, "gun"), "fanw");
    auto* huac = dynamic_cast<CLCLayout*>(FindIn(root, "huac"));
    if (huac) {
        // Out of the tree before the templates leave it, so that "bai" keeps only the panel's own widgets.
        main = static_cast<CLCLayout*>(CLCBase::TakeOut(huac));
        // These colours must be read before the loop below takes "di1" and "di6" out of main,
        // after which a search from main no longer finds them. "w1" and the nickname stay in their
        // rows, while "w2" is removed.
        TakeColour(main->FindByName("di1"), "w1", false, &selectedZoneColour);
        TakeColour(main->FindByName("di6"), "_UserNickName", false, &selectedUserColour);
        TakeColour(main, "w2", true, &unselectedColour);
        CLCBase* jie = main->FindByName("jie");
        chipRow = TakeLayout(jie, "kuan");
        if (chipRow)
            chipRowSize = chipRow->getContentSize();
        loadingRow = TakeLayout(main, "loading");
        if (CLCBase* spinner = loadingRow ? loadingRow->FindByName("Image_63") : nullptr) {
            spinnerPosition = spinner->getPosition();
            spinner->removeFromParent();
        }
        titleRow = TakeLayout(main, "wod1");
        if (titleRow)
            rowSize = titleRow->getContentSize();
        for (int i = 0; i < kTreeRows; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "di%d", i + 1);
            treeRows[i] = TakeLayout(main, name);
        }
        if (CLCBase* area = main->FindByName("gund")) {
            tableSize = area->getContentSize();
            tablePosition = area->getPosition();
            area->removeFromParent();
        }
    }
    root->release();
    // Only the panel and main are required; other parts may stay null. If just one of the two was
    // found, Clear drops it, so the next Get starts afresh.
    if (!HasMainTemplates()) {
        std::fprintf(stderr, "range selector: %s lacks \"fanw\" or \"huac\"\n", kLayout);
        Clear();
        return false;
    }
    return true;
}
