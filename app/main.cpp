// The desktop program: plays Four Trials in a window, or headless for tests and automation.
#include <iostream>

#include "app/game_app.hpp"

int main(int argc, char** argv) {
    const ft::ParseResult parsed = ft::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        (parsed.helpRequested ? std::cout : std::cerr) << parsed.message;
        return parsed.helpRequested ? 0 : 2;
    }
    ft::GameApp app(*parsed.options);
    return app.Run();
}
