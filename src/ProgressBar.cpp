/*
 * Shows progress by scaling one of two equal, overlapping quads horizontally.
 */
#include "ProgressBar.h"

#include "platform/display/Quad.h"

ProgressBar::ProgressBar()
    : track_(platform::Quad::create(WIDTH, HEIGHT, 0x000000)),
      fill_(platform::Quad::create(WIDTH, HEIGHT, COLOR)) {
    track_->setPosition(1, 1);
    fill_->setPosition(1, 1);
    fill_->setScaleX(0);
    addChild(track_);
    addChild(fill_);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::update(double percentage) {
    // An update that arrives after destroy() finds no fill and does nothing.
    if (!fill_) return;
    const double ratio = percentage < 0 ? 0 : percentage;
    // The ratio is the scale itself: 0.5 makes the fill 135 wide.
    fill_->setScaleX(static_cast<float>(ratio));
}

float ProgressBar::fillWidth() const {
    return fill_ ? WIDTH * fill_->scaleX() : 0.f;
}

void ProgressBar::destroy() {
    fill_.reset();
    track_.reset();
    removeChildren();
}
