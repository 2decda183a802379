#pragma once

#include "base/vqJson.h"
#include "engine/core/CCObject.h"

#include <functional>
#include <memory>

class CLCBase;
class CLCListView;
class CLCText;
class vqHttpResponse;
class vqScoreCache;
class vqSideMenu;

// The band pie of a class exam or of one of its subjects: loads the band settings (the session's cache,
// else the teacher's saved record, else the defaults), asks how many pupils fall into each band, draws the
// pie into the panel's "Panel_85" and puts the legend into the screen's list. The settings are the pie's
// own object; the cache gets a copy after every change, so that clearing the cache frees nothing shown.
class vqBandPie : public cocos2d::CCObject {
public:
    static constexpr int kLegendOrder = 30;
    static constexpr int kCountFailed = -1;

    struct Scope {
        int classId = 0;
        int examId = 0;
        // 0 for the whole exam.
        int subjectId = 0;
        double total = 0;
        double classHigh = 0;
        double gradeHigh = 0;
    };

    // Null without the panel's pie area and notice or the legend's templates.
    static vqBandPie* create(CLCListView* list, CLCBase* piePanel, CLCBase* legendTemplate);
    ~vqBandPie() override;

    void LoadBandSettings(const Scope& scope);
    // Asks for the counts of the current bands; a reply to an earlier load or save is dropped.
    void RequestBandCounts();
    // The band settings panel in a side menu from the right; its save closes the menu and counts again.
    void OpenSettings(CLCBase* settingsTemplate, float screenWidth);
    vqJson* settings() const { return m_settings.get(); }
    vqSideMenu* settingsMenu() const { return m_menu; }
    int loadNumber() const { return m_loadNumber; }
    CLCBase* legend() const { return m_legend; }

    // Told the legend's height whenever a legend is built.
    std::function<void(float)> onLegendBuilt;

private:
    vqBandPie() = default;
    bool FindCacheEntry();
    void RequestSavedBands();
    void OnSavedBandsReply(int status, vqHttpResponse* response, void* userData);
    void UseDefaults();
    void StoreInCache();
    void OnBandCountsReply(int status, vqHttpResponse* response, void* userData);
    void DrawPieChart();
    void BuildLegend(float labelWidth);
    void RemoveLegend();
    float LabelWidth() const;
    bool OnSettingsEvent(int id, void* p1, void* p2, void* userData);

    CLCListView* m_list = nullptr;
    CLCBase* m_piePanel = nullptr;
    CLCBase* m_pieArea = nullptr;
    CLCText* m_notice = nullptr;
    CLCBase* m_legendTemplate = nullptr;
    CLCBase* m_legend = nullptr;
    vqSideMenu* m_menu = nullptr;
    Scope m_scope;
    std::unique_ptr<vqJson> m_settings;
    std::shared_ptr<vqScoreCache> m_cache;
    int m_loadNumber = 0;
};
