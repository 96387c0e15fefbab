#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/display/Sprite.h"
#include "td/game/IPooled.h"
#include "td/game/ISettable.h"

namespace td::game {

// The base of every battle object the pool hands out and takes back. Objects are made in two
// phases: the constructor sets plain values, then setUp() runs the steps that call hooks the
// concrete kind overrides (a virtual call from a constructor would reach the base). Always
// make them through create().
class PoolableObject : public platform::Sprite, public virtual ISettable, public virtual IPooled {
public:
    PoolableObject() = default;

    // Makes an object and runs its set-up, once.
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<PoolableObject&>(*object).setUp();
        return object;
    }

    // Marks the object busy for a new use.
    virtual void init();
    bool isBusy() const { return busy_; }
    // Ends a use: the object is free again.
    virtual void release();
    // Final clean-up at the end of the battle: release(), then every child goes.
    virtual void destroy();
    bool isDestroyed() const override { return destroyed_; }

    // How many uses of this object have ended. Anything that keeps a reference to a pooled
    // object across frames remembers it and treats a change as "gone".
    std::uint64_t getUseCount() const override { return uses_; }

    // The battlefield position; the scene-graph position follows it.
    double getX() const final { return x_; }
    double getY() const final { return y_; }
    void setX(double x) override;
    void setY(double y) override;
    void setPosition(double x, double y);

protected:
    // Second phase of making the object; kinds extend it and chain to their base first.
    virtual void setUp() {}

private:
    bool busy_ = false;
    bool destroyed_ = false;
    std::uint64_t uses_ = 0;
    double x_ = 0;
    double y_ = 0;
};

}  // namespace td::game
