#pragma once

#include "base/vqFile.h"
#include "engine/core/FileAccess.h"

#include <mutex>

// The engine's file reads through the program's file layer, so that the engine also sees files the
// program keeps in memory (storage in read-only mode writes only there). The file layer's handles are
// used by one caller at a time: the UI thread and the texture loader take turns here.
class vqFileLayerAccess : public cocos2d::FileAccess {
public:
    bool exists(const std::string& path) override;
    bool readAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) override;
    bool readPrefix(const std::string& path, std::size_t bytes, std::vector<std::uint8_t>& out) override;
    // On disk the file's status; with the memory store on, the file layer's change time (seconds) and size.
    bool stamp(const std::string& path, cocos2d::FileStamp& out) override;

private:
    // Opened for reading unless it is a folder; callers hold m_mutex.
    static VQFILE* OpenFile(const std::string& path);

    std::mutex m_mutex;
    cocos2d::DiskFileAccess m_disk;
};
