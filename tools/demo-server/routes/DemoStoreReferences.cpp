/*
 * Decides whether the "rsc" references inside a JSON content stay within the store.
 * ContentNamesStoreOnly walks the top object, and ObjectNamesStoreOnly and NamesStoreOnly call
 * each other down through nested objects and arrays, passing a depth along. Each "rsc" met on the
 * way goes to NamesStoreObject, and the first bad one ends the walk with false.
 */
#include "tools/demo-server/routes/DemoStoreReferences.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cctype>
#include <string>

namespace demo {
namespace {

constexpr size_t kMaxReferenceBytes = 300;
constexpr int kMaxContentDepth = 16;

bool ObjectNamesStoreOnly(const vqJson& object, const std::string& baseUrl, int depth);

// A reference of a work's content names an object of the store, never a file of the sender's computer.
bool NamesStoreObject(const std::string& reference, const std::string& baseUrl) {
    // These tests come first so that the length and ".." rules also hold for a full address, which
    // the next test accepts without looking at its characters.
    if (reference.empty() || reference.size() > kMaxReferenceBytes ||
        reference.find("..") != std::string::npos)
        return false;
    if (reference.rfind(baseUrl + "/", 0) == 0)
        return true;
    for (char c : reference) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_' && c != '/')
            return false;
    }
    return reference[0] != '/';
}

// Every "rsc" of the content, at any depth up to a bound, names an object of the store.
bool NamesStoreOnly(const vqJsonNode* node, const std::string& baseUrl, int depth) {
    // Each array or object entered adds one, so the recursion stays bounded however deeply the
    // sender nests; a value at depth 17 is refused, not skipped.
    if (depth > kMaxContentDepth)
        return false;
    if (node->kind == vqJsonNode::kArray && node->elements) {
        for (const vqJsonNode* item : *node->elements) {
            if (item && !NamesStoreOnly(item, baseUrl, depth + 1))
                return false;
        }
        return true;
    }
    return node->kind != vqJsonNode::kObject || !node->value.object ||
           ObjectNamesStoreOnly(*node->value.object, baseUrl, depth + 1);
}

bool ObjectNamesStoreOnly(const vqJson& object, const std::string& baseUrl, int depth) {
    for (int i = 0; const vqJsonNode* member = object.getNodeAt(i); ++i) {
        const bool reference = member->key && std::string(member->key) == "rsc";
        // An "rsc" that is a number, an object or null is refused too, since it cannot name an
        // object.
        if (reference && (member->kind != vqJsonNode::kString || !member->text ||
                          !NamesStoreObject(member->text, baseUrl)))
            return false;
        if (!NamesStoreOnly(member, baseUrl, depth))
            return false;
    }
    return true;
}

}  // namespace

bool ContentNamesStoreOnly(const vqJson& content, const std::string& baseUrl) {
    return ObjectNamesStoreOnly(content, baseUrl, 0);
}

}  // namespace demo
