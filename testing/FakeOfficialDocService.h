#pragma once

#include "testing/FakeHttpServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

// The platform's document service on a loopback server: the document paths, the three institution lists
// (the groups also by GET), the supplement form and the administrators with the institutions' members, each
// answered with the reply the test set for it (a plain success without one, a status of its own when given),
// every request recorded by the server.
class FakeOfficialDocService {
public:
    static constexpr const char* kInstitution = "/doc/getuseradmininst";
    static constexpr const char* kReceivedList = "/doc/getuserdoclist";
    static constexpr const char* kSentList = "/doc/getsendlist";
    static constexpr const char* kRead = "/doc/read";
    static constexpr const char* kReadList = "/doc/getreadlist";
    static constexpr const char* kCreate = "/doc/createdoc";
    static constexpr const char* kSendToRead = "/doc/sendtoread";
    static constexpr const char* kGroups = "/platform/institutiongroup/getgrouplist";
    static constexpr const char* kBureaus = "/platform/bureau/getsubedus";
    static constexpr const char* kSchools = "/platform/school/getschoollistbyarea";
    static constexpr const char* kSupplement = "/rest/document/sendoc_supplement.ashx";
    static constexpr const char* kAdmins = "/doc/getinstdocadmin";
    static constexpr const char* kSetAdmin = "/doc/setdocadmin";
    static constexpr const char* kMembers = "/platform/institutiongroup/getgroupmemberlist";

    explicit FakeOfficialDocService(FakeHttpServer& server) : server_(server) {
        for (const char* path :
             {kInstitution, kReceivedList, kSentList, kRead, kReadList, kGroups, kSetAdmin})
            route("GET", path);
        for (const char* path :
             {kCreate, kSendToRead, kGroups, kBureaus, kSchools, kSupplement, kAdmins, kMembers})
            route("POST", path);
    }
    // Its routes answer from this object, so the server stops before it goes: a request still coming in
    // at the end of a test would reach a destroyed service.
    ~FakeOfficialDocService() { server_.stop(); }
    FakeOfficialDocService(const FakeOfficialDocService&) = delete;
    FakeOfficialDocService& operator=(const FakeOfficialDocService&) = delete;

    // Answers path with body (status 200) or with the status alone from now on.
    void reply(const std::string& path, const std::string& body, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = {status, body};
    }
    // The same reply held until the server releases it.
    void hold(const std::string& path, bool held) {
        std::lock_guard<std::mutex> lock(mutex_);
        held_[path] = held;
    }
    std::vector<RecordedRequest> requestsTo(const std::string& path) const {
        return server_.requestsTo(path);
    }

    // A reply list of institutions: {"result":0,"data":{key:[{idKey:id,"name":name}...]}}.
    static std::string Institutions(const char* key, const char* idKey,
                                    const std::vector<std::pair<int, std::string>>& entries) {
        std::string body = std::string(R"({"result":0,"data":{")") + key + "\":[";
        for (size_t i = 0; i < entries.size(); ++i)
            body += (i ? "," : "") + std::string("{\"") + idKey + "\":" + std::to_string(entries[i].first) +
                    ",\"name\":\"" + entries[i].second + "\"}";
        return body + "]}}";
    }

private:
    struct Reply {
        int status = 200;
        std::string body = R"({"result":0,"data":[]})";
    };
    void route(const char* method, const std::string& path) {
        server_.on(method, path, [this, path](const RecordedRequest&) {
            CannedReply answer;
            answer.contentType = "application/json";
            std::lock_guard<std::mutex> lock(mutex_);
            const Reply& reply = replies_[path];
            answer.status = reply.status;
            answer.body = reply.body;
            answer.holdUntilReleased = held_[path];
            return answer;
        });
    }

    FakeHttpServer& server_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, bool> held_;
};

}  // namespace vqtest
