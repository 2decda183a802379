#pragma once

#include "engine/core/FileAccess.h"

#include <mutex>

// The engine's file reads through the program's file layer, so that the engine also sees files the
// program keeps in memory (storage in read-only mode writes only there). The file layer's handles are
// used by one caller at a time: the UI thread and the texture loader take turns here.
class vqFileLayerAccess : public cocos2d::FileAccess {
public:
    bool exists(const std::string& path) override;
    bool readAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) override;

private:
    std::mutex m_mutex;
};
