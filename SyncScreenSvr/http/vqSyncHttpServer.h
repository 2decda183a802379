#pragma once

#include "SyncScreenSvr/http/vqHttpClient.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One stored screenshot or in-memory file.
class vqScreenShotData {
public:
    explicit vqScreenShotData(std::string clientId) : clientId_(std::move(clientId)) {}
    void setData(const void* data, size_t length);
    // length zero bytes.
    void allocate(size_t length) { bytes_.assign(length, 0); }
    const std::string& clientId() const { return clientId_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::string clientId_;
    std::vector<uint8_t> bytes_;
};

// The store behind the library's HTTP server: the latest screenshot of every client, files the host keeps
// in memory, and uploaded file parts written under the root folder. Records are read and written only
// under the server's lock, so a response never copies bytes that an upload is replacing.
class vqSyncHttpServer : public vqHttpServer {
public:
    static constexpr const char* kScreenshotPath = "/screenshot";

    vqTcpClient* createClient() override;

    void setRootFolder(const std::string& folder);
    std::string rootFolder();
    // Stores one part; false when it was not kept (bad arguments, a disk write that failed, or a file that
    // would grow past the largest file served).
    bool updateFile(const char* clientId, const char* path, const char* name, bool inMemory, int offset, int total,
                    const void* data, int length);
    // Copies the client's latest screenshot; false when there is none.
    bool getScreenShot(const std::string& clientId, std::vector<uint8_t>* out);
    // Copies the memory file stored under key (path, '/', name); false when there is none.
    bool getMemFile(const std::string& key, std::vector<uint8_t>* out);
    void updateScreenShot(const std::string& clientId, const void* data, int length);
    void updateMemFile(const std::string& clientId, const std::string& key, int offset, int total, const void* data,
                       int length);
    // The file path below the root folder that a request or upload path names, or false when the path
    // would leave the folder or there is no root folder.
    bool resolvePath(const std::string& path, bool percentDecode, std::string* out);

protected:
    ~vqSyncHttpServer() override = default;
    bool writeToDisk(const std::string& key, int offset, int total, const void* data, int length);

    std::string rootFolder_;
    std::map<std::string, vqScreenShotData> screenshots_;
    std::map<std::string, vqScreenShotData> memFiles_;
};

// A connection of the store: GET serves screenshots, memory files and files under the root folder; HEAD
// only files under the root folder.
class vqSyncHttpClient : public vqHttpClient {
public:
    void onGet(const std::string& path, const vqHttpMsg& request) override;
    void onHead(const std::string& path, const vqHttpMsg& request) override;

protected:
    ~vqSyncHttpClient() override = default;
    vqSyncHttpServer* store() const { return static_cast<vqSyncHttpServer*>(server()); }
    void serveFromRoot(const std::string& path, bool headOnly);
};
