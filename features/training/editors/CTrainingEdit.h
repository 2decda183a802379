#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CCommonScene.h"

#include <array>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CDraftMng;
class CLCEdit;
class CLCImageList;
class CLCMultiNodeButton;
class CLCNodeContainer;
class CLCSelectArea;
class CLCSwitchs;
class CListView;
class CMoocType;
class CSelectMoocTypeAndGrade;
class CTrainingInfo;
class CTrainingLessonInfo;
class CTrainingTeacherInfo;
class CUploadFiles;
class vqHttpResponse;

// The editor of one training institution: its texts, area, map position, types and grades, posters,
// teachers, lessons and introduction, kept as drafts and published with one "/around/add_unit" after its
// files went up. It edits a record of its own (teachers and lessons copied too), so nothing reaches the
// institution shown elsewhere before the publish succeeded.
//
// Named parameters read while it is made: "training_type" (the type catalogue, required), "DraftMng" (the
// draft manager; without it there is no draft button) and "TrainingInfo" (the institution to change; one
// with id 0 is published as a new one).
class CTrainingEdit : public CCommonScene {
public:
    static constexpr const char* kTypesParam = "training_type";
    static constexpr const char* kRecordParam = "TrainingInfo";
    enum Text { kName, kAbstract, kKey, kBlock, kAddress, kAddressNote, kPhone, kOpenTime, kGift, kPhoneGift,
                kTextCount };
    enum Bar { kBarNone = -1, kBarDraft = 1, kBarSend = 2 };
    enum LessonMenu { kMoveUp = 0, kMoveDown = 1, kInsert = 2, kDelete = 3 };
    // The taps of the rows built in code.
    enum Tap { kTapRow = 1, kTapIcon = 2 };

    static CTrainingEdit* create();
    static cocos2d::CCScene* scene();
    ~CTrainingEdit() override;

    bool init() override;
    void onEnter() override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;
    void OnReturnBuf(const vqReturnRecord& result) override;

    void BuildControls();
    void RefreshTeacherImages();
    void RebuildLessonRows();
    // Moves the lesson one place (step -1 or +1); false at either end.
    bool MoveLesson(int index, int step);
    void OpenTeacher(CTrainingTeacherInfo* teacher);
    void OpenLesson(CTrainingLessonInfo* lesson);
    void OpenNewLesson();
    void OpenIntro();
    void ShowTypePicker();
    // False when the map app did not start.
    bool PickMapPosition();
    void CollectInput();
    // Checks, then uploads and sends; false when a check refused.
    bool OnPublish();
    void SendAddUnit();
    // False when the draft could not be kept.
    bool SaveDraft();
    void OnLessonMenu(int index, int entry);

    CTrainingInfo* GetRecord() const { return m_record.get(); }
    CTrainingInfo* GetSource() const { return m_source.get(); }
    CListView* GetListView() const { return m_list; }
    CLCEdit* GetEdit(int text) const { return m_edits[static_cast<size_t>(text)]; }
    CLCSwitchs* GetOpening() const { return m_opening; }
    CLCSelectArea* GetArea() const { return m_area; }
    CLCImageList* GetPosters() const { return m_posters; }
    CLCImageList* GetTeacherPictures() const { return m_teacherPictures; }
    CLCMultiNodeButton* GetButtonBar() const { return m_bar; }
    CSelectMoocTypeAndGrade* GetTypePicker() const { return m_picker.get(); }
    const std::vector<CLCNodeContainer*>& GetLessonRows() const { return m_lessonRows; }
    CLCNodeContainer* GetPositionRow() const { return m_positionRow; }
    CLCNodeContainer* GetTypeRow() const { return m_typeRow; }
    CLCNodeContainer* GetIntroRow() const { return m_introRow; }
    CLCNodeContainer* GetAddLessonRow() const { return m_addLessonRow; }

private:
    CTrainingEdit() = default;
    // The record's field an edit of the text rows reads and writes.
    static std::string* TextField(CTrainingInfo* record, int text);
    void AddButtonBar();
    void AddRow(CLCBase* row);
    CLCNodeContainer* AddTextRow(const char* text, const char* icon, float iconScale);
    CLCImageList* AddPictureList(const char* caption);
    void TakeBackSubRecords();
    bool OnButtonBar(int id, void* bar, void* value, void* userData);
    bool OnRowEvent(int id, void* row, void* value, void* userData);
    bool OnLessonRowEvent(int id, void* row, void* value, void* userData);
    bool OnLessonMenuEvent(int id, void* menu, void* p2, void* userData);
    bool OnTeacherListEvent(int id, void* list, void* entry, void* userData);
    bool OnPickerEvent(int id, void* picker, void* p2, void* userData);
    bool PassesChecks();
    void OnUploadEvent(int code, void* userData);
    void OnAddUnitReply(int status, vqHttpResponse* response, void* userData);
    void OnDeleteLessonConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnLeaveConfirmed(int eventId, int buttonId, void* box, void* sender);
    void PushSubEditor(cocos2d::CCScene* editor);
    void ShowPosition();

    cocos2d::CCRetained<CTrainingInfo> m_record;
    cocos2d::CCRetained<CTrainingInfo> m_source;
    cocos2d::CCRetained<CDraftMng> m_drafts;
    cocos2d::CCRetainedList<CMoocType> m_types;
    cocos2d::CCRetained<CTrainingTeacherInfo> m_teacherOut;
    cocos2d::CCRetained<CTrainingLessonInfo> m_lessonOut;
    int m_changed = 0;
    int m_menuLesson = -1;
    cocos2d::CCRetained<CSelectMoocTypeAndGrade> m_picker;
    CUploadFiles* m_uploads = nullptr;  // retained
    CListView* m_list = nullptr;
    CLCMultiNodeButton* m_bar = nullptr;
    std::array<CLCEdit*, kTextCount> m_edits{};
    CLCSwitchs* m_opening = nullptr;
    CLCSelectArea* m_area = nullptr;
    CLCImageList* m_posters = nullptr;
    CLCImageList* m_teacherPictures = nullptr;
    CLCNodeContainer* m_positionRow = nullptr;
    CLCNodeContainer* m_typeRow = nullptr;
    CLCNodeContainer* m_introRow = nullptr;
    CLCNodeContainer* m_addLessonRow = nullptr;
    std::vector<CLCNodeContainer*> m_lessonRows;
    int m_order = 0;
    bool m_sending = false;
    float m_scale = 1;
    float m_font = 35;
};
