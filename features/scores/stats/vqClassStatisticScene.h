#pragma once

#include "base/vqJson.h"
#include "ui/scene/CEasyScene.h"

#include <memory>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqBandPie;
class vqHttpResponse;
class vqScoreQueryDelegate;
class vqScoreQueryTarget;
class vqStatisticDetail;

// One exam of one class for its teachers: the header of the exam's record, the pie of the class's pupils
// per score band with its legend and band settings, the subjects below them, and deleting the exam.
class vqClassStatisticScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ScoreQuery/bjxq.json";
    static constexpr int kHeaderOrder = 10;
    static constexpr int kPieOrder = 20;
    static constexpr int kDetailOrder = 50;
    static constexpr int kDeleteConfirmFlags = 3;
    static constexpr int kOk = 1000;

    static vqClassStatisticScene* create(int classId, int examId);
    // A new scene holding a new screen; null when it cannot be made.
    static cocos2d::CCScene* scene(int classId, int examId);
    ~vqClassStatisticScene() override;
    bool init() override;
    void onEnter() override;

    // A copy of the exam entry the opener had; the header waits for the exam's own record.
    void SetExamSummary(vqJson* entry);
    vqJson* summary() const { return m_summary.get(); }
    vqBandPie* bandPie() const { return m_bandPie; }
    vqStatisticDetail* detailPanel() const { return m_detailPanel; }
    CLCListView* scoreList() const { return m_scoreList; }
    CLCBase* headerPanel() const { return m_headerPanel; }
    // The pie panel's link to the band settings.
    CLCBase* piePanelLink() const;
    void OpenBandSettings();

    vqScoreQueryDelegate* scoreDelegate = nullptr;
    vqScoreQueryTarget* target = nullptr;

private:
    vqClassStatisticScene(int classId, int examId) : m_classId(classId), m_examId(examId) {}
    bool BuildLayout();
    void RequestExamRecord();
    void OnExamRecordReply(int status, vqHttpResponse* response, void* userData);
    void ShowExamInfo();
    void ShowPieChartPanel();
    void CreateDetailPanel();
    bool OnDetailEvent(int id, void* header, void* p2, void* userData);
    void OnBandSettingsClicked(cocos2d::CCNode* node, int phase);
    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);
    void OnDeleteClicked();
    void OnDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);

    int m_classId = 0;
    int m_examId = 0;
    bool m_entered = false;
    CLCListView* m_scoreList = nullptr;
    CLCBase* m_headerPanel = nullptr;
    CLCBase* m_piePanel = nullptr;
    CLCBase* m_legendTemplate = nullptr;
    CLCBase* m_spacerTemplate = nullptr;
    CLCBase* m_settingsTemplate = nullptr;
    CLCBase* m_detailTemplate = nullptr;
    vqStatisticDetail* m_detailPanel = nullptr;
    vqBandPie* m_bandPie = nullptr;
    std::unique_ptr<vqJson> m_summary = std::make_unique<vqJson>();
};
