#pragma once

#include "features/notices/officialdoc/vqOfficialDocInfo.h"

#include <vector>

class vqJson;
class vqOfficialDocData;

// The receiver candidates of a bureau: its institution groups, its sub-bureaus and the schools of its
// area, each asked for with a form post and kept in the store without the own institution.
class vqOfficialDocCandidates {
public:
    struct List {
        const char* path;
        const char* arrayKey;
        const char* idKey;
        int kind;
        std::vector<vqOfficialDocScope> vqOfficialDocData::*entries;
    };
    static constexpr int kListCount = 3;
    static const List kLists[kListCount];

    // The area whose schools a bureau may address: its county; else the directly administered child of its
    // city, or the city; else the same on its province.
    static int SchoolAreaId(int provinceId, int cityId, int countyId);
    // Replaces the store's list with the reply's entries: each id once, the own institution left out,
    // entries without a positive id skipped.
    static void Fill(const List& list, vqJson& reply, vqOfficialDocData& store);
};
