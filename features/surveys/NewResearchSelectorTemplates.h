#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"

class CLCLayout;

// The audience selector's templates, cut once per run from its layout file: the panel, the chip row, the
// loading row, the header row and the tree rows by level, the table's frame and the name colours. A file
// without the panel "fanw" or "huac" leaves the record unloaded for the rest of the run. UI thread.
struct NewResearchSelectorTemplates {
    static constexpr const char* kLayout = "ui/common/groupselector/fanwei.json";
    static constexpr int kLevelRows = 6;

    // Loads on first use, never again.
    static NewResearchSelectorTemplates& Get();
    bool IsLoaded() const { return panel && main; }
    // The row template "di<level>" (1 to 6), or null.
    CLCLayout* LevelRow(int level) const;
    // The row of a tree depth: "di2" for 0 up to "di5" for 3 and deeper.
    CLCLayout* DepthRow(int depth) const;

    CLCLayout* panel = nullptr;  // "fanw"
    CLCLayout* main = nullptr;   // "huac"
    CLCLayout* chipRow = nullptr;
    CLCLayout* loadingRow = nullptr;
    CLCLayout* headerRow = nullptr;
    CLCLayout* levelRows[kLevelRows] = {};
    cocos2d::CCSize chipRowSize;
    cocos2d::CCSize rowSize;
    cocos2d::CCSize tableSize;
    cocos2d::CCPoint tablePosition;
    cocos2d::CCPoint spinnerPosition;
    cocos2d::ccColor3B uncheckedColour = {33, 33, 33};
    cocos2d::ccColor3B checkedColour = {0, 158, 150};
    cocos2d::ccColor3B checkedUserColour = {0, 158, 150};

private:
    void Load();
};
