#pragma once

#include "td/game/maps/TowerLayer.h"

namespace td::game::maps {

// The tower layer on the map's silver-mine cells: silver mines and the map objects standing on
// those cells. It has no base; every shot is filed with the tower layer.
class FactoryLayer : public TowerLayer {
public:
    FactoryLayer() : TowerLayer(FACTORY_TYPE) {}

protected:
    void initBaseCells() override;
    void specialInit() override;
    std::optional<std::vector<std::uint32_t>> getPreObjects() const override;
    void specialStop() override {}
};

}  // namespace td::game::maps
