#pragma once

#include "engine/core/CCScene.h"
#include "features/homework/common/vqHWItem.h"
#include "features/homework/common/vqHomeworkAuthoringScreens.h"
#include "features/homework/common/vqHomeworkCheckScreens.h"
#include "features/homework/common/vqHomeworkWrongBookScreens.h"
#include "features/homework/record/vqHomework.h"

#include <string>
#include <vector>

namespace vqtest {

// The homework editor and outbox as their openers see them: each call is recorded and answered with an
// empty scene (none once `refuse` is set).
class RecordingAuthoringScreens : public vqHomeworkAuthoringScreens {
public:
    struct Editor {
        int hwType;
        std::string homeworkId;  // empty for a new homework
        bool editing;
        int editTag;
        int itemCount;
        vqEditorNotifier* notifier;
    };
    cocos2d::CCScene* CreateEditorScene(int hwType, vqHomework* homework, vqEditorNotifier* notifier) override {
        editors.push_back({hwType, homework ? homework->id : std::string(), homework && homework->editing,
                           homework ? homework->editTag : 0, homework ? homework->getItemCount() : 0, notifier});
        return refuse ? nullptr : cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreateOutboxScene(bool drafts) override {
        outboxes.push_back(drafts);
        return refuse ? nullptr : cocos2d::CCScene::create();
    }
    std::vector<Editor> editors;
    std::vector<bool> outboxes;
    bool refuse = false;
};

// The checking scene as the teacher's lists open it.
class RecordingCheckScreens : public vqHomeworkCheckScreens {
public:
    struct Check {
        vqHWItem* row;  // held by the list while it shows the row
        int classId;
        int schoolId;
        int teacherId;
        vqEditorNotifier* notifier;
    };
    cocos2d::CCScene* CreateCheckScene(vqHWItem* row, int schoolId, int teacherId,
                                       vqEditorNotifier* notifier) override {
        checks.push_back({row, row ? row->classId : 0, schoolId, teacherId, notifier});
        return cocos2d::CCScene::create();
    }
    std::vector<Check> checks;
};

// The wrong-question books as the homework views open them: each call is recorded and answered with an
// empty scene (none once `refuse` is set).
class RecordingWrongBookScreens : public vqHomeworkWrongBookScreens {
public:
    struct ClassBook {
        int classId;
        vqEditorNotifier* publishContext;
    };
    struct StudentBook {
        int classId;
        int studentId;
    };
    cocos2d::CCScene* CreateClassWrongBook(int classId, vqEditorNotifier* publishContext) override {
        classBooks.push_back({classId, publishContext});
        return refuse ? nullptr : cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreateStudentWrongBook(int classId, int studentId) override {
        studentBooks.push_back({classId, studentId});
        return refuse ? nullptr : cocos2d::CCScene::create();
    }
    std::vector<ClassBook> classBooks;
    std::vector<StudentBook> studentBooks;
    bool refuse = false;
};

}  // namespace vqtest
