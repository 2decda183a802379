#pragma once

#include "engine/core/CCRetained.h"

#include <string>

class CMoocType;

// The search of one institution list: what the id search sends, and how the home shows the list.
struct CTrainingListParam {
    // The default training area of this deployment, when the user has none.
    static constexpr int kDefaultArea = 410300;

    void CopyFrom(const CTrainingListParam& other) { *this = other; }
    // Province, city and county of the saved training area ("training"/"area"), 0 when it is unknown.
    void LoadSavedArea();
    // The list's title, looked up in the text tables.
    void GetTitle(std::string* out) const;

    // The saved training area; 0 when none is saved.
    static int SavedArea();
    static void SaveArea(int areaId);

    int sortMode = 0;
    int singleUnitId = 0;
    int auditId = 0;
    int createId = 0;
    int ownerId = 0;
    int sellerId = 0;
    std::string keyword;
    int type = 0;
    int tag = 0;
    int gradeCode = 0;
    int province = 0;
    int city = 0;
    int county = 0;
    bool filterable = false;
    bool withTop = true;
    // The home's type catalogue; not owned.
    const cocos2d::CCRetainedList<CMoocType>* types = nullptr;
};
