#include "app/public/CNewRscInfo.h"

#include "base/vqJson.h"

vqJson* CNewRscInfo::SharedItem(const std::string& typeName, vqJson& parsed) const {
    if (!typeName.empty()) {
        vqJson* member = parsed.parse(typeJson.c_str()) ? parsed.getObject(typeName.c_str(), false) : nullptr;
        vqJson* video = member ? member->getObject("video", false) : nullptr;
        return video ? video : member;
    }
    if (videoRef.empty() || resState != kReadyState || !parsed.parse(content.c_str()))
        return nullptr;
    return parsed.getObject("video", false);
}
