#pragma once

#include "base/vqLockObject.h"

// The recursive lock that runtime classes sharing state with worker threads derive from. It is the base
// layer's lock under the name the runtime code uses.
using CLockObject = vqLockObject;
using CAutoLock = vqAutoLock;
