#pragma once

#include "features/rewards/signin/vqSignDate.h"
#include "features/rewards/signin/vqSignRecords.h"
#include "engine/core/CCObject.h"

#include <vector>

namespace cocos2d {
class CCPoint;
}
class CLCBase;
class CLCButton;
class CLCCheckButton;
class vqHttpResponse;
class vqSignInTeacherScene;

// The day view of the teacher's statistics: the pupils of the class who signed on the shown day, each
// opening his records of that day under his row, and the grid of those who did not.
class vqSignInTeacherDay : public cocos2d::CCObject {
public:
    struct Signed {
        int pupil = 0;
        int count = 0;
        bool operator==(const Signed& other) const = default;
    };

    static vqSignInTeacherDay* create();
    bool setup(vqSignInTeacherScene* scene);
    void start();
    void setShown(bool shown);
    // A tap on a row of the list, the point on the screen.
    void onCellTouched(CLCBase* row, const cocos2d::CCPoint& location);
    void stepDay(bool back);
    void showSignedTab(bool signedTab);

    const vqSignDate& shownDay() const { return m_shown; }
    const vqSignDate& loadedDay() const { return m_loaded; }
    bool loaded() const { return m_nSignedCount >= 0; }
    const std::vector<Signed>& signedPupils() const { return m_signed; }
    const std::vector<int>& unsignedPupils() const { return m_unsigned; }
    int expandedRow() const { return m_nExpanded; }
    const std::vector<vqSignRecord>& records() const { return m_records; }
    int columns() const { return m_nColumns; }

    void OnDayReply(int status, vqHttpResponse* response, void* userData);
    void OnRecordsReply(int status, vqHttpResponse* response, void* userData);

private:
    void reload();
    void showDayLabel();
    void showLists();
    void fillRows();
    void fillSignedRows();
    void fillUnsignedRows();
    bool OnButton(int id, void* p1, void* p2, void* userData);

    vqSignInTeacherScene* m_pScene = nullptr;
    CLCBase* m_pDatePanel = nullptr;
    CLCBase* m_pTabs = nullptr;
    CLCButton* m_pNext = nullptr;
    CLCCheckButton* m_pSignedCheck = nullptr;
    CLCCheckButton* m_pUnsignedCheck = nullptr;
    int m_nClass = 0;
    vqSignDate m_today;
    vqSignDate m_shown;
    vqSignDate m_loaded;
    bool m_bSignedTab = false;
    std::vector<Signed> m_signed;
    std::vector<int> m_unsigned;
    int m_nSignedCount = -1;
    int m_nColumns = 4;
    float m_fGap = 0;
    int m_nExpanded = -1;
    std::vector<vqSignRecord> m_records;
};
