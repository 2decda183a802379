#pragma once

namespace cocos2d {
class CCParticleSystem;
}

// Kinds 1 to 11 of the engine's preset effects: explosion, fire, flower, fireworks, galaxy, meteor, rain,
// smoke, snow, spiral, sun; null for any other kind. A value above 0.1 becomes the emission rate.
cocos2d::CCParticleSystem* MakeParticleEffect(const char* texture, int kind, float value);
