#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
}
class CBeiKeInfo;
class CLCBase;
class CLCClickList;
class CLCSelectKPBase;

// One record's row of the resource centre: title or question-bank picture, video, kind icons with the
// download count and the score, the node line, author and reviser, the reviewer's top mark, state lines
// and the select or use link, closed by a band.
class vqBeiKeCentreRow {
public:
    explicit vqBeiKeCentreRow(CBeiKeInfo* record);

    // Appends the row to the record's list view in the group rowTag; ordinal numbers the title.
    bool Append(bool selectMode, bool useMode, int rowTag, int ordinal);

    // What a tapped row of the kind or author lists stands for (0 for none).
    static int KindAt(CLCClickList* list, int row);
    static int UserAt(CLCClickList* list, int row);
    // The reviewer's label on the author rows that sets or clears the top mark.
    static cocos2d::CCLabelTTF* CreateTopLabel(bool onTop);
    // The lines of one record stand close together; the gaps between records stay.
    static constexpr float kLineGapShare = 0.25f;
    static void TightenGaps(CLCBase* row);
    // "yyyy-mm-dd", nothing for no time.
    static std::string DayText(int64_t time);
    // How many levels of the record's node the centre's node already names (0 to 4).
    static int NodeDepth(const CBeiKeInfo* record, const CLCSelectKPBase* centreNode);

private:
    bool HasPicture() const;
    void AddTitle(CLCSelectKPBase* nodeLine, int depth, int ordinal);
    bool AddPicture();
    bool ShowsVideo() const;
    void AddKindLists();
    CLCClickList* NewClickList(int handlerKind);
    void AddAuthorList();
    void AddLinks(bool selectMode, bool useMode);
    std::string TitleText(CLCSelectKPBase* nodeLine, int depth) const;

    CBeiKeInfo* m_record;
    float m_width;
    std::vector<CLCBase*> m_rows;
};
