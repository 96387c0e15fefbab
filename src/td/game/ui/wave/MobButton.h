#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace td::game::ui {
class PriceField;
}

namespace td::game::ui::wave {

// One enemy icon of the next-wave strip, with the number of such enemies the wave brings;
// a tap opens the information window about the enemy over the battle.
class MobButton : public common::ui::Button {
public:
    static constexpr float AREA = 42;

    explicit MobButton(std::uint32_t id);
    ~MobButton() override;

    void init(std::uint32_t count);
    std::uint32_t getId() const { return id_; }
    std::uint32_t getCount() const { return count_; }
    const std::shared_ptr<PriceField>& getPrice() const { return price_; }
    void destroy() override;

    // The wave-strip picture of an enemy kind ("m01" for kinds without one of their own).
    static std::string iconOf(std::uint32_t id);
    // What a tap opens: the information window about an enemy kind, over the battle.
    using InfoOpener = std::function<void(std::uint32_t id)>;
    static void setInfoOpener(InfoOpener opener);

protected:
    void handleClick(platform::Event& event) override;
    std::shared_ptr<platform::DisplayObject> skinForState(State state) const override;

private:
    static InfoOpener& opener();

    std::uint32_t id_;
    std::uint32_t count_ = 0;
    std::shared_ptr<PriceField> price_;
};

}  // namespace td::game::ui::wave
