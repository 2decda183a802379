#include "app/policies/CPermissionMod.h"

#include "base/vqJson.h"

namespace {

template <typename Each>
void forEachObject(vqJson* json, const char* key, Each each) {
    std::vector<vqJsonNode*>* elements = json ? json->getArray(key) : nullptr;
    if (!elements)
        return;
    for (vqJsonNode* element : *elements)
        if (element->kind == vqJsonNode::kObject && element->getObject())
            each(element->getObject());
}

}  // namespace

bool CPermissionSpi::InitFromJson(vqJson* json) {
    perm_id = json->getInt("perm_id", 0);
    perm_name = json->getString("perm_name", "");
    perm_en_name = json->getString("perm_en_name", "");
    perm_desc = json->getString("perm_desc", "");
    values.clear();
    forEachObject(json->getObject("perm_vals", false), "val", [this](vqJson* value) {
        CPermissionValue parsed{value->getInt("id", 0), value->getString("desc", "")};
        if (parsed.id != 0)
            values.push_back(std::move(parsed));
    });
    return perm_id != 0 && !perm_name.empty() && !values.empty();
}

bool CPermissionMod::InitFromJson(vqJson* json) {
    mod_id = json->getInt("mod_id", 0);
    mod_name = json->getString("mod_name", "");
    mod_en_name = json->getString("mod_en_name", "");
    mod_desc = json->getString("mod_desc", "");
    permissions.clear();
    forEachObject(json, "spi", [this](vqJson* object) {
        CPermissionSpi permission;
        if (permission.InitFromJson(object))
            permissions.push_back(std::move(permission));
    });
    return mod_id != 0 && !mod_name.empty() && !permissions.empty();
}

const CPermissionSpi* CPermissionMod::FindPermission(int permId) const {
    for (const CPermissionSpi& permission : permissions)
        if (permission.perm_id == permId)
            return &permission;
    return nullptr;
}
