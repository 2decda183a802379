#pragma once

#include "runtime/vqExportTemplate.h"

using vqCampaignExportTemplate = vqExportTemplate;
