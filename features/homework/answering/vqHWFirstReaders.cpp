/*
 * Shows user ids as avatars with names in a row of five panels and refreshes them from the server.
 * RequestTop5 leads to OnTop5Reply, which merges the ids and calls ShowTop5 on the remembered row;
 * ShowTop5 asks for missing names through AskName, and OnTop5NameReply writes each into its label.
 * Labels, row and homework are retained because replies arrive later.
 */
#include "features/homework/answering/vqHWFirstReaders.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
#include "features/homework/record/vqHomework.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kPanels[vqHWFirstReaders::kShown] = {"Panel_120", "Panel_120_0", "Panel_120_1",
                                                           "Panel_120_2", "Panel_120_3"};

}  // namespace

vqHWFirstReaders* vqHWFirstReaders::create() {
    auto* readers = new vqHWFirstReaders();
    readers->autorelease();
    return readers;
}

vqHWFirstReaders::~vqHWFirstReaders() {
    // Slots still set belong to names that have not arrived.
    for (CLCText* label : labels) {
        if (label)
            label->release();
    }
    ReleaseRow();
    if (homework)
        homework->release();
}

void vqHWFirstReaders::ReleaseRow() {
    if (row)
        row->release();
    row = nullptr;
}

// Readers 3, 5 merged with 5, 7 become 3, 5, 7; nothing moves, so panels already filled keep their
// reader.
void vqHWFirstReaders::Merge(const std::vector<int>& ids) {
    for (int id : ids) {
        if (std::find(readers.begin(), readers.end(), id) == readers.end())
            readers.push_back(id);
    }
}

bool vqHWFirstReaders::ShowTop5(CLCBase* shown) {
    if (!shown)
        return false;
    // The same row shown again keeps its named entries, so unchanged panels ask for nothing;
    // another row has other labels, so the entries go back to 0 and the names are asked for again.
    if (shown != row) {
        shown->retain();
        ReleaseRow();
        row = shown;
        named.assign(kShown, 0);
    }
    for (int i = 0; i < kShown; ++i) {
        CLCBase* panel = FindChildAs<CLCBase>(shown, kPanels[i]);
        auto* avatar = FindChildAs<CLCImage>(panel, "_userImage");
        auto* name = FindChildAs<CLCText>(panel, "_UserNickName");
        CLCBase* badge = FindChildAs<CLCBase>(panel, "Image_112_1");
        CLCBase* ring = FindChildAs<CLCBase>(panel, "Image_121");
        CLCBase* mark = FindChildAs<CLCBase>(panel, "Image_122");
        if (!avatar || !name || !badge || !ring || !mark)
            return false;
        // Hidden before the reader check, so that panels without a reader lose these marks as
        // well.
        ring->setVisible(false);
        mark->setVisible(false);
        badge->setVisible(false);
        name->SetOverflowEllipsis(true, "..");
        if (i >= static_cast<int>(readers.size()))
            continue;
        avatar->SetUserLogo(readers[i], false);
        // Each panel asks for its reader's name once.
        if (named[i] != readers[i]) {
            named[i] = readers[i];
            AskName(readers[i], name);
        }
    }
    return true;
}

void vqHWFirstReaders::AskName(int uid, CLCText* label) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return;
    // The reply may come after the row is gone, so the label is retained by itself. The request
    // carries its index in labels, which stays right as the vector grows because slots are emptied
    // and not erased.
    label->retain();
    labels.push_back(label);
    const std::string url = std::string(kNamePath) + std::to_string(uid);
    const auto index = reinterpret_cast<void*>(static_cast<intptr_t>(labels.size() - 1));
    if (!client->Request(url.c_str(), this, httpresponse_selector(vqHWFirstReaders::OnTop5NameReply),
                         index)) {
        labels.back()->release();
        labels.back() = nullptr;
    }
}

void vqHWFirstReaders::OnTop5NameReply(int status, vqHttpResponse* response, void* userData) {
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (index >= labels.size() || !labels[index])
        return;
    CLCText* label = labels[index];
    // Emptying the slot first makes a second reply for the same index stop at the check above.
    labels[index] = nullptr;
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    std::vector<vqJsonNode*>* users =
        reply && NormalizeReplyResult(reply) == 0 ? reply->getArray("uig") : nullptr;
    vqJson* first = users && !users->empty() && users->front() ? users->front()->getObject() : nullptr;
    const char* name = first ? first->getString("uname", "") : "";
    if (*name) {
        // Room for the whole name and its terminator, so the cut fits however many bytes its
        // characters take: four of three bytes each need 12.
        std::string cut(std::string(name).size() + 1, '\0');
        vq_utf8_copy_chars(cut.data(), name, kNameChars);
        label->SetText(cut.c_str());
        label->SetTextColor(ccc3(0, 0, 0));
    }
    label->release();
}

void vqHWFirstReaders::RequestTop5(vqHomework* asked, int classId) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client || !asked)
        return;
    const std::string url = std::string(kTop5Path) + "?hwid=" + vq_url_encode_component(asked->getId()) +
                            "&classid=" + std::to_string(classId);
    // Retained before the old one is released, since both may be the same homework.
    asked->retain();
    if (homework)
        homework->release();
    homework = asked;
    client->Request(url.c_str(), this, httpresponse_selector(vqHWFirstReaders::OnTop5Reply), nullptr);
}

void vqHWFirstReaders::OnTop5Reply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    std::vector<int> ids;
    data->getIntVector("readtop5", &ids);
    if (homework)
        homework->setTop5(vqHomework::kRead, ids);
    // The homework gets the server's list as sent, while the readers here only gain ids.
    Merge(ids);
    if (row)
        ShowTop5(row);
}
