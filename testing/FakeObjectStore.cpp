#include "testing/FakeObjectStore.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace vqtest {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The signature as the store computes it, written apart from the client's.
std::string expectedSignature(const httplib::Request& request, const std::string& secret,
                              const std::string& resource) {
    std::map<std::string, std::string> ossHeaders;
    for (const auto& [name, value] : request.headers)
        if (lowered(name).rfind("x-oss-", 0) == 0)
            ossHeaders[lowered(name)] = value;
    std::string text = request.method + "\n" + request.get_header_value("Content-MD5") + "\n" +
                       request.get_header_value("Content-Type") + "\n" + request.get_header_value("Date") + "\n";
    for (const auto& [name, value] : ossHeaders)
        text += name + ":" + value + "\n";
    text += resource;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    unsigned char encoded[64];
    int size = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<char*>(encoded), static_cast<size_t>(size));
}

void answerError(httplib::Response& response, int status, const std::string& code) {
    response.status = status;
    response.set_content("<?xml version=\"1.0\"?><Error><Code>" + code + "</Code><Message>" + code +
                             "</Message></Error>",
                         "application/xml");
}

std::string etagOf(const std::string& bytes) {
    std::string tag = "\"";
    return tag.append(std::to_string(std::hash<std::string>{}(bytes))).append("\"");
}

}  // namespace

FakeObjectStore::FakeObjectStore(std::string keyId, std::string secret, std::string token)
    : keyId_(std::move(keyId)), secret_(std::move(secret)), token_(std::move(token)),
      server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    server_->Get(".*", handler);
    server_->Put(".*", handler);
    server_->Post(".*", handler);
    server_->set_payload_max_length(256 << 20);
    port_ = server_->bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
        std::this_thread::yield();
}

FakeObjectStore::~FakeObjectStore() {
    server_->stop();
    listener_.join();
}

std::string FakeObjectStore::endpoint() const {
    return "http://oss.test:" + std::to_string(port_);
}

std::vector<std::string> FakeObjectStore::resolveList(const std::vector<std::string>& buckets) const {
    std::vector<std::string> entries;
    for (const std::string& bucket : buckets)
        entries.push_back(bucket + ".oss.test:" + std::to_string(port_) + ":127.0.0.1");
    return entries;
}

std::optional<std::string> FakeObjectStore::object(const std::string& bucket, const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = objects_.find(bucket + "/" + key);
    return found == objects_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void FakeObjectStore::storeObject(const std::string& bucket, const std::string& key, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    objects_[bucket + "/" + key] = bytes;
}

void FakeObjectStore::failPartOnce(int number) {
    std::lock_guard<std::mutex> lock(mutex_);
    failingParts_.insert(number);
}

FakeObjectStore::Counts FakeObjectStore::counts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
}

bool FakeObjectStore::authorised(const httplib::Request& request, const std::string& bucket,
                                 const std::string& key, httplib::Response& response) {
    if (!signed_)
        return true;
    std::string resource = "/" + bucket + "/" + key;
    for (const char* name : {"partNumber", "uploadId", "uploads"}) {
        if (!request.has_param(name))
            continue;
        std::string value = request.get_param_value(name);
        resource.append(resource.find('?') == std::string::npos ? "?" : "&").append(name);
        if (!value.empty())
            resource.append("=").append(value);
    }
    std::string authorization = request.get_header_value("Authorization");
    std::string prefix = "OSS " + keyId_ + ":";
    const char* refusal = nullptr;
    if (authorization.rfind(prefix, 0) != 0 || request.get_header_value("x-oss-security-token") != token_)
        refusal = "InvalidAccessKeyId";
    else if (authorization.substr(prefix.size()) != expectedSignature(request, secret_, resource))
        refusal = "SignatureDoesNotMatch";
    if (!refusal)
        return true;
    ++counts_.refused;
    answerError(response, 403, refusal);
    return false;
}

