#pragma once

#include "engine/core/ccMacros.h"
#include "ui/scene/CCommonScene.h"

#include <string>

namespace cocos2d {
class CCArray;
}
class CListView;
class HWCommentBar;
class HWUnreadLine;
class HWItemResultsLoader;
class CHWItemShowInfo;
class CHWItemInfo;
class CRHWInfo;
class vqHttpResponse;
class vqJson;

// One received homework as a pupil (or a parent for the pupil) sees it: its heading lines and every item,
// answered on the spot, with the unsent answers kept every 3 seconds and put back on the first entry, the
// hand-in (answer files first) and a parent's confirmation. Made while "HomeWorkInfo" and "ForceUpdate"
// are published.
class CHomeWorkStuShow : public CCommonScene {
public:
    static constexpr float kSaveSeconds = 3;

    CREATE_FUNC(CHomeWorkStuShow);
    static cocos2d::CCScene* scene();
    ~CHomeWorkStuShow() override;

    bool init() override;
    void onEnter() override;

    bool OnSubmitClicked(int id, void* p1, void* p2, void* userData);
    bool OnConfirmClicked(int id, void* p1, void* p2, void* userData);
    bool OnSubmitConfirmed(int id, void* p1, void* p2, void* userData);
    void OnUploadEvent(int step, void* userData);
    bool Submit();
    void OnSubmitReply(int status, vqHttpResponse* response, void* userData);
    void OnApproveReply(int status, vqHttpResponse* response, void* userData);
    void OnOpenReply(int status, vqHttpResponse* response, void* userData);
    bool OnSubmitMessageClosed(int id, void* p1, void* p2, void* userData);
    bool AddItemControls(cocos2d::CCArray* controls, CHWItemInfo* item, int number);
    // The classmates' answers to an item, from its heading once handed in.
    bool OnItemIconEvent(int id, void* p1, void* p2, void* userData);
    bool ShowItemResults(CHWItemShowInfo* info);
    bool PushItemView(CHWItemShowInfo* info);
    // Keeps the unsent answers when they changed; true when the settings document was written.
    bool SaveUnsentAnswers();
    void OnSaveTimer(float dt);

    CRHWInfo* record = nullptr;  // retained
    bool* forceUpdate = nullptr;
    CListView* listView = nullptr;
    float scale = 1;
    float contentFontSize = 35;
    int nextSortGroup = 0;
    int nextSortIndex = 0;
    cocos2d::CCObject* uploadBatch = nullptr;  // one reference while held
    HWCommentBar* comments = nullptr;           // retained; null when the homework takes no comments
    HWUnreadLine* unreadLine = nullptr;         // retained; null when not shown
    HWItemResultsLoader* loader = nullptr;      // retained

private:
    CHomeWorkStuShow() = default;
    bool IsSubmitted() const;
    bool IsPupil() const;
    void BuildContent();
    void AddHeadingLines(cocos2d::CCArray* controls);
    cocos2d::CCNode* AddLine(cocos2d::CCArray* controls, const std::string& text, float size, int align,
                             const cocos2d::ccColor3B& colour);
    void AddButtons(cocos2d::CCArray* controls);
    void AddCommentBar(cocos2d::CCArray* controls);
    void AddUnreadLine(cocos2d::CCArray* controls);
    // The unsent answers of this homework and pupil; null when the kept ones are another's.
    vqJson* OwnUnsentAnswers(bool reset, bool* changed);
    std::string PupilQuery() const;
    void MarkListForReload();
};
