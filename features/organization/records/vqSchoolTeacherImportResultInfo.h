#pragma once

// The record is offered to other features (school management's import requests) from the public face.
#include "features/organization/public/vqSchoolTeacherImportResultInfo.h"
