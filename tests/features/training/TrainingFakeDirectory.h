#pragma once

#include "base/vqJson.h"
#include "testing/FakeHttpServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

// The training directory's "/around/" service on a loopback server: the id search answers the lists it
// is given, and a page answers the institutions it knows of the ids asked for, each once per request.
class TrainingFakeDirectory {
public:
    explicit TrainingFakeDirectory(FakeHttpServer& server) : server_(server) {
        server.on("POST", "/around/search_unit_ids", [this](const RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex_);
            return jsonReply(idsReply);
        });
        server.on("POST", "/around/get_units", [this](const RecordedRequest& request) {
            vqJson body;
            std::vector<int> asked;
            if (body.parse(request.body.c_str()))
                body.getIntVector("ids", &asked);
            std::lock_guard<std::mutex> lock(mutex_);
            std::string data;
            for (int id : asked)
                if (auto found = units.find(id); found != units.end())
                    data += (data.empty() ? "" : ",") + found->second;
            return jsonReply(R"({"result":0,"data":[)" + data + "]}");
        });
    }
    // A published institution of that id and name, with the extra members given as JSON text.
    void add(int id, const std::string& name, const std::string& more = "") {
        std::lock_guard<std::mutex> lock(mutex_);
        units[id] = R"({"id":)" + std::to_string(id) + R"(,"name":")" + name + R"(","tag":1)" +
                    (more.empty() ? "" : "," + more) + "}";
    }
    void addNumbered(int from, int to) {
        for (int id = from; id <= to; ++id)
            add(id, "Unit " + std::to_string(id));
    }
    void setIds(const std::vector<int>& listed, const std::vector<int>& ids, const std::vector<int>& top = {}) {
        const auto array = [](const std::vector<int>& values) {
            std::string text;
            for (int value : values)
                text += (text.empty() ? "" : ",") + std::to_string(value);
            return "[" + text + "]";
        };
        std::lock_guard<std::mutex> lock(mutex_);
        idsReply = R"({"result":0,"data":{"ids_ad_list":)" + array(listed) + R"(,"ids":)" + array(ids) +
                   R"(,"ids_ad_top":)" + array(top) + "}}";
    }
    // The ids each page request asked for, in order.
    std::vector<std::vector<int>> pagesAsked() const {
        std::vector<std::vector<int>> out;
        for (const RecordedRequest& request : server_.requestsTo("/around/get_units")) {
            vqJson body;
            std::vector<int> ids;
            if (body.parse(request.body.c_str()))
                body.getIntVector("ids", &ids);
            out.push_back(ids);
        }
        return out;
    }

    std::string idsReply = R"({"result":0,"data":{"ids":[]}})";
    std::map<int, std::string> units;

private:
    FakeHttpServer& server_;
    mutable std::mutex mutex_;
};

}  // namespace vqtest
