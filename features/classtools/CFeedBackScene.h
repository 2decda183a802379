#pragma once

#include "engine/core/CCGeometry.h"
#include "ui/scene/CEasyScene.h"

#include <array>

class CRichEdit;
class CSwitchNode;
class CTaskNode;
class CUploadFiles;
class vqHttpResponse;

// The feedback form: the user sends the platform a suggestion, a bug report or a complaint, a rich-text
// body with pictures, screen copies and documents. Attached files are uploaded first; only then is the
// body, now naming the stored files, posted, so no path of this computer reaches the platform.
class CFeedBackScene : public CEasyScene {
public:
    static constexpr int kAppId = 1030;
    static constexpr const char* kPath = "/rest/feedback/add.ashx";
    static constexpr const char* kLayout = "ui/SetupScene/FeedBack.json";
    // Take a photo, pick a photo, copy from the screen and pick a document file.
    static constexpr int kFeedbackPickFlags = 291;
    enum Kind { kSuggestion = 1, kBug = 2, kComplaint = 3 };
    // Voices longer than this are drawn as wide as one of this length.
    static constexpr int kLongestDrawnVoiceMs = 300000;

    CFeedBackScene();
    ~CFeedBackScene() override;
    static CFeedBackScene* create();
    // A new scene holding a new form; null when it cannot be made.
    static cocos2d::CCScene* scene();

    bool init() override;
    void keyBackClicked() override;
    // What the pick flow hands back: a picture, a recorded voice, a titled item and a document.
    void OnReturnFile(const char* path, int width, int height) override;
    void OnReturnVoiceFile(float seconds, const char* path) override;
    void OnReturnLink(const char* picture, int width, int height, const char* key, const char* title) override;
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;

    void OnBackTouched(cocos2d::CCObject* sender, int type);
    void OnSubmitTouched(cocos2d::CCObject* sender, int type);
    bool OnTypeSwitched(int id, void* p1, void* p2, void* userData);
    // The checks, the uploads and then the post; false when the body is empty or nothing could start.
    bool Submit();

    // The size of a picture's node: at most 320 design units (times the horizontal scale) on its longer side.
    static cocos2d::CCSize PictureNodeSize(int width, int height, float scaleX);
    // The width of a voice's node for its length in seconds.
    static float VoiceNodeWidth(float seconds, float scaleX, float scaleY);

    int GetFeedbackType() const { return feedbackType; }
    CRichEdit* GetEditor() const { return editor; }
    CSwitchNode* GetTypeSwitch(int kind) const;
    CUploadFiles* GetUploads() const { return uploads; }

private:
    bool InsertAttachment(CTaskNode* node);
    void OnUploadEvent(int code, void* userData);
    void Send();
    void OnFeedbackReply(int status, vqHttpResponse* response, void* userData);
    bool OnSuccessClosed(int id, void* p1, void* p2, void* userData);
    void ShowNotice(const char* key, int buttons);
    void ReleaseUploads();

    CRichEdit* editor = nullptr;      // owned by the layout
    CUploadFiles* uploads = nullptr;  // one reference
    int feedbackType = kBug;
    std::array<CSwitchNode*, 3> typeSwitches{};
};
