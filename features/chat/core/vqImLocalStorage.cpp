/*
 * Opens the chat store and keeps it only when opening succeeds, so db() is null after a failure.
 */
#include "features/chat/core/vqImLocalStorage.h"

#include "features/chat/core/vqImChatDB.h"

vqImLocalStorage::~vqImLocalStorage() = default;

bool vqImLocalStorage::open(const std::string& path, const char* vfs) {
    m_db = std::make_unique<vqImChatDB>(path, vfs);
    if (m_db->open())
        return true;
    m_db.reset();
    return false;
}
