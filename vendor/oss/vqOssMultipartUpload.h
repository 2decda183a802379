#pragma once

#include "vendor/oss/vqOssCheckpoint.h"
#include "vendor/oss/vqOssClient.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

class vqHttpConnect;

// One multipart upload of a file: initiate (or resume the checkpoint's upload, asking the store which
// parts it holds), send the missing parts on several threads, complete. The checkpoint stays until the
// upload is complete, so a later attempt sends only what is missing.
class vqOssMultipartUpload {
public:
    vqOssMultipartUpload(vqOssClient& client, const vqOssUploadRequest& request, int64_t fileSize);

    bool Run(vqOssError* error);

private:
    bool Describe(vqOssError* error);
    bool Resume(vqHttpConnect& connection);
    bool Initiate(vqHttpConnect& connection, vqOssError* error);
    void SendParts();
    bool SendPart(vqHttpConnect& connection, std::FILE* file, int number, std::string* block);
    bool Complete(vqHttpConnect& connection, vqOssError* error);
    int PartCount() const { return static_cast<int>((m_nFileSize + m_nPartSize - 1) / m_nPartSize); }
    int64_t PartLength(int number) const;
    void Fail(const vqOssError& error);
    bool Stopped() const { return m_failed.load() || (m_request.stop && m_request.stop->load()); }

    vqOssClient& m_client;
    const vqOssUploadRequest& m_request;
    int64_t m_nFileSize;
    int64_t m_nPartSize;
    vqOssCheckpoint m_checkpoint;
    std::string m_strCheckpointPath;

    std::mutex m_mutex;
    std::map<int, std::string> m_eTags;  // part number -> ETag of every stored part
    std::atomic<int> m_nextPart{1};
    std::atomic<int64_t> m_sent{0};
    std::atomic<bool> m_failed{false};
    vqOssError m_error;
};
