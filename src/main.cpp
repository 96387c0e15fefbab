// Quorvane: command line, then the platform, then the game's root on the stage.

#include <cstdio>
#include <string>

#include <SDL.h>

#include "platform/app/Application.h"
#include "platform/app/Options.h"

int main(int argc, char** argv) {
    platform::Options::Result parsed = platform::Options::parse(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "quorvane: %s\nTry 'quorvane --help' for the list of options.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(platform::Options::usage().c_str(), stdout);
        return 0;
    }
    int status = 0;
    {
        platform::Application app(parsed.options);
        std::string error;
        if (!app.init(&error)) {
            std::fprintf(stderr, "quorvane: %s\n", error.c_str());
            status = 1;
        } else {
            status = app.run();
        }
    }
    SDL_Quit();
    return status;
}
