#pragma once

#include "features/ebook/preview/vqDocPreviewPages.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCLayer;
}  // namespace cocos2d
class CBookRscBase;
class CBookRscSelectLayer;
class CLCBase;
class CLCImage;
class CLCNodeContainer;
class CListView;

// The right half of the resource picker: the resource last tapped in a tab list, under a header with its
// uploader, date and actions (favourite, download into a folder, open). Documents show as the page images
// the platform's converter makes, each with a page bar that makes the page a favourite picture or saves it;
// pictures, audio and video show as their content controls. Found under kParamName while it lives.
class CClassRscPreview : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr const char* kParamName = "ClassRscPreview";
    enum HeaderButton { kHeaderFavourite = 1, kHeaderOpen = 2, kHeaderDownloadTo = 3 };
    enum PageButton { kPageFavourite = 1, kPageSave = 2 };
    static constexpr int kTouchPriority = -85;

    static CClassRscPreview* create();
    ~CClassRscPreview() override;

    bool InitWithSize(cocos2d::CCSize size);
    // False when the resource has nothing to show (its message says why).
    bool SetResource(CBookRscBase* rsc);
    bool BuildHeader();
    // A favourite changed: a page bar whose picture stopped being a favourite shows the empty star again.
    void UpdatePageFavorite(CBookRscBase* rsc);
    // A text, a "@key" of the message strings, or null for an empty message.
    void ShowMessage(const char* text);
    void HideMessage();

    CBookRscBase* GetResource() const { return m_pResource; }
    CListView* GetContent() const { return m_pContent; }
    cocos2d::CCLabelTTF* GetMessageLabel() const { return m_pMessage; }
    CLCNodeContainer* GetHeaderRow() const { return m_pHeaderRow; }
    // The page bars in the order of their pages.
    std::vector<CLCNodeContainer*> GetPageBars() const;
    static std::string PageBarText(CLCNodeContainer* bar);

private:
    CClassRscPreview() = default;
    void ShowDocument();
    void OnDocumentPages(const std::vector<vqDocPreviewPages::Page>& pages, const std::string& message);
    std::vector<CLCBase*> MakeControls();
    CLCImage* MakeImage(const std::string& address, int width, int height) const;
    void ShowPages(const std::vector<CLCBase*>& controls);
    void AddRow(CLCBase* control);
    CLCNodeContainer* MakePageBar(CLCImage* image, int page, int count);
    void FillPageBar(CLCNodeContainer* bar, CLCImage* image, int page, int count);
    bool OnPageBarEvent(int id, void* p1, void* p2, void* userData);
    bool OnHeaderEvent(int id, void* p1, void* p2, void* userData);
    // The uploader's place and line, kept bound to the names they wait for.
    cocos2d::CCNode* MakeHeaderTexts(float height);
    void FitHeaderTexts();
    void ForgetHeaderTexts();
    std::string UploaderPlace() const;
    std::string UploaderLine() const;
    static CBookRscSelectLayer* Picker();

    CBookRscBase* m_pResource = nullptr;        // retained
    vqDocPreviewPages* m_pPages = nullptr;      // retained
    cocos2d::CCLabelTTF* m_pMessage = nullptr;  // retained
    CListView* m_pContent = nullptr;
    cocos2d::CCLayer* m_pHeader = nullptr;
    CLCNodeContainer* m_pHeaderRow = nullptr;
    std::vector<CLCNodeContainer*> m_pageBars;
    std::string m_strPlace;
    std::string m_strUploader;
    cocos2d::CCLabelTTF* m_pPlaceLabel = nullptr;
    cocos2d::CCLabelTTF* m_pUploaderLabel = nullptr;
    float m_fHeaderTextWidth = 0;
};
