// The small records of the management replies: member results, apps and administrators.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/schoolmgr/public/vqAuthInfo.h"
#include "features/schoolmgr/public/vqManagerMngInfo.h"
#include "features/schoolmgr/public/vqMemberResult.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The whole numbers of an array node; other elements are skipped.
std::vector<int> IdsOf(const vqJsonNode* node) {
    std::vector<int> ids;
    // A missing node, or one that is not an array, counts as an empty list.
    if (!node || node->kind != vqJsonNode::kArray || !node->elements)
        return ids;
    for (const vqJsonNode* element : *node->elements) {
        if (element && (element->kind == vqJsonNode::kInt || element->kind == vqJsonNode::kInt64)) {
            // Read at 64 bits so that the range check sees the full value: 4294967297 is dropped
            // here, while a plain cast to int could turn it into 1.
            const int64_t id = element->getNumberAsInt64();
            if (id >= INT_MIN && id <= INT_MAX)
                ids.push_back(static_cast<int>(id));
        }
    }
    return ids;
}

// The whole key must be a number: "12" gives 12, while "12a" stops at the "a" and is refused. On
// false, `out` is left as it was.
bool AppIdOf(const char* key, int* out) {
    if (!key || !*key)
        return false;
    // strtol sets errno on overflow but does not reset it, so an old ERANGE would refuse a good
    // key.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(key, &end, 10);
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

vqMemberResult* vqMemberResult::create(vqJson* json) {
    if (!json)
        return nullptr;
    auto* result = new vqMemberResult();
    result->userId = json->getInt("user_id", 0);
    result->phone = json->getString("phone", "");
    result->result = json->getInt("result", 0);
    result->message = json->getString("msg", "");
    result->autorelease();
    return result;
}

vqAuthInfo* vqAuthInfo::create() {
    auto* app = new vqAuthInfo();
    app->autorelease();
    return app;
}

bool vqAuthInfo::parse(vqJson* json) {
    if (!json)
        return false;
    appId = json->getInt("app_id", 0);
    appName = json->getString("app_name", "");
    return true;
}

vqManagerMngInfo* vqManagerMngInfo::create() {
    auto* info = new vqManagerMngInfo();
    info->autorelease();
    return info;
}

bool vqManagerMngInfo::parse(vqJson* json) {
    if (!json)
        return false;
    // Comes after the null check, so a null object keeps the old content. It also empties `users`,
    // so buildUsers has to run again after each parse.
    clear();
    admins = IdsOf(json->findNode("admins", false));
    vqJson* apps = json->getObject("appadmins", false);
    for (int i = 0; vqJsonNode* app = apps ? apps->getNodeAt(i) : nullptr; ++i) {
        int appId = 0;
        // The app id is the key of its array: "7": [3, 4] becomes appAdmins[7] = {3, 4}. Entries
        // of another shape are skipped.
        if (app->kind == vqJsonNode::kArray && AppIdOf(app->key, &appId))
            appAdmins[appId] = IdsOf(app);
    }
    return true;
}

void vqManagerMngInfo::clear() {
    admins.clear();
    appAdmins.clear();
    users.clear();
}

// Counts the app's own entries without those in `admins`; find keeps the look-up from adding an
// empty entry.
int vqManagerMngInfo::appAdminCount(int appId) const {
    const auto found = appAdmins.find(appId);
    return found == appAdmins.end() ? 0 : static_cast<int>(found->second.size());
}

// Rebuilds `users` from the ids parsed last, `admins` first: admins {5} and app ids {8, 9} give 5,
// 8, 9. An unknown app leaves just the `admins` part.
void vqManagerMngInfo::buildUsers(int appId) {
    users.clear();
    for (int id : admins)
        users.push_back(vqUserInfo::create(id));
    const auto found = appAdmins.find(appId);
    if (found == appAdmins.end())
        return;
    for (int id : found->second)
        users.push_back(vqUserInfo::create(id));
}
