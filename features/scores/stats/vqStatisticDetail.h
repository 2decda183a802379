#pragma once

#include "base/vqJson.h"
#include "ui/widgets/base/CLCLayout.h"

#include <memory>
#include <vector>

class CLCListView;
class vqHttpResponse;
class vqScoreQueryTarget;

// The lower half of the class statistics screen: one row per subject of the exam with the class and grade
// high and average scores and a pass-rate ring.
class vqStatisticDetail : public CLCLayout {
public:
    // A copy of the template ("Panel_83") for one exam of one class in the owner list; null without its
    // subject row.
    static vqStatisticDetail* create(CLCBase* panelTemplate, int classId, int examId, CLCListView* ownerList);
    ~vqStatisticDetail() override;
    void onEnter() override;

    void ShowSubjectTab();
    vqJson* subjects() const { return m_subjects.get(); }
    const std::vector<CLCBase*>& subjectRows() const { return m_subjectRows; }

    int publishFlags = 0;
    // Handed to the screens a row opens.
    vqScoreQueryTarget* target = nullptr;

private:
    vqStatisticDetail(int classId, int examId, CLCListView* ownerList)
        : m_classId(classId), m_examId(examId), m_ownerList(ownerList) {}
    bool BuildPanel(CLCBase* panelTemplate);
    void RequestExamInfo();
    void OnExamInfoReply(int status, vqHttpResponse* response, void* userData);
    CLCBase* CreateSubjectRow(vqJson* subject);
    void DrawPassRing(CLCBase* row, vqJson* subject);
    void Stack();
    void OnSubjectRowTouched(cocos2d::CCNode* node, int phase);

    int m_classId = 0;
    int m_examId = 0;
    CLCListView* m_ownerList = nullptr;
    CLCBase* m_subjectRowTemplate = nullptr;
    std::unique_ptr<vqJson> m_subjects;
    std::vector<CLCBase*> m_subjectRows;
    bool m_entered = false;
    // At most one "getclassexaminfo" on its way: a second reply would free the subjects rows point to.
    bool m_infoOut = false;
};
