/*
 * Reads a reply's outcome number from "result", or from "code" when "result" is missing; anything
 * but an integer returns false and leaves value untouched.
 */
#include "app/public/vqReplyResult.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

bool GetReplyResult(vqJson* reply, int64_t* value) {
    if (!reply)
        return false;
    vqJsonNode* result = reply->findNode("result", false);
    if (!result)
        result = reply->findNode("code", false);
    if (!result || (result->kind != vqJsonNode::kInt && result->kind != vqJsonNode::kInt64))
        return false;
    *value = result->getNumberAsInt64();
    return true;
}
