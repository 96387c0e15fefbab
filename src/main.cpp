// Quorvane: command line, then the platform, then the start-up with the preloader as the
// scene graph's first root.

#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "Constants.h"
#include "GameStartup.h"
#include "ScreenshotRun.h"
#include "platform/app/Application.h"
#include "platform/app/Options.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"

int main(int argc, char** argv) {
    // Under a limit on the size of files (ulimit -f) a write past it fails with EFBIG, as a
    // full disk fails with ENOSPC, and is reported the same way, instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
#if defined(__GLIBC__)
    // Pictures are decoded and uploaded one after another, each a few to a few dozen MB that
    // lives only until its texture is made. The allocator would raise its threshold for mapping
    // blocks to the largest of them and serve the next ones from its heap, which keeps the
    // memory after they are freed; a fixed threshold gives every such block back at once.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    platform::Options::Result parsed = platform::Options::parse(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "quorvane: %s\nTry 'quorvane --help' for the list of options.\n",
                     parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(platform::Options::usage().c_str(), stdout);
        return 0;
    }
    const platform::Options& options = parsed.options;
    // The screenshot tool runs on a scratch copy of the storage, never on the player's own.
    std::optional<ScreenshotRun> shots;
    if (!options.screenshotsDir.empty()) {
        shots.emplace(options.screenshotsDir,
                      options.storageDir.empty() ? platform::Storage::defaultFolder()
                                                 : std::filesystem::path(options.storageDir),
                      options.screenshotLangs);
        if (!shots->prepare()) return 1;
    } else if (!options.storageDir.empty()) {
        platform::Storage::configure(options.storageDir);
    }
    platform::Services::useDesktop(options.analyticsLog);
    std::string error;
    if (!Constants::loadDeployment(&error)) platform::log::warn("startup", "deployment settings: " + error);

    // The screenshot tool's scratch storage is configured: the start-up must not point the game
    // back at the player's folder.
    platform::Options appOptions = options;
    if (shots) appOptions.storageDir.clear();
    platform::Application app(appOptions);
    if (!app.init(&error)) {
        platform::log::error("startup", error);
        return 1;
    }
    GameStartup startup(app);
    if (shots) {
        shots->prepareSettings();
        shots->attach(app);
    }
    startup.start();
    int status = app.run();
    // The scene goes while the process-wide objects it leans on are still there.
    app.stage().removeChildren();
    return status;
}
