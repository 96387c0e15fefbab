#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/ui/GameWindow.h"

namespace platform {
class Image;
class Sprite;
class TextField;
}  // namespace platform

namespace td::game::ui {

// The window that brings in the energy towers at the start of the levels whose mode names
// enemies for it: the three energy towers, two of those enemies and a legend of the armour and
// attack icons. Only its button closes it. One lives at a time: making the next one destroys
// the last, language listener and all.
class MagicHintDialog : public GameWindow {
public:
    static constexpr float WIDTH = 480;
    static constexpr std::uint32_t DEFAULT_MOB = 21;

    // A new window; the one made before, if any, is taken down and destroyed.
    static std::shared_ptr<MagicHintDialog> create();
    // The window made last, while it is not destroyed.
    static std::shared_ptr<MagicHintDialog> current();
    // Destroys the current window (the battle's end).
    static void resetInstance();

    MagicHintDialog();
    ~MagicHintDialog() override;

    // The first two ids name the enemies shown; with fewer both frames keep enemy 21.
    void init(const std::vector<std::uint32_t>& ids);
    void destroy() override;

    const std::array<std::uint32_t, 2>& getShownMobs() const { return mobs_; }
    const std::array<std::shared_ptr<platform::TextField>, 3>& getLines() const { return lines_; }
    const std::array<std::shared_ptr<platform::Sprite>, 3>& getLineIcons() const { return icons_; }

protected:
    void onLangChanged() override;

private:
    void setTexts();
    void setMob(std::size_t index, std::uint32_t id);

    static std::shared_ptr<MagicHintDialog>& instance();

    std::array<std::uint32_t, 2> mobs_{DEFAULT_MOB, DEFAULT_MOB};
    std::array<std::shared_ptr<platform::LayoutGroup>, 2> mobFrames_;
    std::array<std::shared_ptr<platform::Image>, 2> mobPictures_;
    std::array<std::shared_ptr<platform::TextField>, 3> lines_;
    std::array<std::shared_ptr<platform::Sprite>, 3> icons_;
    std::array<std::shared_ptr<platform::LayoutGroup>, 3> lineGroups_;
};

}  // namespace td::game::ui
