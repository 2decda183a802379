/*
 * Fetches a channel's columns, keeps those the user may write to and remembers a default among
 * them in the user settings document. The functions share no state of their own: a caller posts
 * Request, passes the parsed reply to Read in its handler, then lets PickDefault turn the stored
 * id into an index into the vector Read filled.
 */
#include "features/news_channels/vqNewsEditColumns.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "ui/common/vqSettingsDocumentServices.h"

namespace {

constexpr const char* kDefaultColumnKey = "news_def_column";

}  // namespace

// False means nothing was posted and the handler will not be called for this request. The box goes
// up only after the post is accepted, so a failed start leaves no box behind.
bool vqNewsEditColumns::Request(cocos2d::CCObject* target, SEL_HttpResponse handler, int channelId,
                                bool waiting) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpParams params;
    params.addInt("chaid", channelId);
    if (!client ||
        !client->PostForm(kPath, target, handler, reinterpret_cast<void*>(static_cast<intptr_t>(channelId)),
                          true, &params))
        return false;
    if (waiting)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                         cocos2d::ccc3(0, 0, 0));
    return true;
}

// Appends without clearing, so a vector used twice keeps its earlier columns. With a null home
// only the contributing columns pass.
bool vqNewsEditColumns::Read(vqJson* reply, const vqNewsHomeScene* home, int channelId,
                             std::vector<vqNewsColumnInfo>* columns) {
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return false;
    for (vqJson* element : vqNewsObjectsOf(data, kLargestColumns)) {
        vqNewsColumnInfo column = vqNewsColumnInfo::Read(element);
        const bool manages = home && home->IsManager() && home->GetManagedChannelId() == column.channelId;
        if (column.channelId == channelId && column.type == 0 && (column.contribute || manages))
            columns->push_back(column);
    }
    return true;
}

// Returns an index, not an id: with columns 12 and 30 and 30 stored, the result is 1.
int vqNewsEditColumns::PickDefault(const std::vector<vqNewsColumnInfo>& columns) {
    if (columns.empty())
        return -1;
    const int stored = StoredDefault();
    if (stored == 0)
        return 0;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].columnId == stored)
            return static_cast<int>(i);
    return -1;
}

int vqNewsEditColumns::StoredDefault() {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    return settings ? settings->getInt(kDefaultColumnKey, 0) : 0;
}

// Without save the choice changes only the loaded document.
void vqNewsEditColumns::StoreDefault(int columnId, bool save) {
    vqSettingsDocumentServices& documents = GetSettingsDocumentServices();
    vqJson* settings = documents.GetUserSettingsDocument();
    if (!settings)
        return;
    settings->setInt(kDefaultColumnKey, columnId);
    if (save)
        documents.SaveUserSettingsDocument();
}
