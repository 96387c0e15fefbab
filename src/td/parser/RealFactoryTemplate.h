#pragma once

#include <memory>
#include <vector>

#include "td/parser/FactoryTemplate.h"
#include "td/parser/RealShootingTemplate.h"

namespace td::parser {

// The battle's effective silver mine: the base with the battle's mining boost applied.
// No upgrade changes it.
class RealFactoryTemplate : public FactoryTemplate {
public:
    explicit RealFactoryTemplate(std::shared_ptr<const FactoryTemplate> base);

    void refresh() override;

    const std::shared_ptr<const FactoryTemplate>& getBase() const { return base_; }

private:
    std::shared_ptr<const FactoryTemplate> base_;
    std::vector<std::shared_ptr<RealShootingTemplate>> realShots_;
};

}  // namespace td::parser
