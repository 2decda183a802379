/*
 * Copies a target into one that stands by itself, and derives the strings that tell targets and
 * their lists apart. Readers go through the plain list and filter pointers; in a clone these point
 * into its private owning members, so freeing what the source borrowed does not affect them. A
 * clone taken before the source had its lists starts with null pointers, which CopyMissingLists
 * can fill later.
 */
#include "features/scores/vqScoreQueryTarget.h"

namespace {

std::unique_ptr<vqJson> CopyOf(vqJson* json) {
    return json ? std::unique_ptr<vqJson>(json->clone()) : nullptr;
}

}  // namespace

std::unique_ptr<vqScoreQueryTarget> vqScoreQueryTarget::Clone() const {
    auto clone = std::make_unique<vqScoreQueryTarget>();
    clone->nextPageIndex = nextPageIndex;
    clone->morePages = morePages;
    clone->studentId = studentId;
    clone->classId = classId;
    clone->schoolId = schoolId;
    clone->studentName = studentName;
    clone->className = className;
    clone->thirdName = thirdName;
    clone->targetKind = targetKind;
    // The list widget is shared, not copied, so this pointer is good only while that widget lives.
    clone->pageList = pageList;
    clone->m_ownedSubjects = CopyOf(subjectList);
    clone->m_ownedExamTypes = CopyOf(examTypeList);
    clone->m_ownedFilter = CopyOf(filter);
    clone->subjectList = clone->m_ownedSubjects.get();
    clone->examTypeList = clone->m_ownedExamTypes.get();
    clone->filter = clone->m_ownedFilter.get();
    // The extra data is copied by way of its text; if it cannot be written out, the clone keeps an
    // empty one.
    std::string text;
    if (extra.toString(&text))
        clone->extra.parse(text.c_str());
    clone->targetFlags = targetFlags;
    return clone;
}

std::string vqScoreQueryTarget::Key() const {
    switch (targetKind) {
        case kScoreTargetClass:
            return "cid#" + std::to_string(classId);
        case kScoreTargetSchool:
            return "sid#" + std::to_string(schoolId);
        default:
            return "uid#" + std::to_string(studentId);
    }
}

// A pupil uses the lists of the class: pupil 3 of class 7 gives "c7", as class 7 itself does.
std::string vqScoreQueryTarget::ListKey() const {
    return targetKind == kScoreTargetSchool ? "s" + std::to_string(schoolId) : "c" + std::to_string(classId);
}

std::string vqScoreQueryTarget::Name() const {
    switch (targetKind) {
        case kScoreTargetClass:
            return className;
        case kScoreTargetSchool:
            return thirdName;
        default:
            return studentName;
    }
}

// A list the clone already has is left alone, so pointers to it stay valid. While the source still
// lacks one, the result is false and the call can be repeated.
bool vqScoreQueryTarget::CopyMissingLists(const vqScoreQueryTarget& source) {
    if (!subjectList && source.subjectList) {
        m_ownedSubjects = CopyOf(source.subjectList);
        subjectList = m_ownedSubjects.get();
    }
    if (!examTypeList && source.examTypeList) {
        m_ownedExamTypes = CopyOf(source.examTypeList);
        examTypeList = m_ownedExamTypes.get();
    }
    return subjectList && examTypeList;
}
