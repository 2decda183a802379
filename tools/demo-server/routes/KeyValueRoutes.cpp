// The key-value store: values kept by app id and key for whoever holds the deployment's sign. The lists
// every user's pickers show are replaced only by the platform's list editors: the sign is in every client.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>
#include <memory>

namespace demo {
namespace {

// Editors of the shared lists hold the lobby app over the whole platform.
constexpr int kListEditorApp = 11;

bool isSharedList(const std::string& key) {
    return key == "BGMusic_List" || key == "SysImg_List";
}

struct Slot {
    int64_t appId = 0;
    std::string key;
};

// Null when the request names its slot and carries the right sign; else the refusal.
std::unique_ptr<DemoReply> checkSlot(const DemoRequest& request, DemoContext& context, Slot* slot) {
    const std::string appId = request.param("app_id");
    char* end = nullptr;
    slot->appId = std::strtoll(appId.c_str(), &end, 10);
    if (appId.empty() || *end != '\0' || slot->appId <= 0)
        return std::make_unique<DemoReply>(ErrorReply(kResultBadRequest, "app_id is not a number."));
    slot->key = request.param("key");
    if (slot->key.empty())
        return std::make_unique<DemoReply>(ErrorReply(kResultBadRequest, "key is missing."));
    if (request.param("sign") != context.db.selectOne("SELECT value FROM meta WHERE key = 'kv_sign'", {}))
        return std::make_unique<DemoReply>(ErrorReply(kResultBadSign, "The sign does not match."));
    return nullptr;
}

DemoReply getValue(const DemoRequest& request, DemoContext& context) {
    Slot slot;
    if (auto refused = checkSlot(request, context, &slot))
        return *refused;
    vqJson body;
    body.setStdString("value",
                      WithBaseUrl(context.db.selectOne("SELECT value FROM kv WHERE app_id = ? AND key = ?",
                                                       {slot.appId, slot.key}),
                                  context.baseUrl));
    return JsonReply(body);
}

DemoReply putValue(const DemoRequest& request, DemoContext& context) {
    Slot slot;
    if (auto refused = checkSlot(request, context, &slot))
        return *refused;
    if (!request.has("value"))
        return ErrorReply(kResultBadRequest, "value is missing.");
    if (isSharedList(slot.key) && !HasPlatformWidePower(context, kListEditorApp))
        return ErrorReply(kResultNotAllowed, "Only the list editors may change this list.");
    context.db.run("INSERT OR REPLACE INTO kv(app_id, key, value) VALUES(?, ?, ?)",
                   {slot.appId, slot.key, request.param("value")});
    return OkReply();
}

}  // namespace

void AddKeyValueRoutes(DemoRouter& router) {
    // Read before a login too (the client's version record, the password rule); writing needs a session.
    router.add("GET", "/ssp/kv/pget.ashx", DemoAccess::Public, getValue);
    router.add("POST", "/ssp/kv/pset.ashx", DemoAccess::Session, putValue);
}

}  // namespace demo
