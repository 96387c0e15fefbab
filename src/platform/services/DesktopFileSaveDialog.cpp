/*
 * Runs the dialog program as a child process and takes the chosen path from its standard output.
 * choose() builds the argument vector, spawns the child with a pipe as its stdout, reads to the
 * end and then collects the exit status. A path is returned only for exit status 0 and a non-empty
 * first line; other outcomes give nullopt.
 */
#include "platform/services/DesktopFileSaveDialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/services/SystemPrograms.h"

extern char** environ;

namespace platform {

namespace {

// Checked before a block is appended, so the stored answer can pass it by up to 4095 bytes.
constexpr std::size_t kMaxAnswer = 64 * 1024;

}  // namespace

DesktopFileSaveDialog::DesktopFileSaveDialog() : program_(findProgram("zenity")) {}

DesktopFileSaveDialog::DesktopFileSaveDialog(std::optional<std::filesystem::path> program)
    : program_(std::move(program)) {}

std::vector<std::string> DesktopFileSaveDialog::arguments(const std::string& title,
                                                          const std::filesystem::path& folder,
                                                          const std::string& suggestedName) {
    std::vector<std::string> args = {"--file-selection", "--save", "--confirm-overwrite", "--title=" + title};
    std::filesystem::path start =
        folder.empty() ? std::filesystem::path(suggestedName) : folder / suggestedName;
    if (!start.empty()) args.push_back("--filename=" + start.string());
    return args;
}

std::optional<std::filesystem::path> DesktopFileSaveDialog::choose(const std::string& title,
                                                                   const std::filesystem::path& folder,
                                                                   const std::string& suggestedName) {
    if (!program_) return std::nullopt;

    std::vector<std::string> args = arguments(title, folder, suggestedName);
    args.insert(args.begin(), program_->string());
    // These pointers refer into `args`, which must stay unchanged until the spawn; the null marks
    // the end.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program; the copy dup2
    // makes on stdout does not inherit the flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = 0;
    int spawned = ::posix_spawn(&pid, program_->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }

    std::string answer;
    char buffer[4096];
    // End of input comes once no write end is open, which is why the parent closed its own above.
    for (;;) {
        ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Past the cap, output is still read but discarded, so the child never blocks on a full
        // pipe.
        if (answer.size() < kMaxAnswer) answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);

    if (waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;  // cancelled or failed
    if (auto end = answer.find('\n'); end != std::string::npos) answer.resize(end);
    if (answer.empty()) return std::nullopt;
    return std::filesystem::path(answer);
}

}  // namespace platform
