#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqAppJsCallObject;
struct vqReturnRecord;

// The video-chat room a page entered: forwards the platform's status changes of the room to the page as
// events and leaves the room when the page asks or the record goes.
class vqAppJsCallVideoChatInfo : public cocos2d::CCObject {
public:
    static constexpr int kBufRoomStatus = 6001;
    static constexpr const char* kStatusEvent = "VideoChatRoomStatusChanged";

    // worker: not held; it holds this record and outlives it.
    vqAppJsCallVideoChatInfo(vqAppJsCallObject* worker, int64_t browserId, int roomId, std::string roomText);
    ~vqAppJsCallVideoChatInfo() override;

    int GetRoomId() const { return m_nRoomId; }
    bool Enter();
    // text: the page's leave params as JSON (may be empty); a "roomid" that names another room changes
    // nothing and answers false.
    bool Leave(const std::string& text);
    bool OnReturnBuf(const vqReturnRecord& buf);

private:
    vqAppJsCallObject* m_pWorker;
    int64_t m_nBrowserId;
    int m_nRoomId;
    std::string m_strRoomText;
};
