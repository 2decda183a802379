#pragma once

// Queues one usage report of the signed-in user (1: an institution cell was fully shown, 2: an
// institution was opened) for the usage log's worker. UI thread; never waits for the network.
void TrainingLog(int action, int unitId, int lessonId, int teacherId, int extra);
