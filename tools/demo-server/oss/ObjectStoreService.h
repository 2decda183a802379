#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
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
// demo platform. Called under the store's lock. An object belongs to the owner of the keys that wrote it.
class ObjectStoreObjects {
public:
    virtual ~ObjectStoreObjects() = default;
    virtual std::optional<std::string> load(const std::string& bucket, const std::string& key) = 0;
    // False when the object could not be kept.
    virtual bool save(const std::string& bucket, const std::string& key, const std::string& bytes,
                      int64_t owner) = 0;
    // The bytes of every object kept except this one, which a new upload would replace; of one owner's objects
    // only with an owner.
    virtual int64_t bytesBesides(const std::string& bucket, const std::string& key,
                                 std::optional<int64_t> owner) = 0;
    // The owner of a kept object; nullopt when there is none or the store keeps no owners.
    virtual std::optional<int64_t> ownerOf(const std::string& bucket, const std::string& key) = 0;
};

// The keys requests are signed with: each has its owner and an end (seconds; 0 for none), and reaches the
// objects of its scope. Called under the store's lock.
class ObjectStoreKeys {
public:
    struct Key {
        std::string secret;
        std::string token;
        int64_t owner = 0;
        int64_t expires = 0;
    };
    virtual ~ObjectStoreKeys() = default;
    virtual std::optional<Key> find(const std::string& keyId) = 0;
    // Whether the owner's keys may write the object; whose an existing object is, the store checks.
    virtual bool inScope(int64_t owner, const std::string& bucket, const std::string& key) = 0;
};

// One key for every object, which never ends: a test's store and the fuzzer's.
class ObjectStoreFixedKey : public ObjectStoreKeys {
public:
    ObjectStoreFixedKey(std::string keyId, std::string secret, std::string token);
    std::optional<Key> find(const std::string& keyId) override;
    bool inScope(int64_t, const std::string&, const std::string&) override { return true; }

private:
    const std::string keyId_;
    const Key key_;
};

// The object store's REST calls on bucket-style host names ("<bucket>.<store host>"): HEAD and GET of an
// object, PUT, and the multipart calls (initiate, upload part, list parts, complete). Every request must
// carry "OSS <key id>:<signature>" made with a live key and its security token, and a Date within 15 minutes
// of the store's clock; others are refused with 403 (InvalidAccessKeyId, SignatureDoesNotMatch,
// RequestTimeTooSkewed). An object written is never written again by the same request sent again. A write
// reaches only the key's scope and never another owner's object (rewriting its very bytes is harmless).
// Bodies beyond the limits are refused before anything is kept, and each owner has a quota of its own.
// Unfinished multipart uploads live in memory under unguessable ids: an owner's oldest gives way to its
// newest, and past the store's limit no new one begins.
class ObjectStoreService {
public:
    struct Limits {
        size_t maxObjectBytes;
        size_t maxPartBytes;
        int64_t maxStoredBytes;  // of all objects together
        int64_t maxOwnerBytes;   // of one owner's objects
        size_t maxOwnerUploads;  // open at once, of one owner
        size_t maxOpenUploads;   // open at once, of all owners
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
    using Clock = std::function<int64_t()>;  // seconds

    static constexpr int64_t kDateWindowSeconds = 15 * 60;

    ObjectStoreService(ObjectStoreObjects& objects, ObjectStoreKeys& keys, Limits limits, Clock now);

    void handle(const httplib::Request& request, httplib::Response& response);
    void setSigning(Signing signing);
    Counts counts() const;

    static Clock SystemClock();

private:
    struct Upload {
        std::string id;
        std::string bucket;
        std::string key;
        int64_t owner = 0;
        std::map<int, std::string> parts;
        size_t bytes = 0;
    };
    struct Target {
        std::string bucket;
        std::string key;
    };
    // Who signed a request, and with which signature.
    struct Signer {
        int64_t owner = 0;
        std::string signature;
    };

    std::optional<Signer> authorised(const httplib::Request& request, const Target& target,
                                     httplib::Response& response);
    bool refuse(httplib::Response& response, const char* code);
    bool replayed(const httplib::Request& request, const Signer& signer);
    void remember(const httplib::Request& request, const httplib::Response& response, const Signer& signer);
    bool mayWrite(const Target& target, int64_t owner, const std::string* bytes, httplib::Response& response);
    void object(const httplib::Request& request, httplib::Response& response, const Target& target,
                int64_t owner);
    bool keep(const Target& target, const std::string& bytes, int64_t owner, httplib::Response& response);
    void multipart(const httplib::Request& request, httplib::Response& response, const Target& target,
                   int64_t owner);
    void initiate(httplib::Response& response, const Target& target, int64_t owner);
    void storePart(const httplib::Request& request, httplib::Response& response, Upload& upload);
    void listParts(httplib::Response& response, const Upload& upload);
    bool complete(const httplib::Request& request, httplib::Response& response, const Upload& upload);

    ObjectStoreObjects& objects_;
    ObjectStoreKeys& keys_;
    const Limits limits_;
    const Clock now_;
    Signing signing_ = Signing::Required;
    mutable std::mutex mutex_;
    std::deque<Upload> uploads_;  // oldest first
    // The object writes taken (signature and body), with their dates, while their date is within the window.
    std::map<std::string, int64_t> taken_;
    Counts counts_;
};

}  // namespace demo
