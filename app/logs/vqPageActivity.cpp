#include "app/logs/vqPageActivity.h"

#include "base/vqJson.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Calls visit(name, object) for each member of json whose value is an object.
void forEachObject(vqJson* json, const std::function<void(const char*, vqJson*)>& visit) {
    for (int i = 0; vqJsonNode* node = json->getNodeAt(i); ++i) {
        if (node->kind == vqJsonNode::kObject && node->getObject() && node->key)
            visit(node->key, node->getObject());
    }
}

}  // namespace

void vqPageActivity::SetInterval(int seconds) {
    if (seconds > 0)
        m_nInterval = std::max(seconds, 100);
}

bool vqPageActivity::IsDue(int64_t now) {
    if (m_nLastUpload == 0)
        m_nLastUpload = now - m_nInterval + 10;
    if (now - m_nLastUpload <= m_nInterval)
        return false;
    m_nLastUpload = now;
    return true;
}

bool vqPageActivity::BuildReport(vqJson* document, std::string* out) {
    if (!document)
        return false;
    vqJson report;
    int visits = 0;
    forEachObject(document, [&](const char* userName, vqJson* user) {
        int userId = std::atoi(userName);
        if (userId <= 0)
            return;
        forEachObject(user, [&](const char* appName, vqJson* app) {
            forEachObject(app, [&](const char* pageName, vqJson* page) {
                auto* line = new vqJson();
                line->setInt("app_id", std::atoi(appName));
                line->setInt("user_id", userId);
                line->setInt("page_id", std::atoi(pageName));
                line->setString("page_comment", page->getString("desc", ""));
                std::vector<int> times;
                page->getIntVector("times", &times);
                line->addIntVector("duration", &times);
                report.appendObjectToArray(nullptr, line, true);
                ++visits;
            });
        });
    });
    return visits > 0 && report.toString(out);
}
