#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <string>
#include <vector>

class CBookInfo;
class CBookKPInfo;
class CBookPageInfo;
class CBookRscSelectLayer;
class CClassRscPreview;

// The resource picker's window: its title, the picker layer on the left, the preview's half on the right
// and the tool bar (OK, cancel, upload, search). Fires kCancelled and kSaved to its opener. The upload of
// the area and lesson-preparation tabs happens on the platform's web pages; a page that reports changed
// resources ("ge_updatersc") has those lists load again when the picker is back.
class CBookRscSelectFrame : public CTouchLayerColor, public CVQEvent {
public:
    enum Event { kCancelled = 2001, kSaved = 2002 };
    enum Command { kOk = 1, kCancel = 2, kUpload = 6, kSearch = 7 };
    static constexpr int kSharingApp = 1176;
    static constexpr int kPreparationApp = 1069;
    static constexpr const char* kChangedEvent = "ge_updatersc";

    static CBookRscSelectFrame* create();
    ~CBookRscSelectFrame() override;

    // False when no chapter of the book covers the page.
    bool InitWithBook(CBookInfo* book, CBookPageInfo* page, cocos2d::CCSize size);
    void onEnter() override;
    bool DoCommand(int command);
    // The web page address of the current tab's upload; empty for a tab without one.
    std::string UploadPageUri() const;

    CBookRscSelectLayer* GetSelectLayer() const { return m_pSelectLayer; }
    CClassRscPreview* GetPreview() const { return m_pPreview; }
    cocos2d::CCNode* GetToolButton(int command) const;
    cocos2d::CCNode* GetToolbar() const { return m_pToolbar; }
    bool IsRefreshPending() const { return m_bRefresh; }

private:
    CBookRscSelectFrame() = default;
    void BuildToolbar();
    void AddHint(float left, float room);

    void OnToolNode(cocos2d::CCNode* node, int phase);
    bool OnLayerEvent(int id, void* p1, void* p2, void* userData);
    void ListenForChanges(bool on);
    // Takes a page's report of changed resources once no web page covers the picker.
    void CheckRefresh(float);
    void ConsumeRefresh();

    CBookKPInfo* m_pChapter = nullptr;  // retained
    CBookRscSelectLayer* m_pSelectLayer = nullptr;
    CClassRscPreview* m_pPreview = nullptr;
    cocos2d::CCNode* m_pToolbar = nullptr;
    std::vector<cocos2d::CCNode*> m_tools;
    float m_fToolbarHeight = 0;
    bool m_bListening = false;
    bool m_bRefresh = false;
};
