#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace td::menu {
class Menu;
}
namespace td::menu2 {
class Menu2;
}

namespace td {

// The developer tool that walks the menu pages, the windows, the parameter tips, the stories
// and the tutorial steps in each screenshot language and saves a JPEG picture of the whole
// screen at every shot step, one file per shot and language, under "QV" in the pictures
// folder it is given.
//
// The walk is one queue built at once: calls, waits and shots. Entry k runs 100 ms after
// entry k - 1, and 600 ms after it when k - 1 is a wait, so that on time the timetable is
// 100 + 100 k + 500 w ms (w the waits before k). Each entry runs on a frame of its own, so the
// screen is drawn between any two; a late frame delays the rest of the walk instead of
// running several steps at once, and a shot waits for the window shown last to finish its
// fade, so that no window is taken half-transparent.
class Screenshoter : public std::enable_shared_from_this<Screenshoter> {
public:
    static constexpr double SLOT_SECONDS = 0.1;
    static constexpr double WAIT_SECONDS = 0.5;
    static constexpr int JPEG_QUALITY = 51;
    static constexpr const char* FOLDER = "QV";
    // How long a step that waits for a screen gives it before the walk goes on without it.
    static constexpr double SCREEN_TIMEOUT_SECONDS = 90;
    // How long a shot waits for the window shown last to finish fading in.
    static constexpr double SETTLE_TIMEOUT_SECONDS = 10;

    struct Entry {
        enum class Kind { Call, Wait, Shot, Missing, Until };
        Kind kind = Kind::Call;
        std::function<void()> call;   // Call
        std::string label;            // Shot: the picture's label; Missing: the screen not built;
                                      // Until: what it waits for
        std::function<bool()> until;  // Until: true once the screen is there (asked every frame)
        double timeout = 0;           // Until: seconds before the walk goes on without it
    };

    // How the run went: pictures written, pictures that could not be taken or saved (with their
    // files), and shots of screens this build does not have yet.
    struct Report {
        std::size_t written = 0;
        std::size_t failed = 0;
        std::size_t missing = 0;
        std::size_t timedOut = 0;  // steps whose screen never came
        std::vector<std::string> failedFiles;
        std::vector<std::string> writtenFiles;
    };

    // `documents` is the folder the pictures go under (in its "QV" folder); `codes` the
    // languages walked (the game's screenshot languages by default).
    Screenshoter(std::shared_ptr<menu::Menu> menu, std::filesystem::path documents,
                 std::vector<std::string> codes = {});
    ~Screenshoter();

    // Mutes the sound, builds the whole queue and starts it on the stage's frames; returns at
    // once. `stage` gives the frames (the application's stage by default).
    void makeScreenshots(std::shared_ptr<platform::Stage> stage = nullptr);
    // Takes the picture of the stage now (the walk's stage, else the application's) with the
    // current renderer and writes it; false (reported with the file name) when it could not be
    // taken or written.
    bool makeScreenshot(const std::string& name);
    // Scales the timetable's slots and waits (1: the walk's own timetable; tests run it faster).
    void setPace(double pace) { pace_ = pace > 0 ? pace : 1; }
    // Called once after the last entry has run.
    void setOnFinished(std::function<void(const Report&)> onFinished) { onFinished_ = std::move(onFinished); }

    // The file of a picture: documents/QV/<name>_<code>.jpg.
    static std::filesystem::path pathFor(const std::filesystem::path& documents, const std::string& name,
                                         const std::string& code);

    const std::vector<Entry>& getQueue() const { return queue_; }
    // The labels of the shots the queue takes, in order, with their language codes.
    std::vector<std::string> shotFiles() const;
    const Report& getReport() const { return report_; }
    bool isFinished() const { return finished_; }
    // The clock time at which each entry ran, for the entries run so far.
    const std::vector<double>& getRunTimes() const { return runTimes_; }

    // Queue builders, public for tests of the timetable.
    void execute(std::function<void()> func);
    void screenshot(const std::string& name);
    void waitHalfSec(int secs = 1);
    // A step that holds the walk until `done` answers true (asked once a frame, so it may tap
    // what stands in the way), or until `timeout` seconds have gone by: then the walk reports
    // that `what` never came and goes on.
    void waitUntil(const std::string& what, std::function<bool()> done,
                   double timeout = SCREEN_TIMEOUT_SECONDS);
    // Starts the queue built so far (makeScreenshots builds and starts the whole walk).
    void handleQueue(std::shared_ptr<platform::Stage> stage = nullptr);

private:
    void missing(const std::string& label, const std::string& screen);
    void show(std::shared_ptr<platform::DisplayObject> window);
    void hideWindow(std::shared_ptr<platform::DisplayObject> window);
    void perLanguage(const std::function<void()>& steps);
    void changeLang(const std::string& code);

    void buildQueue();
    void screenHints();
    void screenDialogs();
    void screenStories();
    void screenMenu();
    void screenTutorials();

    void onFrame();
    bool settled() const;
    void finish();

    std::weak_ptr<menu::Menu> menu_;
    std::weak_ptr<menu2::Menu2> menu2_;
    std::filesystem::path documents_;
    std::vector<std::string> codes_;
    std::string buildLang_;  // the language the entries being built are for
    std::vector<Entry> queue_;
    std::vector<std::string> shotFiles_;
    std::size_t next_ = 0;
    double due_ = 0;
    double waitingSince_ = -1;  // when the entry at next_ began to wait (a shot or an until)
    double pace_ = 1;
    bool started_ = false;
    bool finished_ = false;
    std::weak_ptr<platform::Stage> stage_;
    std::uint64_t listener_ = 0;
    std::weak_ptr<platform::DisplayObject> lastShown_;
    std::vector<double> runTimes_;
    Report report_;
    std::function<void(const Report&)> onFinished_;
};

}  // namespace td
