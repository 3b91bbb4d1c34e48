// Renders SVG sprites through SDL2_image (the same rasteriser the game uses) onto one
// PNG, so the art can be checked by eye. Fails when any file does not load.
//
//   g++ -std=c++20 -O1 tools/art/contact_sheet.cpp -o build/art/contact_sheet \
//       $(pkg-config --cflags --libs sdl2 SDL2_image)
//   build/art/contact_sheet out.png cell_px columns file.svg...
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s out.png cell columns file.svg...\n", argv[0]);
        return 2;
    }
    const int cell = std::atoi(argv[2]);
    const int cols = std::atoi(argv[3]);
    const int count = argc - 4;
    const int rows = (count + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
    // A checker backdrop shows transparency.
    for (int y = 0; y < sheet->h; y += 16)
        for (int x = 0; x < sheet->w; x += 16) {
            SDL_Rect r{x, y, 16, 16};
            const bool dark = ((x / 16) + (y / 16)) % 2;
            SDL_FillRect(sheet, &r, SDL_MapRGBA(sheet->format, dark ? 200 : 230, dark ? 200 : 230, dark ? 210 : 235, 255));
        }
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        SDL_Surface* img = IMG_Load(argv[4 + i]);
        if (!img) {
            std::fprintf(stderr, "FAILED %s: %s\n", argv[4 + i], IMG_GetError());
            ++failed;
            continue;
        }
        const double s = std::min(1.0, std::min(double(cell - 4) / img->w, double(cell - 4) / img->h));
        SDL_Rect dst{(i % cols) * cell + 2, (i / cols) * cell + 2, int(img->w * s), int(img->h * s)};
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(img, nullptr, sheet, &dst);
        SDL_FreeSurface(img);
    }
    if (IMG_SavePNG(sheet, argv[1]) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(sheet);
    std::printf("%d sprites, %d failed -> %s\n", count, failed, argv[1]);
    return failed ? 1 : 0;
}
