/*
 * Reads the selector's layout once and cuts it into pieces that the row code copies. Load turns
 * the file into a widget tree, takes out the panel and the main part, and then takes the remaining
 * templates, sizes, positions and colours from the main part. Without those first two it stops and
 * leaves the members at their defaults. Later pieces may be missing: their pointers stay null, and
 * users of the record have to test for that.
 */
#include "features/surveys/NewResearchSelectorTemplates.h"

#include "engine/core/ui/Widget.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

// The parent itself is tested before its descendants. A null parent gives null, so lookups can be
// nested without a test between them.
CLCBase* FindIn(CLCBase* parent, const char* name) {
    if (!parent)
        return nullptr;
    return parent->name == name ? parent : parent->FindByName(name);
}

// Retained and out of its tree, so that only its copies show.
CLCLayout* TakeLayout(CLCBase* parent, const char* name) {
    auto* layout = dynamic_cast<CLCLayout*>(FindIn(parent, name));
    return layout ? static_cast<CLCLayout*>(CLCBase::TakeOut(layout)) : nullptr;
}

// If the label is missing, *out is left alone and the default colour from the struct stands.
void TakeColour(CLCBase* parent, const char* name, bool remove, ccColor3B* out) {
    auto* text = dynamic_cast<CLCText*>(FindIn(parent, name));
    if (!text)
        return;
    *out = text->textColor;
    if (remove)
        text->removeFromParent();
}

}  // namespace

NewResearchSelectorTemplates& NewResearchSelectorTemplates::Get() {
    static NewResearchSelectorTemplates templates;
    static bool tried = false;
    if (!tried) {
        tried = true;
        templates.Load();
    }
    return templates;
}

CLCLayout* NewResearchSelectorTemplates::LevelRow(int level) const {
    return level >= 1 && level <= kLevelRows ? levelRows[level - 1] : nullptr;
}

CLCLayout* NewResearchSelectorTemplates::DepthRow(int depth) const {
    return LevelRow(std::clamp(depth, 0, 3) + 2);
}

void NewResearchSelectorTemplates::Load() {
    ui::Widget* tree = LoadLayoutWidget(kLayout);
    if (tree)
        GetScreenStateServices().ComputeDesignScales(tree->getSize());
    CLCBase* root = tree ? CLCBase::CreateFromWidget(CCPointZero, tree) : nullptr;
    if (!root) {
        std::fprintf(stderr, "audience selector: %s cannot be read\n", kLayout);
        return;
    }
    root->retain();
    CLCLayout* foundPanel = TakeLayout(FindIn(root, "gun"), "fanw");
    auto* huac = dynamic_cast<CLCLayout*>(FindIn(root, "huac"));
    if (!foundPanel || !huac) {
        std::fprintf(stderr, "audience selector: %s lacks \"fanw\" or \"huac\"\n", kLayout);
        // TakeLayout returned the panel retained, so it has to be given back here; the member is
        // not yet set, and IsLoaded stays false.
        if (foundPanel)
            foundPanel->release();
        root->release();
        return;
    }
    panel = foundPanel;
    main = static_cast<CLCLayout*>(CLCBase::TakeOut(huac));
    // The colours are read while "di1" and "di6" still hang in the main part. The loop below takes
    // those rows out, and a search from main would then no longer find them.
    TakeColour(main->FindByName("di1"), "w1", false, &checkedColour);
    TakeColour(main->FindByName("di6"), "_UserNickName", false, &checkedUserColour);
    TakeColour(main, "w2", true, &uncheckedColour);
    chipRow = TakeLayout(main->FindByName("jie"), "kuan");
    if (chipRow)
        chipRowSize = chipRow->getContentSize();
    loadingRow = TakeLayout(main, "loading");
    if (CLCBase* spinner = loadingRow ? loadingRow->FindByName("Image_63") : nullptr) {
        // Only the place of the layout's own spinner is kept; StartLoading puts a turning sprite
        // there in each copy.
        spinnerPosition = spinner->getPosition();
        spinner->removeFromParent();
    }
    headerRow = TakeLayout(main, "wod1");
    if (headerRow)
        rowSize = headerRow->getContentSize();
    for (int i = 0; i < kLevelRows; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "di%d", i + 1);
        levelRows[i] = TakeLayout(main, name);
    }
    if (CLCBase* area = main->FindByName("gund")) {
        tableSize = area->getContentSize();
        tablePosition = area->getPosition();
        area->removeFromParent();
    }
    root->release();
}
