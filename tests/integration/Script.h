#pragma once

// Driving the launched game the way a player does: a script of steps run one per frame at
// least, taps and drags where the screens show something, waits for a state (never a count of
// frames where a state can be waited for: how many frames the loading takes depends on the
// machine's load), the way through the transition screen into a battle, and the menu shell the
// steps look at.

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
#include "td/LangManager.h"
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

// Done after `n` frames; ready to count again once done (a retried step runs anew).
inline Step waitFrames(int n) {
    auto left = std::make_shared<int>(n);
    return [left, n] {
        if (--*left > 0) return false;
        *left = n;
        return true;
    };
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

// The transition screen while it is shown. Asking `Gate::getGate` would make one before the
// start-up has loaded what it draws with.
inline std::shared_ptr<td::gate::Gate> shownGate() {
    auto main = Main::getInstance();
    if (!main) return nullptr;
    for (int i = 0; i < main->numChildren(); ++i)
        if (auto gate = std::dynamic_pointer_cast<td::gate::Gate>(main->getChildAt(i))) return gate;
    return nullptr;
}

// Through the transition screen into the battle: where its story waits for the player, a tap
// on its button. Done once `ready` holds for the battle; `atBattle` runs then.
inline Step intoTheBattle(std::function<bool(td::game::ui::Single&)> ready,
                          std::function<void(td::game::ui::Single&)> atBattle) {
    auto pressed = std::make_shared<std::optional<platform::Point>>();
    return [ready = std::move(ready), atBattle = std::move(atBattle), pressed] {
        auto main = Main::getInstance();
        auto game = main ? main->getGame() : nullptr;
        if (game && ready(*game)) {
            if (atBattle) atBattle(*game);
            return true;
        }
        if (*pressed) {
            stage().enqueueTouch(1, platform::TouchPhase::Ended, (*pressed)->x, (*pressed)->y);
            pressed->reset();
            return false;
        }
        auto gate = shownGate();
        auto button = gate && gate->getLoader() ? gate->getLoader()->getButton() : nullptr;
        if (button && button->isOnStage() && button->touchable() && button->visible()) {
            const platform::Rect r = button->getBounds(&stage());
            *pressed = platform::Point{r.x + r.width / 2, r.y + r.height / 2};
            stage().enqueueTouch(1, platform::TouchPhase::Began, (*pressed)->x, (*pressed)->y);
        }
        return false;
    };
}

// Into the battle until it has its level.
inline Step intoTheBattle(std::function<void(td::game::ui::Single&)> atBattle) {
    return intoTheBattle([](td::game::ui::Single& game) { return game.getLevel() != nullptr; },
                         std::move(atBattle));
}

// Into the battle until the screen root has started its run (once the transition screen has
// opened onto it).
inline Step intoTheStartedBattle() {
    return intoTheBattle([](td::game::ui::Single& game) { return game.isStarted(); }, {});
}

// Waits for `done`, a frame at a time; after `frames` frames without it the test fails with
// `what` and the script goes on.
inline Step waitUntil(std::function<bool()> done, int frames, std::string what) {
    auto left = std::make_shared<int>(frames);
    return [done = std::move(done), left, what = std::move(what)] {
        if (done()) return true;
        if (--*left > 0) return false;
        ADD_FAILURE() << "still waiting for " << what << " after the frames it was given";
        return true;
    };
}

// Where a finger goes, in stage coordinates; none while there is nothing to touch there.
using Where = std::function<std::optional<platform::Point>()>;

// The middle of a display object on the stage, while it can be touched.
inline std::optional<platform::Point> middle(const std::shared_ptr<platform::DisplayObject>& o) {
    if (!o || !o->isOnStage() || !o->visible() || !o->touchable()) return std::nullopt;
    const platform::Rect r = o->getBounds(&stage());
    return platform::Point{r.x + r.width / 2, r.y + r.height / 2};
}

// A point of the 768-wide design space, which the screen root scales and places on the screen.
inline Where inDesign(std::function<std::optional<platform::Point>()> designPoint) {
    return [designPoint = std::move(designPoint)]() -> std::optional<platform::Point> {
        auto p = designPoint();
        if (!p) return std::nullopt;
        return Main::getInstance()->localToGlobal(*p);
    };
}

// A press where `where` says (once it says anything) and the release there a frame later.
inline std::vector<Step> tapAt(Where where) {
    auto place = std::make_shared<platform::Point>();
    return {[where = std::move(where), place] {
                auto p = where();
                if (!p) return false;
                *place = *p;
                stage().enqueueTouch(1, platform::TouchPhase::Began, place->x, place->y);
                return true;
            },
            [place] {
                stage().enqueueTouch(1, platform::TouchPhase::Ended, place->x, place->y);
                return true;
            }};
}

// A finger pressed on `from`, moved over two frames to `to` and lifted there.
inline std::vector<Step> drag(Where from, Where to) {
    auto a = std::make_shared<platform::Point>();
    auto b = std::make_shared<platform::Point>();
    return {[from = std::move(from), to = std::move(to), a, b] {
                auto p = from();
                auto q = to();
                if (!p || !q) return false;
                *a = *p;
                *b = *q;
                stage().enqueueTouch(1, platform::TouchPhase::Began, a->x, a->y);
                return true;
            },
            [a, b] {
                stage().enqueueTouch(1, platform::TouchPhase::Moved, (a->x + b->x) / 2, (a->y + b->y) / 2);
                return true;
            },
            [b] {
                stage().enqueueTouch(1, platform::TouchPhase::Moved, b->x, b->y);
                return true;
            },
            [b] {
                stage().enqueueTouch(1, platform::TouchPhase::Ended, b->x, b->y);
                return true;
            }};
}

// `attempt` run through, again and again, until `done` holds after it; `tries` runs at most,
// then the test fails with `what`. The attempt's steps are run anew each time.
inline Step retry(std::vector<Step> attempt, std::function<bool()> done, int tries, std::string what) {
    struct State {
        std::size_t at = 0;
        int left = 0;
    };
    auto state = std::make_shared<State>();
    state->left = tries;
    return [attempt = std::move(attempt), done = std::move(done), state, what = std::move(what)] {
        if (state->at < attempt.size()) {
            if (attempt[state->at]()) ++state->at;
            return false;
        }
        state->at = 0;
        if (done()) return true;
        if (--state->left > 0) return false;
        ADD_FAILURE() << what << ": not done after the tries it was given";
        return true;
    };
}

// The screen switched to each of `langs` and, when QV_SHOTS names a folder, saved there as
// `<prefix><name>-<code>.png`; then back to English.
inline std::vector<Step> shots(const std::string& name, std::vector<std::string> langs,
                               const std::string& prefix = "") {
    std::vector<Step> steps;
    for (const std::string& lang : langs) {
        steps.push_back([lang] {
            td::LangManager::getInstance()->changeLang(lang);
            return true;
        });
        steps.push_back(waitFrames(3));
        steps.push_back([name, lang, prefix] {
            save(prefix + name + "-" + lang + ".png");
            return true;
        });
    }
    steps.push_back([] {
        td::LangManager::getInstance()->changeLang("en");
        return true;
    });
    return steps;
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
