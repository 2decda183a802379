#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>

class vqAppList;
class vqHttpResponse;

// The poll for news the user has not seen: the news app's tips and the channel news, each asked for only
// while its app is in the user's list, at most every four hours and ten minutes after a failed answer.
class vqNewsTips : public cocos2d::CCObject {
public:
    static constexpr int kNewsAppId = 1041;
    static constexpr int kChannelAppId = 1065;
    static constexpr int64_t kPollSeconds = 14400;
    static constexpr int64_t kRetrySeconds = 600;

    vqNewsTips(vqAppList& apps, std::function<int64_t()> now) : m_apps(apps), m_now(std::move(now)) {}

    // On every frame and after a login; nothing while a login is pending or before the wait is over.
    void Poll();
    // A new home page polls at its first frame.
    void ResetPollTime() { m_nLastPoll = 0; }
    int64_t GetLastPollTime() const { return m_nLastPoll; }

    void OnNewsTipsReply(int status, vqHttpResponse* response, void* userData);
    void OnChannelNewsReply(int status, vqHttpResponse* response, void* userData);

private:
    vqAppList& m_apps;
    std::function<int64_t()> m_now;
    int64_t m_nLastPoll = 0;
};
