#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

namespace cocos2d {
class CCSprite;
}
class vqHttpResponse;
class vqHttpRequest;

// Turns a typed web address into a link item: fetches the page (with the client for outside pages, which
// carries no login cookie and no sign), takes its title, probes its pictures, makes a square thumbnail
// and stores the address in the platform's key-value store under its SHA-1. One capture per object; a
// cancelled capture sends nothing more and delivers nothing.
class vqWebLinkCapture : public cocos2d::CCObject {
public:
    struct Link {
        std::string picture;  // the thumbnail's upload resource name
        int width = 0, height = 0;
        std::string key;  // SHA-1 of the address, 40 lower-case hexadecimal digits
        std::string title;
    };
    using Delivery = std::function<void(const Link&)>;

    static constexpr int kThumbSize = 128;
    static constexpr int kProbeBytes = 1024;
    static constexpr int kSmallestPictureBytes = 20480;
    static constexpr int kLargestPictureBytes = 1048576;
    static constexpr long long kLargestPageBytes = 4LL << 20;
    // Pictures of a page tried before the default picture is taken.
    static constexpr int kMostProbes = 20;
    static constexpr int kTimeoutSeconds = 20;
    static constexpr const char* kDefaultPicture = "images/defaultpic.jpg";

    static vqWebLinkCapture* create();
    // Shows the waiting box; false (and nothing shown) when the page cannot be asked for.
    bool Start(const std::string& url, Delivery deliver);
    void Cancel();
    bool IsRunning() const { return m_bRunning; }

    void OnPageFetched(int status, vqHttpResponse* response, void* userData);
    void OnImageProbed(int status, vqHttpResponse* response, void* userData);
    void OnImageLoaded(int status, vqHttpResponse* response, void* userData);
    void OnLinkStored(int result, void* userData, const char* text);

private:
    vqWebLinkCapture() = default;
    // A GET of the address with the client for outside pages; rangeEnd -1 for the whole body.
    bool Send(const std::string& url, int rangeEnd, long long maxBytes,
              void (vqWebLinkCapture::*callback)(int, vqHttpResponse*, void*));
    void ProbeNextImage();
    void StoreWebLink(cocos2d::CCSprite* picture);
    void Fail();
    void Finish();

    Delivery m_deliver;
    bool m_bRunning = false;
    std::string m_url;
    std::string m_page;
    std::string m_title;
    std::string m_imageUrl;
    size_t m_scanPosition = 0;
    int m_nProbes = 0;
    long long m_expectedImageSize = 0;
    Link m_link;
};
