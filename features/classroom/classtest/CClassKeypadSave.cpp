/*
 * Compares two keypad mappings, stores the student entries that changed through
 * CClassKeyValueWrite::Put, and stores the controller's whole mapping list as one further entry.
 * Results come back through callbacks: the student writes meet in a shared counter, and the caller
 * hears once, after the last answer. Bindings chains both saves, students first, and keeps a
 * reference on the controller while the chain runs.
 */
#include "features/classroom/classtest/CClassKeypadSave.h"

#include "base/vqJson.h"
#include "features/classroom/classtest/CClassKeyValueWrite.h"
#include "features/classroom/keypad/CCTClassMapping.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CCTDeviceKey.h"

#include <memory>
#include <string>
#include <vector>

void CClassKeypadSave::StudentKeypads(CCTControllerThread& controller, const CCTClassMapping& before,
                                      const CCTClassMapping& after, std::function<void(bool)> done) {
    // With student 5 on "12" and 6 on "13" before, and 5 on "12" and 7 on "13" after, the writes
    // are 6 with an empty id and 7 with "13"; 5 needs none.
    std::vector<CCTStudentMapping> writes;
    for (const CCTStudentMapping& student : before.Students()) {
        if (after.FindKeypad(student.userId).empty())
            writes.push_back({student.userId, ""});
    }
    for (const CCTStudentMapping& student : after.Students()) {
        if (before.FindKeypad(student.userId) != student.keypadId)
            writes.push_back(student);
    }
    if (writes.empty())
        return done(true);
    // Each save counts its own writes, so overlapping saves answer their own callers.
    struct Save {
        size_t pending;
        int failed = 0;
        std::function<void(bool)> done;
    };
    // The counter holds the full number of writes before the first Put, so an answer that arrives
    // while the loop still runs cannot bring it to zero early.
    auto save = std::make_shared<Save>(Save{writes.size(), 0, std::move(done)});
    for (const CCTStudentMapping& student : writes) {
        CClassKeyValueWrite::Put(controller.Places(), "UKEYPADID" + std::to_string(student.userId),
                                 student.keypadId, [save](bool stored) {
                                     save->failed += stored ? 0 : 1;
                                     if (--save->pending == 0)
                                         save->done(save->failed == 0);
                                 });
    }
}

void CClassKeypadSave::ClassDevice(CCTControllerThread& controller, std::function<void(bool)> done) {
    vqJson mappings;
    controller.WriteMappings(&mappings);
    std::string value;
    mappings.toString(&value);
    const std::string key = "ClassTool_ClassDevice" + MakeDeviceKey(controller.GetDeviceName());
    CClassKeyValueWrite::Put(controller.Places(), key, value, std::move(done));
}

void CClassKeypadSave::Bindings(CCTControllerThread& controller, const CCTClassMapping& before,
                                const CCTClassMapping& after, std::function<void(bool)> done) {
    // The controller is held until the last write was answered.
    controller.retain();
    StudentKeypads(controller, before, after, [&controller, done = std::move(done)](bool students) {
        // A failed student write does not stop the device entry from being written; it only makes
        // the final answer false.
        ClassDevice(controller, [&controller, students, done](bool device) {
            done(students && device);
            controller.release();
        });
    });
}
