#include "tools/demo-server/oss/ObjectStoreService.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>
#include <utility>

namespace demo {

namespace {

constexpr size_t kMaxBucket = 63;
constexpr size_t kMaxKey = 1024;
constexpr int kMaxPartNumber = 10000;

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
                       request.get_header_value("Content-Type") + "\n" + request.get_header_value("Date") +
                       "\n";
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

// The resource a request signs: "/<bucket>/<key>" and its sub-resources in sorted order.
std::string signedResource(const httplib::Request& request, const std::string& bucket,
                           const std::string& key) {
    std::string resource = "/" + bucket + "/" + key;
    for (const char* name : {"partNumber", "uploadId", "uploads"}) {
        if (!request.has_param(name))
            continue;
        std::string value = request.get_param_value(name);
        resource.append(resource.find('?') == std::string::npos ? "?" : "&").append(name);
        if (!value.empty())
            resource.append("=").append(value);
    }
    return resource;
}

void answerError(httplib::Response& response, int status, const std::string& code) {
    response.status = status;
    response.set_content(
        "<?xml version=\"1.0\"?><Error><Code>" + code + "</Code><Message>" + code + "</Message></Error>",
        "application/xml");
}

std::string etagOf(const std::string& bytes) {
    std::string tag = "\"";
    return tag.append(std::to_string(std::hash<std::string>{}(bytes))).append("\"");
}

bool validBucket(const std::string& bucket) {
    return bucket.size() >= 3 && bucket.size() <= kMaxBucket &&
           std::all_of(bucket.begin(), bucket.end(),
                       [](unsigned char c) { return std::islower(c) || std::isdigit(c) || c == '-'; });
}

// Upload ids name the run too: a checkpoint kept by a client from an earlier run never meets a new upload.
std::string runMark() {
    std::random_device random;
    return std::to_string(random() % 1000000);
}

// The parts a completion names, in its order; empty when the list is not one of rising part numbers.
std::vector<std::pair<int, std::string>> namedParts(const std::string& body) {
    std::vector<std::pair<int, std::string>> named;
    int last = 0;
    size_t at = 0;
    while ((at = body.find("<PartNumber>", at)) != std::string::npos) {
        int number = std::atoi(body.c_str() + at + 12);
        size_t tag = body.find("<ETag>", at);
        size_t tagEnd = tag == std::string::npos ? tag : body.find("</ETag>", tag);
        if (number <= last || tagEnd == std::string::npos)
            return {};
        named.emplace_back(number, body.substr(tag + 6, tagEnd - tag - 6));
        last = number;
        at = tagEnd;
    }
    return named;
}

}  // namespace

ObjectStoreService::ObjectStoreService(ObjectStoreObjects& objects, Keys keys, Limits limits)
    : objects_(objects), keys_(std::move(keys)), limits_(limits) {}

void ObjectStoreService::setSigning(Signing signing) {
    std::lock_guard<std::mutex> lock(mutex_);
    signing_ = signing;
}

ObjectStoreService::Counts ObjectStoreService::counts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
}

bool ObjectStoreService::authorised(const httplib::Request& request, const Target& target,
                                    httplib::Response& response) {
    if (signing_ == Signing::Optional)
        return true;
    std::string authorization = request.get_header_value("Authorization");
    std::string prefix = "OSS " + keys_.keyId + ":";
    const char* refusal = nullptr;
    if (authorization.rfind(prefix, 0) != 0 ||
        request.get_header_value("x-oss-security-token") != keys_.token)
        refusal = "InvalidAccessKeyId";
    else if (authorization.substr(prefix.size()) !=
             expectedSignature(request, keys_.secret, signedResource(request, target.bucket, target.key)))
        refusal = "SignatureDoesNotMatch";
    if (!refusal)
        return true;
    ++counts_.refused;
    answerError(response, 403, refusal);
    return false;
}

void ObjectStoreService::handle(const httplib::Request& request, httplib::Response& response) {
    std::string host = request.get_header_value("Host");
    Target target{host.substr(0, host.find('.')), request.path.size() > 1 ? request.path.substr(1) : ""};
    if (host.find('.') == std::string::npos || !validBucket(target.bucket) || target.key.size() > kMaxKey)
        return answerError(response, 400, "InvalidBucketName");
    std::lock_guard<std::mutex> lock(mutex_);
    if (!authorised(request, target, response))
        return;
    if (request.has_param("uploads") || request.has_param("uploadId"))
        return multipart(request, response, target);
    object(request, response, target);
}

