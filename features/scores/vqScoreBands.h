#pragma once

#include <memory>

class vqJson;

// The score bands of an exam or of one of its subjects when neither the cache nor the teacher's saved
// record has them: four bands under a full mark raised to a round value at or above the high scores.
class vqScoreBands {
public:
    enum class Scope { WholeExam, Subject };
    // Full marks and high scores beyond this are taken as this.
    static constexpr int kMaxMark = 100000;

    static int FullMark(double total, double classHigh, double gradeHigh, Scope scope);
    // {"id": id, "sections": [{"start","stop","label"} x 4]} over the full mark, labelled from the text
    // tables.
    static std::unique_ptr<vqJson> MakeDefault(int id, int fullMark);
};
