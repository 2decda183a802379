#pragma once

#include <string>
#include <vector>

// One chosen group as the waiting caller receives it.
struct vqClassGroupChoiceEntry {
    int id = 0;
    std::string name;
    int count = 0;
};

// The texts of a group selection: the preselected ids a caller hands over and the JSON result it gets back.
class vqClassGroupChoice {
public:
    // The ids of a text split at comma, semicolon, CR, LF and space; pieces that are not whole numbers
    // from 0 to the largest int are left out.
    static std::vector<int> ParseIds(const std::string& text);
    // {"result":0,"mode":0,"classid":c} for all pupils, else "mode" 1 with "data"."list" of the groups in
    // the order given.
    static std::string AllPupilsText(int classId);
    static std::string GroupsText(int classId, const std::vector<vqClassGroupChoiceEntry>& groups);
};
