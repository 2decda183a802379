#pragma once

#include <vector>

struct CBlogParam;

// The people the own-blog page shows, in cover-flow order, as the ids their counters are asked by.
struct vqBlogSelfEntry {
    int user_id = 0;
    int school_id = 0;
    int county = 0;
    int city = 0;
    int province = 0;
    std::vector<int> class_ids;
};

class vqBlogSelfEntries {
public:
    // From the query's filter, else from the signed-in user's role, zones and children. ownIndex: the
    // user's own entry placed between children (the carousel starts there), else -1.
    static std::vector<vqBlogSelfEntry> Build(const CBlogParam* param, int* ownIndex);
    // An area in a municipality (or one the area tree does not know) keeps its province and no city; any
    // other keeps its city and no province.
    static void KeepAreaLevels(vqBlogSelfEntry* entry);

private:
    static vqBlogSelfEntry PupilEntry(int userId);
    static vqBlogSelfEntry OwnEntry(int userId);
};
