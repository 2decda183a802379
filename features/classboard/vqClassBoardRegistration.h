#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "app/public/vqLaunchTypes.h"
#include "features/classboard/vqClassBoardPages.h"
#include "runtime/vqServiceSlot.h"

// The class-display board while it is registered: its launch type (2) with its waiting scene, and the
// board object as the board's web pages reach it.
class vqClassBoardRegistration : public vqFeatureRegistration {
public:
    vqClassBoardRegistration();

private:
    vqLaunchTypeRegistration m_launchType;
    vqRegisteredProvider<vqClassBoardPages, vqClassBoardServices> m_pages;
};
