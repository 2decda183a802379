#pragma once

#include "app/shell/AppDelegate.h"
#include "app/shell/vqStudentIdentity.h"

// The student program's application object: the shell's, with the student identity.
class StudentAppDelegate : public vqStudentIdentity<AppDelegate> {};
