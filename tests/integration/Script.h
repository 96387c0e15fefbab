#pragma once

// Driving the launched game the way a player does: a script of steps run one per frame at
// least, taps at the middle of what the screens show, the way through the transition screen
// into a battle, and the menu shell the steps look at.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Main.h"
#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/menu/Menu.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/campaign/Campaign.h"

namespace launching {

// A step returns false to be tried again at the next frame.
using Step = std::function<bool()>;

inline platform::Stage& stage() {
    return platform::Application::current()->stage();
}

inline std::shared_ptr<td::menu2::Menu2> shell() {
    auto main = Main::getInstance();
    auto menu = main ? main->getMenu() : nullptr;
    return menu ? menu->getMenu2() : nullptr;
}

// The menu is up with the campaign map built.
inline bool menuShown() {
    auto s = shell();
    return s && s->isOnStage() && s->getCampaign() && !s->getCampaign()->getLocations().empty();
}

inline Step waitFrames(int n) {
    auto left = std::make_shared<int>(n);
    return [left] { return --*left <= 0; };
}

// A press now and the release a frame later, at the middle of `target` as the stage shows it;
// the press waits until `target` gives something.
inline std::vector<Step> tapOn(std::function<platform::DisplayObject*()> target) {
    auto place = std::make_shared<platform::Point>();
    return {[target, place] {
                platform::DisplayObject* t = target();
                if (!t) return false;
                const platform::Rect r = t->getBounds(&stage());
                *place = {r.x + r.width / 2, r.y + r.height / 2};
                stage().enqueueTouch(1, platform::TouchPhase::Began, place->x, place->y);
                return true;
            },
            [place] {
                stage().enqueueTouch(1, platform::TouchPhase::Ended, place->x, place->y);
                return true;
            }};
}

inline void append(std::vector<Step>& to, std::vector<Step> more) {
    for (auto& s : more) to.push_back(std::move(s));
}

// What the stage shows, saved as `name` when QV_SHOTS names a folder.
inline void save(const std::string& name) {
    if (const char* dir = std::getenv("QV_SHOTS"))
        platform::Application::current()->renderer().readPixels().savePng(
            (std::filesystem::path(dir) / name).string());
}

// Through the transition screen into the battle: where its story waits for the player, a tap
// on its button. Done once the battle has its level; `atBattle` runs then.
inline Step intoTheBattle(std::function<void(td::game::ui::Single&)> atBattle) {
    auto pressed = std::make_shared<std::optional<platform::Point>>();
    return [atBattle = std::move(atBattle), pressed] {
        auto main = Main::getInstance();
        auto game = main ? main->getGame() : nullptr;
        if (game && game->getLevel()) {
            if (atBattle) atBattle(*game);
            return true;
        }
        if (*pressed) {
            stage().enqueueTouch(1, platform::TouchPhase::Ended, (*pressed)->x, (*pressed)->y);
            pressed->reset();
            return false;
        }
        auto gate = td::gate::Gate::getGate();
        auto button = gate && gate->getLoader() ? gate->getLoader()->getButton() : nullptr;
        if (button && button->isOnStage() && button->touchable() && button->visible()) {
            const platform::Rect r = button->getBounds(&stage());
            *pressed = platform::Point{r.x + r.width / 2, r.y + r.height / 2};
            stage().enqueueTouch(1, platform::TouchPhase::Began, (*pressed)->x, (*pressed)->y);
        }
        return false;
    };
}

// Steps run one after another, one frame at least each; the run ends after the last. Built
// from a list or step by step; attached to the stage once the start-up is built.
class Script {
public:
    Script() = default;
    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {}

    void add(Step step) { steps_.push_back(std::move(step)); }
    void wait(int frames) { add(waitFrames(frames)); }
    void tap(std::function<platform::DisplayObject*()> target) { append(steps_, tapOn(std::move(target))); }
    void shot(const std::string& name) {
        add([name] {
            save(name);
            return true;
        });
    }

    void attach() {
        auto* app = platform::Application::current();
        ASSERT_TRUE(app);
        app->stage().addEventListener(platform::Event::ENTER_FRAME, [this, app](platform::Event&) {
            if (at_ >= steps_.size()) {
                if (!quit_) app->quit(0);
                quit_ = true;
                return;
            }
            if (steps_[at_]()) ++at_;
        });
    }
    bool finished() const { return at_ >= steps_.size(); }
    std::size_t reached() const { return at_; }

private:
    std::vector<Step> steps_;
    std::size_t at_ = 0;
    bool quit_ = false;
};

}  // namespace launching
