/*
 * Puts a picture on the board as a child sprite whose four corners serve as both the object's
 * points and its drag handles. The sprite comes from a given node, a copy or a saved record, and
 * in each case TakeSprite makes the object a co-owner of it. Its scale holds the picture's size,
 * so resizing changes the scale and corners together and leaves the pixels alone. The first save
 * stores the picture and keeps its reference in resource for later saves and copies.
 */
#include "features/teachtool/board/objects/CTTDrawObjectSprite.h"

#include "app/public/CResourceRef.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCString.h"
#include "features/teachtool/board/objects/CTTDrawObjectGroup.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"
#include "ui/common/vqNodeRendering.h"

#include <algorithm>
#include <cmath>

using cocos2d::CCPoint;

CTTDrawObjectImage* CTTDrawObjectImage::create() {
    return vqCreateDrawObject<CTTDrawObjectImage>();
}

CTTDrawObjectSprite::CTTDrawObjectSprite() {
    // A plain assignment drops whatever flags the base set, so no frame handles are shown and the
    // corners do the resizing.
    flags = kDuplicateItem | kRotateHandle;
}

CTTDrawObjectSprite::~CTTDrawObjectSprite() {
    // Balances the retain in TakeSprite.
    if (sprite != nullptr) {
        sprite->release();
    }
}

void CTTDrawObjectSprite::TakeSprite(cocos2d::CCSprite* node) {
    // Retaining before the old sprite is released keeps the node alive even if both are the same.
    // The object's own reference also lets the sprite outlast removal from its children, after
    // which BuildShape can add it again.
    node->retain();
    if (sprite != nullptr) {
        sprite->removeFromParent();
        sprite->release();
    }
    sprite = node;
    // The lower left corner at the local origin matches the corners laid out by SetCorners.
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setPosition(CCPoint(0, 0));
    addChild(sprite);
}

void CTTDrawObjectSprite::SetCorners(float width, float height) {
    setContentSize(cocos2d::CCSize(width, height));
    points = {CCPoint(0, 0), CCPoint(0, height), CCPoint(width, height), CCPoint(width, 0)};
}

bool CTTDrawObjectSprite::InitWithNode(cocos2d::CCSprite* node, bool fit, const cocos2d::CCSize& area) {
    if (node == nullptr) {
        return false;
    }
    const cocos2d::CCSize& size = node->getContentSize();
    if (fit) {
        float w = 0.6f * area.width, h = 0.6f * area.height;
        bool larger = size.width > w || size.height > h;
        // The smaller ratio makes both sides fit. A 1000 by 500 picture in a 1000 by 1000 area has
        // ratios 0.6 and 1.2, so it becomes 600 by 300; a picture that already fits gets scale 1.
        node->setScale(larger && size.width > 0 && size.height > 0 ? std::min(w / size.width, h / size.height)
                                                                   : 1);
    }
    TakeSprite(node);
    SetCorners(size.width * node->getScaleX(), size.height * node->getScaleY());
    state = kCreated;
    // Needs the four corners, so it has to come after SetCorners.
    UpdateCenter();
    ApplyAnchor();
    return true;
}

bool CTTDrawObjectSprite::CopyFrom(const CTTDrawObjectBase& other) {
    if (!CTTDrawObjectBase::CopyFrom(other)) {
        return false;
    }
    const auto* source = dynamic_cast<const CTTDrawObjectSprite*>(&other);
    if (source == nullptr || source->sprite == nullptr) {
        return false;
    }
    // A node can have only one parent, so the copy gets a sprite of its own over the same texture
    // and rectangle.
    cocos2d::CCSprite* copy =
        cocos2d::CCSprite::createWithTexture(source->sprite->getTexture(), source->sprite->getTextureRect());
    if (copy == nullptr) {
        return false;
    }
    TakeSprite(copy);
    // TakeSprite has just reset the anchor and position, so the source's values go in after it.
    sprite->setAnchorPoint(source->sprite->getAnchorPoint());
    sprite->setPosition(source->sprite->getPosition());
    sprite->setScaleX(source->sprite->getScaleX());
    sprite->setScaleY(source->sprite->getScaleY());
    // With the reference copied, saving the duplicate does not store the picture again.
    resource = source->resource;
    return true;
}

