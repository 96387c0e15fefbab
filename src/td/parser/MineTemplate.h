#pragma once

#include <cstdint>
#include <memory>

#include "td/parser/ShootingTemplate.h"
#include "td/parser/SpellTemplate.h"

namespace td::parser {

// The mine field (object 31): `number` mines per use, each a shot of rate 0 with a trigger range
// and a splash radius.
class MineTemplate : public SpellTemplate {
public:
    static constexpr uint32_t ID = 31;

    MineTemplate(std::shared_ptr<const game::Attack> attack, uint32_t damage, double range, double splash,
                 uint32_t number, uint32_t cost);

    uint32_t getNumber() const { return number_; }
    const std::shared_ptr<ShootingTemplate>& getInfo() const { return template_; }

protected:
    std::shared_ptr<ShootingTemplate> template_;
    uint32_t number_;
};

}  // namespace td::parser
