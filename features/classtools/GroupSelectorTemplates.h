#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"

class CLCLayout;

// The shared templates of the receiver-range selector, cut once from its layout file: the panel and its
// sliding view, the chosen-items row, the loading row, the section title row and the tree rows by level,
// the table's place and the name colours. Kept until the program ends; a load that found no panel or main
// template is tried again on the next use. UI thread.
struct GroupSelectorTemplates {
    static constexpr const char* kLayout = "ui/common/groupselector/fanwei.json";
    static constexpr int kTreeRows = 6;

    static GroupSelectorTemplates& Get();
    // Reads the layout again; false when the panel or main template is missing.
    bool Load();
    bool HasMainTemplates() const { return panel && main; }
    // The tree row template of a level (1 to 6), or null.
    CLCLayout* TreeRow(int level) const;

    CLCLayout* panel = nullptr;  // "fanw"
    CLCLayout* main = nullptr;   // "huac": its size is the view's, its "bai" the panel's widgets
    CLCLayout* chipRow = nullptr;
    CLCLayout* loadingRow = nullptr;
    CLCLayout* titleRow = nullptr;
    CLCLayout* treeRows[kTreeRows] = {};
    cocos2d::CCSize chipRowSize;
    cocos2d::CCSize rowSize;
    cocos2d::CCSize tableSize;
    cocos2d::CCPoint tablePosition;
    cocos2d::CCPoint spinnerPosition;
    cocos2d::ccColor3B unselectedColour = {33, 33, 33};
    cocos2d::ccColor3B selectedZoneColour = {0, 158, 150};
    cocos2d::ccColor3B selectedUserColour = {0, 158, 150};

private:
    void Clear();
};
