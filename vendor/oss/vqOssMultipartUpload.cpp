#include "vendor/oss/vqOssMultipartUpload.h"

#include "base/vqDigest.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpConnect.h"
#include "base/vqHttpRequest.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

const tinyxml2::XMLElement* childOf(const tinyxml2::XMLElement* element, const char* name) {
    return element ? element->FirstChildElement(name) : nullptr;
}

std::string textOf(const tinyxml2::XMLElement* element) {
    return element && element->GetText() ? element->GetText() : "";
}

}  // namespace

vqOssMultipartUpload::vqOssMultipartUpload(vqOssClient& client, const vqOssUploadRequest& request,
                                           int64_t fileSize)
    : m_client(client),
      m_request(request),
      m_nFileSize(fileSize),
      // Parts keep their size up to the store's part limit; a larger file takes the smallest that fits.
      m_nPartSize(std::max(request.partSize,
                           (fileSize + vqOssClient::kMaxParts - 1) / vqOssClient::kMaxParts)) {}

bool vqOssMultipartUpload::Run(vqOssError* error) {
    if (!Describe(error))
        return false;
    vqHttpConnect connection;
    m_client.Prepare(connection, m_request.stop);
    if (!Resume(connection) && !Initiate(connection, error))
        return false;
    SendParts();
    if (m_failed.load() || Stopped()) {
        *error = m_failed.load() ? m_error : vqOssError{0, "Cancelled", "the upload was stopped"};
        return false;
    }
    if (!Complete(connection, error))
        return false;
    if (!m_strCheckpointPath.empty())
        vq_remove(m_strCheckpointPath.c_str());
    return true;
}

// The file as the checkpoint records it; its content's SHA-1 tells a changed file from the same one.
bool vqOssMultipartUpload::Describe(vqOssError* error) {
    char sha1[41];
    if (!vq_sha1_file_hex(m_request.localPath.c_str(), sha1)) {
        *error = vqOssError{0, "FileUnreadable", "cannot read " + m_request.localPath};
        return false;
    }
    m_checkpoint.bucket = m_request.bucket;
    m_checkpoint.key = m_request.key;
    m_checkpoint.fileSize = m_nFileSize;
    m_checkpoint.modified = vq_file_mtime(m_request.localPath.c_str());
    m_checkpoint.sha1 = sha1;
    m_checkpoint.partSize = m_nPartSize;
    if (!m_request.checkpointFolder.empty())
        m_strCheckpointPath =
            vqOssCheckpoint::PathFor(m_request.checkpointFolder, m_request.bucket, m_request.key);
    return true;
}

