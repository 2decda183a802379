#pragma once

#include <cstdint>
#include <string>

class CLCBase;
class CLCListView;
class vqJson;

// The sections of the statistics screens' vertical lists: put in by layout order when missing, taken out,
// and the exam kind's icon.
class vqStatisticSections {
public:
    // Puts the section (retained by its screen) into the list when it is not there; sorts and lays out.
    static void Put(CLCListView* list, CLCBase* section);
    static void Take(CLCListView* list, CLCBase* section);
    static bool Holds(CLCListView* list, CLCBase* section);
    // "ui/ScoreQuery/<kind>.png" of an exam kind; "qita" for any kind outside 1 to 7.
    static std::string KindIcon(int kind);
    // Writes the kind's icon into "Image_49" of the panel; false without it.
    static bool ShowKindIcon(CLCBase* panel, int kind);
    // A template of the screen's layout, retained and taken out of its tree, with its layout order.
    static CLCBase* Keep(CLCBase* found, int order);
    static double Number(vqJson* entry, const char* key);
    // The application's horizontal and vertical design scales.
    static float ScaleX();
    static float ScaleY();
    // A request's number carried as its user data.
    static void* AsData(intptr_t value) { return reinterpret_cast<void*>(value); }
    static intptr_t FromData(void* data) { return reinterpret_cast<intptr_t>(data); }
};
