#pragma once

#include "features/news_channels/vqNewsChannelRecords.h"
#include "runtime/CVQHttpClient.h"

#include <vector>

class vqJson;
class vqNewsHomeScene;

// The columns an article may be written to, as the editor and its channel chooser ask for them.
struct vqNewsEditColumns {
    static constexpr const char* kPath = "/edunews/getColumnListByUser.ashx";
    static constexpr size_t kLargestColumns = 500;

    // Posts the request for the channel's columns; the reply's user data is the channel id, so that a
    // reply for a channel chosen before can be told apart.
    static bool Request(cocos2d::CCObject* target, SEL_HttpResponse handler, int channelId, bool waiting);
    static int ChannelOf(void* userData) { return static_cast<int>(reinterpret_cast<intptr_t>(userData)); }
    // The plain columns of the channel in the reply's "data" that take contributions, and for the manager
    // of that channel also those that do not; false when the reply has no "data".
    static bool Read(vqJson* reply, const vqNewsHomeScene* home, int channelId,
                     std::vector<vqNewsColumnInfo>* columns);
    // The stored default column ("news_def_column"): 0 picks the first of the columns, another id that
    // column; -1 when nothing is picked.
    static int PickDefault(const std::vector<vqNewsColumnInfo>& columns);
    static int StoredDefault();
    static void StoreDefault(int columnId, bool save);
};
