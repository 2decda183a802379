#pragma once

#include "engine/core/CCObject.h"

#include <memory>
#include <string>

class vqImChatDB;

// The holder of the session's chat store.
class vqImLocalStorage : public cocos2d::CCObject {
public:
    ~vqImLocalStorage() override;

    // Drops a previous store and opens the file; false (and no store) when it cannot be opened.
    bool open(const std::string& path, const char* vfs = nullptr);
    vqImChatDB* db() const { return m_db.get(); }

private:
    std::unique_ptr<vqImChatDB> m_db;
};
