/*
 * Answers an object store's HTTP calls in the OSS manner: whole objects by PUT, GET and HEAD, and
 * uploads sent in parts. handle takes the bucket from the host name and the key from the path,
 * then runs authorised, replayed, object or multipart, and remember, in that order. It holds
 * mutex_ throughout, which guards uploads_, taken_, counts_ and signing_; the private methods rely
 * on that and take no lock themselves. Parts wait in uploads_ until complete joins them and stores
 * the whole through keep, as a plain PUT does. With Signing::Optional the signature, replay, scope
 * and owner checks are skipped, while size limits and quotas still apply.
 */
#include "tools/demo-server/oss/ObjectStoreService.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

namespace demo {

namespace {

constexpr size_t kMaxBucket = 63;
constexpr size_t kMaxKey = 1024;
constexpr int kMaxPartNumber = 10000;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 may be.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The signature as the store computes it, written apart from the client's.
std::string expectedSignature(const httplib::Request& request, const std::string& secret,
                              const std::string& resource) {
    // The map puts the lowered header names in sorted order, as the signed text needs. Should a
    // name occur twice, the later value replaces the earlier one.
    std::map<std::string, std::string> ossHeaders;
    for (const auto& [name, value] : request.headers)
        if (lowered(name).rfind("x-oss-", 0) == 0)
            ossHeaders[lowered(name)] = value;
    // An absent header reads as empty but keeps its newline. A PUT with neither Content-MD5 nor
    // Content-Type begins "PUT", three newlines, then the Date.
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
    // SHA-1 gives 20 bytes, which become 28 Base64 characters and a closing NUL, well within the
    // 64. The returned size leaves out the NUL.
    int size = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<char*>(encoded), static_cast<size_t>(size));
}

// The resource a request signs: "/<bucket>/<key>" and its sub-resources in sorted order.
std::string signedResource(const httplib::Request& request, const std::string& bucket,
                           const std::string& key) {
    std::string resource = "/" + bucket + "/" + key;
    // The names stand in byte order already ("uploadId" before "uploads", as 'I' sorts before
    // 's'), so no sort is needed; a name added here must keep that order. Part 2 of upload AB
    // signs as "/b/k?partNumber=2&uploadId=AB", and a parameter without a value as "/b/k?uploads".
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

// Worked out from the bytes each time and not stored. The quotes belong to the tag, so a
// completion has to send them back for its comparison to match. std::hash promises equal results
// only within one run of the program.
std::string etagOf(const std::string& bytes) {
    std::string tag = "\"";
    return tag.append(std::to_string(std::hash<std::string>{}(bytes))).append("\"");
}

bool validBucket(const std::string& bucket) {
    return bucket.size() >= 3 && bucket.size() <= kMaxBucket &&
           std::all_of(bucket.begin(), bucket.end(),
                       [](unsigned char c) { return std::islower(c) || std::isdigit(c) || c == '-'; });
}

// 128 random bits: an upload id cannot be guessed, nor one taken for another's by counting.
std::string newUploadId() {
    // 16 bytes become 32 hex digits. If the random source fails the id is empty, which initiate
    // answers with SlowDown instead of opening an upload.
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
        return std::string();
    std::string id;
    // Two digits and the NUL that snprintf writes.
    char hex[3];
    for (unsigned char byte : bytes) {
        std::snprintf(hex, sizeof(hex), "%02X", byte);
        id += hex;
    }
    return id;
}

// Seconds of an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"); nullopt for anything else. Month names are
// read here: strptime's follow the program's locale.
std::optional<int64_t> httpDate(const std::string& text) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm parts{};
    char month[4] = {0};
    char zone[4] = {0};
    int used = 0;
    // Seven fields are counted: the weekday is read but not stored, and %n does not add to the
    // result. Comparing used with the text's length rejects anything after the zone.
    if (std::sscanf(text.c_str(), "%*3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d %3s%n", &parts.tm_mday, month,
                    &parts.tm_year, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, zone, &used) != 7 ||
        static_cast<size_t>(used) != text.size() || std::strcmp(zone, "GMT") != 0)
        return std::nullopt;
    const auto* found = std::find_if(std::begin(kMonths), std::end(kMonths),
                                     [&](const char* name) { return std::strcmp(name, month) == 0; });
    if (found == std::end(kMonths))
        return std::nullopt;
    parts.tm_mon = static_cast<int>(found - std::begin(kMonths));
    // tm_year counts from 1900, so 1994 is stored as 94. timegm reads the fields as UTC, where
    // mktime would apply the machine's time zone; the date in the example above gives 784111777.
    parts.tm_year -= 1900;
    return static_cast<int64_t>(timegm(&parts));
}

// A PUT of a whole object, which sent again later would undo what came after it. The multipart calls repeat
// harmlessly: a part sent again holds the same bytes, a completion ends its upload, and a client that begins
// an upload afresh after a failure may well do so within the second.
bool isObjectWrite(const httplib::Request& request) {
    return request.method == "PUT" && !request.has_param("uploadId") && !request.has_param("uploads");
}

// A write as it was sent: its signature and its body (which the signature does not cover), so that a new
// write signed within the same second is told from one sent again.
std::string writeMark(const std::string& signature, const std::string& body) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(body.data(), body.size(), digest, &length, EVP_sha256(), nullptr);
    // The digest keeps a mark small however large the body is, since taken_ holds it for as long
    // as the request's Date is accepted.
    return signature + ":" + std::string(reinterpret_cast<char*>(digest), length);
}

