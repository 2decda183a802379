#pragma once

#include "SyncScreenSvr/media/vqMediaPlayer.h"

#include <atomic>
#include <mutex>
#include <string>

class vqMediaClientSocket;
class vqMediaNetInputFilter;
class vqMediaNetRenderFilter;
class vqSdlBmpOutDevice;
class vqBaseVideoStreamEncodeFilter;
class vqSyncMediaFormatData;
class vqSyncMediaPacketData;

// A player bound to a media client socket: every event it processes goes to the socket, which drives the
// graph from there, on the roll. The player keeps the socket until the socket lets go of it.
class vqMediaNetBasePlayer : public vqMediaPlayer {
public:
    explicit vqMediaNetBasePlayer(vqMediaFilterMakers makers);
    // Null lets go of the socket.
    virtual void setSocket(vqMediaClientSocket* socket);
    vqRef<vqMediaClientSocket> getSocket();
    void onEvent(vqMediaEvent* event) override;

protected:
    ~vqMediaNetBasePlayer() override;

private:
    std::mutex lock_;
    vqMediaClientSocket* socket_ = nullptr;  // one reference
};

// The sending graph: screen capture and speaker loop-back, decoded, encoded and handed as records to the
// socket by its network render filter.
class vqMediaNetBroadcast : public vqMediaNetBasePlayer {
public:
    vqMediaNetBroadcast();
    // Builds the graph and begins opening its sources; false when the network output cannot be made.
    bool buildSendingGraph(const std::string& screenUrl, const std::string& soundUrl);
    // Null also stops the render filter's sending.
    void setSocket(vqMediaClientSocket* socket) override;
    // The video encoder's next frame becomes a key frame.
    void requestKeyFrame();

protected:
    ~vqMediaNetBroadcast() override;

private:
    vqMediaNetRenderFilter* output_ = nullptr;  // one reference
    std::atomic<vqBaseVideoStreamEncodeFilter*> videoEncoder_{nullptr};  // one reference once set
};

// The receiving graph: the network source made from the first format record, the decoders and the
// renderers.
class vqMediaNetPlayer : public vqMediaNetBasePlayer {
public:
    vqMediaNetPlayer();
    // True once the network source is in the graph.
    bool hasInput();
    // Makes the network source from the first format record where the record arrives, so that the
    // packets right behind it (a key frame first) queue there until the graph takes the source in on the
    // roll; false when there is one already.
    bool takeFormat(vqSyncMediaFormatData* format);
    // Adds the network source (made here when takeFormat was not called) to the graph and opens it; the
    // open's report starts the player.
    bool createInput(vqSyncMediaFormatData* format);
    // The network source; null before the first format record.
    vqRef<vqMediaNetInputFilter> networkSource();
    // Queues the record on the network source; dropped before there is one.
    void pushPacket(vqSyncMediaPacketData* record);
    // The output devices, made once: the picture, painted into the host's window when there is one, and
    // the speaker (left out when it does not open).
    bool prepareDevices() override;

protected:
    ~vqMediaNetPlayer() override;

private:
    static vqRef<vqSdlBmpOutDevice> makePictureDevice(const std::string& windowTitle);

    std::mutex inputLock_;
    vqMediaNetInputFilter* input_ = nullptr;  // one reference, kept until the player goes
    bool inputAdded_ = false;                 // guarded by inputLock_
    bool devicesMade_ = false;
};
