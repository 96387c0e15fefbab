#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/IPausable.h"
#include "td/game/IZPriority.h"
#include "td/game/PoolableObject.h"

namespace td::game::towers {

// A pooled object with frame animation on the game clock and a depth layer.
class AnimatedObject : public PoolableObject, public IPausable, public IZPriority {
public:
    void init() override;
    virtual void startAnimation();
    void addObjects();
    void clearObjects();
    virtual void stopAnimation();
    void release() override;
    // The resting look.
    virtual void idle();
    // One animation step; empty here.
    virtual void animate() {}
    void pause() override;
    void unpause() override;
    std::uint32_t getZPriority() const override { return zpriority_; }
    void destroy() override;

    bool isAnimated() const { return animated_; }
    std::uint32_t getFps() const { return fps_; }
    const std::vector<std::shared_ptr<platform::DisplayObject>>& getObjects() const { return objects_; }

protected:
    bool animated_ = false;
    std::uint32_t fps_ = 15;
    std::uint32_t zpriority_ = 0;
    std::vector<std::shared_ptr<platform::DisplayObject>> objects_;

private:
    // The rate the step is registered at, 0 while it is not.
    std::uint32_t registeredFps_ = 0;
};

}  // namespace td::game::towers
