#pragma once

#include "testing/FakeHttpServer.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// The platform's homework service ("/hw3") on a loopback server: publish, edit (and drafts through both),
// submit, reading progress, the pupil's first opening, linked homework and the pupils' works. Each answers
// the reply the test set for its path, or the service's success
// ("data" the next homework id for a publish); the server records every request with its fields in order.
class FakeHomeworkService {
public:
    static constexpr const char* kPublish = "/hw3/rest/teacher/pubhomework";
    static constexpr const char* kEdit = "/hw3/rest/teacher/Edithw";
    static constexpr const char* kSubmit = "/hw3/rest/student/SubmitHw";
    static constexpr const char* kReadingProgress = "/hw3/rest/student/ReadingProcess";
    static constexpr const char* kOpen = "/hw3/rest/student/openhw";
    static constexpr const char* kStudentHomework = "/hw3/rest/student/stuhw";
    static constexpr const char* kStudentItems = "/hw3/rest/hw/list_view_hw_stu_item";

    explicit FakeHomeworkService(FakeHttpServer& server) : server_(server) {
        server.on("POST", kPublish, [this](const RecordedRequest&) {
            return answer(kPublish, R"({"result":0,"data":")" + std::to_string(takeId()) + "\"}");
        });
        for (const char* path : {kEdit, kSubmit, kOpen})
            server.on("POST", path, [this, path](const RecordedRequest&) { return answer(path, R"({"result":0})"); });
        server.on("GET", kReadingProgress,
                  [this](const RecordedRequest&) { return answer(kReadingProgress, R"({"result":0})"); });
        server.on("GET", kStudentItems, [this](const RecordedRequest&) {
            return answer(kStudentItems, R"({"result":0,"data":{"stu_submit":[]}})");
        });
        // A linked homework the test did not set is not found.
        server.on("GET", kStudentHomework, [this](const RecordedRequest&) {
            return answer(kStudentHomework, R"({"result":1,"msg":"No such homework"})");
        });
    }
    // Its routes answer from this object, so the server stops before it goes: a request still coming in
    // at the end of a test would reach a destroyed service.
    ~FakeHomeworkService() { server_.stop(); }
    FakeHomeworkService(const FakeHomeworkService&) = delete;
    FakeHomeworkService& operator=(const FakeHomeworkService&) = delete;

    // The requests to the path, in their order.
    std::vector<RecordedRequest> requestsTo(const std::string& path) const {
        return server_.requestsTo(path);
    }
    // The names of a request's form fields, in their order.
    static std::vector<std::string> fieldNames(const RecordedRequest& request) {
        std::vector<std::string> names;
        for (const auto& field : request.form)
            names.push_back(field.first);
        return names;
    }

    // What a path answers from now on instead of success.
    void setReply(const std::string& path, CannedReply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(reply);
    }

private:
    int takeId() {
        std::lock_guard<std::mutex> lock(mutex_);
        return nextId_++;
    }
    CannedReply answer(const char* path, const std::string& success) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto set = replies_.find(path);
        return set == replies_.end() ? jsonReply(success) : set->second;
    }

    FakeHttpServer& server_;
    // The server answers on its own thread.
    std::mutex mutex_;
    std::map<std::string, CannedReply> replies_;
    int nextId_ = 7001;
};

}  // namespace vqtest
