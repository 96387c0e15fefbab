#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Application;
}
namespace td {
class Screenshoter;
}

// The screenshot tool as the command line starts it (--screenshots DIR). The game runs on a
// scratch copy of the player's storage folder (the --storage folder, or the game's own), so
// the player's profiles and settings stay exactly as they were; once the menu is up the tool
// walks every screen, and when it is done the run reports how many pictures were written and
// how many failed, and the game quits (status 1 when any failed). The scratch copy goes with
// this object.
class ScreenshotRun {
public:
    // Frames to wait for the menu before giving up.
    static constexpr int MENU_TIMEOUT_FRAMES = 60 * 120;
    // Frames the menu is left to settle before the walk begins.
    static constexpr int MENU_SETTLE_FRAMES = 30;
    // The profile slot the walk shows.
    static constexpr std::uint32_t WALK_SLOT = 2;

    // `documents` is where the "QV" folder of pictures goes; `source` the storage folder to
    // copy; `codes` the languages (the screenshot languages when empty).
    ScreenshotRun(std::filesystem::path documents, std::filesystem::path source,
                  std::vector<std::string> codes = {});
    ~ScreenshotRun();
    ScreenshotRun(const ScreenshotRun&) = delete;
    ScreenshotRun& operator=(const ScreenshotRun&) = delete;

    // Copies the player's storage into a fresh scratch folder and points the game's storage at
    // it. False (with `error`) when the copy cannot be made; then nothing of the player's is
    // used.
    bool prepare(std::string* error = nullptr);
    // Marks the scratch copy's first launch as done and its agreement as accepted, so that the
    // game opens on the menu with nothing over it.
    void prepareSettings();
    // In the scratch copy's walk slot, every location, enemy, tower, spell and map object is
    // recorded as met, so that the encyclopedia and its tips show them instead of locked tiles,
    // and the first level as won, so that the menu after the first battle shows the pointer to
    // the upgrades page.
    void openEverything();
    // Starts the tool on the application's frames once the menu is up.
    void attach(platform::Application& app);

    // The tool's pace (see Screenshoter::setPace).
    void setPace(double pace) { pace_ = pace; }
    const std::filesystem::path& scratch() const { return scratch_; }
    const std::shared_ptr<td::Screenshoter>& tool() const { return tool_; }
    bool finished() const { return finished_; }
    std::size_t written() const { return written_; }
    std::size_t failed() const { return failed_; }

private:
    void onFrame(platform::Application& app);

    std::filesystem::path documents_, source_, scratch_;
    std::vector<std::string> codes_;
    std::shared_ptr<td::Screenshoter> tool_;
    int frames_ = 0, menuFrames_ = 0;
    double pace_ = 1;
    bool finished_ = false;
    std::size_t written_ = 0, failed_ = 0;
};
