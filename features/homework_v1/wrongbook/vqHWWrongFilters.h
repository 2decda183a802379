#pragma once

// The filters the wrong-question books keep in the user's settings document, one section per book family.
// A member that is missing, not a number or not a value the menus offer reads as its default, so the next
// change writes it back correctly.
struct vqHWOwnBookFilters {
    static constexpr const char* kSection = "hwcwrong";

    int user = 0;
    // 0 all, 1 right, 2 wrong, 3 undecided.
    int type = 2;
    // 0 all, 1 to 5 the mastery states.
    int status = 1;
    bool answer = true;

    static vqHWOwnBookFilters Read(const char* section);
    // Writes the values and saves the document; "answer" only when withAnswer.
    void Write(const char* section, bool withAnswer) const;
};

// The class book's chosen class, kept beside the own book's filters.
struct vqHWClassBookFilter {
    static int ReadClass();
    static void WriteClass(int classId);
};

struct vqHWZoneFilters {
    static constexpr const char* kSection = "hwswrong";

    // 0 every day, else one of the offered ranges in days.
    int statDays = 30;
    int minSubmit = 10;
    int minWrongRate = 40;

    static vqHWZoneFilters Read();
    void Write() const;
};
