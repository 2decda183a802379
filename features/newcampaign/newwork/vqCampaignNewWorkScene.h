#pragma once

#include "ui/scene/CEasyScene.h"

#include <functional>
#include <string>
#include <vector>

class CampaignData;
class CCommonEditParamInfo;
class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCGridDocList;
class CLCListView;
class CMultiContentEdit;
class CUploadFiles;
class vqHttpParams;
class vqHttpResponse;
class vqJson;

// The screen on which a user finishes a new work of a campaign: on whose behalf, the title, the instructor
// when the campaign asks for one, the content begun with the first item, a description and attachments.
// Submitting uploads the new files, then posts the work. UI thread only.
class vqCampaignNewWorkScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewCampaign/new_production.json";
    static constexpr int kDescriptionLimit = 140;
    static constexpr int kMaxAttachments = 16;
    // Told once the work was posted (the campaign marks its works tab for a reload).
    using Submitted = std::function<void()>;

    static cocos2d::CCScene* scene(CampaignData* campaign, CCommonEditParamInfo* item, Submitted submitted);
    // The works type of the first item's content type: 21 pictures 2, 22 voice 4, 30 video 8, 51
    // documents 16, anything else text 1.
    static int WorkTypeOf(int contentType);
    ~vqCampaignNewWorkScene() override;
    void onEnter() override;

    bool OnSubmitClicked(int event, void* p1, void* p2, void* userData);
    bool OnJoinUserClicked(int event, void* sender, void* p2, void* userData);
    bool OnDescriptionChanged(int event, void* p1, void* p2, void* row);
    void OnUploadEvent(int code, void* userData);
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    void OnSuccessClosed(int eventId, int buttonId, void* box, void* sender);

    int participantId() const { return m_nParticipant; }
    const std::vector<CLCCheckButton*>& participantItems() const { return m_items; }
    CLCEdit* titleEdit() const { return m_pTitle; }
    CLCEdit* instructorEdit() const { return m_pInstructor; }
    CLCEdit* descriptionEdit() const { return m_pDescription; }
    CLCGridDocList* attachments() const { return m_pAttachments; }
    CMultiContentEdit* content() const { return m_pContent; }
    CLCListView* list() const { return m_pList; }
    int workType() const { return m_nWorkType; }

private:
    vqCampaignNewWorkScene(CampaignData* campaign, CCommonEditParamInfo* item, Submitted submitted);
    bool initScreen();
    void BuildJoinUserRow();
    void SetupJoinUserItem(CLCBase* item, int userId, bool checked);
    void BuildTitleRows();
    void BuildInstructorRows();
    void BuildContentEditor();
    void BuildDescriptionRow();
    void BuildAttachmentRows();
    CLCBase* AddRow(const char* name, int order);
    CLCBase* AddCopyOf(CLCBase* row, int order);
    // The first failed check's message, shown; false when every check passed.
    bool RefusedByChecks();
    // Scrolls the list to the row and flashes a frame round it.
    void ScrollToRow(CLCBase* row);
    void Submit();
    bool FillContentJson(vqJson* content);
    void SendWork();

    CampaignData* m_pCampaign;  // retained
    int m_nFirstType = 0;
    std::string m_firstContent;
    Submitted m_submitted;
    CLCListView* m_pList = nullptr;
    std::vector<CLCCheckButton*> m_items;
    int m_nParticipant = 0;
    cocos2d::ccColor3B m_selectedColour{254, 101, 83};
    CLCEdit* m_pTitle = nullptr;
    CLCEdit* m_pInstructor = nullptr;
    CLCEdit* m_pDescription = nullptr;
    float m_fDescriptionHeight = 0;
    CLCBase* m_pNotice = nullptr;
    CLCBase* m_pTitleRow = nullptr;
    CLCBase* m_pCaptionRow = nullptr;
    CLCGridDocList* m_pAttachments = nullptr;
    CMultiContentEdit* m_pContent = nullptr;  // retained
    CUploadFiles* m_pUploads = nullptr;       // retained
    int m_nWorkType = 1;
    int m_nOrder = 1;
};
