#pragma once

class vqHomework;
class vqJson;

// One pupil's checked work as the server sends it ("percent", "info" per answered question) applied to a
// homework: the percent (a negative one counts as 0), each question's result, score, mastery and answer.
// Entries find their question by "item_id", else by "md5"; entries of no question are skipped.
class vqHWCheckResult {
public:
    static bool Apply(vqHomework* homework, vqJson* result);
};
