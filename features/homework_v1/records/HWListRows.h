#pragma once

#include "engine/core/ccTypes.h"

#include <string>

class CListView;
class CLCBase;
class CLCText;
class CHWInfo;

// The rows that a homework record lays out in a list page: all carry the record (user data and user
// object), its group (newer homework first) and an index from its base, so one homework's rows stay
// together in creation order.
class HWListRows {
public:
    HWListRows(CListView* list, CHWInfo* record, int indexBase);

    // A text row at the 45-point (title) or 35-point size; names may be written as "#(U12)" or "#(G7)".
    CLCText* AddText(const std::string& text, bool title, int hAlign, const cocos2d::ccColor3B& colour);
    // The grey spacer that closes a homework's rows.
    void AddSpacer();
    void Add(CLCBase* row);

    // The group of a homework sent at that time: minus the low 32 bits, so that newer homework sorts first.
    static int GroupOf(int64_t inTime);
    float FontSize(bool title) const;
    float Width() const;

private:
    CListView* m_list;
    CHWInfo* m_record;
    int m_group;
    int m_nextIndex;
    float m_scale;
};
