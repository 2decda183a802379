#pragma once

#include "features/newcampaign/editor/vqCoverCategory.h"
#include "ui/common/vqClipImageSwitch.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/vqClassToolServices.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CampaignData;
class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCImage;
class CLCListView;
class CMultiContentEdit;
class CUploadFiles;
class vqHttpResponse;
class vqJson;

// The campaign editor: one scrolling form for a new campaign or a copy of an edited one (the given record
// is never changed). It checks itself field by field, pointing at the first field to fix, uploads the local
// files and publishes through vqCampaignPublishRequest; the open campaign lists are then told. UI thread only.
class vqCampaignNewActivityScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewCampaign/new_activity.json";
    static constexpr const char* kCoverPath = "/rest/activity/api/cover";
    static constexpr int kClientVersion = 122;
    static constexpr int kMinimumRun = 3600;
    static constexpr int kWeek = 7 * 86400;
    static constexpr int kAllGrades = 0xFFFF;
    static constexpr size_t kLabelCut = 20;
    enum Participant { kStudents, kTeachers, kParents, kParticipants };
    static constexpr int kWorkTypes = 5;

    // Null campaign: a new one with the signed-in user's defaults; a record without an id (a template's) is new too.
    static cocos2d::CCScene* scene(CampaignData* campaign);
    static vqCampaignNewActivityScene* screenOf(cocos2d::CCScene* scene);
    // The first 20 characters of a scope or grade text, then "..".
    static std::string CutLabel(const std::string& text);
    ~vqCampaignNewActivityScene() override;
    void onEnter() override;

    bool OnPreviewClicked(int event, void* p1, void* p2, void* userData);
    bool OnSubmitClicked(int event, void* p1, void* p2, void* userData);
    bool OnRowClicked(int event, void* p1, void* p2, void* userData);
    bool OnBoxClicked(int event, void* sender, void* p2, void* userData);
    bool OnDatePicked(int event, void* p1, void* p2, void* userData);
    // The range selector's answer; OnRangeSelected is the same operation under the selector's name.
    void OnScopeSelected(const GroupSelectorRange& range, void* userData);
    void OnRangeSelected(const GroupSelectorRange& range, void* userData) { OnScopeSelected(range, userData); }
    void OnCoverReply(int status, vqHttpResponse* response, void* userData);
    void OnUploadEvent(int code, void* userData);
    void OnPublishReply(int status, vqHttpResponse* response, void* userData);
    void OnSuccessClosed(int eventId, int buttonId, void* box, void* sender);
    // A begin or end time from the date picker; 0 is ignored.
    void OnTimePicked(bool begin, int64_t time);
    // A cover reference chosen among the ready-made ones.
    void SetCover(const std::string& reference);

    // Copies the form into the record.
    void CollectFields();
    std::string BuildSummary();
    void PublishCampaign();

    CampaignData* campaign() const { return m_pCampaign; }
    bool isNew() const { return m_bNew; }
    CLCListView* list() const { return m_pList; }
    CMultiContentEdit* content() const { return m_pContent; }
    CLCEdit* nameEdit() const { return m_pName; }
    CLCBase* panel(const char* name) const;
    // Whether the panel is in the form list now.
    bool shows(const char* name) const;
    CLCCheckButton* participantBox(int which) const { return m_participants[which]; }
    CLCCheckButton* workTypeBox(int which) const { return m_workTypes[which]; }
    const std::vector<vqCoverCategory>& covers() const { return m_covers; }

private:
    explicit vqCampaignNewActivityScene(CampaignData* campaign);
    bool initScreen();
    void BuildForm();
    void BuildContentEditor();
    void ShowPanel(const char* name, bool shown);
    void Relayout();
    void ShowScopeText(const std::string& text);
    void ShowGradeText();
    void ShowTimes();
    void ShowCoverPicture();
    void ShowFurtherOptions();
    void BindRow(const char* name, int which);
    CLCCheckButton* BindBox(CLCBase* parent, const char* name, int tag, bool checked);
    void ColourBox(CLCCheckButton* box);
    void OpenScopeSelector();
    void OpenTimePicker(bool begin);
    void OpenCoverPicker();
    void PickCoverPicture();
    void RestoreClipping();
    void GetClipSize(cocos2d::CCSize* out) override;
    bool SaveReturnedImage(int result, void* image, void* p2, void* asPng) override;
    void OnPickFinished() override;
    void OnReturnFile(const char* path, int width, int height) override;
    // The first failed check told and pointed at; false when every check passed.
    bool RefusedByChecks();
    bool Refuse(const char* text, const char* panelName, CLCBase* framed);
    bool SaveContent(vqJson* out);
    void WriteContentMembers(vqJson* content);
    void Submit();

    CampaignData* m_pCampaign;  // retained, the form's own copy
    bool m_bNew;
    bool m_bFurtherShown = false;
    vqClipImageSwitch m_clip;  // on while a cover pick runs
    CLCListView* m_pList = nullptr;
    std::vector<CLCBase*> m_panels;  // retained, in form order
    CLCEdit* m_pName = nullptr;
    CLCEdit* m_pPublisher = nullptr;
    CLCBase* m_pScopeLabel = nullptr;
    CLCImage* m_pCover = nullptr;
    std::array<CLCCheckButton*, kParticipants> m_participants{};
    std::array<CLCCheckButton*, kWorkTypes> m_workTypes{};
    std::array<CLCCheckButton*, 3> m_display{};
    CLCCheckButton* m_pGroupMode = nullptr;
    CLCCheckButton* m_pUnlimited = nullptr;
    CLCCheckButton* m_pKnowledge = nullptr;
    CMultiContentEdit* m_pContent = nullptr;  // retained
    CUploadFiles* m_pUploads = nullptr;       // retained
    std::vector<vqCoverCategory> m_covers;
    cocos2d::ccColor3B m_checkedColour{254, 101, 83};
    cocos2d::ccColor3B m_uncheckedColour{153, 153, 153};
};
