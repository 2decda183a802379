#pragma once

#include "features/evaluation/second/homes/vqNewEvaluationHomeBase.h"

// A teacher's evaluation home: his classes with how many pupils took part, the school's evaluation months
// and the report download.
class vqNewEvaluationTeacherHomeScene : public vqNewEvaluationHomeBase {
public:
    static vqNewEvaluationTeacherHomeScene* create();
    // Null for a school id of 0 or below.
    static cocos2d::CCScene* scene(int schoolId);

    void OnClassTapped(cocos2d::CCNode* node, int phase);
    void OnReportEntryTapped(cocos2d::CCNode* node, int phase);
    const std::vector<stEvaJoinStatic>& GetClassLines() const { return classLines; }

private:
    vqNewEvaluationTeacherHomeScene() = default;
    const char* OwnTabBar() const override { return "laos_dh"; }
    const char* OtherTabBar() const override { return "xuex_dh"; }
    const char* FirstTabName() const override { return "banj"; }
    bool BuildManagement(CLCListView* panel) override;
    void LoadFirstPanel() override;
    void OpenMonth(int monthCode) override;
    void OnClassJoinReply(int status, vqHttpResponse* response, void* userData);

    std::vector<stEvaJoinStatic> classLines;
};
