#pragma once

#include <cstdint>

class NewResearchInfo;

// The user's survey drafts ("researchdraftlist.json", oldest first): saving one replaces the entry of the
// same id, which moves to the end. A survey without an id of its own gets one on its first save.
class NewResearchDrafts {
public:
    static constexpr const char* kFile = "researchdraftlist.json";
    // False when the file cannot be written; the survey keeps the id it was given.
    static bool Save(NewResearchInfo* survey, int64_t now);
};
