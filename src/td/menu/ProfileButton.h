#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Quad;
class TextField;
}  // namespace platform

namespace td::common::ui {
class Button;
}

namespace td::menu {

// A development tile of one profile slot: its rubies, its progress and a button that empties
// it. The menu makes three and never shows them.
class ProfileButton : public platform::Sprite {
public:
    explicit ProfileButton(std::uint32_t id);
    ~ProfileButton() override;

    // Reads the slot's balance and progress; the selected slot stays as it was.
    void refresh();
    // A touch that begins on the tile calls `func`.
    void setClickFunction(std::function<void()> func) { func_ = std::move(func); }
    // Passed levels over all levels of the visible locations, in whole per cent cut down.
    static std::uint32_t progressOf(std::uint32_t passed, std::uint32_t all);
    void destroy();
    const std::shared_ptr<platform::TextField>& getProgress() const { return progress_; }
    const std::shared_ptr<platform::TextField>& getRubies() const { return rubies_; }
    // Empties the slot and leaves it selected.
    void clean();

private:
    std::uint32_t id_;
    std::shared_ptr<platform::Quad> back_;
    std::shared_ptr<platform::TextField> rubies_, progress_, title_;
    std::shared_ptr<common::ui::Button> delete_;
    std::function<void()> func_;
};

}  // namespace td::menu
