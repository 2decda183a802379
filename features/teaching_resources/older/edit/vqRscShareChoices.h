#pragma once

#include <vector>

// The sharing scopes an editor offers ("tag_open"): national 3, province 5, city 6, county 7, school 1,
// private 4. What the user may reach follows the level of the first area where they hold the library's
// powers (1 province, 2 city, 3 county; -1 without such an area, when their school counts instead).
struct vqRscShareChoice {
    const char* label;
    int value;
    bool selected;
};

struct vqRscShareContext {
    int share = 3;           // the scope being edited
    bool derived = false;    // the resource was made from another one
    int areaLevel = -1;      // the level of the user's power area, -1 for none
    bool hasSchool = false;  // the user's school record is loaded
};

std::vector<vqRscShareChoice> vqRscShareChoices(const vqRscShareContext& context);

// The level of the first area where the user manages the app, -1 when there is none.
int vqRscPowerAreaLevel(int appId);
