#pragma once

#include "tools/demo-server/DemoRouter.h"

#include <cstdint>

class vqJson;

namespace demo {

inline constexpr const char* kScorePath = "/score/score.ashx";
inline constexpr int kScoreOk = 200;
inline constexpr int kScoreBadRequest = 400;
inline constexpr int kScoreRefused = 403;
inline constexpr int kScoreNotFound = 404;

// The score service's reply: "c" and "msg", and for a success the payload as "v". The handlers get the
// call's "v" object as args.
void ScoreAnswer(vqJson& reply, int code, const char* message);
void ScoreOk(vqJson& reply, vqJson* payload);
bool ScoreTeachesClass(DemoContext& context, int64_t classId);
// The pupil himself, a parent of his, or a teacher of his class.
bool ScoreMaySeePupil(DemoContext& context, int64_t pupilId);
// A member of the class: its teachers, its pupils and their parents.
bool ScoreBelongsToClass(DemoContext& context, int64_t classId);

// The class statistics and pupil statistics calls.
void AddScoreStatisticsRoutes(DemoRouter& router);
// The score upload: new exams, their facts and the check and save jobs of an uploaded sheet.
void AddScoreUploadRoutes(DemoRouter& router);

}  // namespace demo
