#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Quad;
}

// A thin loading bar: a black track with a green fill whose width shows the progress.
class ProgressBar : public platform::Sprite {
public:
    static constexpr float WIDTH = 270;
    static constexpr float HEIGHT = 4;
    static constexpr std::uint32_t COLOR = 0x72C529;

    ProgressBar();
    ~ProgressBar() override;

    // A ratio from 0 to 1; negative empties the fill.
    void update(double percentage);
    // The fill's width now.
    float fillWidth() const;
    void destroy();

private:
    std::shared_ptr<platform::Quad> track_;
    std::shared_ptr<platform::Quad> fill_;
};
