#pragma once

#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class CLCLayout;
class CLCListView;
class CMultiContentEdit;
class vqHttpResponse;
class vqJson;
class vqResolveChangedNotifier;
class vqTopicObject;

// Adds or changes the answer explanation of one question of a published homework: a text and media
// items. New media is uploaded first, then the explanation is stored on the server and, on success, the
// question takes it in place and the opener is told. The opener sets the homework, the question and its
// value before the push.
class vqHWResolveScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewHomeWork/tianjiajiexi.json";
    static constexpr const char* kUpdatePath = "/hw3/rest/teacher/update_item_explain";
    static constexpr int kMaxExplanationChars = 500;

    // Null when the layout cannot be loaded.
    static vqHWResolveScene* create();
    // A new engine scene holding the screen as child and user data; null when the screen cannot be made.
    static cocos2d::CCScene* scene(vqHWResolveScene** made = nullptr);
    ~vqHWResolveScene() override;
    bool init() override;
    void onEnter() override;
    // The back button, the back key and a stored explanation close the screen.
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    void SetHomeworkId(const std::string& id) { m_strHomeworkId = id; }
    void SetItemId(int id) { m_nItemId = id; }
    // The question is held while the screen lives.
    void SetQuestion(vqTopicObject* question);
    void SetOpenerValue(int value) { m_nOpenerValue = value; }
    // The notifier is not held: the opener outlives the screen it pushed.
    void SetNotifier(vqResolveChangedNotifier* notifier) { m_pNotifier = notifier; }

    // Uploads the new media, then sends the explanation.
    void Save();

    CLCEdit* GetExplanationEdit() const { return m_pEdit; }
    CMultiContentEdit* GetContentEditor() const { return m_pEditor; }
    CLCListView* GetList() const { return m_pList; }

    bool OnControlEvent(int id, void* p1, void* p2, void* userData);
    void OnUploadStep(int step, void* userData);
    void OnUpdateReply(int status, vqHttpResponse* response, void* userData);

private:
    vqHWResolveScene() = default;
    bool Build();
    void SendExplanation();

    std::string m_strHomeworkId;
    int m_nItemId = 0;
    vqTopicObject* m_pQuestion = nullptr;
    int m_nOpenerValue = 0;
    vqResolveChangedNotifier* m_pNotifier = nullptr;
    CMultiContentEdit* m_pEditor = nullptr;
    CLCListView* m_pList = nullptr;
    CLCLayout* m_pTemplate = nullptr;
    CLCEdit* m_pEdit = nullptr;
    cocos2d::CCObject* m_pUploads = nullptr;
    std::unique_ptr<vqJson> m_sent;
    bool m_bBuilt = false;
};
