#pragma once

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqJson;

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
    // An autoreleased row sized as the template holding the ad position's advert, and the advert's view;
    // null when the ad system gives none.
    static CLCBase* MakeAdvertRow(int adPosition, CLCBase* rowTemplate, cocos2d::CCNode** view);
    // The style of feed adverts among the template's rows: the titles' font and the pictures' margins;
    // false when the template has no title or picture.
    static bool FeedStyle(CLCBase* rowTemplate, vqJson* style);
    // The style of the home page's news adverts: the feed style of the one-picture rows with the geometry
    // of both designs ("content1" one picture, "content3" three); false when a template lacks a part.
    static bool HomeStyle(CLCBase* onePicture, CLCBase* threePictures, vqJson* style);
    // Gives the style to the zone of the advert's view, when the ad system knows it.
    static void StyleZone(cocos2d::CCNode* view, const vqJson& style);
    int Start() const { return m_nStart; }
    int Interval() const { return m_nInterval; }
    int Placed() const { return m_nPlaced; }

private:
    int m_nStart = kStart;
    int m_nInterval = kInterval;
    int m_nPlaced = 0;
};
