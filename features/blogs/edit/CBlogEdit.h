#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CCommonScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CBlogInfo;
class CDraftMng;
class CLCBGMusic;
class CLCEdit;
class CLCMultiNodeButton;
class CLCReleaseFor;
class CListView;
class CMultiContentEdit;
class CUploadFiles;
class vqHttpParams;
class vqHttpResponse;
class vqJson;

// The screen on which a blog is written or a published one changed: the publish target, the title,
// background music and the mixed content in one list, above a bar that saves a draft, sends the post or
// opens its options. Made while "BlogInfo" names the post to change, or else "DraftMng" the draft manager
// whose current draft it opens (-1: a blank post). Sending uploads the files first, then posts the blog;
// success reaches every open list and removes the draft it came from.
class CBlogEdit : public CCommonScene {
public:
    static constexpr int kAppId = 1093;
    static constexpr const char* kAddPath = "/rest/blog/addtalent.ashx";
    static constexpr const char* kModifyPath = "/rest/blog/modifyblog.ashx";
    static constexpr const char* kBlogParam = "BlogInfo";
    // The bar's items by value.
    enum BarItem { kBarNone = 0, kBarDraft = 1, kBarSend = 2, kBarOptions = 3 };

    static CBlogEdit* create();
    static cocos2d::CCScene* scene();
    ~CBlogEdit() override;

    bool init() override;
    void onEnter() override;
    void UpdateContentRect() override;
    void OnBackButton(cocos2d::CCObject* sender, int phase) override;
    bool OnButtonBar(int id, void* bar, void* value, void* userData);
    // False, with nothing saved, for an empty post, an eleventh draft or a file that could not be written.
    bool SaveDraft();
    // False when nothing was sent: no content, or no API client.
    bool PostBlog();
    void OnPostReply(int status, vqHttpResponse* response, void* userData);
    void OnUploadEvent(int code, void* userData);
    bool OnContentEvent(int id, void* p1, void* p2, void* userData);
    void OnLeaveConfirm(int eventId, int buttonId, void* box, void* sender);
    bool OnSentNoticeClosed(int id, void* p1, void* p2, void* userData);

    int GetTag() const { return tag; }
    int* TagOfOptions() { return &tag; }
    int GetBlogId() const { return blogId; }
    CLCEdit* GetTitleEdit() const { return titleEdit; }
    CLCReleaseFor* GetReleaseFor() const { return releaseFor; }
    CLCBGMusic* GetMusic() const { return music; }
    CMultiContentEdit* GetContentEditor() const { return contentEdit; }
    CLCMultiNodeButton* GetButtonBar() const { return buttonBar; }
    CListView* GetListView() const { return listView; }

protected:
    CBlogEdit();
    // Takes the post or the draft from the named values; false when the screen cannot be made.
    virtual bool ReadParams();
    virtual void AddBarItems(float scale);
    virtual bool HasReleaseFor() const;
    virtual int ContentAppId() const { return kAppId; }
    virtual int ContentFlags() const;
    // The tag to send from the editor's; false, with the user told, when the post may not go.
    virtual bool PrepareTag();
    virtual std::string MakeTitleJson(vqJson* content);
    // The fields after "title" and the path they go to; "content" is added last.
    virtual const char* AddPostFields(vqHttpParams* form);
    virtual void AddFieldsAfterContent(vqHttpParams* form);
    virtual void UpdateLists();
    // A new autoreleased editor of that kind, or null.
    template <class Edit>
    static Edit* Make() {
        auto* screen = new Edit();
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    int blogId = 0;
    int tag = 0;
    std::string titleText;
    std::string contentText;
    cocos2d::CCRetained<CBlogInfo> editedBlog;
    cocos2d::CCRetained<CDraftMng> draftMng;

private:
    void AddButtonBar();
    void FillList();
    // The draft's or the post's target; 0 for the user's own space.
    int ReadTarget(vqJson* draft);
    void AddReleaseFor(int target, float width);
    void AddSeparator(float width);
    void AddTitle(vqJson* draft, float width);
    void AddMusic(vqJson* content, float width);
    void AddContentEditor(vqJson* content);
    void AddItem(class CLCBase* item);
    std::string TitleText();
    // The plain texts of the content's text items, joined.
    std::string PlainTexts() const;
    bool IsEmpty();
    // The class chosen as target; 0 for the own space or without the control.
    int ChosenClass() const;
    void Send();
    void OpenOptions();

    CListView* listView = nullptr;
    CLCReleaseFor* releaseFor = nullptr;
    CLCEdit* titleEdit = nullptr;
    CLCBGMusic* music = nullptr;
    CMultiContentEdit* contentEdit = nullptr;  // retained
    CLCMultiNodeButton* buttonBar = nullptr;
    CUploadFiles* uploads = nullptr;  // retained
    int nextOrder = 0;
    bool sending = false;
};
