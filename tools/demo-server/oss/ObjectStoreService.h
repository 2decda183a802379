#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

// Where an object store keeps its finished objects: in memory for a test, in the demo's database for the
// demo platform. Called under the store's lock.
class ObjectStoreObjects {
public:
    virtual ~ObjectStoreObjects() = default;
    virtual std::optional<std::string> load(const std::string& bucket, const std::string& key) = 0;
    // False when the object could not be kept.
    virtual bool save(const std::string& bucket, const std::string& key, const std::string& bytes) = 0;
    // The bytes of every object kept except this one, which a new upload would replace.
    virtual int64_t bytesBesides(const std::string& bucket, const std::string& key) = 0;
};

// The object store's REST calls on bucket-style host names ("<bucket>.<store host>"): HEAD and GET of an
// object, PUT, and the multipart calls (initiate, upload part, list parts, complete). Every request must
// carry "OSS <key id>:<signature>" made with the keys and their security token; others are refused with 403
// InvalidAccessKeyId or SignatureDoesNotMatch. Bodies beyond the limits are refused before anything is kept.
// Unfinished multipart uploads live in memory; the oldest gives way when too many are open.
class ObjectStoreService {
public:
    struct Keys {
        std::string keyId;
        std::string secret;
        std::string token;
    };
    struct Limits {
        size_t maxObjectBytes;
        size_t maxPartBytes;
        int64_t maxStoredBytes;  // of all objects together
        size_t maxOpenUploads;
    };
    struct Counts {
        int heads = 0;
        int puts = 0;
        int initiates = 0;
        int parts = 0;
        int lists = 0;
        int completes = 0;
        int refused = 0;
        std::vector<size_t> partSizes;  // of every part stored, in arrival order
    };
    enum class Signing { Required, Optional };

    ObjectStoreService(ObjectStoreObjects& objects, Keys keys, Limits limits);

    void handle(const httplib::Request& request, httplib::Response& response);
    void setSigning(Signing signing);
    Counts counts() const;

private:
    struct Upload {
        std::string id;
        std::string bucket;
        std::string key;
        std::map<int, std::string> parts;
        size_t bytes = 0;
    };
    struct Target {
        std::string bucket;
        std::string key;
    };

    bool authorised(const httplib::Request& request, const Target& target, httplib::Response& response);
    void object(const httplib::Request& request, httplib::Response& response, const Target& target);
    bool keep(const Target& target, const std::string& bytes, httplib::Response& response);
    void multipart(const httplib::Request& request, httplib::Response& response, const Target& target);
    void initiate(httplib::Response& response, const Target& target);
    void storePart(const httplib::Request& request, httplib::Response& response, Upload& upload);
    void listParts(httplib::Response& response, const Upload& upload);
    bool complete(const httplib::Request& request, httplib::Response& response, const Upload& upload);

    ObjectStoreObjects& objects_;
    const Keys keys_;
    const Limits limits_;
    Signing signing_ = Signing::Required;
    mutable std::mutex mutex_;
    std::deque<Upload> uploads_;  // oldest first
    int nextUpload_ = 1;
    Counts counts_;
};

}  // namespace demo
