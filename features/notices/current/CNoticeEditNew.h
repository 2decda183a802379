#pragma once

#include "app/public/SelectorRange.h"
#include "base/vqJson.h"
#include "features/notices/current/CMyEasyScene.h"
#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

class CLCButton;
class CLCCheckButton;
class CLCEdit;
class CLCListView;
class CLCText;
class CMultiContentEdit;
class CUploadFiles;
class vqHttpResponse;

// The editor of a notice of the current design: title, sender, receivers (a range, and for users whose
// notice power covers the whole platform also login names), kind and limits, and the content; it
// validates, uploads the local media, resolves the login names one after another and publishes. Opened
// from the notice list, from a notice's detail ("VAR_NOTICE_TITLE", "VAR_NOTICE_CONTENT": edit as new) and
// with a fixed range by class and school management; a teaching resource ("RscInfo", "RscTypeName") may be
// shared into it.
class CNoticeEditNew : public CMyEasyScene {
public:
    static constexpr const char* kLayout = "ui/NoticeScene2/alerts.json";
    static constexpr int kAppId = 1005;
    static constexpr int kTitleChars = 25;
    static constexpr int kSenderChars = 10;
    static constexpr int kLoginNameChars = 15360;
    static constexpr int kLoginNameLines = 1024;

    CREATE_FUNC(CNoticeEditNew);
    static cocos2d::CCScene* scene();
    // The range cannot be changed on this editor.
    static cocos2d::CCScene* sceneWithRange(const SelectorRange& range);
    ~CNoticeEditNew() override;

    bool init() override;

    void OnRangeSelected(const SelectorRange& selected);
    bool Validate();
    void StartPublish();
    void Publish(bool resolveLoginNames);
    bool ShowPreview();
    bool OnCheckButtonClicked(int event, CLCCheckButton* sender) override;

    const SelectorRange& GetRange() const { return range; }
    CLCEdit* GetTitleEdit() const { return titleEdit; }
    CLCEdit* GetSenderEdit() const { return senderEdit; }
    CLCEdit* GetLoginNameEdit() const { return loginNameEdit; }
    CMultiContentEdit* GetContent() const { return content; }
    CLCText* GetReceiverLabel() const { return receiverLabel; }
    CLCCheckButton* GetKindA() const { return kindA; }
    CLCCheckButton* GetKindB() const { return kindB; }
    CLCCheckButton* GetLimit1() const { return limit1; }
    CLCCheckButton* GetLimit2() const { return limit2; }
    CLCCheckButton* GetPictureNoBorder() const { return pictureNoBorder; }
    CLCCheckButton* GetPictureNoPopup() const { return pictureNoPopup; }
    CLCButton* GetPublishButton() const { return publishButton; }
    CLCButton* GetPreviewButton() const { return previewButton; }
    CLCBase* GetReceiverRow() const { return receiverRow; }
    CLCButton* GetChooseButton() const { return chooseButton; }
    CLCListView* GetContentList() const { return contentList; }
    const std::vector<int>& GetTranslatedUids() const { return translatedUids; }

private:
    CNoticeEditNew() = default;
    bool InitControls();
    bool MakeFormList();
    void AddFormRow(CLCBase* row, int order);
    bool MakeContentEditor();
    void AddSharedResource();
    void AddPowerRows(CLCBase* optionRow);
    CLCCheckButton* AddPictureOption(CLCBase* optionRow, const char* textKey, int order);
    void AddLoginNameEdit();
    // The picture options as the content-save option word.
    int PictureOptions() const;
    bool SaveContent(vqJson* doc);
    bool IsReservedSender(const std::string& sender) const;
    void SendNextLoginName();
    void SendNotice();
    std::vector<int> OwnRegion() const;
    bool OnButtonClicked(int id, void* p1, void* p2, void* userData);
    void OnReceiverRowTouched(cocos2d::CCNode* node, int phase);
    void OnUploadBox(int code, void* userData);
    void OnLoginNameReply(int status, vqHttpResponse* response, void* userData);
    void OnPublishReply(int status, vqHttpResponse* response, void* userData);

    CLCListView* contentList = nullptr;
    CLCEdit* titleEdit = nullptr;
    CLCBase* receiverRow = nullptr;
    CLCText* receiverLabel = nullptr;
    std::string receiverPlaceholder;
    bool receiverShown = false;
    CLCCheckButton* kindA = nullptr;
    CLCCheckButton* kindB = nullptr;
    CLCCheckButton* limit1 = nullptr;
    CLCCheckButton* limit2 = nullptr;
    // Only for users whose notice power covers the whole platform.
    CLCCheckButton* pictureNoBorder = nullptr;
    CLCCheckButton* pictureNoPopup = nullptr;
    CLCEdit* senderEdit = nullptr;
    CLCEdit* loginNameEdit = nullptr;
    CMultiContentEdit* content = nullptr;  // retained
    CUploadFiles* uploads = nullptr;       // retained
    CLCButton* publishButton = nullptr;
    CLCButton* previewButton = nullptr;
    // Opens the receiver selector; none for a fixed range.
    CLCButton* chooseButton = nullptr;
    SelectorRange range;
    std::vector<std::string> loginNames;
    std::vector<int> translatedUids;
    vqJson noticeJson;
    float bottomBarHeight = 0;
};
