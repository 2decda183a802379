#pragma once

#include "browser/vqExportJSBaseObject.h"

// The handlers of theAppObject's class-board, school-data, question-bank, location and device methods.
// The module's map keeps every method in its place and takes these handlers from here by name; a method
// without a handler here is not offered to pages.
class vqAppObjectSchoolMethods {
public:
    // Null for a method this group does not handle (yet).
    static vqJSHandler Find(const char* method);
};
