#pragma once

class CHWItemInfo;
class CSHWInfo;

// The homework box of one login: the items a teacher collected from the zone lists, as the homework record
// the composing scene starts from. It lives on the signed-in session, so the next user never sees it; every
// zone list of the login shares it. An item is in it when that very record is.
class vqHWHomeworkBox {
public:
    vqHWHomeworkBox() = default;
    ~vqHWHomeworkBox();
    vqHWHomeworkBox(const vqHWHomeworkBox&) = delete;
    vqHWHomeworkBox& operator=(const vqHWHomeworkBox&) = delete;

    // The session's box; null while nobody is signed in.
    static vqHWHomeworkBox* OfSession();

    bool Contains(CHWItemInfo* item) const;
    // Made empty on the first add.
    void Add(CHWItemInfo* item);
    void Remove(CHWItemInfo* item);
    // Empties the box and lets go of its record.
    void Clear();
    unsigned Count() const;
    // Null until the first add and after a clear.
    CSHWInfo* Record() const { return record; }

private:
    CSHWInfo* record = nullptr;  // retained
};

// Opens the composing scene with the box's items; false when the box holds none. The box keeps them.
bool SendHomeworkBox();
