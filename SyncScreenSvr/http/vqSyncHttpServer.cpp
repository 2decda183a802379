#include "SyncScreenSvr/http/vqSyncHttpServer.h"

#include "SyncScreenSvr/core/vqSyncText.h"
#include "SyncScreenSvr/http/vqSyncFileAccess.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "base/vqSafePath.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// Every stored screenshot and memory file is served under this type, whatever its name says.
constexpr const char* kStoredContentType = "image/jpg";

}  // namespace

void vqScreenShotData::setData(const void* data, size_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    bytes_.assign(bytes, bytes + length);
}

vqTcpClient* vqSyncHttpServer::createClient() { return new vqSyncHttpClient; }

void vqSyncHttpServer::setRootFolder(const std::string& folder) {
    {
        std::lock_guard guard(lock_);
        rootFolder_ = folder;
    }
    if (!folder.empty()) {
        vqSyncFileAccess::makeFolder(folder);
    }
}

std::string vqSyncHttpServer::rootFolder() {
    std::lock_guard guard(lock_);
    return rootFolder_;
}

bool vqSyncHttpServer::resolvePath(const std::string& path, bool percentDecode, std::string* out) {
    std::string root = rootFolder();
    std::string relative;
    if (root.empty() || !vq_safe_relative_path(path, percentDecode, &relative)) {
        return false;
    }
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    *out = root + relative;
    return true;
}

bool vqSyncHttpServer::updateFile(const char* clientId, const char* path, const char* name, bool inMemory,
                                  int offset, int total, const void* data, int length) {
    if (!clientId || !path || !name || length < 0 || (length > 0 && !data)) {
        return false;
    }
    if (std::strcmp(path, kScreenshotPath) == 0) {
        updateScreenShot(clientId, data, length);
        vqSyncScreenManager::log(
            "*****async*********** http svr update screen shot Image clientid=%s  DataLen=%d *************************",
            clientId, length);
        return true;
    }
    vqSyncScreenManager::log("*******async********** http svr upload file %s/%s clientid=%s offset=%d totalLen=%d "
                             "DataLen=%d *************************",
                             path, name, clientId, offset, total, length);
    std::string key = std::string(path) + "/" + name;
    if (inMemory) {
        try {
            updateMemFile(clientId, key, offset, total, data, length);
        } catch (const std::bad_alloc&) {
            // A record that cannot be allocated drops the part; the host's total is not checked elsewhere.
            return false;
        }
        return true;
    }
    bool written = name[0] != '/' && writeToDisk(key, offset, total, data, length);
    if (!written) {
        vqSyncScreenManager::log("http svr upload of %s from %s failed: part at offset %d of %d bytes not written\r\n",
                                 key.c_str(), clientId, offset, length);
    }
    return written;
}

bool vqSyncHttpServer::writeToDisk(const std::string& key, int offset, int total, const void* data, int length) {
    std::string file;
    // Uploaded parts land only below the root folder: no "..", no backslash, no empty root.
    if (offset < 0 || !resolvePath(key, false, &file)) {
        return false;
    }
    // A file past the largest one served could never be fetched: refuse it rather than keep it.
    int64_t end = std::max<int64_t>(total, int64_t(offset) + length);
    if (end > vqHttpClient::kMaxServedFile) {
        vqSyncScreenManager::log("http svr upload of %s refused: %lld bytes is more than the %lld bytes a file "
                                 "may have\r\n",
                                 key.c_str(), static_cast<long long>(end),
                                 static_cast<long long>(vqHttpClient::kMaxServedFile));
        return false;
    }
    return vqSyncFileAccess::writePart(file, offset, total, data, static_cast<size_t>(length));
}

void vqSyncHttpServer::updateScreenShot(const std::string& clientId, const void* data, int length) {
    std::lock_guard guard(lock_);
    auto found = screenshots_.try_emplace(clientId, clientId).first;
    found->second.setData(data, static_cast<size_t>(length));
}

void vqSyncHttpServer::updateMemFile(const std::string& clientId, const std::string& key, int offset, int total,
                                     const void* data, int length) {
    std::lock_guard guard(lock_);
    auto found = memFiles_.find(key);
    if (found == memFiles_.end()) {
        vqScreenShotData record(clientId);
        record.allocate(static_cast<size_t>(total > 0 ? total : length));  // may throw: nothing is kept then
        found = memFiles_.emplace(key, std::move(record)).first;
    }
    std::vector<uint8_t>& bytes = found->second.bytes();
    // A key keeps the size of its first part's total: later parts only fill what fits.
    if (offset >= 0 && static_cast<int64_t>(offset) + length <= static_cast<int64_t>(bytes.size()) && length > 0) {
        std::memcpy(bytes.data() + offset, data, static_cast<size_t>(length));
    }
}

bool vqSyncHttpServer::getScreenShot(const std::string& clientId, std::vector<uint8_t>* out) {
    bool found = false;
    {
        std::lock_guard guard(lock_);
        auto record = screenshots_.find(clientId);
        if (record != screenshots_.end()) {
            *out = record->second.bytes();
            found = true;
        }
    }
    vqSyncScreenManager::log(
        "*******async********** http svr get screen shot Image clientid=%s  imageLen=%d *************************",
        clientId.c_str(), found ? static_cast<int>(out->size()) : 0);
    return found;
}

bool vqSyncHttpServer::getMemFile(const std::string& key, std::vector<uint8_t>* out) {
    {
        std::lock_guard guard(lock_);
        auto record = memFiles_.find(key);
        if (record == memFiles_.end()) {
            return false;
        }
        *out = record->second.bytes();
    }
    vqSyncScreenManager::log(
        "*******async********** http svr get file Mem Image path=%s  imageLen=%d *************************",
        key.c_str(), static_cast<int>(out->size()));
    return true;
}

void vqSyncHttpClient::onGet(const std::string& path, const vqHttpMsg&) {
    vqSyncHttpServer* server = store();
    if (!server) {
        return;
    }
    std::vector<uint8_t> bytes;
    if (path.rfind(vqSyncHttpServer::kScreenshotPath, 0) == 0) {
        std::string id = path.substr(std::strlen(vqSyncHttpServer::kScreenshotPath));
        if (!id.empty() && id[0] == '/') {
            id.erase(0, 1);
        }
        if (server->getScreenShot(id, &bytes)) {
            sendData(200, bytes.data(), bytes.size(), kStoredContentType);
        } else {
            sendError(404);
        }
        return;
    }
    std::string decoded;
    bool found = server->getMemFile(path, &bytes) ||
                 (vq_safe_relative_path(path, true, &decoded) && decoded != path && server->getMemFile(decoded, &bytes));
    if (found) {
        sendData(200, bytes.data(), bytes.size(), kStoredContentType);
        return;
    }
    serveFromRoot(path, false);
}

void vqSyncHttpClient::onHead(const std::string& path, const vqHttpMsg&) { serveFromRoot(path, true); }

void vqSyncHttpClient::serveFromRoot(const std::string& path, bool headOnly) {
    std::string file;
    vqSyncHttpServer* server = store();
    if (server && server->resolvePath(path, true, &file) && vqSyncFileAccess::exists(file)) {
        sendFile(200, file, headOnly);
    } else {
        sendError(404);
    }
}
