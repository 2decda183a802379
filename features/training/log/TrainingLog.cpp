#include "features/training/log/TrainingLog.h"

#include "features/training/log/CTrainingLogThread.h"

void TrainingLog(int action, int unitId, int lessonId, int teacherId, int extra) {
    if (CTrainingLogThread* thread = CTrainingLogThread::GetOrCreate())
        thread->Enqueue(action, unitId, lessonId, teacherId, extra);
}
