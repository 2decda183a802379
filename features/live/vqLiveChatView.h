#pragma once

#include "engine/core/ccTypes.h"
#include "ui/widgets/content/CLCListView.h"

#include <deque>
#include <functional>
#include <list>
#include <string>

class CLCLayout;
class CRichEdit;
class CRichEditLabel;
class CTaskNode;

namespace vqLiveVideoV2 {

struct vqLiveChatMessage;

// The chat lines of the live room: the sender's name, then a text, a picture, a voice clip, a document or
// a gift sentence. It keeps at most `maxLines` lines and reuses the layouts of lines it drops; messages that
// arrive while it is off the screen wait until `flushPending`. The user's own attachments are uploaded by
// their line, which reports the end of the upload once with the message's text. UI thread only.
class vqLiveChatView : public CLCListView {
public:
    // 0 uploaded, -1 failed; the text the attachment was added with.
    using UploadHandler = std::function<void(int result, const std::string& text)>;
    static constexpr int kEditTag = 4352;
    // The one-picture label of a plain-text line.
    static constexpr int kLabelTag = kEditTag + 1;
    // Items of one line, the name's characters included.
    static constexpr int kMaxLineItems = 250;
    static constexpr float kPictureLongestSide = 320;
    static constexpr float kGiftPictureSide = 500;
    static constexpr int kGiftZ = 100000;
    static constexpr float kGiftFadeSeconds = 0.5f;
    static constexpr float kGiftShowSeconds = 2;

    // The templates are the layout's rows "Panel_my" and "Panel_others"; null when either lacks its labels.
    static vqLiveChatView* create(CLCBase* ownTemplate, CLCBase* othersTemplate, int maxLines,
                                  UploadHandler onUploaded);
    ~vqLiveChatView() override;

    // senderName null for the user's own message, else the label to show.
    void addMessage(const std::string& text, const char* senderName, bool deferRefresh = false);
    void flushPending();
    void showGiftAnimation(const std::string& gifAddress, int displayMode);
    // Stops the uploads of own attachments without reporting them: their room is going.
    void cancelUploads();

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    int pendingCount() const { return static_cast<int>(m_pending.size()); }
    // Line layouts ever made; reused ones are not counted again.
    int linesMade() const { return m_nLinesMade; }
    std::string lineText(int index) const;
    // The attachment node of a shown line, null for a text or gift line.
    CTaskNode* lineNode(int index) const;
    // What draws a shown line: the editor, or for plain text the one-picture label (the other is null).
    CRichEdit* lineEdit(int index) const;
    CRichEditLabel* lineLabel(int index) const;
    int giftPictureCount();

protected:
    vqLiveChatView(CLCBase* ownTemplate, CLCBase* othersTemplate, int maxLines, UploadHandler onUploaded);
    bool readTemplates();
    // Adds a line of the name (senderName, or the user's for an own message) and then the body text or
    // the attachment node of the message text; false when it is dropped.
    bool addLine(bool own, const char* senderName, const std::string& body, CTaskNode* node,
                 const std::string& text);

private:
    struct Line {
        CLCLayout* layout = nullptr;
        bool own = false;
        bool plain = false;
        CTaskNode* node = nullptr;
    };
    struct Pending {
        std::string text;
        std::string name;
        bool own = false;
    };
    struct Upload {
        std::string text;
        CTaskNode* node = nullptr;
        CLCLayout* layout = nullptr;
    };

    void queue(const std::string& text, const char* senderName);
    bool takeLine(bool own, bool plain, float width, Line* line);
    float editWidth(bool own, float width) const;
    CRichEdit* makeEdit(bool own, float width, CLCLayout* layout);
    CRichEditLabel* makeLabel(CLCLayout* layout);
    void writePlain(const Line& line, const std::string& name, const std::string& body, float width);
    void writeName(CRichEdit* edit, bool own, const std::string& name);
    // The text the message shows after the name (a gift's sentence, a raw record) or its attachment node;
    // false when the message is dropped.
    bool readBody(const vqLiveChatMessage& message, const std::string& text, bool own, std::string* body,
                  CTaskNode** node);
    bool attachNode(CRichEdit* edit, CTaskNode* node, const std::string& text, bool own, Line* line);
    CTaskNode* makeNode(const vqLiveChatMessage& message, bool own);
    void finishLine(const Line& line, CRichEdit* edit, float width);
    void sizeLine(const Line& line, cocos2d::CCNode* text, float textHeight, float width);
    void trim();
    void pool(const Line& line);
    void refresh();
    bool isUploading(const CLCLayout* layout) const;
    void* uploadOf(const CTaskNode* node);
    void reportUpload(int result, const std::string& text);
    bool onAttachmentEvent(int eventId, void* sender, void* data, void* userData);
    void onGiftShown(cocos2d::CCNode* picture);

    CLCBase* m_pOwnTemplate;
    CLCBase* m_pOthersTemplate;
    std::deque<Line> m_lines;
    std::deque<CLCLayout*> m_ownPool;
    std::deque<CLCLayout*> m_othersPool;
    std::list<Pending> m_pending;
    int m_nMaxLines;
    float m_fFontSize = 0;
    float m_fLabelHeight = 0;
    cocos2d::ccColor3B m_ownNameColour{0, 0, 0};
    cocos2d::ccColor3B m_othersNameColour{0, 0, 0};
    cocos2d::ccColor3B m_ownTextColour{0, 0, 0};
    cocos2d::ccColor3B m_othersTextColour{0, 0, 0};
    cocos2d::CCPoint m_ownOrigin;
    cocos2d::CCPoint m_othersOrigin;
    UploadHandler m_onUploaded;
    std::list<Upload> m_uploads;
    int m_nLinesMade = 0;
};

}  // namespace vqLiveVideoV2
