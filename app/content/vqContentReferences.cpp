#include "app/public/vqContentReferences.h"

#include "engine/core/CCNode.h"
#include "engine/core/ccMacros.h"
#include "runtime/vqAppContentParser.h"
#include "runtime/vqDialogServices.h"

#include <cstdint>

namespace {

// One request in flight: the parser's target and the record it answers with. It holds its caller and the
// parser until the one answer, and holds itself until then.
class ContentRequest : public cocos2d::CCObject {
public:
    ContentRequest(vqAppContentParser* parser, cocos2d::CCObject* target, SEL_vqContentCallBack callback,
                   int userData, bool showWaiting, const vqContentReferences::View* view)
        : m_pParser(parser),
          m_pTarget(target),
          m_callback(callback),
          m_nUserData(userData),
          m_bShowWaiting(showWaiting),
          m_bViewMode(view != nullptr) {
        if (view) {
            m_nKind = static_cast<uint16_t>(view->contentKind);
            m_nFlags = static_cast<uint16_t>(view->flags);
            m_nWidth = static_cast<int16_t>(view->width);
            m_nHeight = static_cast<int16_t>(view->height);
        }
        m_pParser->retain();
        if (m_pTarget)
            m_pTarget->retain();
        if (m_bShowWaiting)
            GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                             cocos2d::ccc3(0, 0, 0));
    }
    ~ContentRequest() override {
        CC_SAFE_RELEASE(m_pTarget);
        CC_SAFE_RELEASE(m_pParser);
    }
    ContentRequest(const ContentRequest&) = delete;
    ContentRequest& operator=(const ContentRequest&) = delete;

    bool Start(const std::string& reference) {
        if (m_pParser->RequestContent(m_nKind, reference, this,
                                      contentparsed_selector(ContentRequest::OnParsed), this))
            return true;
        HideWaiting();
        release();
        return false;
    }

private:
    void OnParsed(int result, const char* message, void* data, void*) {
        HideWaiting();
        std::string title;
        std::string image;
        cocos2d::CCNode* view = nullptr;
        if (void* record = data ? m_pParser->ParseContent(m_nKind, data) : nullptr) {
            if (m_bViewMode) {
                view = m_pParser->CreateContentView(record, m_nWidth, m_nHeight, m_nFlags);
            } else {
                title = m_pParser->GetTitle(record);
                image = m_pParser->GetImage(record);
            }
            m_pParser->FreeContent(record);
        }
        // A caller that only this request still holds has gone.
        if (m_pTarget && m_callback && m_pTarget->retainCount() > 1)
            (m_pTarget->*m_callback)(result, message ? message : "", title, image, view, m_nUserData);
        CC_SAFE_RELEASE_NULL(m_pTarget);
        // The parser may still be inside the call that answered.
        m_pParser->autorelease();
        m_pParser = nullptr;
        autorelease();
    }

    void HideWaiting() {
        if (m_bShowWaiting)
            GetDialogServices().HideWaitingBox();
        m_bShowWaiting = false;
    }

    vqAppContentParser* m_pParser;
    cocos2d::CCObject* m_pTarget;
    SEL_vqContentCallBack m_callback;
    int m_nUserData;
    bool m_bShowWaiting;
    bool m_bViewMode;
    int m_nKind = vqAppContentParser::kKindItem;
    int m_nFlags = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

bool startRequest(int appId, const vqContentReferences::View* view, cocos2d::CCObject* target,
                  SEL_vqContentCallBack callback, int userData, bool showWaiting,
                  const std::string& reference) {
    vqAppContentParser* parser = vqAppContentParser::CreateForApp(appId);
    if (!parser)
        return false;
    return (new ContentRequest(parser, target, callback, userData, showWaiting, view))->Start(reference);
}

}  // namespace

bool vqContentReferences::RequestContentSummary(int appId, cocos2d::CCObject* target,
                                                SEL_vqContentCallBack callback, int userData,
                                                bool showWaiting, const std::string& reference) {
    return startRequest(appId, nullptr, target, callback, userData, showWaiting, reference);
}

bool vqContentReferences::RequestContentInfo(int appId, const View& view, cocos2d::CCObject* target,
                                             SEL_vqContentCallBack callback, int userData, bool showWaiting,
                                             const std::string& reference) {
    return startRequest(appId, &view, target, callback, userData, showWaiting, reference);
}

bool vqContentReferences::OpenContentReference(int appId, int commentId, int commentSubId, int commentUserId,
                                               const std::string& reference, const std::string& commentText,
                                               vqUriOrigin origin) {
    vqAppContentParser* parser = vqAppContentParser::CreateForApp(appId);
    return parser && parser->Open(reference, commentId, commentSubId, commentUserId, commentText, origin);
}

bool vqContentReferences::OpenContentReference(int appId, const std::string& reference, vqUriOrigin origin) {
    return OpenContentReference(appId, 0, 0, 0, reference, std::string(), origin);
}

bool vqContentReferences::ReplyContentComment(int appId, int commentId, int commentSubId, int commentUserId,
                                              const std::string& reference, const std::string& commentText,
                                              const std::string& replyText) {
    vqAppContentParser* parser = vqAppContentParser::CreateForApp(appId);
    return parser &&
           parser->ReplyComment(reference, commentId, commentSubId, commentUserId, commentText, replyText);
}
