#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

class vqHttpResponse;
struct vqZoneBannerScope;

// Saves or clears the banner record of a scope; the owner hears whether the platform took it (a refusal
// or a failed transfer is shown to the user). The request is cancelled when the object goes.
class vqZoneBannerSave : public cocos2d::CCObject {
public:
    static constexpr const char* kPath = "/rest/zonegarden/saveBannerInf.ashx";
    using Done = std::function<void(bool accepted)>;

    explicit vqZoneBannerSave(Done done) : m_done(std::move(done)) {}
    ~vqZoneBannerSave() override;

    // False when no request could be made.
    bool Send(const vqZoneBannerScope& scope, const std::string& link, const std::string& image, bool clear);

private:
    void onReply(int status, vqHttpResponse* response, void* userData);

    Done m_done;
};