// The parts a completion names, in its order; empty when the list is not one of rising part numbers.
std::vector<std::pair<int, std::string>> namedParts(const std::string& body) {
    std::vector<std::pair<int, std::string>> named;
    int last = 0;
    size_t at = 0;
    while ((at = body.find("<PartNumber>", at)) != std::string::npos) {
        // 12 is the length of "<PartNumber>"; atoi stops at the closing tag.
        int number = std::atoi(body.c_str() + at + 12);
        size_t tag = body.find("<ETag>", at);
        // The tag is searched from the part number on, so <ETag> has to follow <PartNumber>. If it
        // is missing, npos is carried on to tagEnd and the one test below covers both cases.
        size_t tagEnd = tag == std::string::npos ? tag : body.find("</ETag>", tag);
        // With last starting at 0 this refuses zero and negative numbers as well as repeated or
        // falling ones: 1, 3, 3 gives an empty list.
        if (number <= last || tagEnd == std::string::npos)
            return {};
        // 6 is the length of "<ETag>". The tag is taken literally, quotes included, with no XML
        // entities decoded.
        named.emplace_back(number, body.substr(tag + 6, tagEnd - tag - 6));
        last = number;
        at = tagEnd;
    }
    return named;
}

}  // namespace

// Both closing zeros matter: authorised takes an expires of 0 as a key that never runs out, and
// writes made with this key count under owner 0.
ObjectStoreFixedKey::ObjectStoreFixedKey(std::string keyId, std::string secret, std::string token)
    : keyId_(std::move(keyId)), key_{std::move(secret), std::move(token), 0, 0} {}

std::optional<ObjectStoreKeys::Key> ObjectStoreFixedKey::find(const std::string& keyId) {
    return keyId == keyId_ ? std::optional<Key>(key_) : std::nullopt;
}

ObjectStoreService::ObjectStoreService(ObjectStoreObjects& objects, ObjectStoreKeys& keys, Limits limits,
                                       Clock now)
    : objects_(objects), keys_(keys), limits_(limits), now_(std::move(now)) {}

ObjectStoreService::Clock ObjectStoreService::SystemClock() {
    // Whole Unix seconds, the unit httpDate returns, so the two can be compared directly. A clock
    // passed in its place must use the same unit.
    return [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    };
}

void ObjectStoreService::setSigning(Signing signing) {
    // Waits for a request in progress, so the signing rule cannot change between that request's
    // checks.
    std::lock_guard<std::mutex> lock(mutex_);
    signing_ = signing;
}

ObjectStoreService::Counts ObjectStoreService::counts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
}

// Returns false so that a bool check can refuse and end in one statement. Only refusals made here
// are counted; QuotaExceeded is a 403 too but goes straight through answerError.
bool ObjectStoreService::refuse(httplib::Response& response, const char* code) {
    ++counts_.refused;
    answerError(response, 403, code);
    return false;
}

