#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class vqHttpConnect;
class vqHttpResponse;

// Where the object store is and the short-lived keys that open it.
struct vqOssCredentials {
    std::string endpoint;  // a host ("oss.example.com"), reached over https, or a URL with its scheme and port
    std::string keyId;
    std::string keySecret;
    std::string securityToken;  // sent as "x-oss-security-token" when not empty
};

// What went wrong: the HTTP status (0 when none came), the store's error code and its message.
struct vqOssError {
    int status = 0;
    std::string code;
    std::string message;
};

// (bytes sent so far, total bytes); called on the upload's threads.
using vqOssProgress = std::function<void(int64_t sent, int64_t total)>;

struct vqOssUploadRequest {
    std::string bucket;
    std::string key;
    std::string localPath;
    std::string checkpointFolder;  // empty: an interrupted upload starts again
    int64_t partSize = 409600;
    int threads = 5;
    vqOssProgress progress;
    const std::atomic<bool>* stop = nullptr;  // once set, the upload ends at the next part or progress call
};

// A client of the object store's REST interface: asks whether an object exists, stores small files with one
// PUT and large ones in parts on several threads, resuming an interrupted multipart upload from its
// checkpoint file. Each request is signed with the credentials; TLS is always verified. The key secret and
// the security token are never written to a trace or log.
class vqOssClient {
public:
    static constexpr int kMaxParts = 10000;

    explicit vqOssClient(vqOssCredentials credentials);

    // Trusts this PEM file's authorities (tests); "host:port:address" entries pin where names connect.
    void SetCaFile(const std::string& path) { m_strCaFile = path; }
    void SetResolveList(const std::vector<std::string>& entries) { m_resolve = entries; }

    // 1 stored, 0 not stored (404), -1 when the store could not say (error filled).
    int ObjectExists(const std::string& bucket, const std::string& key, vqOssError* error);
    // PUT for a file of at most one part; otherwise a multipart upload that resumes from the checkpoint
    // when it names the same bucket, key, file size, modification time and SHA-1.
    bool UploadObject(const vqOssUploadRequest& request, vqOssError* error);

    // One signed request; false with error filled unless the answer was 2xx. The response is the
    // connection's.
    struct Call {
        int method = 0;  // vqHttpRequest::Method
        std::string bucket;
        std::string key;
        std::string subresource;  // "uploads", "uploadId=…", "partNumber=…&uploadId=…" (sorted)
        const char* body = nullptr;
        int64_t size = 0;
    };
    bool Send(vqHttpConnect& connection, const Call& call, vqOssError* error);
    void Prepare(vqHttpConnect& connection, const std::atomic<bool>* stop);

private:
    std::string UrlOf(const Call& call) const;
    bool PutObject(const vqOssUploadRequest& request, int64_t size, vqOssError* error);

    vqOssCredentials m_credentials;
    std::string m_strScheme = "https";
    std::string m_strHost;  // with ":port" when given
    std::string m_strCaFile;
    std::vector<std::string> m_resolve;
};
