#include "SyncScreenSvr/media/vqMediaNetPlayer.h"

#include "SyncScreenSvr/core/vqSyncSettings.h"
#include "SyncScreenSvr/media/vqBaseAudioRenderFilter.h"
#include "SyncScreenSvr/media/vqBaseAudioStreamEncodeFilter.h"
#include "SyncScreenSvr/media/vqBaseVideoRenderFilter.h"
#include "SyncScreenSvr/media/vqBaseVideoStreamEncodeFilter.h"
#include "SyncScreenSvr/media/vqMediaClientSocket.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaNetInputFilter.h"
#include "SyncScreenSvr/media/vqMediaNetRenderFilter.h"
#include "SyncScreenSvr/media/vqOutputWindowLookup.h"
#include "SyncScreenSvr/media/vqSdlAudioOutDevice.h"
#include "SyncScreenSvr/media/vqSdlBmpOutDevice.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"

#include <algorithm>

namespace {

vqMediaFilterMakers receivingMakers() {
    vqMediaFilterMakers makers = vqMediaFilterMakers::librarySourcesAndDecoders();
    makers.videoRender = [] { return new vqBaseVideoRenderFilter; };
    makers.audioRender = [] { return new vqBaseAudioRenderFilter; };
    return makers;
}

}  // namespace

vqMediaNetBasePlayer::vqMediaNetBasePlayer(vqMediaFilterMakers makers) : vqMediaPlayer(std::move(makers)) {}

vqMediaNetBasePlayer::~vqMediaNetBasePlayer() {
    vqMediaNetBasePlayer::setSocket(nullptr);
}

void vqMediaNetBasePlayer::setSocket(vqMediaClientSocket* socket) {
    if (socket) {
        socket->retain();
    }
    vqMediaClientSocket* old = nullptr;
    {
        std::lock_guard guard(lock_);
        old = socket_;
        socket_ = socket;
    }
    if (old) {
        old->release();
    }
}

vqRef<vqMediaClientSocket> vqMediaNetBasePlayer::getSocket() {
    std::lock_guard guard(lock_);
    return vqRef<vqMediaClientSocket>::retained(socket_);
}

void vqMediaNetBasePlayer::onEvent(vqMediaEvent* event) {
    if (vqRef<vqMediaClientSocket> socket = getSocket()) {
        socket->onPlayerEvent(this, event->kind(), event->value(), event->source());
    }
}

vqMediaNetBroadcast::vqMediaNetBroadcast()
    : vqMediaNetBasePlayer(vqMediaFilterMakers::librarySourcesAndDecoders()) {}

vqMediaNetBroadcast::~vqMediaNetBroadcast() {
    if (output_) {
        output_->release();
    }
    if (vqBaseVideoStreamEncodeFilter* encoder = videoEncoder_.load()) {
        encoder->release();
    }
}

void vqMediaNetBroadcast::requestKeyFrame() {
    if (vqBaseVideoStreamEncodeFilter* encoder = videoEncoder_.load()) {
        encoder->requestKeyFrame();
    }
}

void vqMediaNetBroadcast::setSocket(vqMediaClientSocket* socket) {
    if (!socket && output_) {
        output_->setSender({});
    }
    vqMediaNetBasePlayer::setSocket(socket);
}

bool vqMediaNetBroadcast::buildSendingGraph(const std::string& screenUrl, const std::string& soundUrl) {
    vqRef<vqMediaClientSocket> socket = getSocket();
    if (!socket || output_) {
        return false;
    }
    open(screenUrl.c_str(), false);
    open(soundUrl.c_str(), false);
    vqRef<vqMediaNetRenderFilter> output(new vqMediaNetRenderFilter);
    AVFormatContext* context = output->openOutput("vqnet://broadcast.mp4");
    if (!context) {
        return false;
    }
    output->setOutputContext(context);
    // The socket stays alive while the filter may send; setSocket(nullptr) ends that.
    output->setSender([socket](vqSyncMediaData* record) { return socket->sendMediaRecord(record); });
    if (!addFilter(output.get())) {
        return false;
    }
    output_ = output.detach();
    vqRef<vqBaseVideoStreamEncodeFilter> video(new vqBaseVideoStreamEncodeFilter);
    vqRef<vqBaseAudioStreamEncodeFilter> audio(new vqBaseAudioStreamEncodeFilter);
    video->retain();
    videoEncoder_ = video.get();
    for (vqBaseFilter* encoder :
         {static_cast<vqBaseFilter*>(video.get()), static_cast<vqBaseFilter*>(audio.get())}) {
        if (addFilter(encoder)) {
            encoder->connectTo(nullptr, output_);
        }
    }
    output_->setAutoConnect(false);
    return beginOpen();
}

vqMediaNetPlayer::vqMediaNetPlayer() : vqMediaNetBasePlayer(receivingMakers()) {}

vqMediaNetPlayer::~vqMediaNetPlayer() {
    if (input_) {
        input_->release();
    }
}

bool vqMediaNetPlayer::hasInput() {
    std::lock_guard guard(inputLock_);
    return inputAdded_;
}

bool vqMediaNetPlayer::takeFormat(vqSyncMediaFormatData* format) {
    vqRef<vqMediaNetInputFilter> input(new vqMediaNetInputFilter);
    if (!input->setFormat(format)) {
        return false;
    }
    std::lock_guard guard(inputLock_);
    if (input_) {
        return false;
    }
    input_ = input.detach();
    return true;
}

vqRef<vqMediaNetInputFilter> vqMediaNetPlayer::networkSource() {
    std::lock_guard guard(inputLock_);
    return vqRef<vqMediaNetInputFilter>::retained(input_);
}

bool vqMediaNetPlayer::createInput(vqSyncMediaFormatData* format) {
    takeFormat(format);  // nothing when the socket handed the record over on its arrival
    vqRef<vqMediaNetInputFilter> input;
    {
        std::lock_guard guard(inputLock_);
        if (!input_ || inputAdded_) {
            return false;
        }
        inputAdded_ = true;
        input = vqRef<vqMediaNetInputFilter>::retained(input_);
    }
    return addFilter(input.get()) && open(vqMediaNetInputFilter::kAddress, true);
}

bool vqMediaNetPlayer::prepareDevices() {
    if (!devicesMade_) {
        devicesMade_ = true;
        vqSyncSettings settings = vqSyncSettings::load();
        addDevice(makePictureDevice(settings.outputWindowTitle).get());
        vqRef<vqSdlAudioOutDevice> speaker(new vqSdlAudioOutDevice);
        if (speaker->open(settings.audioDevice)) {
            addDevice(speaker.get());
        }
    }
    return true;
}

vqRef<vqSdlBmpOutDevice> vqMediaNetPlayer::makePictureDevice(const std::string& windowTitle) {
    // The host keeps a strip above the picture and another below it.
    constexpr int kTop = 24;
    constexpr int kLessHigh = 44;
    vqRef<vqSdlBmpOutDevice> picture(new vqSdlBmpOutDevice);
    vqOutputWindowLookup windows;
    vqOutputWindowLookup::Window window;
    if (windows.find(windowTitle, &window)) {
        picture->setWindow(window.id, kTop, window.width, std::max(0, window.height - kLessHigh));
        picture->startRoll();
    }
    return picture;
}

void vqMediaNetPlayer::pushPacket(vqSyncMediaPacketData* record) {
    std::lock_guard guard(inputLock_);
    if (input_) {
        input_->pushPacket(record);
    }
}
