#pragma once

#include <string>
#include <vector>

class vqJson;

struct CPermissionValue {
    int id = 0;
    std::string desc;
};

// One permission of a module and the values it can take.
struct CPermissionSpi {
    // False without an id, a name or a value of non-zero id.
    bool InitFromJson(vqJson* json);
    int perm_id = 0;
    std::string perm_name;
    std::string perm_en_name;
    std::string perm_desc;
    std::vector<CPermissionValue> values;
};

// One permission module of the meta policy.
struct CPermissionMod {
    // False without an id, a name or a permission that initialises.
    bool InitFromJson(vqJson* json);
    const CPermissionSpi* FindPermission(int permId) const;
    int mod_id = 0;
    std::string mod_name;
    std::string mod_en_name;
    std::string mod_desc;
    std::vector<CPermissionSpi> permissions;
};
