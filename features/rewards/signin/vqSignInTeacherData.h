#pragma once

#include "features/rewards/signin/vqSignDate.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

#include <array>
#include <string>
#include <vector>

namespace cocos2d {
class CCPoint;
}
class CLCBase;
class CLCButton;
class vqChart;
class vqHttpResponse;
class vqSignInTeacherScene;

// The week and month views of the teacher's statistics: the class's sign-in rate as a ring and its pupils'
// signs of the period, stepping back through weeks or months.
class vqSignInTeacherData : public cocos2d::CCObject {
public:
    struct Entry {
        int pupil = 0;
        int count = 0;
    };

    static vqSignInTeacherData* create();
    bool setup(vqSignInTeacherScene* scene);
    void start(bool week);
    void setShown(bool shown);
    bool stepWeek(bool back);
    bool stepMonth(bool back);
    void onCellTouched(CLCBase* row, const cocos2d::CCPoint& location);

    // The four dates a request names for the period of the shown date: its first and last day, its first
    // day again and the last day that has passed (yesterday in the current period).
    static std::array<std::string, 4> PeriodDates(const vqSignDate& shown, bool week, const vqSignDate& today);

    bool week() const { return m_bWeek; }
    float rate() const { return m_fRate; }
    const std::vector<Entry>& entries() const { return m_entries; }
    int loadedCount() const { return m_nLoadedCount; }
    const vqSignDate& shownDate() const { return m_bWeek ? m_shownWeek : m_shownMonth; }
    // The height the ring takes above the ranking (0 in landscape, where it is the ranking's first row).
    float chartHeight() const { return m_fChartHeight; }
    // The ranking's first row in landscape: the ring of the rate with its description.
    CLCBase* makeChartRow() const;

    void onRatesReply(int status, vqHttpResponse* response, void* userData);

private:
    void show();
    void showLabel();
    void requestRates();
    void showRates();
    bool onStepClicked(int id, void* p1, void* p2, void* userData);

    vqSignInTeacherScene* m_pScene = nullptr;
    CLCBase* m_pDatePanel = nullptr;
    CLCButton* m_pNext = nullptr;
    CLCBase* m_pDescription = nullptr;
    vqChart* m_pChart = nullptr;
    float m_fChartHeight = 0;
    cocos2d::CCSize m_chartRowSize;
    bool m_bWeek = true;
    vqSignDate m_today;
    vqSignDate m_shownWeek;
    vqSignDate m_shownMonth;
    int m_nClass = 0;
    // Raised by every start and step; a reply asked before is dropped.
    int m_nAsk = 0;
    float m_fRate = 0;
    std::vector<Entry> m_entries;
    int m_nLoadedCount = -1;
};
