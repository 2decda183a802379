#pragma once

class CEasyScene;
class CLCBase;
class CLCImage;
class CLCProgress;
class CLCText;
struct vqClassRoomInfo;

// The class moments screen's title and class header: the class's name (with the switch mark when the
// user has several classes), its level, rank and experience bar, and the level pictures.
class vqClassMomentsHeader {
public:
    // Binds the parts of the screen's layout; false when the title or the header is missing.
    bool bind(CEasyScene* screen);
    void showTitle(int classId, bool severalClasses);
    void showRecord(const vqClassRoomInfo& record);
    // The experience bar: the share of the way from the current level's threshold to the next one's, cut
    // to a whole percent; 0 when the thresholds are equal.
    static int ProgressPercent(int total, int current, int next);

    CLCText* title() const { return m_pTitle; }
    CLCText* levelText() const { return m_pLevel; }
    CLCText* rankText() const { return m_pRank; }
    CLCProgress* bar() const { return m_pBar; }

private:
    CLCText* m_pTitle = nullptr;
    CLCBase* m_pPanel = nullptr;
    CLCText* m_pLevel = nullptr;
    CLCText* m_pRank = nullptr;
    CLCProgress* m_pBar = nullptr;
    CLCImage* m_pBackground = nullptr;
    CLCImage* m_pBadge = nullptr;
};
