#pragma once

#include <memory>

namespace td::parser {
class AuraTemplate;
}

namespace td::game::towers {

class ShootingObject;

// The emitting side of an area bonus: one per emitter, bound to its owner and holding an
// ellipse centred on the owner's position plus its aura offset. The record of factors belongs
// to the owner's template.
class Aura : public std::enable_shared_from_this<Aura> {
public:
    explicit Aura(std::shared_ptr<const parser::AuraTemplate> aura) : template_(std::move(aura)) {}
    virtual ~Aura() = default;
    Aura(const Aura&) = delete;
    Aura& operator=(const Aura&) = delete;

    // Binds the owner and the radii of the ellipse, in pixels.
    virtual void init(ShootingObject& object, double rx, double ry);
    virtual double getX() const;
    virtual double getY() const;
    virtual double getRx() const { return rx_; }
    virtual double getRy() const { return ry_; }
    virtual double getDamage() const;
    virtual double getRange() const;
    virtual double getRate() const;
    // The factors this aura grants; none once destroyed.
    virtual const parser::AuraTemplate* getTemplate() const { return template_.get(); }
    virtual void destroy();

    // The owner, while it lives and the aura is bound.
    std::shared_ptr<ShootingObject> getObject() const { return object_.lock(); }
    // Whether a point lies inside the ellipse (on its edge included); never for an unbound aura.
    bool covers(double px, double py) const;

protected:
    std::shared_ptr<const parser::AuraTemplate> template_;
    std::weak_ptr<ShootingObject> object_;
    double rx_ = 0;
    double ry_ = 0;
};

}  // namespace td::game::towers
