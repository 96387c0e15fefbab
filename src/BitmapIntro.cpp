#include "BitmapIntro.h"

#include "EmbeddedIntro.h"
#include "Main.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

BitmapIntro::BitmapIntro(const Rectangle& rect, double scale, bool bigger16x9, bool /*hd*/, int screenWidth,
                         int screenHeight) {
    std::string_view png = qvEmbeddedIntroPng();
    picture_ = png.empty() ? nullptr : platform::Texture::fromMemory(png.data(), png.size());
    if (picture_) {
        // The strips are stored turned a quarter turn clockwise; the regions turn them back.
        if (bigger16x9) {
            auto top = platform::Image::create(platform::Texture::region(picture_, {0, 0, 128, 768}, true));
            top->setPosition(0, -128);
            addChild(top);
        }
        addChild(platform::Image::create(platform::Texture::region(picture_, {128, 0, 768, 1024})));
        if (bigger16x9) {
            auto bottom =
                platform::Image::create(platform::Texture::region(picture_, {896, 0, 128, 768}, true));
            bottom->setPosition(0, 1024);
            addChild(bottom);
        }
    }
    if (Main::SCREEN_HEIGHT > Main::MAX_HEIGHT) {
        double fit = static_cast<double>(screenHeight) / Main::MAX_HEIGHT;
        setScale(static_cast<float>(fit));
        setPosition(static_cast<float>((screenWidth - 768 * fit) / 2), static_cast<float>(128 * fit));
    } else {
        setScale(static_cast<float>(scale));
        setPosition(static_cast<float>(rect.x), static_cast<float>(rect.y));
    }
}

BitmapIntro::~BitmapIntro() = default;

void BitmapIntro::dispose() {
    removeChildren(0, -1, true);
    if (picture_) picture_->dispose();
    picture_.reset();
    platform::Sprite::dispose();
}

int BitmapIntro::sliceCount() const {
    return numChildren();
}
