#pragma once

class CListView;
class CMoocStatInfo;

// The rows of a statistics level: its title (with the back arrow below the root), and the table of its
// zones, of one class's members or of one member's lessons, in alternating row colours.
class CMoocStatTables {
public:
    static void AddTitle(CMoocStatInfo* stat, CListView* list);
    static void AddStateRow(CListView* list, const char* text);
    // Name, learners and average progress per record, a total row below two records or more.
    static void AddZoneTable(CMoocStatInfo* stat, CListView* list);
    // Name and progress per member, the average below two members or more.
    static void AddMembersTable(CMoocStatInfo* stat, CListView* list);
    // The member's percent of each lesson of the course.
    static void AddLessonTable(CMoocStatInfo* stat, CListView* list);
};
