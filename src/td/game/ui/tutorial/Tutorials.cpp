/*
 * Picks one of five tutorial singletons by level id, lays its overlay on the battle root and
 * passes battle events on to it. setUp clears another level's tutorial, records the level,
 * installs the hooks, calls the tutorial's first hints and adds the overlay last. The hooks
 * capture nothing: they look at the shared level_ and at hasInstance each time they fire, so they
 * act just for the level being played. destroy undoes all of this, hooks first.
 */
#include "td/game/ui/tutorial/Tutorials.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/log/Log.h"
#include "platform/text/TextField.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/ShootingElObject.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/factory/Factory.h"
#include "td/game/ui/tutorial/Tutorial0.h"
#include "td/game/ui/tutorial/Tutorial1.h"
#include "td/game/ui/tutorial/Tutorial2.h"
#include "td/game/ui/tutorial/Tutorial3.h"
#include "td/game/ui/tutorial/TutorialText.h"
#include "td/game/wave/WaveManager.h"

namespace td::game::ui::tutorial {

using towers::TowerUtils;

// Empty while no tutorial is set up. An empty optional does not compare equal to 0u, so the hooks
// can tell level 0 from no level at all.
std::optional<std::uint32_t> Tutorials::level_;

namespace {
// The owner of the wave listener on the bus.
const int kWaveListener = 0;

std::shared_ptr<platform::Sprite> overlay(std::uint32_t levelId) {
    switch (levelId) {
        case 0:
            return Tutorial0::getInstance();
        case 1:
            return Tutorial1::getInstance();
        case 2:
            return Tutorial2::getInstance();
        case 3:
            return Tutorial3::getInstance();
        default:
            // Stands for level 4: setUp turns away ids of LEVELS and above before level_ is set.
            return Tutorial4::getInstance();
    }
}

// Goes through all five rather than by level_, and hasInstance keeps getInstance from being called
// for a tutorial that does not exist.
void destroyAll() {
    if (Tutorial0::hasInstance()) Tutorial0::getInstance()->destroy();
    if (Tutorial1::hasInstance()) Tutorial1::getInstance()->destroy();
    if (Tutorial2::hasInstance()) Tutorial2::getInstance()->destroy();
    if (Tutorial3::hasInstance()) Tutorial3::getInstance()->destroy();
    if (Tutorial4::hasInstance()) Tutorial4::getInstance()->destroy();
}

// Looks at the direct children of the layer only, and passes over hidden captions and those whose
// text field destroy has released.
void collectCaptions(const platform::Sprite& layer, const platform::DisplayObject& space,
                     std::vector<platform::Rect>& out) {
    for (const auto& child : layer.children()) {
        auto* caption = dynamic_cast<const TutorialText*>(child.get());
        if (!caption || !caption->visible() || !caption->getText()) continue;
        auto& field = *caption->getText();
        const platform::Rect r = field.textBounds();
        const platform::Point a = space.globalToLocal(field.localToGlobal({r.x, r.y}));
        const platform::Point b = space.globalToLocal(field.localToGlobal({r.right(), r.bottom()}));
        // The two mapped corners may come out swapped if the spaces differ by a flip, so the
        // rectangle is put in order again: (50, 10) and (20, 40) give x 20, y 10, width 30, height
        // 30.
        out.emplace_back(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
}

// A null object, or a building of another class, fails the cast and yields UNKNOWN.
std::uint32_t idOf(const maps::BuildingLayer::Object& object) {
    auto el = std::dynamic_pointer_cast<towers::ShootingElObject>(object);
    return el ? el->getId() : TowerUtils::UNKNOWN;
}
}  // namespace

void Tutorials::setUp(platform::Sprite& root, std::uint32_t levelId) {
    if (levelId >= LEVELS) {
        platform::log::warn("battle", "level " + std::to_string(levelId) + " has no tutorial");
        return;
    }
    // Another level's tutorial (a battle left without its end) goes first.
    if (level_ && *level_ != levelId) destroy();
    // Recorded before installHooks, which reads it to decide whether to listen for waves.
    level_ = levelId;
    installHooks();
    switch (levelId) {
        case 0:
            Tutorial0::getInstance()->prepare();
            Tutorial0::getInstance()->showFactoryHint();
            break;
        case 1:
            Tutorial1::getInstance()->clean();
            break;
        case 2:
            Tutorial2::getInstance()->prepare();
            Tutorial2::getInstance()->showFactoryHint();
            break;
        case 3:
            Tutorial3::getInstance()->showMineHint();
            break;
        default:
            Tutorial4::getInstance()->showObjectHint();
            break;
    }
    auto sprite = overlay(levelId);
    // On a restart the same overlay may still have a parent; taking it out and adding it again
    // makes it the last child of root, above the rest.
    sprite->removeFromParent();
    root.addChild(sprite);
}

bool Tutorials::isActive() {
    return Tutorial0::isActive() || Tutorial1::isActive() || Tutorial2::isActive() || Tutorial3::isActive() ||
           Tutorial4::isActive();
}

// The overlay's captions come first, then those that createMapText put on the map's tutorial
// layer. Both are converted to the one space, so the caller can compare them directly.
std::vector<platform::Rect> Tutorials::captionTexts(const platform::DisplayObject& space) {
    std::vector<platform::Rect> out;
    if (!level_ || !isActive()) return out;
    collectCaptions(*overlay(*level_), space, out);
    if (maps::Map::hasInstance()) collectCaptions(*maps::Map::getInstance()->getTutorial(), space, out);
    return out;
}

void Tutorials::placeUI() {
    if (Tutorial0::isActive()) Tutorial0::getInstance()->placeUI();
    if (Tutorial1::isActive()) Tutorial1::getInstance()->placeUI();
    if (Tutorial2::isActive()) Tutorial2::getInstance()->placeUI();
    if (Tutorial3::isActive()) Tutorial3::getInstance()->placeUI();
    if (Tutorial4::isActive()) Tutorial4::getInstance()->placeUI();
}

// Asks whether a tutorial exists, not whether it is active as placeUI does, so one that is idle at
// the moment gets the new language too.
void Tutorials::changeLang() {
    if (Tutorial0::hasInstance()) Tutorial0::getInstance()->changeLang();
    if (Tutorial1::hasInstance()) Tutorial1::getInstance()->changeLang();
    if (Tutorial2::hasInstance()) Tutorial2::getInstance()->changeLang();
    if (Tutorial3::hasInstance()) Tutorial3::getInstance()->changeLang();
    if (Tutorial4::hasInstance()) Tutorial4::getInstance()->changeLang();
}

// Acts on level 1 alone. Waves 3 and 5 grant the tower price and then show their own hint; another
// number, such as 4, clears what is shown. The price comes before the hint.
void Tutorials::newWave(std::uint32_t waveNumber) {
    if (level_ != 1u || !Tutorial1::hasInstance()) return;
    auto tutorial = Tutorial1::getInstance();
    if (waveNumber == MAGIC_WAVE || waveNumber == MAGIC2_WAVE) {
        TutorialBase::grantTowerPrice(TowerUtils::MAGIC_ID, true);
        if (waveNumber == MAGIC_WAVE)
            tutorial->showMagicHint();
        else
            tutorial->showMagicHint2();
    } else {
        tutorial->clean();
    }
}

void Tutorials::installHooks() {
    // Clears the earlier set first, so that a restart does not leave two wave listeners on the
    // dispatcher.
    removeHooks();
    maps::TowerLayer::setOnObjectSet([](const maps::BuildingLayer::Object& object) {
        const std::uint32_t id = idOf(object);
        if (level_ == 0u && Tutorial0::hasInstance()) {
            auto tutorial = Tutorial0::getInstance();
            if (id == TowerUtils::FACTORY_ID) tutorial->setFactory();
            if (id == TowerUtils::GUN_ID) tutorial->setGun();
            if (id == TowerUtils::FREEZE_ID) tutorial->setFreeze();
        } else if (level_ == 1u && Tutorial1::hasInstance()) {
            // Placing the magic tower clears the hint at once, without waiting for the next wave
            // to do it.
            if (id == TowerUtils::MAGIC_ID) Tutorial1::getInstance()->clean();
        } else if (level_ == 2u && Tutorial2::hasInstance()) {
            if (id == TowerUtils::FACTORY_ID) Tutorial2::getInstance()->setFactory();
        }
    });
    maps::RoadLayer::setOnSet([](std::uint32_t kind) {
        if (level_ == 2u && kind == maps::RoadLayer::ROCK && Tutorial2::hasInstance())
            Tutorial2::getInstance()->setRock();
        if (level_ == 3u && kind == maps::RoadLayer::MINE && Tutorial3::hasInstance())
            Tutorial3::getInstance()->clean();
    });
    // Three callbacks for the factory: whether the level 0 tutorial exists, show the coin hint at
    // a point, and hide it. Each checks the level again, since the factory may call them later.
    towers::factory::Factory::setTutorial({
        [] { return level_ == 0u && Tutorial0::hasInstance(); },
        [](double x, double y) {
            if (level_ == 0u && Tutorial0::hasInstance()) Tutorial0::getInstance()->showCoinHint(x, y);
        },
        [] {
            if (level_ == 0u && Tutorial0::hasInstance()) Tutorial0::getInstance()->hideCoinHint();
        },
    });
    // The other levels have no use for waves. The address of kWaveListener serves as the
    // listener's owner, and removeHooks must pass the same address to take it off.
    if (level_ == 1u) {
        TowerDispatcher::getInstance()->addEventListener(
            wave::WaveManager::NEW_WAVE, &kWaveListener, [](platform::Event&) {
                // The number is read from the manager, not from the event; without a manager it is
                // 0, which newWave treats as a wave with no hint.
                const std::uint32_t n =
                    wave::WaveManager::hasInstance() ? wave::WaveManager::getInstance().getWaveNumber() : 0;
                newWave(n);
            });
    }
}

void Tutorials::removeHooks() {
    maps::TowerLayer::resetOnObjectSet();
    maps::RoadLayer::resetOnSet();
    towers::factory::Factory::resetTutorial();
    if (TowerDispatcher::hasInstance())
        TowerDispatcher::getInstance()->removeEventListener(wave::WaveManager::NEW_WAVE, &kWaveListener);
}

// The hooks go before the tutorials, so that nothing set off while these are taken down can call
// back into one of them. level_ is emptied last.
void Tutorials::destroy() {
    removeHooks();
    destroyAll();
    level_.reset();
}

}  // namespace td::game::ui::tutorial
