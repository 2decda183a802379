/*
 * Runs a chain of requests in which each callback starts the next step: the page, a probe of a
 * picture, the whole picture, and the key-value store. The picture paths all meet in StoreWebLink,
 * with the default picture when the page yields none. Callbacks do nothing once m_bRunning is
 * false, which Finish and Cancel see to. Success delivers from OnLinkStored; a thumbnail or
 * address that cannot be stored ends in Fail.
 */
#include "ui/scene/vqWebLinkCapture.h"

#include "base/vqDigest.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCSprite.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/common/vqOutsidePageRequest.h"
#include "ui/common/vqWebPageScan.h"

#include <cstdio>
#include <new>

using namespace cocos2d;

namespace {

constexpr int kStatusOk = 200;
constexpr int kStatusPartial = 206;
// The number the failure toast shows after the message.
constexpr int kFailureCode = 40;
constexpr float kToastSeconds = 4.0f;
constexpr int kToastFromBottom = 2;

}  // namespace

vqWebLinkCapture* vqWebLinkCapture::create() {
    auto* capture = new (std::nothrow) vqWebLinkCapture();
    if (capture)
        capture->autorelease();
    return capture;
}

bool vqWebLinkCapture::Send(const std::string& url, int rangeEnd, long long maxBytes,
                            void (vqWebLinkCapture::*callback)(int, vqHttpResponse*, void*)) {
    return vqSendOutsidePageGet(url, maxBytes, kTimeoutSeconds, rangeEnd, this, static_cast<SEL_HttpResponse>(callback),
                                nullptr);
}

