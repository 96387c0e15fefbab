/*
 * Keeps an intro picture and a progress bar on screen while the game loads, then puts a new Main
 * in its own place. Being added to the stage starts a chain in which each finished load begins the
 * next: sounds, preloader assets, texts, common assets, and then the menu or the first level. The
 * isSecond flag picks that last load, and handOver() ends the chain. The callbacks hold the
 * preloader weakly, so the chain stops if it is destroyed midway.
 */
#include "Preloader.h"

#include <pugixml.hpp>
#include <sstream>

#include "IntroImage.h"
#include "Main.h"
#include "ProgressBar.h"
#include "StartupBase.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/display/Texture.h"
#include "platform/log/Log.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/sound/SoundManager.h"

namespace {

// The intro atlas from the picture and layout built into the program.
void registerIntroAtlas() {
    auto& assets = td::Resources::assets;
    // Makes repeated calls harmless: an atlas that is already registered is kept.
    if (!assets || assets->getTextureAtlas("intro")) return;
    if (td::Resources::intro.isEmpty() || !td::Resources::introxml) td::Resources::loadIntro(StartupBase::hd);
    if (td::Resources::intro.isEmpty() || !td::Resources::introxml) {
        platform::log::error("preloader", "the intro picture is missing");
        return;
    }
    // The layout parser takes text, so the XML document is written out again first.
    std::ostringstream xml;
    td::Resources::introxml->save(xml);
    std::string error;
    auto layout = platform::AtlasLayout::parse(xml.str(), &error);
    auto texture = platform::Texture::fromBitmap(td::Resources::intro, 1.0f);
    // The pixels live on in the texture; a later need of the picture decodes it again.
    td::Resources::intro = platform::Bitmap();
    if (!layout || !texture) {
        platform::log::error("preloader",
                             "the intro atlas cannot be made" + (error.empty() ? "" : ": " + error));
        return;
    }
    assets->addTextureAtlas("intro", platform::TextureAtlas::create(texture, std::move(*layout)));
}

}  // namespace

Preloader::Preloader() {
    addEventListener(platform::Event::ADDED_TO_STAGE, this, [this](platform::Event&) { start(); });
}

Preloader::~Preloader() = default;

void Preloader::start() {
    // Returning to the stage must not start a second chain of loads.
    if (started_) return;
    started_ = true;
    setScale(static_cast<float>(StartupBase::k));
    setPosition(static_cast<float>(StartupBase::viewport.x), static_cast<float>(StartupBase::viewport.y));
    // Done before the intro image is built, so that the atlas is already registered by then.
    registerIntroAtlas();
    background_ = std::make_shared<IntroImage>(true);
    addChild(background_);
    std::weak_ptr<Preloader> weak = self<Preloader>();
    td::Resources::loadPreSounds([weak] {
        auto p = weak.lock();
        if (!p) return;
        td::sound::SoundManager::getInstance().playMusic("menu");
        td::Resources::loadPreloaderAssets(StartupBase::hd, [weak] {
            if (auto q = weak.lock()) q->onTextsLoaded();
        });
    });
}

// Maps one load's own ratio onto its part of the bar: with base 0.3 and share 0.7, a half-finished
// load shows 0.3 + 0.7 * 0.5 = 0.65. Reports that arrive before the bar exists or after it is gone
// are ignored.
void Preloader::showProgress(double base, double share, double ratio) {
    if (bar_) bar_->update(base + share * ratio);
}

void Preloader::onTextsLoaded() {
    // The texts are read here, once the preloader assets are in.
    td::Resources::loadTexts();
    bar_ = std::make_shared<ProgressBar>();
    bar_->setPosition(BAR_X, barY(Main::DELTA_H));
    addChild(bar_);
    std::weak_ptr<Preloader> weak = self<Preloader>();
    td::Resources::loadCommonAssets(
        StartupBase::hd,
        [weak] {
            if (auto p = weak.lock()) p->onCommonLoaded();
        },
        [weak](double r) {
            if (auto p = weak.lock()) p->showProgress(0, 0.3, r);
        });
}

void Preloader::onCommonLoaded() {
    std::weak_ptr<Preloader> weak = self<Preloader>();
    // The common assets fill the first 30 percent of the bar; whichever load follows fills the
    // other 70.
    auto progress = [weak](double r) {
        if (auto p = weak.lock()) p->showProgress(0.3, 0.7, r);
    };
    if (td::GlobalProfile::getInstance().isSecond()) {
        td::Resources::loadMenuAssets(
            StartupBase::hd,
            [weak] {
                if (auto p = weak.lock()) p->handOver(true);
            },
            progress);
        return;
    }
    std::pair<std::uint32_t, std::shared_ptr<td::parser::LevelTemplate>> first{0, nullptr};
    try {
        first = Main::firstCampaignLevel();  // the config is read here, on its first use
    } catch (const std::exception&) {
        // The screen root reports an unusable config when it initialises.
    }
    // Covers both a config without levels and one that threw while being read.
    if (!first.second) {
        handOver(true);
        return;
    }
    td::Resources::loadGame(
        StartupBase::hd, first.first, first.second,
        [weak] {
            if (auto p = weak.lock()) p->handOver(false);
        },
        progress);
}

void Preloader::handOver(bool second) {
    // Removal from the parent may drop the last other reference, and members are still used on the
    // way there.
    auto keep = self<Preloader>();
    if (second)
        td::Resources::prepareMenuSounds();
    else
        td::Resources::prepareGameSounds();
    if (bar_) {
        bar_->destroy();
        bar_->removeFromParent();
        bar_.reset();
    }
    if (background_) {
        background_->removeFromParent();
        background_->dispose();
        background_.reset();
    }
    // Read now, because the parent is no longer known after the removal.
    platform::Sprite* owner = parent();
    auto main = std::make_shared<Main>();
    // Joining the stage runs the root's initialisation, so isInitialized() can be asked on the
    // next line.
    if (owner) owner->addChild(main);
    if (!second && main->isInitialized()) main->endGameLoading();
    removeFromParent();
    // Has to follow endGameLoading(), which picks the first level only while the flag is unset.
    // After a failed start the flag stays as it was.
    if (!second && main->isInitialized()) td::GlobalProfile::getInstance().setSecond(true);
}
