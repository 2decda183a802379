#pragma once

#include <string>
#include <utility>
#include <vector>

// The entries of the resource centre's four filter pop-ups (text key, value sent) and the text a filter
// row shows for its value.
class vqRscCentreFilters {
public:
    using Entries = std::vector<std::pair<std::string, int>>;

    // The kinds the limit allows (all for 0), "all" first when it allows more than one.
    static Entries Types(int limitType);
    static Entries Sorts();
    // The platform, the area levels down to where the user holds the library's power (without a power,
    // the levels of the user's school and the school itself), the user's own resources last.
    static Entries Scopes();
    // Everything, favourites, own uploads (not for pupils and parents), downloads, and the audit lists
    // for reviewers.
    static Entries ListKinds(bool reviewer);
    static std::string Text(int row, int value);
};
