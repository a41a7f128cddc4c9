// The floor of the start-up benchmarks: a trivial SDL program linked against the same libraries as
// the game, which says the line the game logs on its first screen and ends.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    std::fputs("登录界面已显示\n", stderr);
    std::fflush(stderr);
    SDL_Quit();
    return 0;
}
