#pragma once

#include "base/vqJson.h"
#include "ui/scene/CMultiViewScene.h"

#include <memory>
#include <string>
#include <vector>

class CLCMultiNodeButton;

// What the pickers of the lists the platform keeps in its key-value store share: the list read under its
// key when the screen is first entered (behind the waiting box), one page per category with a name, a
// row of buttons below the pages, and the send button only for the list's editors. The stored list is
// outside content: what it names is read as another user's, never as files of this computer. Editors send
// the list back after the files it newly names are uploaded; a list still naming a file of this computer
// is never published.
class vqStoredListPicker : public CMultiViewScene {
public:
    // The app whose power makes a user an editor of the lists.
    static constexpr int kEditorApp = 11;
    static constexpr int kOk = 3;

    bool init() override;
    void onEnter() override;
    // The pages' area and the footer below it, whose buttons the pages' touch area would leave out.
    void UpdateContentRect() override;

    void LoadList();
    void OnListReply(int result, void* userData, const char* text);
    bool OnHeaderButton(int event, void* sender, void* value, void* userData);
    // Publishes the list as the pages now hold it: editors only, once it has been read.
    void OnSendButton(cocos2d::CCObject* sender, int phase) override;
    // An item leaves its page.
    virtual void ForgetItem(cocos2d::CCNode* /*item*/) {}

    bool IsEditor() const { return m_bEditor; }
    CLCMultiNodeButton* GetHeader() const { return m_pHeader; }

protected:
    // The key of the list, the page memory's key and the title ("@key").
    virtual const char* ListKey() const = 0;
    virtual const char* PageKey() const = 0;
    virtual const char* TitleKey() const = 0;
    // OK alone by default.
    virtual void AddHeaderButtons(CLCMultiNodeButton* header);
    virtual void OnHeaderId(int id) = 0;
    // The pages go with the list they were declared from.
    virtual void ForgetPages() {}
    // The keys of an item that name files of the list.
    virtual std::vector<const char*> FileKeys() const = 0;
    void AddHeaderButton(CLCMultiNodeButton* header, const char* title, int style, int id);
    // A scene holding the picker, which is its user data; null for a null picker.
    static cocos2d::CCScene* HoldInScene(vqStoredListPicker* picker);

private:
    void KnowFiles(vqJson* category);
    // The list as the pages now hold it; categories that are not shown go back as they were read. local
    // tells whether an item shown on a page names a file of this computer.
    vqJson* BuildSavedList(bool* local);
    // Queues the files the platform does not know yet; false when one cannot be queued.
    bool QueueUploads(vqJson* list, cocos2d::CCObject* batch, int* queued);
    void OnUploadStep(int step, void* userData);
    void Publish();
    void OnPublishReply(int result, void* userData, const char* text);

    CLCMultiNodeButton* m_pHeader = nullptr;  // the footer
    bool m_bEditor = false;
    // The list as last read; its categories are the pages' declarations.
    std::unique_ptr<vqJson> m_list;
    bool m_bListRead = false;
    // Every file the list named when it was read, sorted.
    std::vector<std::string> m_knownFiles;
    std::unique_ptr<vqJson> m_saving;
    cocos2d::CCObject* m_pUploads = nullptr;  // one reference while it runs
    bool m_bPublishing = false;
};
