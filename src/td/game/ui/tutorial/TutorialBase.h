#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "td/game/ui/tutorial/SmartPoint.h"
#include "td/utils/Singletons.h"

namespace platform {
class Image;
}

namespace td::game::maps {
class BuildingLayer;
}
namespace td::game::ui {
class ZoomLayer;
}

namespace td::game::ui::tutorial {

class Arrows;
class Hand;
class TutorialText;

// What the level tutorials share: an untouchable overlay in the screen's design space, the
// battlefield's tutorial layer, the hand, and the screen notation they are laid out in.
class TutorialBase : public platform::Sprite {
public:
    TutorialBase();
    ~TutorialBase() override;

    // The objects of one step: the highlight over a HUD button, the text beside the HUD, the
    // text on the battlefield and the arrow frame around the place to build.
    struct Parts {
        std::shared_ptr<platform::Image> button;
        std::shared_ptr<TutorialText> text;
        std::shared_ptr<TutorialText> text2;
        std::shared_ptr<Arrows> arrows;
        // How far the frame stands from the place first written for it (and the battlefield
        // caption and the hand's drop with it): onto cells that take the drop, on the screen.
        platform::Point shift;
        bool empty() const { return !button && !text && !text2 && !arrows; }
    };

    // What a step asks to drop inside its frame: onto which layer, a block of how many cells a
    // side, and whether every cell of it must be free (a mine field needs only some free road).
    struct Drop {
        const maps::BuildingLayer* layer = nullptr;
        std::uint32_t side = 2;
        bool solid = true;
    };

    // The side offset, the visible width W, the battlefield captions' width V and the top inset T.
    static float off();
    static float visibleWidth();
    static float mapWidth();
    static float top();
    // a when the side offset is not 0, b otherwise; the HUD's scale.
    static float ab(float a, float b);
    static float hudScale();

    // The battle's own text of a key at a screen place (group 3, white, size 26).
    static std::shared_ptr<TutorialText> makeText(const std::string& label, float width = 0,
                                                  const std::string& align = "left");
    static std::shared_ptr<platform::Image> makeButton();
    // The battlefield's tutorial layer, and the camera holding the battlefield, if any.
    static std::shared_ptr<platform::Sprite> mapLayer();
    static ZoomLayer* camera();
    // Silver raised to the build price of a tower when short of it; `always` adds it in full.
    static void grantTowerPrice(std::uint32_t towerId, bool always);

protected:
    // Puts a step's frame, made at the place written for it, on the nearest block of cells that
    // takes the drop, preferring blocks the camera can show clear of the HUD's columns, and
    // keeps the shift in `parts`. The frame's middle is the block's middle: dropped there, the
    // held object's footprint covers the block.
    static void fitFrame(Parts& parts, const Drop& drop);
    // Pans the camera, from where it is heading, so that the frame stands on the screen clear of
    // the HUD's columns.
    static void revealFrame(const Arrows& frame);
    void disposeParts(Parts& parts);
    // Takes the battlefield layer's and the overlay's children away and stops the hand.
    void clearLayers();
    void showHand();
    // A path of three points: two on the screen and the last on the battlefield.
    void startHand(float x1, float y1, float x2, float y2, float fieldX, float fieldY);
    void destroyHand();
    // The height a highlight over a button of a HUD column takes at most: the button's area with
    // its price plate and 4 units above and below.
    static constexpr float SLOT = 61 + 2 * 4;
    // The highlight at a screen place with a scale (negative y: mirrored upside down).
    static void placeButton(platform::Image& button, float x, float y, float scaleX, float scaleY,
                            float degrees = 0);
    static void placeText(TutorialText& text, float x, float y, float width, bool adjusted);
    static void changeLang(Parts& parts);
};

// One tutorial of each kind at a time: made on first use, enrolled for the process reset, and
// forgotten by its own destroy so that the next battle makes a new one.
template <class T>
class OneTutorial : public TutorialBase {
public:
    static std::shared_ptr<T> getInstance() {
        if (!instance_) {
            instance_ = std::make_shared<T>();
            utils::Singletons::enrol(&OneTutorial::resetInstance);
        }
        return instance_;
    }
    static bool hasInstance() { return instance_ != nullptr; }
    static bool isActive() { return instance_ && instance_->parent(); }
    static void resetInstance() {
        if (instance_) instance_->destroy();
        instance_.reset();
    }

protected:
    void forgetInstance() {
        if (instance_.get() == this) instance_.reset();
    }

private:
    static inline std::shared_ptr<T> instance_;
};

}  // namespace td::game::ui::tutorial
