#pragma once

#include <cstdint>
#include <memory>

#include "td/game/towers/ShootingObject.h"

namespace td::game {
class Ellipse;
}

namespace td::game::towers {

// A shooter with an id that shows its range as an ellipse on the battlefield. Objects of equal
// radii and colour share one ellipse; its stamp tells which of them showed it last.
class ShootingElObject : public ShootingObject {
public:
    explicit ShootingElObject(std::uint32_t id) : id_(id) {}

    void init() override;
    void dropSelection() override;
    void calculateRadius() override;
    void startAnimation() override;
    void destroy() override;

    virtual void showRange();
    virtual void hideRange(bool force = false);
    bool isEllipseHere() const;
    void drawEllipse(std::uint32_t colour);
    std::uint32_t getId() const { return id_; }
    const std::shared_ptr<Ellipse>& getEllipse() const { return ellipse_; }

protected:
    // Puts the ellipse on the battlefield, under every object, if it is not there yet.
    void addEllipse();

    std::uint32_t id_;
    std::shared_ptr<Ellipse> ellipse_;
    std::int64_t timestamp_ = 0;
};

}  // namespace td::game::towers
