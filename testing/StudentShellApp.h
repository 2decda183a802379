#pragma once

#include "app/shell/AppDelegate.h"
#include "app/shell/vqStudentIdentity.h"

namespace vqtest {

// The shell's application object with the student program's identity, as the student program makes it.
using StudentShellApp = vqStudentIdentity<AppDelegate>;

}  // namespace vqtest
