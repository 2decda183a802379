/*
 * Makes autoreleased student records; whoever keeps one must retain it.
 */
#include "features/homework/common/vqStudentInfo.h"

vqStudentInfo* vqStudentInfo::create() {
    auto* student = new vqStudentInfo();
    student->init();
    student->autorelease();
    return student;
}
