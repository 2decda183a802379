#pragma once

#include <rapidjson/document.h>

#include <memory>

namespace cocos2d {
class CCArray;
}

// The emote table "emote/normal.json" found through the engine's file utilities; null when the file is
// missing, empty or not JSON.
std::unique_ptr<rapidjson::Document> LoadEmoteTable();
// Sorts the array's elements in place; compare gets the addresses of two elements.
void SortArray(cocos2d::CCArray* array, int (*compare)(const void*, const void*));
// Runs function(argument) on a new detached thread; false when the thread cannot start.
bool StartDetachedThread(void* (*function)(void*), void* argument);
