#pragma once

// The new posts of each of the user's classes by kind, as the shell counts them from its notices; the
// class moments screen reads them for its dots and clears a kind when the user looks at it.
class vqClassMomentCounters {
public:
    virtual ~vqClassMomentCounters() = default;
    virtual int GetClassCount(int classId) const = 0;
    virtual int GetPhotoCount(int classId) const = 0;
    virtual int GetGrowthCount(int classId) const = 0;
    virtual void ClearPhotos(int classId) = 0;
    virtual void ClearVideos(int classId) = 0;
    virtual void ClearHonours(int classId) = 0;
    virtual void ClearGrowth(int classId) = 0;
};