// The owner of the key that signed the request, or nullopt with the refusal answered.
std::optional<ObjectStoreService::Signer> ObjectStoreService::authorised(const httplib::Request& request,
                                                                         const Target& target,
                                                                         httplib::Response& response) {
    // A default Signer stands in for the caller; its signature is not looked at, as replayed and
    // remember also return early in this mode.
    if (signing_ == Signing::Optional)
        return Signer{};
    const std::string authorization = request.get_header_value("Authorization");
    const size_t colon = authorization.find(':');
    std::optional<ObjectStoreKeys::Key> key;
    // The header is "OSS <key id>:<signature>". For "OSS abc:c2ln" the colon is at 7, so the id is
    // the 3 characters from 4 and the signature starts at 8.
    if (authorization.rfind("OSS ", 0) == 0 && colon != std::string::npos)
        key = keys_.find(authorization.substr(4, colon - 4));
    const int64_t now = now_();
    // An unknown key, a wrong token and an expired key get the same answer. A key whose expires
    // equals now has already ended. A key with an empty token matches a request without the token
    // header.
    if (!key || request.get_header_value("x-oss-security-token") != key->token ||
        (key->expires != 0 && key->expires <= now)) {
        refuse(response, "InvalidAccessKeyId");
        return std::nullopt;
    }
    // colon is a real position here, because key is set only when one was found.
    Signer signer{key->owner, authorization.substr(colon + 1)};
    if (signer.signature !=
        expectedSignature(request, key->secret, signedResource(request, target.bucket, target.key))) {
        refuse(response, "SignatureDoesNotMatch");
        return std::nullopt;
    }
    // Checked after the signature, which covers the Date header: a Date changed on the way fails
    // there as a mismatch. The window reaches both ways from now, ends included. A missing or
    // unreadable Date gives AccessDenied, a readable one outside the window RequestTimeTooSkewed.
    const std::optional<int64_t> date = httpDate(request.get_header_value("Date"));
    if (!date || *date < now - kDateWindowSeconds || *date > now + kDateWindowSeconds) {
        refuse(response, date ? "RequestTimeTooSkewed" : "AccessDenied");
        return std::nullopt;
    }
    return signer;
}

// A write already taken, sent again as it was signed.
bool ObjectStoreService::replayed(const httplib::Request& request, const Signer& signer) {
    if (signing_ == Signing::Optional || !isObjectWrite(request))
        return false;
    // Marks age by the Date of their request, not by its arrival. Once that Date is behind the
    // window authorised refuses the same request anyway, so the mark can go and taken_ does not
    // grow without end.
    const int64_t oldest = now_() - kDateWindowSeconds;
    for (auto at = taken_.begin(); at != taken_.end();)
        at = at->second < oldest ? taken_.erase(at) : std::next(at);
    return taken_.count(writeMark(signer.signature, request.body)) != 0;
}

// A write that failed may be sent again as it was; one that was taken may not.
void ObjectStoreService::remember(const httplib::Request& request, const httplib::Response& response,
                                  const Signer& signer) {
    // httplib leaves status at -1 until someone sets it and then sends 200, so -1 means success
    // here: the success paths in this class set no status.
    if (signing_ == Signing::Optional || !isObjectWrite(request) || (response.status != -1 && response.status != 200))
        return;
    taken_[writeMark(signer.signature, request.body)] = httpDate(request.get_header_value("Date")).value_or(now_());
}

void ObjectStoreService::handle(const httplib::Request& request, httplib::Response& response) {
    std::string host = request.get_header_value("Host");
    // Host "photos.localhost:9000" with path "/a/b.png" gives bucket "photos" and key "a/b.png".
    // The path "/" gives an empty key, which object refuses for PUT and initiate for a new upload.
    Target target{host.substr(0, host.find('.')), request.path.size() > 1 ? request.path.substr(1) : ""};
    if (host.find('.') == std::string::npos || !validBucket(target.bucket) || target.key.size() > kMaxKey)
        return answerError(response, 400, "InvalidBucketName");
    // Held to the end of the request, so the quota check and the save in keep, or the replay check
    // and remember, cannot interleave with another request.
    std::lock_guard<std::mutex> lock(mutex_);
    const std::optional<Signer> signer = authorised(request, target, response);
    if (!signer)
        return;
    // Has to come before object, which would otherwise write the old bytes again before the repeat
    // was noticed.
    if (replayed(request, *signer)) {
        refuse(response, "AccessDenied");
        return;
    }
    if (request.has_param("uploads") || request.has_param("uploadId"))
        multipart(request, response, target, signer->owner);
    else
        object(request, response, target, signer->owner);
    // Called whatever the outcome; it reads response.status, so it must follow the handlers.
    remember(request, response, *signer);
}

