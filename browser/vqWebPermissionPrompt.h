#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

class vqWebViewContext;
class vqWebViewManager;

// Decides a page's wish for the camera, microphone or screen: only the active, shown web view's page of
// a trusted origin may have them, and only after the user agreed in a box that names that origin (once
// per origin and run). One box at a time. UI thread only.
class vqWebPermissionPrompt : public cocos2d::CCObject {
public:
    enum : int32_t { kRefuse = 0, kAllow = 1, kLater = 2 };
    enum : int { kButtonAllow = 1, kButtonRefuse = 2 };

    explicit vqWebPermissionPrompt(vqWebViewManager& manager) : m_manager(manager) {}

    // kLater: the user is asked, the answer goes to the platform's web window when given.
    int32_t OnRequest(vqWebViewContext& context, const std::string& pageUrl, const std::string& kinds,
                      int requestId);
    void OnAnswer(int eventId, int buttonId, void* box, void* sender);

private:
    struct Waiting {
        int64_t browserId;
        int requestId;
        std::string origin;
    };
    bool MayHave(vqWebViewContext* context, const std::string& origin) const;

    vqWebViewManager& m_manager;
    std::set<std::string> m_agreed;
    std::optional<Waiting> m_waiting;
};
