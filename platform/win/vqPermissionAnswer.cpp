/*
 * Builds the JSON text that grants a page's permission question; every key passed in is answered
 * with true, so the choice of keys lies with the caller.
 */
#include "platform/win/vqPermissionAnswer.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

std::string BuildPermissionAnswer(int authName, const std::vector<std::string>& keys) {
    vqJson answer;
    answer.setInt("authname", authName);
    answer.setBool("permission", true);
    for (const std::string& key : keys) {
        auto* entry = new vqJson();
        entry->setStdString("permissionkey", key);
        entry->setBool("result", true);
        answer.appendObjectToArray("detail", entry, true);
    }
    std::string text;
    answer.toString(&text);
    return text;
}