void FakeObjectStore::handle(const httplib::Request& request, httplib::Response& response) {
    std::string host = request.get_header_value("Host");
    std::string bucket = host.substr(0, host.find('.'));
    std::string key = request.path.size() > 1 ? request.path.substr(1) : "";
    std::lock_guard<std::mutex> lock(mutex_);
    if (!authorised(request, bucket, key, response))
        return;
    if (request.has_param("uploads") || request.has_param("uploadId")) {
        multipart(request, response, bucket, key);
        return;
    }
    auto found = objects_.find(bucket + "/" + key);
    if (request.method == "HEAD" || request.method == "GET") {
        ++counts_.heads;
        if (found == objects_.end())
            return answerError(response, 404, "NoSuchKey");
        response.set_header("ETag", etagOf(found->second));
        response.set_content(found->second, "application/octet-stream");
        return;
    }
    if (request.method == "PUT") {
        ++counts_.puts;
        objects_[bucket + "/" + key] = request.body;
        response.set_header("ETag", etagOf(request.body));
        return;
    }
    answerError(response, 405, "MethodNotAllowed");
}

void FakeObjectStore::multipart(const httplib::Request& request, httplib::Response& response,
                                const std::string& bucket, const std::string& key) {
    if (request.method == "POST" && request.has_param("uploads")) {
        ++counts_.initiates;
        std::string id = "upload" + std::to_string(nextUpload_++);
        uploads_[id] = Upload{bucket, key, {}};
        response.set_content("<InitiateMultipartUploadResult><Bucket>" + bucket + "</Bucket><Key>" + key +
                                 "</Key><UploadId>" + id + "</UploadId></InitiateMultipartUploadResult>",
                             "application/xml");
        return;
    }
    auto upload = uploads_.find(request.get_param_value("uploadId"));
    if (upload == uploads_.end() || upload->second.bucket != bucket || upload->second.key != key)
        return answerError(response, 404, "NoSuchUpload");
    Upload& parts = upload->second;
    if (request.method == "PUT") {
        int number = std::atoi(request.get_param_value("partNumber").c_str());
        if (failingParts_.erase(number))
            return answerError(response, 500, "InternalError");
        ++counts_.parts;
        counts_.partSizes.push_back(request.body.size());
        parts.parts[number] = request.body;
        response.set_header("ETag", etagOf(request.body));
        return;
    }
    if (request.method == "GET") {
        ++counts_.lists;
        std::string listing = "<ListPartsResult><UploadId>" + upload->first + "</UploadId>";
        for (const auto& [number, bytes] : parts.parts)
            listing += "<Part><PartNumber>" + std::to_string(number) + "</PartNumber><ETag>" + etagOf(bytes) +
                       "</ETag><Size>" + std::to_string(bytes.size()) + "</Size></Part>";
        response.set_content(listing + "</ListPartsResult>", "application/xml");
        return;
    }
    ++counts_.completes;
    // Every part named must be stored with the ETag given for it, in rising order.
    std::string whole;
    int last = 0;
    size_t at = 0;
    while ((at = request.body.find("<PartNumber>", at)) != std::string::npos) {
        int number = std::atoi(request.body.c_str() + at + 12);
        size_t tag = request.body.find("<ETag>", at);
        size_t tagEnd = request.body.find("</ETag>", tag);
        auto part = parts.parts.find(number);
        if (number <= last || tag == std::string::npos || tagEnd == std::string::npos || part == parts.parts.end() ||
            request.body.substr(tag + 6, tagEnd - tag - 6) != etagOf(part->second))
            return answerError(response, 400, "InvalidPart");
        whole += part->second;
        last = number;
        at = tagEnd;
    }
    objects_[bucket + "/" + key] = whole;
    uploads_.erase(upload);
    response.set_content("<CompleteMultipartUploadResult/>", "application/xml");
}

}  // namespace vqtest
