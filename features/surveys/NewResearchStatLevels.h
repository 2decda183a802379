#pragma once

#include <string>
#include <utility>
#include <vector>

class vqJson;

// The scope levels of a statistics object: "scopestat" by type, each member a scope id with its count.
class NewResearchStatLevels {
public:
    static constexpr int kTypes[] = {1, 2, 4, 8, 16, 32, 64, 128};
    static constexpr int kRespondents = 128;
    static constexpr int kMaxScopes = 100000;

    // (id, count) of one type in the reply's order, counts below 0 as 0; members that are no number keep out.
    static std::vector<std::pair<int, int>> ScopesOf(vqJson* statData, int type);
    // The first of the types 1 to 64 present, or 0: the level an export writes.
    static int ExportedType(vqJson* statData);
    // An area's name with its level's word, or the default name; empty for zone types, named by the server.
    static std::string ScopeName(int type, int id);
};
