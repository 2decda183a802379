#pragma once

#include "features/classspace/CClassSpaceFileInfo.h"

#include <string>
#include <vector>

// The folder ids and res_ids of chosen entries, as a move or a delete sends them ("|"-joined). A res_id
// holding "|" cannot travel in those texts: its entry is left out and named in refused.
struct vqClassSpaceSelection {
    std::vector<int> folders;
    std::vector<std::string> files;
    std::vector<std::string> refused;

    static vqClassSpaceSelection Of(const std::vector<CClassSpaceFileInfo>& entries);
    bool Empty() const { return folders.empty() && files.empty(); }
    // The names of the refused entries joined with ", ".
    std::string RefusedNames() const;
    // Names the refused entries in one message box; nothing when there are none.
    void TellRefused() const;
};
