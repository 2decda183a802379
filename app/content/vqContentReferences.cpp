#include "app/public/vqContentReferences.h"

#include "runtime/vqAppContentParser.h"
#include "engine/core/CCNode.h"
#include "runtime/vqDialogServices.h"

#include <memory>

namespace {

constexpr int kSummaryKind = 1;

// One request in flight: its caller (held), the parser (held) and what the answer needs.
class ContentRequest {
public:
    ContentRequest(vqAppContentParser* parser, cocos2d::CCObject* target, SEL_vqContentCallBack callback,
                   int userData, bool showWaiting)
        : m_pParser(parser),
          m_pTarget(target),
          m_callback(callback),
          m_nUserData(userData),
          m_bShowWaiting(showWaiting) {
        m_pParser->retain();
        if (m_pTarget)
            m_pTarget->retain();
        if (m_bShowWaiting)
            GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                             cocos2d::ccc3(0, 0, 0));
    }
    ~ContentRequest() {
        if (m_pTarget)
            m_pTarget->release();
        m_pParser->release();
    }
    ContentRequest(const ContentRequest&) = delete;
    ContentRequest& operator=(const ContentRequest&) = delete;

    // The parser refused: the box goes and nobody is called.
    void Drop() {
        if (m_bShowWaiting)
            GetDialogServices().HideWaitingBox();
    }

    void Answer(int status, int value, const std::string& content, const vqContentReferences::View* view) {
        if (m_bShowWaiting)
            GetDialogServices().HideWaitingBox();
        std::string title;
        std::string images;
        cocos2d::CCNode* node = nullptr;
        if (!content.empty()) {
            void* item = m_pParser->ParseContent(view ? view->contentKind : kSummaryKind, content);
            if (item && view) {
                node = m_pParser->CreateContentView(item, view->width, view->height, view->value);
            } else if (item) {
                title = m_pParser->GetTitle(item);
                images = m_pParser->GetImagesJson(item);
            }
            if (item)
                m_pParser->FreeContent(item);
        }
        // A caller that only this request still holds has gone.
        if (m_pTarget && m_callback && m_pTarget->retainCount() > 1)
            (m_pTarget->*m_callback)(status, value, title, images, node, m_nUserData);
    }

private:
    vqAppContentParser* m_pParser;
    cocos2d::CCObject* m_pTarget;
    SEL_vqContentCallBack m_callback;
    int m_nUserData;
    bool m_bShowWaiting;
};

bool startRequest(int appId, int fetchKind, const vqContentReferences::View* view, cocos2d::CCObject* target,
                  SEL_vqContentCallBack callback, int userData, bool showWaiting,
                  const std::string& reference) {
    vqAppContentParser* parser = GetContentParserServices().CreateForApp(appId);
    if (!parser)
        return false;
    auto request = std::make_shared<ContentRequest>(parser, target, callback, userData, showWaiting);
    std::shared_ptr<vqContentReferences::View> kept;
    if (view)
        kept = std::make_shared<vqContentReferences::View>(*view);
    const bool started = parser->RequestContent(
        fetchKind, reference, [request, kept](int status, int value, const std::string& content) {
            request->Answer(status, value, content, kept.get());
        });
    if (!started)
        request->Drop();
    return started;
}

}  // namespace

bool vqContentReferences::RequestContentSummary(int appId, cocos2d::CCObject* target,
                                                SEL_vqContentCallBack callback, int userData,
                                                bool showWaiting, const std::string& reference) {
    return startRequest(appId, kSummaryKind, nullptr, target, callback, userData, showWaiting, reference);
}

bool vqContentReferences::RequestContentInfo(int appId, const View& view, cocos2d::CCObject* target,
                                             SEL_vqContentCallBack callback, int userData, bool showWaiting,
                                             const std::string& reference) {
    return startRequest(appId, view.contentKind, &view, target, callback, userData, showWaiting, reference);
}

bool vqContentReferences::OpenContentReference(int appId, const std::string& reference) {
    vqAppContentParser* parser = GetContentParserServices().CreateForApp(appId);
    return parser && parser->Open(reference);
}

bool vqContentReferences::OpenContentComments(int appId, const std::string& reference) {
    vqAppContentParser* parser = GetContentParserServices().CreateForApp(appId);
    return parser && parser->OpenComments(reference);
}
