#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "features/speech/vqPageMath.h"
#include "features/speech/vqPageSpeech.h"
#include "features/speech/vqSpeechFeature.h"
#include "runtime/vqServiceSlot.h"

// The speech feature while it is registered: evaluation, the voice of the server and the web pages' speech
// and maths.
class vqSpeechRegistration : public vqFeatureRegistration {
public:
    vqSpeechRegistration() : vqFeatureRegistration("speech") {}

private:
    vqRegisteredProvider<vqSpeechFeature, vqSpeechServices> m_speech;
    vqRegisteredProvider<vqPageSpeech, vqPageSpeechServices> m_pageSpeech;
    vqRegisteredProvider<vqPageMath, vqPageMathServices> m_pageMath;
};
