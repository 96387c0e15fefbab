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
}

namespace td::game::ui {
class PriceField;
}

namespace td::game::ui::spell {

class SpellCaster;

// One button of the HUD's spell column: the rock barrier (32), the mine field (31) or the
// death ray (30), with the free uses left or the gold price on its plate, grey while the spell
// can be used neither free nor paid. The player casts by dragging from it.
class SpellButton : public common::ui::Button {
public:
    static constexpr std::uint32_t RAY = 30, MINE = 31, ROCK = 32;
    static constexpr float AREA_HEIGHT = 61;

    SpellButton(std::uint32_t id, std::shared_ptr<SpellCaster> caster);
    ~SpellButton() override;

    void init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level);
    void stop();
    // Ends a cast under way without setting it (the battle paused).
    void cancelDrag();
    void destroy() override;
    void showHint();

    std::uint32_t getId() const { return id_; }
    bool isWaiting() const { return waiting_; }
    bool isUsable() const { return enabled_; }
    bool isListening() const { return listening_; }
    const std::shared_ptr<PriceField>& getPrice() const { return price_; }
    const std::shared_ptr<SpellCaster>& getCaster() const { return caster_; }

    static std::string iconOf(std::uint32_t id, bool grey);
    // The free uses of a spell the level's mode gives.
    static std::uint32_t freeUsesOf(std::uint32_t id, const parser::LevelTemplate& level);

protected:
    void handleClick(platform::Event& event) override;
    std::shared_ptr<platform::DisplayObject> skinForState(State state) const override;

private:
    void checkGold();
    bool canUse() const;
    void updatePrice();
    void touch(platform::TouchEvent& event);
    void onBegan(const platform::Touch& touch);
    void onMoved(const platform::Touch& touch);
    void onEnded(bool cancelled);
    void subscribe();
    void unsubscribe();

    std::uint32_t id_;
    std::shared_ptr<SpellCaster> caster_;
    bool waiting_ = false;
    bool enabled_ = true;
    bool listening_ = false;
    bool touching_ = false;
    bool active_ = false;
    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> level_;
    std::shared_ptr<platform::DisplayObject> enabledGroup_, disabledGroup_, downGroup_, disabledDownGroup_;
    std::shared_ptr<PriceField> price_;
};

}  // namespace td::game::ui::spell
