#pragma once

#include <rapidjson/document.h>

#include <memory>

// The emote table "emote/normal.json" found through the engine's file utilities; null when the file is
// missing, empty or not JSON.
std::unique_ptr<rapidjson::Document> LoadEmoteTable();
