// Answer keypads: the keypad ids of many students read at once from the key-value store, as the keypad
// controller asks for a class. Only "UKEYPADID<user>" keys of the teaching tools' app are read, at most
// 1,000 of them, and only by a signed-in user holding the deployment's sign.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <memory>
#include <string>

namespace demo {
namespace {

constexpr int64_t kTeachToolApp = 1171;
constexpr size_t kMostKeys = 1000;
constexpr const char* kKeypadKey = "UKEYPADID";

bool IsKeypadKey(const std::string& key) {
    const std::string prefix = kKeypadKey;
    if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size() || key.size() > prefix.size() + 12)
        return false;
    return key.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

DemoReply getValues(const DemoRequest& request, DemoContext& context) {
    if (request.intParam("app_id") != kTeachToolApp)
        return ErrorReply(kResultBadRequest, "Only the teaching tools' keypad ids are read here.");
    if (request.param("sign") != context.db.selectOne("SELECT value FROM meta WHERE key = 'kv_sign'", {}))
        return ErrorReply(kResultBadSign, "The sign does not match.");
    auto keys = std::make_unique<vqJson>();
    const std::string text = "{\"keys\":" + request.param("keys") + "}";
    std::vector<vqJsonNode*>* list = keys->parse(text.c_str()) ? keys->getArray("keys") : nullptr;
    if (!list || list->size() > kMostKeys)
        return ErrorReply(kResultBadRequest, "keys must be an array of at most 1000 keys.");
    vqJson body;
    body.setEmptyArray("data");
    for (vqJsonNode* node : *list) {
        if (!node || node->kind != vqJsonNode::kString || !node->text || !IsKeypadKey(node->text))
            return ErrorReply(kResultBadRequest, "Every key must be a keypad key.");
        const std::string key = node->text;
        const DbRows held =
            context.db.select("SELECT value FROM kv WHERE app_id = ? AND key = ?", {kTeachToolApp, key});
        if (held.empty())
            continue;
        for (const std::string* value : {&key, &held[0][0]}) {
            auto* item = new vqJsonNode();
            item->setString(value->c_str());
            body.appendArrayNode("data", item);
        }
    }
    body.setInt("result", kResultOk);
    return JsonReply(body);
}

}  // namespace

void AddKeypadRoutes(DemoRouter& router) {
    router.add("POST", "/ssp/kv/pgets.ashx", DemoAccess::Session, getValues);
}

}  // namespace demo
