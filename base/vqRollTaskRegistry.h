#pragma once

class vqRollTask;

// The process-wide per-frame task registry: tasks stepped once per frame, references released at the next
// step, and tasks due their stop notice. One lock guards the three lists; it is never held while a task's
// operation runs, so a task may use the registry from inside its own calls.
class vqRollTaskRegistry {
public:
    // Each may repeat an object: it is released as often as it was added.
    static void addRelease(vqRollTask* task);
    // A task is listed at most once, in the order of registration.
    static void addTask(vqRollTask* task);
    static void removeTask(vqRollTask* task);
    // Retains the task until its stop notice; a task already waiting for it is not added again.
    static void addStop(vqRollTask* task);

    // One step at `now` (seconds of a monotonic clock): releases, steps every task, sends the stop
    // notices. Answers the smallest wait any task asked for, at most 100 ms.
    static int step(double now);
};

// One step of the registry at the monotonic clock's now; the wait in milliseconds, at most 100.
int vq_roll_tasks();
