/*
 * Runs the game on a temporary copy of its storage, fills one profile slot and starts the
 * screenshot tool once the menu is up. prepare() has to come before prepareSettings(), whose
 * writes would otherwise not go to the copy. After attach(), onFrame() runs on the stage's frames
 * and either starts the tool, whose callback records the result and quits, or gives up with status
 * 1.
 */
#include "ScreenshotRun.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "Main.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/Screenshoter.h"
#include "td/menu/Menu.h"
#include "td/parser/BoxTemplate.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/MobTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/profile/ProfileHandler.h"

namespace fs = std::filesystem;

ScreenshotRun::ScreenshotRun(fs::path documents, fs::path source, std::vector<std::string> codes)
    : documents_(std::move(documents)), source_(std::move(source)), codes_(std::move(codes)) {}

ScreenshotRun::~ScreenshotRun() {
    tool_.reset();
    // Empty when prepare() never got as far as making its folder; then there is nothing to remove.
    if (scratch_.empty()) return;
    std::error_code ec;
    fs::remove_all(scratch_, ec);
    if (ec) platform::log::warn("screenshots", "cannot remove the scratch storage " + scratch_.string());
}

bool ScreenshotRun::prepare(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        platform::log::error("screenshots", why);
        return false;
    };
    // The codes are checked before any folder is made, so an unknown one fails without leaving
    // anything on disk. An empty list passes.
    for (const auto& code : codes_) {
        const auto& known = td::Resources::languageFiles();
        if (std::none_of(known.begin(), known.end(),
                         [&](const auto& language) { return language.first == code; }))
            return fail("the game has no language \"" + code + "\" to take pictures in");
    }
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) return fail("no folder for temporary files: " + ec.message());
    std::string pattern = (base / "quorvane-shots-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) return fail("cannot make a scratch storage folder under " + base.string());
    // Set as soon as the folder exists, so the destructor removes it even when a later step fails.
    scratch_ = pattern;
    // Only the files of the storage folder itself: the game keeps nothing in subfolders, and
    // half-written temporaries are of no use.
    if (!source_.empty() && fs::is_directory(source_, ec)) {
        for (fs::directory_iterator it(source_, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Kept apart from ec, which belongs to the listing: a problem with one entry's type
            // only skips that entry, and the check after the loop sees listing errors alone.
            std::error_code fileError;
            if (!it->is_regular_file(fileError) || platform::Storage::isTemporaryName(name)) continue;
            fs::copy_file(it->path(), scratch_ / name, fs::copy_options::overwrite_existing, fileError);
            if (fileError) return fail("cannot copy " + it->path().string() + ": " + fileError.message());
        }
        if (ec) return fail("cannot read the storage folder " + source_.string() + ": " + ec.message());
    }
    // Redirected only after the whole copy has succeeded, so a failure above leaves the storage
    // setting as it was.
    platform::Storage::configure(scratch_);
    platform::log::info("screenshots",
                        "the game runs on a scratch copy of " +
                            (source_.empty() ? std::string("an empty storage") : source_.string()) + " in " +
                            scratch_.string());
    return true;
}

void ScreenshotRun::prepareSettings() {
    auto& settings = td::GlobalProfile::getInstance();
    settings.setSecond(true);
    settings.setObject(td::GlobalProfile::ACCEPT_LICENSE, true);
}

void ScreenshotRun::openEverything() {
    auto& profiles = td::profile::ProfileHandler::getInstance();
    const auto slot = profiles.getIndex();
    // The records below go to the selected slot, so the walk's slot is selected first and the
    // former one put back at the end.
    profiles.select(WALK_SLOT);
    const auto& config = td::parser::ConfigParser::getInstance();
    for (const auto& loc : config.getLocations()) profiles.setLoc(loc->getId());
    for (const auto& mob : config.getMobs()) profiles.setMob(mob->getId());
    for (const auto& tower : config.getRealTowerTemplates()) profiles.setObject(tower->getId());
    for (std::uint32_t id : {30u, 31u, 32u}) profiles.setObject(id);
    for (const auto& box : config.getBoxes()) profiles.setObject(box->getId());
    // The first level won and the second not yet, as when the menu points the way to the
    // upgrades page: the walk's first battle comes back to that menu.
    profiles.setLevelStars(0, 0, 3);
    profiles.select(slot);
}

void ScreenshotRun::attach(platform::Application& app) {
    // The listener holds plain references to this object and to app, so both must live as long as
    // the stage sends frames.
    app.stage().addEventListener(platform::Event::ENTER_FRAME,
                                 [this, &app](platform::Event&) { onFrame(app); });
}

void ScreenshotRun::onFrame(platform::Application& app) {
    // Once the tool exists or the run has ended, later frames do nothing, so the walk starts once.
    if (tool_ || finished_) return;
    ++frames_;
    auto main = Main::getInstance();
    auto menu = main ? main->getMenu() : nullptr;
    if (menu && main->isMenuAvailable() && menu->isOnStage()) {
        // The first 29 frames with the menu on stage return here and the 30th goes on. The count
        // is not reset if the menu goes away in between.
        if (++menuFrames_ < MENU_SETTLE_FRAMES) return;
        // The slot is filled before the tool is made, so the walk finds the records from its first
        // screen on.
        openEverything();
        tool_ = std::make_shared<td::Screenshoter>(menu, documents_, codes_);
        tool_->setPace(pace_);
        tool_->setOnFinished([this, &app](const td::Screenshoter::Report& report) {
            finished_ = true;
            written_ = report.written;
            failed_ = report.failed;
            for (const auto& file : report.failedFiles)
                platform::log::error("screenshots", "not saved: " + file);
            platform::log::info("screenshots", "pictures in " +
                                                   (documents_ / td::Screenshoter::FOLDER).string() + ": " +
                                                   std::to_string(report.written) + " written, " +
                                                   std::to_string(report.failed) + " failed");
            if (report.timedOut > 0)
                platform::log::error("screenshots",
                                     std::to_string(report.timedOut) +
                                         " steps timed out waiting for their screen: "
                                         "the pictures after them may not show what they name");
            // A timed-out step counts against the run too: no failed pictures but 2 timeouts still
            // quit with status 1.
            app.quit(report.failed == 0 && report.timedOut == 0 ? 0 : 1);
        });
        tool_->makeScreenshots(app.stagePtr());
        return;
    }
    // Tested before the timeout, so a failed start ends the run at once instead of after more than
    // 7200 frames.
    if (main && !main->getStartupError().empty()) {
        platform::log::error("screenshots", "the game did not start: " + main->getStartupError());
        finished_ = true;
        app.quit(1);
    } else if (frames_ > MENU_TIMEOUT_FRAMES) {
        platform::log::error("screenshots", "the menu never came up: no pictures taken");
        finished_ = true;
        app.quit(1);
    }
}