// Parts the store already holds, at their full length, are not sent again.
bool vqOssMultipartUpload::Resume(vqHttpConnect& connection) {
    vqOssCheckpoint saved;
    if (m_strCheckpointPath.empty() || !saved.Load(m_strCheckpointPath) || !saved.SameUpload(m_checkpoint))
        return false;
    vqOssClient::Call call;
    call.method = vqHttpRequest::GET;
    call.bucket = m_request.bucket;
    call.key = m_request.key;
    call.subresource = "uploadId=" + saved.uploadId;
    // An upload the store no longer knows starts again.
    vqOssError ignored;
    if (!m_client.Send(connection, call, &ignored) || !connection.response())
        return false;
    const std::string& listing = connection.response()->body;
    tinyxml2::XMLDocument document;
    if (document.Parse(listing.data(), listing.size()) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.FirstChildElement("ListPartsResult");
    if (!root)
        return false;
    for (const tinyxml2::XMLElement* part = root->FirstChildElement("Part"); part;
         part = part->NextSiblingElement("Part")) {
        int number = std::atoi(textOf(childOf(part, "PartNumber")).c_str());
        int64_t size = std::atoll(textOf(childOf(part, "Size")).c_str());
        std::string eTag = textOf(childOf(part, "ETag"));
        if (number >= 1 && number <= PartCount() && size == PartLength(number) && !eTag.empty()) {
            m_eTags[number] = eTag;
            m_sent += size;
        }
    }
    m_checkpoint.uploadId = saved.uploadId;
    return true;
}

bool vqOssMultipartUpload::Initiate(vqHttpConnect& connection, vqOssError* error) {
    vqOssClient::Call call;
    call.method = vqHttpRequest::POST;
    call.bucket = m_request.bucket;
    call.key = m_request.key;
    call.subresource = "uploads";
    if (!m_client.Send(connection, call, error))
        return false;
    tinyxml2::XMLDocument document;
    const vqHttpResponse* response = connection.response();
    if (response && document.Parse(response->body.data(), response->body.size()) == tinyxml2::XML_SUCCESS)
        m_checkpoint.uploadId =
            textOf(childOf(document.FirstChildElement("InitiateMultipartUploadResult"), "UploadId"));
    if (m_checkpoint.uploadId.empty()) {
        *error = vqOssError{connection.status, "InvalidResponse", "no upload id in the answer"};
        return false;
    }
    // Written before any part goes out: a killed attempt resumes from here.
    if (!m_strCheckpointPath.empty()) {
        vq_make_dirs(m_request.checkpointFolder.c_str());
        m_checkpoint.Save(m_strCheckpointPath);
    }
    return true;
}

int64_t vqOssMultipartUpload::PartLength(int number) const {
    int64_t offset = static_cast<int64_t>(number - 1) * m_nPartSize;
    return std::min(m_nPartSize, m_nFileSize - offset);
}

void vqOssMultipartUpload::SendParts() {
    int threads = std::clamp(m_request.threads, 1, PartCount());
    auto work = [this] {
        vqHttpConnect connection;
        m_client.Prepare(connection, m_request.stop);
        // Each thread reads through its own handle (the file layer lets one handle hold a path).
        std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(m_request.localPath.c_str(), "rb"),
                                                               &std::fclose);
        if (!file) {
            Fail(vqOssError{0, "FileUnreadable", "cannot read " + m_request.localPath});
            return;
        }
        std::string block;
        for (int number = m_nextPart++; number <= PartCount() && !Stopped(); number = m_nextPart++) {
            bool stored;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                stored = m_eTags.count(number) > 0;
            }
            if (!stored && !SendPart(connection, file.get(), number, &block))
                return;
        }
    };
    std::vector<std::thread> workers;
    for (int i = 1; i < threads; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
}

bool vqOssMultipartUpload::SendPart(vqHttpConnect& connection, std::FILE* file, int number, std::string* block) {
    int64_t length = PartLength(number);
    block->resize(static_cast<size_t>(length));
    if (fseeko(file, static_cast<off_t>(number - 1) * m_nPartSize, SEEK_SET) != 0 ||
        std::fread(block->data(), 1, static_cast<size_t>(length), file) != static_cast<size_t>(length)) {
        Fail(vqOssError{0, "FileUnreadable", "cannot read " + m_request.localPath});
        return false;
    }
    vqOssClient::Call call;
    call.method = vqHttpRequest::PUT;
    call.bucket = m_request.bucket;
    call.key = m_request.key;
    call.subresource = "partNumber=" + std::to_string(number) + "&uploadId=" + m_checkpoint.uploadId;
    call.body = block->data();
    call.size = length;
    vqOssError error;
    if (!m_client.Send(connection, call, &error)) {
        Fail(error);
        return false;
    }
    const char* eTag = connection.response() ? connection.response()->headers.get("ETag") : nullptr;
    if (!eTag || !*eTag) {
        Fail(vqOssError{connection.status, "InvalidResponse", "a part was stored without an ETag"});
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_eTags[number] = eTag;
    }
    int64_t sent = m_sent += length;
    if (m_request.progress)
        m_request.progress(sent, m_nFileSize);
    return true;
}

bool vqOssMultipartUpload::Complete(vqHttpConnect& connection, vqOssError* error) {
    std::string body = "<CompleteMultipartUpload>";
    for (const auto& [number, eTag] : m_eTags)
        body += "<Part><PartNumber>" + std::to_string(number) + "</PartNumber><ETag>" + eTag + "</ETag></Part>";
    body += "</CompleteMultipartUpload>";
    vqOssClient::Call call;
    call.method = vqHttpRequest::POST;
    call.bucket = m_request.bucket;
    call.key = m_request.key;
    call.subresource = "uploadId=" + m_checkpoint.uploadId;
    call.body = body.data();
    call.size = static_cast<int64_t>(body.size());
    return m_client.Send(connection, call, error);
}

void vqOssMultipartUpload::Fail(const vqOssError& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_failed.exchange(true))
        m_error = error;
}
