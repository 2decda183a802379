#include "features/training/vqTrainingRegistration.h"

#include "features/training/detail/CTrainingShow.h"
#include "features/training/detail/CTrainingShowComment.h"
#include "features/training/detail/CTrainingShowLesson.h"
#include "features/training/detail/CTrainingShowTeacher.h"
#include "features/training/editors/CTrainingEdit.h"
#include "features/training/editors/CTrainingEditComment.h"
#include "features/training/home/CTrainingHome.h"
#include "features/training/records/vqTrainingSession.h"
#include "features/training/vqTrainingScreens.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CDraftMng.h"

#include "engine/core/ui/Widget.h"

namespace {

cocos2d::CCScene* OpenTrainingEntry(const vqAppEntry& entry) {
    if (entry.entry == "CTrainingHome::scene")
        return CTrainingHome::scene();
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

cocos2d::CCScene* OpenEditor(CTrainingInfo* record, const vqTrainingScreens::TypeList* types) {
    SetGlobalParam(CTrainingEdit::kTypesParam, const_cast<vqTrainingScreens::TypeList*>(types));
    SetGlobalParam(CTrainingEdit::kRecordParam, record);
    cocos2d::CCScene* editor = CTrainingEdit::scene();
    RemoveGlobalParam(CTrainingEdit::kRecordParam);
    RemoveGlobalParam(CTrainingEdit::kTypesParam);
    return editor;
}

// A new institution or one of the user's drafts: without drafts the editor opens at once, else the list.
void OpenNewEditor(const vqTrainingScreens::TypeList* types) {
    vqTrainingSession* session = vqTrainingSession::Current();
    if (!session || !types)
        return;
    auto* drafts = new CDraftMngTraining();
    session->drafts.reset(drafts);
    drafts->release();
    drafts->editorScene = &CTrainingEdit::scene;
    drafts->AddSceneParam(CTrainingEdit::kTypesParam, const_cast<vqTrainingScreens::TypeList*>(types));
    drafts->OnDraftButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
}

}  // namespace

vqTrainingRegistration::vqTrainingRegistration()
    : vqFeatureRegistration("training"), m_entry(CTrainingHome::kAppId, OpenTrainingEntry) {
    vqTrainingScreens::Get().detailScene = [](CTrainingInfo* record, const vqTrainingScreens::TypeList* types) {
        return CTrainingShow::scene(record, types);
    };
    vqTrainingScreens::Get().commentScene = [](CTrainingCommentInfo* comment) {
        return CTrainingShowComment::scene(comment);
    };
    vqTrainingScreens::Get().commentEditor = [](CTrainingInfo* institution, CTrainingLessonInfo* lesson,
                                                CTrainingTeacherInfo* teacher) {
        return CTrainingEditComment::scene(institution, lesson, teacher);
    };
    vqTrainingScreens::Get().lessonScene = [](CTrainingInfo* institution, CTrainingLessonInfo* lesson) {
        return CTrainingShowLesson::scene(institution, lesson);
    };
    vqTrainingScreens::Get().teacherScene = [](CTrainingInfo* institution, CTrainingTeacherInfo* teacher) {
        return CTrainingShowTeacher::scene(institution, teacher);
    };
    vqTrainingScreens::Get().editorScene = OpenEditor;
    vqTrainingScreens::Get().openNewEditor = OpenNewEditor;
    AddScreenSlot("institution detail", [] { return static_cast<bool>(vqTrainingScreens::Get().detailScene); },
                  "the institution detail");
    AddScreenSlot("institution editor", [] { return static_cast<bool>(vqTrainingScreens::Get().openNewEditor); },
                  "the institution editor");
}

vqTrainingRegistration::~vqTrainingRegistration() {
    vqTrainingScreens::Get().detailScene = nullptr;
    vqTrainingScreens::Get().commentScene = nullptr;
    vqTrainingScreens::Get().commentEditor = nullptr;
    vqTrainingScreens::Get().lessonScene = nullptr;
    vqTrainingScreens::Get().teacherScene = nullptr;
    vqTrainingScreens::Get().editorScene = nullptr;
    vqTrainingScreens::Get().openNewEditor = nullptr;
}
