#pragma once

#include <cstdint>
#include <memory>

#include "td/parser/ShootingTemplate.h"
#include "td/parser/SpellTemplate.h"

namespace td::parser {

// The death ray (object 30): one shot whose splash radius equals its range, lasting `time` ms.
class RayTemplate : public SpellTemplate {
public:
    static constexpr uint32_t ID = 30;

    RayTemplate(std::shared_ptr<const game::Attack> attack, uint32_t damage, double range, double rate,
                uint32_t time, uint32_t cost);

    uint32_t getTime() const { return time_; }
    const std::shared_ptr<ShootingTemplate>& getInfo() const { return template_; }

protected:
    std::shared_ptr<ShootingTemplate> template_;
    uint32_t time_;
};

}  // namespace td::parser
