#pragma once

class vqJson;

// Where a reviewer stands: the area, school and class a review carries. Province -1 means not gathered yet.
struct CTrainingReviewerZone {
    // Reads what the signed-in user's cached data tells (user type, school, children, classes); the
    // school zone whose full record still has to be asked for goes to queryZone (0: nothing to ask).
    void GatherFromSession();
    // Takes area and school from the "/rest/zone/fullinfo.ashx" reply's "data"; null or a record without
    // a zone id leaves the review without school and area.
    void TakeFullInfo(vqJson* data);
    bool Gathered() const { return province >= 0; }
    // The members that are not 0, under their request keys.
    void WriteTo(vqJson* body) const;

    int province = -1;
    int city = 0;
    int county = 0;
    int school = 0;
    int classId = 0;
    int queryZone = 0;
};
