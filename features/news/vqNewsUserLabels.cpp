/*
 * Asks the label service for the pictures of article authors, reads its reply and places a picture
 * in an article row. Request builds the address through Url and hands the call to the API client;
 * the caller's callback is expected to pass the JSON to Parse and a picture to Show. Nothing is
 * kept between calls, so matching a reply to its row is up to the caller.
 */
#include "features/news/vqNewsUserLabels.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpRequest.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

using namespace cocos2d;

namespace {

constexpr float kWidthPerHeight = 3.5f;
constexpr float kNodeGap = 1.5f;
constexpr int kTopZ = 1000;
constexpr int kLabelTag = 0x4e4c;  // the label picture of a row
const ccColor3B kPictureBack = {236, 236, 236};

vqJson* objectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
}

// The setting wins over the API server's host. An empty result means there is no service to ask:
// Url passes it on and Request then returns false.
std::string baseAddress() {
    vqJson* settings = vqApp::GetShareSettings();
    std::string base = settings ? settings->getChildString("setting", vqNewsUserLabels::kSetting, "") : "";
    if (base.empty()) {
        base = vqApp::GetApiServerEntry().host;
        const size_t scheme = base.find("://");
        // Drops the scheme and then everything from the first slash on, so only the host, with its
        // port if it has one, is left.
        if (scheme != std::string::npos)
            base = base.substr(scheme + 3);
        base = base.substr(0, base.find('/'));
    }
    if (base.empty())
        return base;
    if (base.find("://") == std::string::npos)
        base = "https://" + base;
    // Url adds a path that begins with a slash, so trailing ones are cut to avoid a double slash.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

// The content size leaves the node's own scale out, so it is multiplied in: a height of 40 at
// scale 0.5 counts as 20.
float heightOf(CCNode* node) {
    return node->getContentSize().height * node->getScaleY();
}

}  // namespace

std::string vqNewsUserLabels::Url(int appId, int userId) {
    const std::string base = baseAddress();
    if (base.empty())
        return base;
    return base + "/User/Labels?appId=" + std::to_string(appId) + "&userId=" + std::to_string(userId);
}

bool vqNewsUserLabels::Request(int appId, int userId, CCObject* target, SEL_HttpResponse callback,
                               void* userData) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    const std::string url = Url(appId, userId);
    if (!client || url.empty() || userId <= 0)
        return false;
    auto* request = new vqHttpRequest();
    // The request has not been handed to the client yet, so it has to be deleted here.
    if (!request->setUrl(url.c_str())) {
        delete request;
        return false;
    }
    request->sessionCookie = vqApp::IsPlatformAddress(url);
    return client->Enqueue(request, target, callback, userData, 0, false);
}

std::vector<vqNewsUserLabels::Entry> vqNewsUserLabels::Parse(vqJson* reply) {
    std::vector<Entry> entries;
    const std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return entries;
    // Elements that are not objects are skipped, so an entry's index need not match its place in
    // the reply; go by userId.
    for (vqJsonNode* node : *data) {
        vqJson* element = objectOf(node);
        if (!element)
            continue;
        Entry entry;
        entry.userId = element->getInt("userId", 0);
        if (const std::vector<vqJsonNode*>* labels = element->getArray("label")) {
            if (labels->empty())
                break;
            vqJson* first = objectOf(labels->front());
            entry.picture = first ? first->getString("imgUrl", "") : "";
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void vqNewsUserLabels::Show(CLCBase* row, const std::string& picture) {
    CLCBase* stat = FindChildAs<CLCBase>(row, "Label_34_0_0_1_2_3_0");
    CLCBase* time = FindChildAs<CLCBase>(row, "Label_time");
    CCNode* parent = stat ? stat->getParent() : nullptr;
    if (!parent || !time || picture.empty())
        return;
    // The tag finds the picture an earlier call put in, so a row shown again does not collect
    // several.
    if (CCNode* shown = parent->getChildByTag(kLabelTag))
        shown->removeFromParent();
    const float height = heightOf(stat);
    CDownloadImageNode* node = CDownloadImageNode::create();
    if (!node ||
        !node->InitWithColour(CCSize(kWidthPerHeight * height, height), picture.c_str(), 0, 0, kPictureBack))
        return;
    node->setTag(kLabelTag);
    node->lazy = false;
    // Where the picture goes while the time label is hidden: in that label's place, on the
    // statistics line.
    CCPoint place(time->getPositionX(), stat->getPositionY());
    if (time->isVisible()) {
        const bool onePicture = !FindChildAs<CLCBase>(row, "Image_14_0");
        // Without "Image_14_0" the picture goes above the statistics line by 1.5 heights of the
        // time label. With it, the picture stays on the line and moves left: at a line height of
        // 20 it is 70 wide, so it sits 105 left of the statistics label.
        place = onePicture ? CCPoint(time->getPositionX(), stat->getPositionY() + kNodeGap * heightOf(time))
                           : CCPoint(stat->getPositionX() - kNodeGap * node->getContentSize().width,
                                     stat->getPositionY());
    }
    node->setPosition(place);
    parent->addChild(node, kTopZ);
    node->StartTask();
}
