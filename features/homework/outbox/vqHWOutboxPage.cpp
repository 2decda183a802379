#include "features/homework/outbox/vqHWOutboxPage.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "features/homework/common/vqHWServerRequests.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkJson.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vqHWOutboxPage {
namespace {

constexpr int kReceiversTo = 2;
constexpr int64_t kMaxClassId = 2147483647;
// Start times beyond the year 9999 or before 1970 are not a homework's.
constexpr int64_t kLatestTime = 253402300799;

bool IsInteger(const vqJsonNode* node) {
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64);
}

// The class ids of "classarray"; nullopt when it is no array or an id is not a positive number.
std::optional<std::vector<int>> ClassIds(vqJson* element) {
    vqJsonNode* node = element->findNode("classarray", false);
    if (!node)
        return std::vector<int>{};
    std::vector<vqJsonNode*>* classes = node->kind == vqJsonNode::kArray ? node->getArray() : nullptr;
    if (!classes || classes->size() > kMaxElements)
        return std::nullopt;
    std::vector<int> ids;
    for (size_t i = 0; i < classes->size(); ++i) {
        vqJson* entry = vqHomeworkJson::ObjectAt(*classes, i);
        vqJsonNode* id = entry ? entry->findNode("class_id", false) : nullptr;
        if (!IsInteger(id) || id->getNumberAsInt64() <= 0 || id->getNumberAsInt64() > kMaxClassId)
            return std::nullopt;
        ids.push_back(static_cast<int>(id->getNumberAsInt64()));
    }
    return ids;
}

bool FitsBounds(vqJson* main) {
    vqJsonNode* name = main->findNode("hw_name", false);
    vqJsonNode* start = main->findNode("start_time", false);
    if (name && name->kind == vqJsonNode::kString && name->text &&
        std::char_traits<char>::length(name->text) > kMaxNameBytes)
        return false;
    return IsInteger(start) && start->getNumberAsInt64() >= 0 && start->getNumberAsInt64() <= kLatestTime;
}

vqHomework* LoadRecord(vqJson* element, const std::vector<int>& classes) {
    vqJson* main = element->getObject("hwmain", false);
    if (!main || !FitsBounds(main))
        return nullptr;
    vqHomework* record = vqHomework::create(main->getInt("hw_type", 0));
    if (!record || !record->fromJson(main) || record->getId().empty())
        return nullptr;
    // A listed homework is stored: sending or saving it again edits it instead of adding a copy.
    record->editing = true;
    record->publishAsNew = false;
    // The listed ids are classes: they go out as "To".
    record->recvRange = kReceiversTo;
    record->receivers = classes;
    return record;
}

}  // namespace

std::string Path(int page, int hwState) {
    return std::string(vqHWServerRequests::kPrefix) +
           "/rest/teacher/gethwlist?classid=0&during=1&pagenum=" + std::to_string(page) +
           "&pagesize=" + std::to_string(kPageSize) + "&hwstate=" + std::to_string(hwState);
}

size_t ReadRecords(vqJson* reply, cocos2d::CCArray* records) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    if (!elements || !records)
        return 0;
    const size_t count = std::min(elements->size(), kMaxElements);
    for (size_t i = 0; i < count; ++i) {
        vqJson* element = vqHomeworkJson::ObjectAt(*elements, i);
        const std::optional<std::vector<int>> classes = element ? ClassIds(element) : std::nullopt;
        // A homework that goes to no class gets no row.
        if (!classes || classes->empty())
            continue;
        if (vqHomework* record = LoadRecord(element, *classes))
            records->addObject(record);
    }
    return count;
}

}  // namespace vqHWOutboxPage
