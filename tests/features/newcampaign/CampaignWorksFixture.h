/*
 * Shared ground for the tests of campaign works lists: builders for service replies, a fixture and
 * a recording host. The builders write JSON as the services send it, and the fixture and host
 * parse the same elements into works, so list tests and service tests use equal data. The fixture
 * signs in a teacher, records dialogs and comments, and puts lists on the running scene. With the
 * host, a list asks for a page, the host notes it, and the test answers by calling feed.
 */
#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/records/vqWorkData.h"
#include "features/newcampaign/works/vqCLCWork.h"
#include "features/newcampaign/works/vqCLCWorkList.h"
#include "features/newcampaign/works/vqCampWorksMgr.h"
#include "testing/RecordingComments.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/features/newcampaign/CampaignFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vqtest {

// One work element as the works services send it.
inline std::string WorkElement(int id, const std::string& content = R"({"name": "Work"})",
                               int author = 2002) {
    vqJson element;
    element.setInt("ua_id", id);
    element.setInt("user_id", author);
    element.setInt("class_id", 601);
    element.setInt("school_id", 501);
    // The content is stored as a string, so a reader has to parse it a second time; that also lets
    // broken content travel inside a valid element.
    element.setStdString("ua_content", content);
    std::string text;
    element.toString(&text);
    return text;
}

// A negative total leaves the field out, while 0 is sent. WorksPage({4, 5}, 2) has a total of 2
// and the works 4 and 5, parted by a comma.
inline std::string WorksPage(const std::vector<int>& ids, int total = -1) {
    std::string body = R"({"result": 0, "data": {)";
    if (total >= 0)
        body += R"("total": )" + std::to_string(total) + ",";
    body += R"("activity": [)";
    for (size_t i = 0; i < ids.size(); ++i)
        body += (i ? "," : "") + WorkElement(ids[i]);
    return body + "]}}";
}

// Ids(3, 2) gives 3 and 4; a count of 0 gives an empty list.
inline std::vector<int> Ids(int first, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + i);
    return ids;
}

// Works lists on the screen of a signed-in teacher of class 601, with recorded dialogs and comment blocks.
class CampaignWorksFixture : public CampaignFixture {
protected:
    void SetUp() override {
        // Class 601 and school 501 are those that WorkElement writes, so the works come from the
        // teacher's own class.
        switchTo(SessionUser::teacher(1001).inClass(601, 501));
        installTextTables(R"({"RscStrings": {"hw_show_set_top": "Pin on top", "hw_show_disset_top": "Unpin",
            "common_kp": "Knowledge points"}, "MsgStrings": {"Share_Title_huodongworks": "A campaign work"}})");
    }
    void TearDown() override {
        // Both managers are shut down before the base fixture takes down what they may still use.
        vqCampWorksMgr::shutDown();
        vqCampaignMgr::shutDown();
        CampaignFixture::TearDown();
    }
    // A list of the campaign shown on the running scene, 1080 (two columns) x 1680.
    vqCLCWorkList* showList(int campaignId, vqCLCWorkList::vqWorkListDelegate* host, float width = 1080) {
        vqCLCWorkList* list = vqCLCWorkList::create();
        EXPECT_NE(list, nullptr);
        // Host, campaign and size are set before the list joins the scene, so the first step
        // already runs with them. A scene must be running by then.
        list->setHost(host);
        list->setCampaignId(campaignId);
        list->setContentSize(cocos2d::CCSize(width, 1680));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
        harness.step();
        return list;
    }
    static vqWorkData* Work(int id, const std::string& content = R"({"name": "Work"})", int rights = 0) {
        vqWorkData* work = vqWorkData::create(*ParsedJson(WorkElement(id, content)), nullptr);
        // The element carries no rights, so they are set on the finished work.
        work->rights = rights;
        return work;
    }
    static std::vector<int> ids(const vqCLCWorkList* list) {
        std::vector<int> out;
        for (vqWorkData* work : list->works())
            out.push_back(work->worksId);
        return out;
    }
    static vqCLCWork* cardAt(vqCLCWorkList* list, unsigned int index) {
        // Null when the grid has no cell at the index or the cell holds no card of this type, so
        // callers must check.
        CCWaterFlowViewCell* cell = list->grid()->cellAtIndex(index);
        return cell ? dynamic_cast<vqCLCWork*>(cell->getChildByTag(vqCLCWorkList::kCardTag)) : nullptr;
    }
    // Scrolls the grid down a view at a time until the condition holds.
    bool scrollUntil(vqCLCWorkList* list, const std::function<bool()>& condition) {
        return harness.stepUntil([&] {
            // The offset rises towards 0 on the way down, and std::min stops it there: -2500,
            // -1500, -500, 0. The condition is tested after each move.
            const cocos2d::CCPoint offset = list->grid()->getContentOffset();
            list->grid()->setContentOffset(cocos2d::CCPoint(0, std::min(0.0f, offset.y + 1000)));
            return condition();
        });
    }

    RecordingDialogs dialogs;
    // Declared after the recorder it registers, so it is destroyed first and the registration does
    // not outlive the recorder.
    ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    RecordingComments comments;
    ScopedService<vqCommentServices> commentsRegistered{comments};
};

// A host that records the pages asked and answers them when the test says so.
class RecordingWorksHost : public vqCLCWorkList::vqWorkListDelegate {
public:
    void loadPage(vqCLCWorkList* list, int page) override {
        // The list stays in the loading state until the test feeds it, so a test can look at it
        // between request and answer.
        list->setState(vqCLCWorkList::kLoading);
        pages.push_back(page);
    }
    void onUserAction(vqCLCWorkList*, int action, int id) override { actions.push_back({action, id}); }
    // Feeds works with these ids as the hosts do.
    static void feed(vqCLCWorkList* list, const std::vector<int>& ids) {
        for (int id : ids)
            list->appendWork(vqWorkData::create(*ParsedJson(WorkElement(id)), nullptr));
        // Fewer works than a full page mean that there are no more. A full page leaves the state
        // alone, so a test that wants the end after one has to feed again, for which an empty list
        // will do.
        if (ids.size() < static_cast<size_t>(vqCLCWorkList::kPageSize))
            list->setState(vqCLCWorkList::kEnded);
        // Called last, when the works and the state are both in place.
        list->DoReloadEnd();
    }
    std::vector<int> pages;
    std::vector<std::pair<int, int>> actions;
};

}  // namespace vqtest
