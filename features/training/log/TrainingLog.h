#pragma once

// Queues one usage report of the signed-in user (1: an institution cell was fully shown, 2: an
// institution was opened, 10 to 17: actions on the detail pages) for the usage log's worker. UI thread;
// never waits for the network.
void TrainingLog(int action, int unitId, int lessonId, int teacherId, int extra);

// Where the reports go instead of the worker while it is set, for callers that look only at the reports;
// null gives them to the worker again.
using TrainingLogSink = void (*)(int action, int unitId, int lessonId, int teacherId, int extra);
void SetTrainingLogSink(TrainingLogSink sink);