bool vqWebLinkCapture::Start(const std::string& url, Delivery deliver) {
    // The probe count and scan state are not reset here, which is why an object serves for one
    // capture.
    m_url = url;
    m_deliver = std::move(deliver);
    if (url.empty() || !Send(url, -1, kLargestPageBytes, &vqWebLinkCapture::OnPageFetched))
        return false;
    m_bRunning = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

void vqWebLinkCapture::Cancel() {
    // This withdraws only the requests of the outside-page client. Should a store request still
    // answer, OnLinkStored finds m_bRunning false and returns.
    if (CVQHttpClient* client = GetApiServerServices().GetOutsidePageClient())
        client->CancelRequestsOf(this);
    m_deliver = nullptr;
    // The box is hidden only while this capture runs, so a late Cancel leaves a box shown by
    // others alone.
    if (m_bRunning)
        GetDialogServices().HideWaitingBox();
    m_bRunning = false;
}

void vqWebLinkCapture::OnPageFetched(int status, vqHttpResponse* response, void*) {
    if (!m_bRunning)
        return;
    size_t bodyEnd = 0;
    if (status == kStatusOk && response && !response->body.empty()) {
        m_title = FindWebPageTitle(response->body, &bodyEnd);
        if (!m_title.empty())
            m_page = response->body;
    }
    // A page that failed or has no title is no error: the address becomes the title, and the
    // emptied page leads straight to the default picture.
    if (m_title.empty()) {
        m_title = m_url;
        m_page.clear();
        bodyEnd = 0;
    }
    m_scanPosition = bodyEnd;
    ProbeNextImage();
}

// Goes on from where the last scan stopped. A probe that cannot be sent counts towards the limit
// and the loop tries the next picture; one that is sent ends the loop until OnImageProbed.
void vqWebLinkCapture::ProbeNextImage() {
    std::string source;
    while (m_nProbes < kMostProbes && FindNextWebImage(m_page, &m_scanPosition, &source)) {
        ++m_nProbes;
        m_imageUrl = WebImageAddress(source);
        // The range end is inclusive, so 1023 asks for the first 1024 bytes.
        if (Send(m_imageUrl, kProbeBytes - 1, kLargestPictureBytes, &vqWebLinkCapture::OnImageProbed))
            return;
    }
    StoreWebLink(CCSprite::create(kDefaultPicture));
}

void vqWebLinkCapture::OnImageProbed(int status, vqHttpResponse* response, void*) {
    if (!m_bRunning)
        return;
    // A failed probe ends the search instead of moving on to the next picture.
    if ((status != kStatusOk && status != kStatusPartial) || !response) {
        StoreWebLink(CCSprite::create(kDefaultPicture));
        return;
    }
    // The total counts only with a Content-Range header. A total of 5000 bytes moves on to the
    // next picture, 300000 is fetched whole, and 2000000 settles for the default.
    const long long total = response->headers.get("Content-Range") ? response->totalLength : 0;
    if (total <= 0) {
        // The probe itself is the whole picture when the server announced no total.
        m_expectedImageSize = static_cast<long long>(response->body.size());
        // The size check there holds by construction, but a 206 answer is not accepted and gives
        // the default picture.
        OnImageLoaded(status, response, nullptr);
    } else if (total > kLargestPictureBytes) {
        StoreWebLink(CCSprite::create(kDefaultPicture));
    } else if (total < kSmallestPictureBytes) {
        ProbeNextImage();
    } else {
        m_expectedImageSize = total;
        if (!Send(m_imageUrl, -1, kLargestPictureBytes, &vqWebLinkCapture::OnImageLoaded))
            StoreWebLink(CCSprite::create(kDefaultPicture));
    }
}

void vqWebLinkCapture::OnImageLoaded(int status, vqHttpResponse* response, void*) {
    if (!m_bRunning)
        return;
    CCSprite* picture = nullptr;
    // A body of another length than announced is not decoded; like data that yields no sprite, it
    // is replaced by the default picture.
    if (status == kStatusOk && response && static_cast<long long>(response->body.size()) == m_expectedImageSize)
        picture = CreateSpriteWithImageData(response->body.data(), static_cast<int>(response->body.size()));
    StoreWebLink(picture ? picture : CCSprite::create(kDefaultPicture));
}

void vqWebLinkCapture::StoreWebLink(CCSprite* picture) {
    const CCSize square(kThumbSize, kThumbSize);
    CCNode* thumb = picture ? CreateRectClipNode(square, picture) : nullptr;
    const std::string temporary = GetAppFolderServices().MakeTempName(".jpg");
    std::string copy;
    int size = 0;
    // Each step runs only if the one before it succeeded; a missing default picture also ends
    // here, through the null thumb.
    const bool saved = thumb && !temporary.empty() && SaveNodeToImageFile(thumb, temporary.c_str()) &&
                       GetAppFolderServices().DupFileToDownloadDir(temporary, &copy, &size, "imfile", false);
    // The temporary name goes back whether or not saving worked, and only after the copy was made.
    if (!temporary.empty())
        GetAppFolderServices().ReturnTempName(temporary);
    if (!saved) {
        Fail();
        return;
    }
    // Forty hexadecimal digits and the terminator.
    char key[41];
    vq_sha1_hex(m_url.data(), static_cast<int>(m_url.size()), key);
    // Filled before the request, since OnLinkStored delivers from it.
    m_link = {copy, kThumbSize, kThumbSize, key, m_title};
    if (!GetApiServerServices().PutServerValue(
            key, m_url.c_str(), this, (vqApiServerServices::SEL_ServerValue)&vqWebLinkCapture::OnLinkStored,
            nullptr))
        Fail();
}

void vqWebLinkCapture::OnLinkStored(int result, void*, const char*) {
    if (!m_bRunning)
        return;
    if (result != 0) {
        Fail();
        return;
    }
    // Finish clears m_deliver, so the function is moved out first. It is called last, on a local
    // copy of the link, because the receiver may let go of this object.
    Delivery deliver = std::move(m_deliver);
    const Link link = m_link;
    Finish();
    if (deliver)
        deliver(link);
}

void vqWebLinkCapture::Fail() {
    // Finishing first takes the waiting box away before the toast appears.
    Finish();
    char text[512];
    std::snprintf(text, sizeof(text), "%s (%d)", GetMsgString("@msg_chat_errorurl"), kFailureCode);
    GetDialogServices().ShowAutoClearToast(text, kToastFromBottom, kToastSeconds, ccc3(255, 255, 255),
                                           ccc3(0, 0, 0));
}

void vqWebLinkCapture::Finish() {
    GetDialogServices().HideWaitingBox();
    m_bRunning = false;
    m_deliver = nullptr;
    m_page.clear();
    m_imageUrl.clear();
}
