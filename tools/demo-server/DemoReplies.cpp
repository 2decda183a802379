#include "tools/demo-server/DemoReplies.h"

#include "base/vqJson.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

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

std::optional<int64_t> BoundedNumber(const std::string& text, int64_t low, int64_t high) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<std::vector<int64_t>> BoundedIdArray(const std::string& text, size_t maxIds) {
    constexpr size_t kMaxDigitsAndComma = 21;
    vqJson holder;
    if (text.size() > 2 + maxIds * kMaxDigitsAndComma || !holder.parse(("{\"ids\":" + text + "}").c_str()))
        return std::nullopt;
    std::vector<int64_t> ids;
    if (!holder.getInt64Vector("ids", &ids) || ids.size() > maxIds)
        return std::nullopt;
    return ids;
}

std::optional<DemoPaging> DemoPaging::Of(const DemoRequest& request, const Fields& fields) {
    DemoPaging paging;
    paging.first = fields.first;
    paging.page = fields.first;
    if (request.has(fields.page)) {
        std::optional<int64_t> page = BoundedNumber(request.param(fields.page), fields.first, kMaxPage);
        if (!page)
            return std::nullopt;
        paging.page = *page;
    }
    if (request.has(fields.size)) {
        std::optional<int64_t> size =
            BoundedNumber(request.param(fields.size), 1, std::numeric_limits<int64_t>::max());
        if (!size)
            return std::nullopt;
        paging.size = std::min(*size, fields.maxSize);
    }
    return paging;
}

std::optional<int64_t> DemoPaging::Offset(const DemoRequest& request, const char* name) {
    return request.has(name) ? BoundedNumber(request.param(name), 0, kMaxOffset) : std::optional<int64_t>(0);
}

DemoReply DemoPaging::Refusal() {
    return ErrorReply(kResultBadRequest, "The page or the page size is out of range.");
}

}  // namespace demo
