#include "features/training/log/TrainingLog.h"

#include "features/training/log/CTrainingLogThread.h"

namespace {

TrainingLogSink g_sink = nullptr;

}  // namespace

void SetTrainingLogSink(TrainingLogSink sink) {
    g_sink = sink;
}

void TrainingLog(int action, int unitId, int lessonId, int teacherId, int extra) {
    if (g_sink) {
        g_sink(action, unitId, lessonId, teacherId, extra);
        return;
    }
    if (CTrainingLogThread* thread = CTrainingLogThread::GetOrCreate())
        thread->Enqueue(action, unitId, lessonId, teacherId, extra);
}
