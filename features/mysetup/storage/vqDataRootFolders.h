#pragma once

#include <string>

// Removals of the program's own folders: only inside the data root as it really is (links resolved), and
// never through a link.
class vqDataRootFolders {
public:
    // The folder lies inside the root, links resolved.
    static bool LiesInside(const std::string& folder, const std::string& root);
    // Removes the folder and what it holds when it lies inside the root; true when it is gone.
    static bool RemoveInside(const std::string& folder, const std::string& root);
};
