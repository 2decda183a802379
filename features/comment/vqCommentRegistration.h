#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "features/comment/vqCommentFeature.h"
#include "runtime/vqServiceSlot.h"

// The comments while they are registered: the comment block, its screens and the share screen.
class vqCommentRegistration : public vqFeatureRegistration {
public:
    vqCommentRegistration() : vqFeatureRegistration("comment") {}

private:
    vqRegisteredProvider<vqCommentFeature, vqCommentServices> m_comments;
};
