#pragma once

#include "features/evaluation/second/homes/vqNewEvaluationHomeBase.h"

// A school administrator's evaluation home: the school's grades with their participation, the school's
// evaluation months and the entries to the mode, the two templates and the report download.
class vqNewEvaluationAdminHomeScene : public vqNewEvaluationHomeBase {
public:
    static vqNewEvaluationAdminHomeScene* create();
    // Null for a school id of 0 or below.
    static cocos2d::CCScene* scene(int schoolId);
    ~vqNewEvaluationAdminHomeScene() override;

    void OnGradeTapped(cocos2d::CCNode* node, int phase);
    void OnModeEntryTapped(cocos2d::CCNode* node, int phase);
    void OnTemplateEntryTapped(cocos2d::CCNode* node, int phase);
    void OnReportEntryTapped(cocos2d::CCNode* node, int phase);
    vqEvalutionStaticsMgrData* GetStatistics() const { return statistics; }

private:
    vqNewEvaluationAdminHomeScene();
    const char* OwnTabBar() const override { return "xuex_dh"; }
    const char* OtherTabBar() const override { return "laos_dh"; }
    const char* FirstTabName() const override { return "nianj"; }
    bool BuildManagement(CLCListView* panel) override;
    void LoadFirstPanel() override;
    void OpenMonth(int monthCode) override;
    void RequestGradeStatic();
    void OnGradeStaticReply(int status, vqHttpResponse* response, void* userData);

    vqEvalutionStaticsMgrData* statistics = nullptr;
};