// Within the key's scope, and not another owner's object unless it is written with its very bytes.
bool ObjectStoreService::mayWrite(const Target& target, int64_t owner, const std::string* bytes,
                                  httplib::Response& response) {
    if (signing_ == Signing::Optional)
        return true;
    // Scope comes first, so identical bytes do not open a key outside it.
    if (!keys_.inScope(owner, target.bucket, target.key))
        return refuse(response, "AccessDenied");
    const std::optional<int64_t> holder = objects_.ownerOf(target.bucket, target.key);
    // A key nobody holds is free to take. The stored object is loaded only when the cheaper tests
    // fail, and a null bytes pointer rules out the identical-bytes exception.
    if (!holder || *holder == owner || (bytes && objects_.load(target.bucket, target.key) == *bytes))
        return true;
    return refuse(response, "AccessDenied");
}

void ObjectStoreService::object(const httplib::Request& request, httplib::Response& response,
                                const Target& target, int64_t owner) {
    if (request.method == "HEAD" || request.method == "GET") {
        // GET and HEAD share this counter and this branch; for HEAD httplib sends the headers
        // without the body.
        ++counts_.heads;
        std::optional<std::string> found = objects_.load(target.bucket, target.key);
        if (!found)
            return answerError(response, 404, "NoSuchKey");
        // The tag has to be computed before the next statement moves the bytes out of found.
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
    // Both calls fill in the response when they return false, so the ETag is added only once the
    // object is stored. mayWrite must run first, as keep saves.
    if (mayWrite(target, owner, &request.body, response) && keep(target, request.body, owner, response))
        response.set_header("ETag", etagOf(request.body));
}

// Within the owner's quota and the store's.
bool ObjectStoreService::keep(const Target& target, const std::string& bytes, int64_t owner,
                              httplib::Response& response) {
    const int64_t size = static_cast<int64_t>(bytes.size());
    // The object being replaced is left out of the sum, so an overwrite counts only its new size.
    // With a quota of 100, 60 in other objects and an old version of 30, a new version of 40 just
    // fits. Passing nullopt as the owner gives the sum for the whole store.
    if (objects_.bytesBesides(target.bucket, target.key, owner) + size > limits_.maxOwnerBytes ||
        objects_.bytesBesides(target.bucket, target.key, std::nullopt) + size > limits_.maxStoredBytes) {
        answerError(response, 403, "QuotaExceeded");
        return false;
    }
    if (objects_.save(target.bucket, target.key, bytes, owner))
        return true;
    answerError(response, 500, "InternalError");
    return false;
}

void ObjectStoreService::multipart(const httplib::Request& request, httplib::Response& response,
                                   const Target& target, int64_t owner) {
    if (request.method == "POST" && request.has_param("uploads"))
        return initiate(response, target, owner);
    const std::string id = request.get_param_value("uploadId");
    // Id, bucket, key and owner must all match. Someone else's upload id therefore gets the same
    // NoSuchUpload as one that does not exist.
    auto upload = std::find_if(uploads_.begin(), uploads_.end(), [&](const Upload& open) {
        return open.id == id && open.bucket == target.bucket && open.key == target.key && open.owner == owner;
    });
    if (upload == uploads_.end())
        return answerError(response, 404, "NoSuchUpload");
    if (request.method == "PUT")
        return storePart(request, response, *upload);
    if (request.method == "GET")
        return listParts(response, *upload);
    if (request.method != "POST")
        return answerError(response, 405, "MethodNotAllowed");
    // Erased only after success: a refused completion leaves the parts in place, so the client can
    // send a part again or correct its list. The erase ends the iterator's use and must stay last.
    if (complete(request, response, *upload))
        uploads_.erase(upload);
}

// The owner's oldest open upload gives way to its newest; another owner's never does.
void ObjectStoreService::initiate(httplib::Response& response, const Target& target, int64_t owner) {
    ++counts_.initiates;
    if (target.key.empty())
        return answerError(response, 400, "InvalidObjectName");
    // Refuses early what mayWrite would refuse at completion, before any part takes up memory.
    // Whether another owner holds the key is left to complete, since that answer can depend on the
    // finished bytes.
    if (signing_ == Signing::Required && !keys_.inScope(owner, target.bucket, target.key)) {
        refuse(response, "AccessDenied");
        return;
    }
    auto owners = [&](const Upload& open) { return open.owner == owner; };
    // New uploads go to the back, so the first match is the oldest. The >= makes room for the one
    // about to open: with a limit of 3 and 3 open, one goes. The count > 0 test matters for a
    // limit of 0, where the loop would otherwise go on to erase end().
    while (std::count_if(uploads_.begin(), uploads_.end(), owners) > 0 &&
           static_cast<size_t>(std::count_if(uploads_.begin(), uploads_.end(), owners)) >= limits_.maxOwnerUploads)
        uploads_.erase(std::find_if(uploads_.begin(), uploads_.end(), owners));
    const std::string id = newUploadId();
    // This limit spans all owners, and an upload of another owner is not dropped to get under it.
    if (uploads_.size() >= limits_.maxOpenUploads || id.empty())
        return answerError(response, 503, "SlowDown");
    uploads_.push_back(Upload{id, target.bucket, target.key, owner, {}, 0});
    response.set_content("<InitiateMultipartUploadResult><Bucket>" + target.bucket + "</Bucket><Key>" +
                             target.key + "</Key><UploadId>" + id +
                             "</UploadId></InitiateMultipartUploadResult>",
                         "application/xml");
}

void ObjectStoreService::storePart(const httplib::Request& request, httplib::Response& response,
                                   Upload& upload) {
    // A missing or non-numeric partNumber reads as 0 and is refused by the range check.
    int number = std::atoi(request.get_param_value("partNumber").c_str());
    if (number < 1 || number > kMaxPartNumber)
        return answerError(response, 400, "InvalidArgument");
    auto old = upload.parts.find(number);
    // A part sent again replaces the old one, so its old size comes off first: with 10 bytes held,
    // 4 of them in this part, a new body of 6 gives 6 + 6 = 12.
    size_t without = upload.bytes - (old == upload.parts.end() ? 0 : old->second.size());
    // Checked before anything changes, so a refused part leaves the earlier one in place. Since
    // upload.bytes stays within maxObjectBytes, complete needs no size check of its own.
    if (request.body.size() > limits_.maxPartBytes || without + request.body.size() > limits_.maxObjectBytes)
        return answerError(response, 400, "EntityTooLarge");
    ++counts_.parts;
    counts_.partSizes.push_back(request.body.size());
    // upload refers to the entry in uploads_, so the part and the new total last beyond this
    // request.
    upload.parts[number] = request.body;
    upload.bytes = without + request.body.size();
    response.set_header("ETag", etagOf(request.body));
}

void ObjectStoreService::listParts(httplib::Response& response, const Upload& upload) {
    ++counts_.lists;
    std::string listing = "<ListPartsResult><UploadId>" + upload.id + "</UploadId>";
    // The tags are computed as in storePart, so a client can compare them with the ones it was
    // given, or name them in a completion.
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
    // Joins the parts in the order named. Stored parts the list leaves out do not reach the
    // object, and one wrong number or tag fails the completion before anything is saved.
    for (const auto& [number, etag] : named) {
        auto part = upload.parts.find(number);
        if (part == upload.parts.end() || etag != etagOf(part->second)) {
            answerError(response, 400, "InvalidPart");
            return false;
        }
        whole += part->second;
    }
    // namedParts returns an empty list both for a body that names no part and for a malformed one,
    // so this also keeps an empty object from being stored.
    if (named.empty()) {
        answerError(response, 400, "InvalidPart");
        return false;
    }
    const Target target{upload.bucket, upload.key};
    // The checks run again on the joined bytes, because the key may have gained another owner
    // since initiate. Passing whole lets identical bytes through, as for a plain PUT.
    if (!mayWrite(target, upload.owner, &whole, response) || !keep(target, whole, upload.owner, response))
        return false;
    response.set_content("<CompleteMultipartUploadResult/>", "application/xml");
    return true;
}

}  // namespace demo
