/*
 * Maps a small effect number to one of cocos2d's ready-made particle systems, then lays an
 * optional texture and emission rate over the preset's own values.
 */
#include "features/classroom/phone/vqParticleEffect.h"

#include "engine/core/CCTextureCache.h"
#include "engine/core/particles/CCParticleSystem.h"

using namespace cocos2d;

namespace {

CCParticleSystem* MakePreset(int kind) {
    switch (kind) {
        case 1:
            return CCParticleExplosion::create();
        case 2:
            return CCParticleFire::create();
        case 3:
            return CCParticleFlower::create();
        case 4:
            return CCParticleFireworks::create();
        case 5:
            return CCParticleGalaxy::create();
        case 6:
            return CCParticleMeteor::create();
        case 7:
            return CCParticleRain::create();
        case 8:
            return CCParticleSmoke::create();
        case 9:
            return CCParticleSnow::create();
        case 10:
            return CCParticleSpiral::create();
        case 11:
            return CCParticleSun::create();
        default:
            return nullptr;
    }
}

}  // namespace

CCParticleSystem* MakeParticleEffect(const char* texture, int kind, float value) {
    CCParticleSystem* system = MakePreset(kind);
    if (!system)
        return nullptr;
    // A null path, or a picture the cache gives nothing for, leaves the preset's own texture in
    // place; neither makes the call fail.
    if (CCTexture2D* picture = texture ? CCTextureCache::sharedTextureCache()->addImage(texture) : nullptr)
        system->setTexture(picture);
    // At 0.1 or below the preset keeps its own rate, so a caller passes 0 when it wants no
    // override.
    if (value > 0.1f)
        system->setEmissionRate(value);
    return system;
}
