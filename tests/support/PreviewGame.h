#pragma once

// What the picture tests share: the game as it stands after start-up (the language files read,
// the fonts and text bundles made, the common atlases loaded, a headless renderer), the 23
// languages the player can pick, and stepping the tween clock until assets have loaded.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../platform_storage/TempFolder.h"
#include "ProcessObjects.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Renderer.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"

namespace qvtest {

// Steps the tween clock (which carries the asset loading) until `done`, at most 20 s of it.
inline void runUntil(const bool& done) {
    for (int i = 0; i < 1200 && !done; ++i) platform::TweenClock::instance().advance(1.0 / 60);
}

// A language by its code and the code of its file ("id" shares the Indonesian file).
struct Language {
    std::string code, file;
};

// The 23 languages, by code.
inline std::vector<Language> languages() {
    std::vector<Language> out;
    for (const auto& [code, file] : td::Resources::languageFiles())
        if (code != "id") out.push_back({std::string(code), std::string(file)});
    std::sort(out.begin(), out.end(), [](const Language& a, const Language& b) { return a.code < b.code; });
    return out;
}

// The started game for a suite of picture tests: a private storage folder, the process
// objects, a headless renderer of the given size drawing text at one pixel a point, and the
// texts and common atlases loaded. Torn down in the reverse order.
class PreviewGame {
public:
    PreviewGame(int width, int height) {
        temp_ = std::make_unique<TempFolder>();
        platform::Storage::configure(temp_->path() / "storage");
        objects_ = std::make_unique<ProcessObjects>();
        renderer_ = platform::Renderer::createHeadless(width, height);
        platform::TextField::setRenderScale(1);
        bool texts = false, common = false;
        td::Resources::loadPreloaderAssets(false, [&] { texts = true; });
        runUntil(texts);
        td::Resources::loadTexts();
        td::Resources::loadCommonAssets(false, [&] { common = true; });
        runUntil(common);
        loaded_ = texts && common;
    }
    ~PreviewGame() {
        objects_.reset();
        renderer_.reset();
        platform::Storage::reset();
        temp_.reset();
    }
    PreviewGame(const PreviewGame&) = delete;
    PreviewGame& operator=(const PreviewGame&) = delete;

    // Whether the language files and the common atlases loaded.
    bool loaded() const { return loaded_; }
    platform::Renderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<TempFolder> temp_;
    std::unique_ptr<ProcessObjects> objects_;
    std::unique_ptr<platform::Renderer> renderer_;
    bool loaded_ = false;
};

}  // namespace qvtest