void ObjectStoreService::object(const httplib::Request& request, httplib::Response& response,
                                const Target& target) {
    if (request.method == "HEAD" || request.method == "GET") {
        ++counts_.heads;
        std::optional<std::string> found = objects_.load(target.bucket, target.key);
        if (!found)
            return answerError(response, 404, "NoSuchKey");
        response.set_header("ETag", etagOf(*found));
        response.set_content(std::move(*found), "application/octet-stream");
        return;
    }
    if (request.method != "PUT")
        return answerError(response, 405, "MethodNotAllowed");
    ++counts_.puts;
    if (target.key.empty())
        return answerError(response, 400, "InvalidObjectName");
    if (request.body.size() > limits_.maxObjectBytes)
        return answerError(response, 400, "EntityTooLarge");
    if (keep(target, request.body, response))
        response.set_header("ETag", etagOf(request.body));
}

bool ObjectStoreService::keep(const Target& target, const std::string& bytes, httplib::Response& response) {
    if (objects_.bytesBesides(target.bucket, target.key) + static_cast<int64_t>(bytes.size()) >
        limits_.maxStoredBytes) {
        answerError(response, 403, "QuotaExceeded");
        return false;
    }
    if (objects_.save(target.bucket, target.key, bytes))
        return true;
    answerError(response, 500, "InternalError");
    return false;
}

void ObjectStoreService::multipart(const httplib::Request& request, httplib::Response& response,
                                   const Target& target) {
    if (request.method == "POST" && request.has_param("uploads"))
        return initiate(response, target);
    const std::string id = request.get_param_value("uploadId");
    auto upload = std::find_if(uploads_.begin(), uploads_.end(), [&](const Upload& open) {
        return open.id == id && open.bucket == target.bucket && open.key == target.key;
    });
    if (upload == uploads_.end())
        return answerError(response, 404, "NoSuchUpload");
    if (request.method == "PUT")
        return storePart(request, response, *upload);
    if (request.method == "GET")
        return listParts(response, *upload);
    if (request.method != "POST")
        return answerError(response, 405, "MethodNotAllowed");
    if (complete(request, response, *upload))
        uploads_.erase(upload);
}

void ObjectStoreService::initiate(httplib::Response& response, const Target& target) {
    ++counts_.initiates;
    if (target.key.empty())
        return answerError(response, 400, "InvalidObjectName");
    static const std::string kRun = runMark();
    std::string id = "upload" + kRun + "-" + std::to_string(nextUpload_++);
    while (uploads_.size() >= limits_.maxOpenUploads)
        uploads_.pop_front();
    uploads_.push_back(Upload{id, target.bucket, target.key, {}, 0});
    response.set_content("<InitiateMultipartUploadResult><Bucket>" + target.bucket + "</Bucket><Key>" +
                             target.key + "</Key><UploadId>" + id +
                             "</UploadId></InitiateMultipartUploadResult>",
                         "application/xml");
}

void ObjectStoreService::storePart(const httplib::Request& request, httplib::Response& response,
                                   Upload& upload) {
    int number = std::atoi(request.get_param_value("partNumber").c_str());
    if (number < 1 || number > kMaxPartNumber)
        return answerError(response, 400, "InvalidArgument");
    auto old = upload.parts.find(number);
    size_t without = upload.bytes - (old == upload.parts.end() ? 0 : old->second.size());
    if (request.body.size() > limits_.maxPartBytes || without + request.body.size() > limits_.maxObjectBytes)
        return answerError(response, 400, "EntityTooLarge");
    ++counts_.parts;
    counts_.partSizes.push_back(request.body.size());
    upload.parts[number] = request.body;
    upload.bytes = without + request.body.size();
    response.set_header("ETag", etagOf(request.body));
}

void ObjectStoreService::listParts(httplib::Response& response, const Upload& upload) {
    ++counts_.lists;
    std::string listing = "<ListPartsResult><UploadId>" + upload.id + "</UploadId>";
    for (const auto& [number, bytes] : upload.parts)
        listing += "<Part><PartNumber>" + std::to_string(number) + "</PartNumber><ETag>" + etagOf(bytes) +
                   "</ETag><Size>" + std::to_string(bytes.size()) + "</Size></Part>";
    response.set_content(listing + "</ListPartsResult>", "application/xml");
}

// Every part named must be stored with the ETag given for it, in rising order.
bool ObjectStoreService::complete(const httplib::Request& request, httplib::Response& response,
                                  const Upload& upload) {
    ++counts_.completes;
    std::vector<std::pair<int, std::string>> named = namedParts(request.body);
    std::string whole;
    for (const auto& [number, etag] : named) {
        auto part = upload.parts.find(number);
        if (part == upload.parts.end() || etag != etagOf(part->second)) {
            answerError(response, 400, "InvalidPart");
            return false;
        }
        whole += part->second;
    }
    if (named.empty()) {
        answerError(response, 400, "InvalidPart");
        return false;
    }
    if (!keep({upload.bucket, upload.key}, whole, response))
        return false;
    response.set_content("<CompleteMultipartUploadResult/>", "application/xml");
    return true;
}

}  // namespace demo
