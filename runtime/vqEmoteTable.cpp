/*
 * Loads the emote JSON into a document the caller owns, turning each failure into null.
 */
#include "runtime/vqEmoteTable.h"

#include "engine/core/CCFileUtils.h"

#include <cstdint>
#include <vector>

std::unique_ptr<rapidjson::Document> LoadEmoteTable() {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    std::vector<std::uint8_t> bytes;
    if (!files->getFileBytes(files->fullPathForFilename("emote/normal.json"), bytes) || bytes.empty()) {
        return nullptr;
    }
    auto document = std::make_unique<rapidjson::Document>();
    // Parse copies the strings it keeps, so the document can outlive this byte buffer.
    document->Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (document->HasParseError())
        return nullptr;
    return document;
}
