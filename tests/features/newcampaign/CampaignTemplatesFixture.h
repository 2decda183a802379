#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/templates/vqTemplateData.h"
#include "features/newcampaign/templates/vqTemplateViewList.h"
#include "tests/features/newcampaign/CampaignWorksFixture.h"
#include "testing/WorldBox.h"

#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// One template element as the template service sends it.
inline std::string TemplateElement(int id, const std::string& content = R"({"summary": "A summary"})") {
    vqJson element;
    element.setInt("tmp_id", id);
    element.setStdString("tmp_name", "Template " + std::to_string(id));
    element.setStdString("tmp_content", content);
    element.setInt("join_role", 5);
    element.setInt("active_works_type", 3);
    element.setInt("in_time", 1796083200);
    element.setInt("cnt_view", 12);
    element.setInt("cnt_use", 4);
    std::string text;
    element.toString(&text);
    return text;
}

inline std::string TemplatesPage(const std::vector<int>& ids) {
    std::string body = R"({"result": 0, "data": [)";
    for (size_t i = 0; i < ids.size(); ++i)
        body += (i ? "," : "") + TemplateElement(ids[i]);
    return body + "]}";
}

inline vqTemplateData* Template(int id, const std::string& content = R"({"summary": "A summary"})") {
    return vqTemplateData::create(*ParsedJson(TemplateElement(id, content)));
}

// A host that records the pages asked and the actions reported.
class RecordingTemplatesHost : public vqTemplateViewList::vqTemplateViewListDelegate {
public:
    void loadPage(vqTemplateViewList* list, int page) override {
        list->setState(vqTemplateViewList::kLoading);
        pages.push_back(page);
    }
    void onTemplateAction(vqTemplateViewList* list, vqTemplateData* templateData, int action, int) override {
        actions.push_back({list != nullptr, templateData ? templateData->tmpId : 0, action});
        pushedWhenReported.push_back(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    }
    struct Action {
        bool fromList;
        int tmpId;
        int action;
        bool operator==(const Action&) const = default;
    };
    std::vector<int> pages;
    std::vector<Action> actions;
    std::vector<cocos2d::CCScene*> pushedWhenReported;
};

inline void TapMiddle(EngineHarness& harness, cocos2d::CCNode* node) {
    const cocos2d::CCRect box = WorldBox(node);
    harness.tap(cocos2d::CCPoint(box.getMidX(), box.getMidY()));
}

}  // namespace vqtest
