#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCObject.h"

class CEasyScene;
class CLCBase;
class CLCEdit;
class CListView;
class vqJson;

// One topic of a notice being written in the older design: a text editor and up to 20 attachments
// (pictures, voices, a shared video) in the composer's form list, all under the topic's order key. It
// says whether it is empty, hands its local files to the upload batch and writes itself as a topic of the
// notice body.
class CNoticeTopic : public cocos2d::CCObject {
public:
    static constexpr int kMaxAttachments = 20;

    static CNoticeTopic* create();
    ~CNoticeTopic() override;

    bool Init(int order, CListView* list, int group);
    bool IsEmpty();
    // False when a file cannot be queued.
    bool CollectUploads(cocos2d::CCObject* batch);
    // {"content", "order", "attachmentlist"}; an empty object for an empty topic; null when an attachment
    // cannot be written. The caller owns it.
    vqJson* ToJson();
    bool AddVideo(vqJson* json);

    bool OnEditorEvent(int id, void* p1, void* p2, void* userData);
    bool OnAttachmentEvent(int id, void* p1, void* p2, void* userData);
    void AddEventStudents();
    void AddImage();
    void AddImageList();
    void AddVoice();
    void AddDocument();
    void AddShareLink();

    CLCEdit* GetEditor() const { return editor; }
    cocos2d::CCArray* GetAttachments() const { return attachments; }
    int GetAttachmentCount() const { return attachmentCount; }
    int GetOrder() const { return order; }
    // Whether the last tap on the editor's tag opened the add menu.
    bool IsMenuOffered() const { return menuOffered; }

private:
    CNoticeTopic();
    void AddAttachment(CLCBase* control);
    void ShowAddMenu();
    void OnMenuEventStudents(cocos2d::CCObject* sender, int type);
    void OnMenuImage(cocos2d::CCObject* sender, int type);
    void OnMenuImageList(cocos2d::CCObject* sender, int type);
    void OnMenuColour(cocos2d::CCObject* sender, int type);
    void OnMenuVoice(cocos2d::CCObject* sender, int type);
    void OnMenuDocument(cocos2d::CCObject* sender, int type);
    void OnMenuShareLink(cocos2d::CCObject* sender, int type);
    void OnMenuCancel(cocos2d::CCObject* sender, int type);

    int order = 0;
    CEasyScene* scene = nullptr;
    CListView* list = nullptr;
    int group = 0;
    int nextSubKey = 1;
    int attachmentCount = 0;
    float scale = 1;
    float fontSize = 35;
    CLCEdit* editor = nullptr;
    cocos2d::CCArray* attachments = nullptr;  // retained; the list holds them too
    bool menuOffered = false;
};
