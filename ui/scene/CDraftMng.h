#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CBottomListView;
class CLCText;
class vqJson;

// The local drafts of one editor: one JSON file in the signed-in user's own folder whose "draft" array
// holds the saved contents, oldest first, at most kMaxDrafts. The editor opened on a draft reads the
// named parameter "DraftMng" while it is made and saves through SaveDraft.
//
// The file is written whole through a temporary file; a file that does not parse is set aside (".bad")
// before a new one is written, never overwritten.
class CDraftMng : public cocos2d::CCObject, public CVQEvent {
public:
    static constexpr int kMaxDrafts = 10;
    // Fired by OpenDraft with (manager, index as intptr_t): an owner that handles it opens the editor.
    static constexpr int kEventOpenDraft = 2001;
    static constexpr const char* kParamName = "DraftMng";

    CDraftMng();
    ~CDraftMng() override;

    // The editor screen (null: the owner opens it itself).
    virtual cocos2d::CCScene* CreateScene() { return nullptr; }
    // The draft file's name in the user's own folder.
    virtual std::string GetDraftFileName() const = 0;
    std::string GetDraftPath() const;

    // The file as it is now (an absent or unreadable file gives no drafts); the manager keeps it.
    vqJson* LoadDrafts();
    // Replaces the draft being edited (or adds a new one) with the content, as the newest. False, and the
    // file unchanged, when a new draft would be the eleventh or the file cannot be written.
    bool SaveDraft(const vqJson& content);
    // Removes the draft being edited (after it was published); a new draft removes nothing.
    bool RemoveCurrentDraft();
    // Removes a draft; the one being edited keeps its place in the list.
    bool DeleteDraft(int index);
    // The draft being edited, from the file as it is now; null for a new draft.
    vqJson* GetCurrentDraft();
    int GetCurrentIndex() const { return m_nCurrent; }
    int GetDraftCount();
    // False for a null value; else the pair is set while the next editor screen is made.
    bool AddSceneParam(const char* name, void* value);
    // Opens the editor on the draft (-1: a new one).
    void OpenDraft(int index);
    // The owner's draft button: without drafts a new one opens at once, else the list of drafts pops up,
    // newest first, each with its delete picture, above a close and a new button.
    void OnDraftButton(cocos2d::CCObject* sender, int phase);
    CBottomListView* GetPopup() const { return m_pPopup; }
    const std::vector<CLCText*>& GetPopupItems() const { return m_popupItems; }
    bool OnListButton(int id, void* bar, void* value, void*);
    // 1005: the draft was tapped; 1010: its delete picture.
    bool OnDraftItem(int id, void* item, void*, void*);
    void ClosePopup();

    std::string titleText = "@blog_edit_draft_title";
    std::string newText = "@blog_edit_draft_new";
    std::string noTitleText = "@common_notitle";

protected:
    // The draft an editor opened by index works on (-1: a new one).
    void SetCurrentIndex(int index) { m_nCurrent = index; }

private:
    bool Write();
    int LoadedCount() const;
    CLCText* MakeDraftItem(const char* title, int index, float fontSize, float width);
    void RemoveDraftItem(CLCText* item);

    std::unique_ptr<vqJson> m_pDocument;
    bool m_bUnreadable = false;
    int m_nCurrent = -1;
    std::vector<std::pair<std::string, void*>> m_sceneParams;
    CBottomListView* m_pPopup = nullptr;  // retained while shown
    std::vector<CLCText*> m_popupItems;   // retained, the draft index as each one's user data
};

// The four editors that keep drafts; all in the user's own folder, so accounts sharing a computer never
// see each other's drafts.
class CDraftMngBlog : public CDraftMng {
public:
    std::string GetDraftFileName() const override { return "blog_draft.json"; }
    cocos2d::CCScene* CreateScene() override { return editorScene ? editorScene() : nullptr; }

    // The blog editor's scene, given by the blogs that own the manager: the editor lives above this layer.
    cocos2d::CCScene* (*editorScene)() = nullptr;
};

class CDraftMngTeacher : public CDraftMng {
public:
    CDraftMngTeacher() {
        titleText.clear();
        newText = "@mooc_etd_new";
        noTitleText = "@mooc_etd_noname";
    }
    std::string GetDraftFileName() const override { return "teacher_draft.json"; }
};

class CDraftMngMooc : public CDraftMng {
public:
    std::string GetDraftFileName() const override { return "mooc_draft.json"; }
};

class CDraftMngTraining : public CDraftMng {
public:
    std::string GetDraftFileName() const override { return "training_draft.json"; }
    cocos2d::CCScene* CreateScene() override { return editorScene ? editorScene() : nullptr; }

    // The institution editor's scene, given by the training directory that owns the manager.
    cocos2d::CCScene* (*editorScene)() = nullptr;
};
