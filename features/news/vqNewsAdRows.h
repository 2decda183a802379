#pragma once

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class CLCBase;
class CLCListView;

// The adverts of a news article list: after which stored article an advert is due, and the advert row with
// its separator placed before the article position it belongs to. Rows are keyed (position, kind, index):
// the advert kind -1, its separator 0, so an advert, its separator, then the article.
class vqNewsAdRows {
public:
    static constexpr int kStart = 3;
    static constexpr int kInterval = 6;
    static constexpr int kAdKind = -1;
    static constexpr int kSeparatorKind = 0;
    static constexpr const char* kAdRowName = "advert";
    static constexpr const char* kSeparatorRowName = "advert_separator";

    vqNewsAdRows() = default;
    vqNewsAdRows(int start, int interval) : m_nStart(start), m_nInterval(interval) {}
    // The plan of a view of the app: the defaults, unless a column view's feed zone (sub id the column)
    // names a start.
    static vqNewsAdRows ForView(int appId, int columnId, bool columnView);

    // Whether an advert is due once that many articles are stored.
    bool IsDue(int storedArticles) const;
    // The article position the next advert goes before.
    int NextPosition() const { return m_nStart + m_nPlaced * m_nInterval; }
    // Adds the advert of the ad position and its separator to the list before the next position, sized as
    // the article row template; false (nothing added) when the ad system gives no advert.
    bool PlaceNext(CLCListView* list, int adPosition, CLCBase* rowTemplate);
    int Start() const { return m_nStart; }
    int Interval() const { return m_nInterval; }
    int Placed() const { return m_nPlaced; }

private:
    int m_nStart = kStart;
    int m_nInterval = kInterval;
    int m_nPlaced = 0;
};
