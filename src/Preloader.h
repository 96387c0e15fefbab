#pragma once

#include <memory>

#include "ScreenMetrics.h"
#include "platform/display/Sprite.h"

class IntroImage;
class ProgressBar;

// The first root of the scene graph: the intro picture while the start-up assets load, a
// progress bar once the texts are in (the common assets fill 30 %, the menu's or the first
// level's the rest), then the hand-over to the screen root: into the menu, or, on the very
// first launch, straight into the first level.
class Preloader : public platform::Sprite {
public:
    static constexpr float BAR_X = (ScreenMetrics::DESIGN_WIDTH - 270) / 2;

    Preloader();
    ~Preloader() override;

    // The bar's height above the visible bottom edge is fixed: y = 941 - DELTA_H.
    static float barY(std::int32_t deltaH) { return 941.f - static_cast<float>(deltaH); }

    const std::shared_ptr<ProgressBar>& getBar() const { return bar_; }
    const std::shared_ptr<IntroImage>& getBackground() const { return background_; }

private:
    void start();
    void onTextsLoaded();
    void onCommonLoaded();
    void handOver(bool second);
    void showProgress(double base, double share, double ratio);

    std::shared_ptr<IntroImage> background_;
    std::shared_ptr<ProgressBar> bar_;
    bool started_ = false;
};