bool CTTDrawObjectSprite::WriteKindJson(vqJson* json, cocos2d::CCArray* resources) {
    if (sprite == nullptr) {
        return false;
    }
    float scaleX = sprite->getScaleX(), scaleY = sprite->getScaleY();
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY)) {
        return false;
    }
    if (resource.empty()) {
        // The picture is stored at its natural size, and the board scale goes into the record
        // separately. The scale is put back before the result is tested, so a failed save does not
        // change the view.
        sprite->setScale(1);
        std::string stored;
        int width = 0, height = 0;
        bool saved = SaveNodeAsDownloadPicture(sprite, &stored, &width, &height);
        sprite->setScaleX(scaleX);
        sprite->setScaleY(scaleY);
        if (!saved || stored.empty()) {
            return false;
        }
        resource = stored;
    }
    if (resources != nullptr) {
        resources->addObject(cocos2d::CCString::create(resource));
    }
    json->setStdString("rsc", resource);
    json->setFloat("isx", scaleX);
    json->setFloat("isy", scaleY);
    return true;
}

bool CTTDrawObjectSprite::ReadKindJson(vqJson* json, float sx, float sy) {
    const char* text = json->getString("rsc", "");
    CResourceRef reference;
    float isx, isy;
    if (!reference.Parse(text, CResourceRef::Origin::Outside) || reference.IsEmpty() ||
        !ReadRecordNumber(json, "isx", sx, &isx) || !ReadRecordNumber(json, "isy", sy, &isy)) {
        return false;
    }
    cocos2d::CCSprite* picture = cocos2d::CCSprite::create(reference.GetLocalPath().c_str());
    if (picture == nullptr) {
        return false;
    }
    TakeSprite(picture);
    sprite->setScaleX(isx);
    sprite->setScaleY(isy);
    // Keeps the text of the record instead of the local path, so the next save writes the same
    // reference.
    resource = text;
    return true;
}

void CTTDrawObjectSprite::Scale(float f) {
    if (sprite != nullptr) {
        sprite->setScaleX(sprite->getScaleX() * f);
        sprite->setScaleY(sprite->getScaleY() * f);
    }
    CTTDrawObjectBase::Scale(f);
}

bool CTTDrawObjectSprite::UpdateCenter() {
    if (points.size() < 4) {
        return false;
    }
    // The middle of a diagonal is the centre of the rectangle, and corners 0 and 2 are opposite.
    anchor = CCPoint((points[0].x + points[2].x) / 2, (points[0].y + points[2].y) / 2);
    handlePoints = {points[0], points[1], points[2], points[3]};
    return true;
}

bool CTTDrawObjectSprite::BuildShape() {
    // Adds the sprite back when it has been detached; a sprite that still has a parent must not be
    // added twice.
    if (sprite != nullptr && sprite->getParent() == nullptr) {
        addChild(sprite);
    }
    return true;
}

bool CTTDrawObjectSprite::HitTest(CCPoint world) {
    return CTTDrawObjectBase::HitTest(world) || IsInContent(*this, world);
}

void CTTDrawObjectSprite::MoveVertex(CCPoint a) {
    int k = ActiveVertex();
    if (k < 0 || k > 3 || points.size() < 4 || sprite == nullptr) {
        return;
    }
    const cocos2d::CCSize& size = sprite->getContentSize();
    float diagonal = std::hypot(size.width, size.height);
    if (!(diagonal > 0)) {
        return;
    }
    // Corners are numbered round the rectangle, so two steps on is the opposite one: dragging 1
    // holds 3 still.
    int o = (k + 2) % 4;
    CCPoint fixed = points[o];
    // Only the finger's distance from the fixed corner counts, which keeps the proportions. A 300
    // by 400 picture has diagonal 500, so a distance of 250 gives scale 0.5 and a size of 150 by
    // 200.
    float scale = std::hypot(a.x - fixed.x, a.y - fixed.y) / diagonal;
    sprite->setScale(scale);
    float w = size.width * scale, h = size.height * scale;
    // The corner opposite the dragged one stays; the others are laid out from it.
    static const CCPoint kFromCorner[4][4] = {
        {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
        {{0, -1}, {0, 0}, {1, 0}, {1, -1}},
        {{-1, -1}, {-1, 0}, {0, 0}, {0, -1}},
        {{-1, 0}, {-1, 1}, {0, 1}, {0, 0}},
    };
    for (int i = 0; i < 4; ++i) {
        // Row o holds the direction from the fixed corner to each corner: with corner 2 fixed,
        // corner 0 lies at minus w and minus h from it.
        points[i] = CCPoint(fixed.x + kFromCorner[o][i].x * w, fixed.y + kFromCorner[o][i].y * h);
    }
    UpdateFrame();
    Redraw(false);
}
