#pragma once

#include "testing/FakeHttpServer.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

// The four news handlers of a loopback server answering each method from a table of canned bodies (a
// plain success for methods without one); an article method's body may be set per informationid, a list
// method's per page as "begin=N". Every
// request is recorded as "m informationid" (or "m" alone).
class NewsServiceFake {
public:
    explicit NewsServiceFake(FakeHttpServer& server) : m_server(server) {
        for (const char* path : {"/information/Detail.ashx", "/information/Common.ashx",
                                 "/information/Collect.ashx", "/information/Column.ashx"})
            server.on("POST", path, [this](const RecordedRequest& request) { return Answer(request); });
    }
    // The server answers with this object: it stops before the tables its answers read go.
    ~NewsServiceFake() { m_server.stop(); }
    NewsServiceFake(const NewsServiceFake&) = delete;
    NewsServiceFake& operator=(const NewsServiceFake&) = delete;
    void Reply(const std::string& method, const std::string& body) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bodies[method] = body;
    }
    void ReplyFor(const std::string& method, const std::string& id, const std::string& body) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bodies[method + " " + id] = body;
    }
    std::vector<std::string> Asked() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_asked;
    }
    size_t CountOf(const std::string& method) const {
        size_t count = 0;
        for (const std::string& asked : Asked())
            count += asked.rfind(method, 0) == 0 ? 1 : 0;
        return count;
    }
    std::vector<RecordedRequest> Requests() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    CannedReply Answer(const RecordedRequest& request) {
        std::string method = request.formValue("m");
        if (method.empty())
            for (const auto& [name, value] : request.queryParams)
                if (name == "m")
                    method = value;
        const std::string id = request.formValue("informationid");
        std::lock_guard<std::mutex> lock(m_mutex);
        m_asked.push_back(id.empty() ? method : method + " " + id);
        m_requests.push_back(request);
        auto found = m_bodies.find(method + " " + id);
        if (found == m_bodies.end() && !request.formValue("begin").empty())
            found = m_bodies.find(method + " begin=" + request.formValue("begin"));
        if (found == m_bodies.end())
            found = m_bodies.find(method);
        return jsonReply(found == m_bodies.end() ? R"({"result":0})" : found->second);
    }

    FakeHttpServer& m_server;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_bodies;
    std::vector<std::string> m_asked;
    std::vector<RecordedRequest> m_requests;
};

}  // namespace vqtest
