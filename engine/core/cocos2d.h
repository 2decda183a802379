#pragma once

// Everything the program includes from the engine core.

#include "engine/core/CCActionManager.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCObject.h"
#include "engine/core/CCProtocols.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCSet.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTouch.h"
#include "engine/core/ccMacros.h"
#include "engine/core/ccTypes.h"
#include "engine/core/actions/CCAction.h"
