#include "tools/demo-server/DemoReplies.h"

#include "base/vqJson.h"

#include <algorithm>
#include <cstdlib>

namespace demo {

DemoReply JsonReply(vqJson& body) {
    if (!body.findNode("result", false)) {
        vqJson envelope;
        envelope.setInt("result", kResultOk);
        envelope.moveNodesFrom(nullptr, &body);
        DemoReply reply;
        envelope.toString(&reply.body);
        return reply;
    }
    DemoReply reply;
    body.toString(&reply.body);
    return reply;
}

DemoReply OkReply() {
    DemoReply reply;
    reply.body = R"({"result":0})";
    return reply;
}

DemoReply ErrorReply(int result, const std::string& message, int status) {
    vqJson body;
    body.setInt("result", result);
    body.setStdString("msg", message);
    DemoReply reply;
    reply.status = status;
    body.toString(&reply.body);
    return reply;
}

std::string WithBaseUrl(std::string text, const std::string& baseUrl) {
    static const std::string kMark = "{base}";
    for (size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + baseUrl.size()))
        text.replace(at, kMark.size(), baseUrl);
    return text;
}

void AppendRows(vqJson* reply, const char* key, const DbRows& rows, const std::vector<DemoColumn>& columns) {
    // A table without rows is still listed: readers expect the array.
    reply->appendArrayNode(key, nullptr);
    for (const DbRow& row : rows) {
        auto* item = new vqJson();
        for (size_t i = 0; i < columns.size() && i < row.size(); ++i) {
            if (columns[i].kind == DemoColumn::Int)
                item->setInt64(columns[i].name, DemoDatabase::toInt(row[i]));
            else
                item->setStdString(columns[i].name, row[i]);
        }
        reply->appendObjectToArray(key, item, true);
    }
}

DemoPaging DemoPaging::Of(const DemoRequest& request) {
    DemoPaging paging;
    long page = std::strtol(request.param("page").c_str(), nullptr, 10);
    long size = std::strtol(request.param("size").c_str(), nullptr, 10);
    paging.page = static_cast<int>(std::clamp<long>(page, 1, 100000));
    if (size > 0)
        paging.size = static_cast<int>(std::min<long>(size, kMaxPageSize));
    return paging;
}

}  // namespace demo
