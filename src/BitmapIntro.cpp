/*
 * Builds the splash from the PNG embedded in the program: the constructor cuts one texture into
 * regions, adds each as a child image and then scales and moves the whole sprite to fit the
 * screen. The slices share picture_, which dispose() frees after taking them off.
 */
#include "BitmapIntro.h"

#include "EmbeddedIntro.h"
#include "ScreenMetrics.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace {
// The picture holds the design box at its size, between the two strips of the tall screens.
constexpr float W = ScreenMetrics::DESIGN_WIDTH;
constexpr float H = ScreenMetrics::DESIGN_HEIGHT;
}  // namespace

BitmapIntro::BitmapIntro(const Rectangle& rect, double scale, bool bigger16x9, bool /*hd*/, int screenWidth,
                         int screenHeight) {
    std::string_view png = qvEmbeddedIntroPng();
    // Without picture data no slice is added and sliceCount() is 0, but the sprite is still
    // placed.
    picture_ = png.empty() ? nullptr : platform::Texture::fromMemory(png.data(), png.size());
    if (picture_) {
        // The strips are stored turned a quarter turn clockwise; the regions turn them back.
        if (bigger16x9) {
            auto top = platform::Image::create(platform::Texture::region(picture_, {0, 0, 128, W}, true));
            top->setPosition(0, -128);
            addChild(top);
        }
        addChild(platform::Image::create(platform::Texture::region(picture_, {128, 0, W, H})));
        if (bigger16x9) {
            auto bottom =
                platform::Image::create(platform::Texture::region(picture_, {128 + W, 0, 128, W}, true));
            bottom->setPosition(0, H);
            addChild(bottom);
        }
    }
    if (ScreenMetrics::current().screenHeight > ScreenMetrics::MAX_HEIGHT) {
        // Scales by height and centres across. At 1600 pixels and a maximum of 1280, fit is 1.25
        // and y is 160, so the upper strip, 128 units above the origin, begins at pixel 0.
        double fit = static_cast<double>(screenHeight) / ScreenMetrics::MAX_HEIGHT;
        setScale(static_cast<float>(fit));
        setPosition(static_cast<float>((screenWidth - W * fit) / 2), static_cast<float>(128 * fit));
    } else {
        setScale(static_cast<float>(scale));
        setPosition(static_cast<float>(rect.x), static_cast<float>(rect.y));
    }
}

BitmapIntro::~BitmapIntro() = default;

void BitmapIntro::dispose() {
    // The slices go first because they are regions of the picture freed next.
    removeChildren(0, -1, true);
    if (picture_) picture_->dispose();
    picture_.reset();
    platform::Sprite::dispose();
}

int BitmapIntro::sliceCount() const {
    return numChildren();
}
