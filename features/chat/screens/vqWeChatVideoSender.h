#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ff {
class FFVideo;
}
class vqJson;

// A picked video on its way out: a player of the media tools opens the video's copy in the chat file
// store, its first picture becomes the cover (a JPEG of the store) and the video message is composed
// naming both. One video at a time: starting another drops the first. A video that does not decode after
// one reopen is dropped without a word.
class vqWeChatVideoSender {
public:
    // Composes the message with the files it names; false when it cannot.
    using Compose = std::function<bool(vqJson* body, const std::vector<std::string>& files)>;

    explicit vqWeChatVideoSender(Compose compose);
    ~vqWeChatVideoSender();
    vqWeChatVideoSender(const vqWeChatVideoSender&) = delete;
    vqWeChatVideoSender& operator=(const vqWeChatVideoSender&) = delete;

    // name: the cache name of the video's copy. False when no player opens it.
    bool Start(const std::string& name);
    // One look at the player (the screen calls it 30 times a second while IsPreparing); false once the
    // video was sent or dropped.
    bool Step();
    bool IsPreparing() const { return m_player != nullptr; }
    void Stop();

private:
    bool open();
    bool sendWithCover();

    Compose m_compose;
    std::string m_strName;
    std::unique_ptr<ff::FFVideo> m_player;
    int m_nRetries = 0;
};
