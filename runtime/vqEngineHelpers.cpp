#include "runtime/vqEngineHelpers.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"

#include <pthread.h>

#include <cstdint>
#include <vector>

std::unique_ptr<rapidjson::Document> LoadEmoteTable() {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    std::vector<std::uint8_t> bytes;
    if (!files->getFileBytes(files->fullPathForFilename("emote/normal.json"), bytes) || bytes.empty()) {
        return nullptr;
    }
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (document->HasParseError())
        return nullptr;
    return document;
}

void SortArray(cocos2d::CCArray* array, int (*compare)(const void*, const void*)) {
    if (array && compare)
        array->sortArray(compare);
}

bool StartDetachedThread(void* (*function)(void*), void* argument) {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, function, argument) != 0)
        return false;
    pthread_detach(thread);
    return true;
}
