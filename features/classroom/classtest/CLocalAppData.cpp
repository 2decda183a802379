/*
 * Moves one value from a request into the signed-in user's storage for an app, checking id and key
 * before it touches the request.
 */
#include "features/classroom/classtest/CLocalAppData.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "browser/modules/vqAppLocalStorage.h"

bool CLocalAppData::Save(int appId, const std::string& key, vqJson& request) {
    if (appId <= 0 || key.empty() || key.size() > kMaxBytes)
        return false;
    const vqJsonNode* object = request.findNode("object", false);
    const std::string value = object ? object->toString() : std::string();
    // The text is copied first because object points into request.
    request.remove("object", true);
    if (value.size() > kMaxBytes)
        return false;
    return vqAppLocalStorage::ForSignedInUser().Save(static_cast<uint32_t>(appId), key, value) ==
           vqAppLocalStorage::Saved::Yes;
}
