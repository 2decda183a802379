#pragma once

#include "app/shell/AppDelegate.h"

// The parent program's application object: the shell's as it is, with the base identity.
class ParentAppDelegate : public AppDelegate {};
