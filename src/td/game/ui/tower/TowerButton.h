#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace platform {
class TouchEvent;
class Touch;
}  // namespace platform

namespace td::parser {
class LevelTemplate;
class RealTowerTemplate;
}  // namespace td::parser

namespace td::game::towers {
class Tower;
}
namespace td::game::maps {
class TowerLayer;
}

namespace td::game::ui {
class PriceField;
}

namespace td::game::ui::tower {

// One button of the HUD's tower column: the tower (or the silver mine) with its building price,
// grey while the player cannot pay. The player builds by dragging from it onto the battlefield.
class TowerButton : public common::ui::Button {
public:
    static constexpr float AREA_HEIGHT = 61;

    explicit TowerButton(std::uint32_t id);
    ~TowerButton() override;

    // Readies the button for a level; it stays passive when the level's mode lacks the tower.
    void init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level);
    // Ends a drag under way (the dragged tower goes back to the pool) and stops listening.
    void stop();
    // Ends a drag under way, and nothing else (the battle paused).
    void cancelDrag();
    void destroy() override;
    void showHint();

    std::uint32_t getId() const { return id_; }
    bool isWaiting() const { return waiting_; }
    bool isActive() const { return active_; }
    bool isListening() const { return listening_; }
    // Whether the player could pay at the last check.
    bool isAffordable() const { return enabled_; }
    bool isInGold() const;
    const std::shared_ptr<towers::Tower>& getTower() const { return tower_; }
    const std::shared_ptr<PriceField>& getPrice() const { return price_; }
    std::shared_ptr<maps::TowerLayer> getLayer() const;

    // The icons of a tower id: coloured and grey.
    static std::string iconOf(std::uint32_t id, bool grey);

protected:
    void handleClick(platform::Event& event) override;
    std::shared_ptr<platform::DisplayObject> skinForState(State state) const override;

private:
    void checkSilver();
    void touch(platform::TouchEvent& event);
    void onBegan(const platform::Touch& touch);
    void onMoved(const platform::Touch& touch);
    void onEnded(const platform::Touch& touch, bool cancelled);
    void subscribe();
    void unsubscribe();
    void giveBackDragged();
    bool holdsTower() const;

    std::uint32_t id_;
    std::shared_ptr<towers::Tower> tower_;
    std::uint64_t towerUses_ = 0;
    std::shared_ptr<towers::Tower> dragged_;
    bool waiting_ = false;
    bool enabled_ = true;
    bool active_ = false;
    bool listening_ = false;
    bool touching_ = false;
    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> level_;
    std::shared_ptr<platform::DisplayObject> enabledGroup_, disabledGroup_, downGroup_, disabledDownGroup_;
    std::shared_ptr<PriceField> price_;
    std::shared_ptr<parser::RealTowerTemplate> template_;
};

}  // namespace td::game::ui::tower
