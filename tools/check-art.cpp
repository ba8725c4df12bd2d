// Checks every picture under a sprites folder the way the game will see it: each SVG must use only
// what SDL2_image's built-in loader draws, load, have the size its root declares and show
// something. Optionally lays the loaded pictures out on a contact sheet (PNG) for a look.
//
//   check-art SPRITES_DIR [--sheet OUT.png] [--only PREFIX] [--cell PIXELS] [--bg RRGGBB]
//
// Build: c++ -std=c++20 tools/check-art.cpp $(pkg-config --cflags --libs sdl2 SDL2_image)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    std::string name;  // resource path below the sprites folder, without extension
    // A plain pointer that the struct does not free. main owns the surfaces and frees each one
    // once, after the sheet is written.
    SDL_Surface* surface = nullptr;
};

// A file that cannot be opened gives an empty text, which main then reports as having no width and
// height.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The loader silently drops these; a picture that relies on them looks wrong in the game.
std::vector<std::string> unsupportedFeatures(const std::string& svg) {
    static const char* const kTags[] = {"<text", "<filter", "<mask", "<clipPath", "<use", "<style", "<image",
                                        "<pattern", "<symbol", "<foreignObject"};
    std::vector<std::string> found;
    for (const char* tag : kTags) {
        // A plain text search for the start of a tag, so "<text" also matches "<textPath", and a
        // tag inside an XML comment counts too. Each tag is reported once per picture, without its
        // "<".
        if (svg.find(tag) != std::string::npos) found.emplace_back(tag + 1);
    }
    return found;
}

std::optional<int> rootDimension(const std::string& svg, const char* name) {
    // [^>]* keeps the search inside the opening svg tag, and the white space before the name stops
    // "stroke-width" from passing as "width". Only double-quoted values match, and a unit after
    // the number is ignored: "24px" gives 24.
    const std::regex pattern(std::string("<svg[^>]*\\s") + name + "=\"([0-9.]+)");
    std::smatch match;
    if (!std::regex_search(svg, match, pattern)) return std::nullopt;
    // Rounds to the nearest whole pixel: 12.5 becomes 13 and 12.4 becomes 12.
    return static_cast<int>(std::stod(match[1].str()) + 0.5);
}

// The box around the clearly visible pixels; empty (w == 0) when nothing shows.
SDL_Rect visibleBounds(SDL_Surface* surface) {
    // Starts with an inside-out box, so the first visible pixel sets all four edges. If right is
    // still -1 at the end, no pixel was visible.
    int left = surface->w, top = surface->h, right = -1, bottom = -1;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are pitch bytes apart, which may be more than four times the width.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 pixel = 0;
            // Reads four bytes per pixel, so the surface must be in a 32-bit format; main converts
            // it first. Copying avoids reading through a pointer of the wrong type.
            std::memcpy(&pixel, row + x * 4, 4);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            // Alpha runs from 0 to 255, so a nearly transparent fringe of 16 or less does not
            // widen the box.
            if (a > 16) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    SDL_UnlockSurface(surface);
    if (right < 0) return SDL_Rect{0, 0, 0, 0};
    // Both edges are inside the box, hence the + 1: columns 10 to 19 are 10 wide.
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// Draws the pictures in list order, row by row, each scaled into a square cell. It only borrows
// the surfaces, though it does change their blend mode.
bool writeSheet(const std::vector<Picture>& pictures, const std::string& out, int cell, Uint32 bg) {
    // At most 8 columns, and at least 1 so that the division below works for an empty list.
    const int columns = std::max(1, std::min<int>(8, static_cast<int>(pictures.size())));
    // Rounds up so that a part-filled row gets its place: 17 pictures in 8 columns need (17 + 7) /
    // 8 = 3 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const int gap = 6;
    // The extra gap closes the right and bottom edges: 8 columns of 160 give 8 * 166 + 6 = 1334
    // pixels.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * (cell + gap) + gap, rows * (cell + gap) + gap,
                                                        32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return false;
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 60, 60, 60));
    // Splits RRGGBB into its bytes: the default 9fd4ef gives 159, 212 and 239.
    const Uint32 cellColour = SDL_MapRGB(sheet->format, (bg >> 16) & 0xff, (bg >> 8) & 0xff, bg & 0xff);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        SDL_Rect box{gap + col * (cell + gap), gap + row * (cell + gap), cell, cell};
        SDL_FillRect(sheet, &box, cellColour);
        SDL_Surface* pic = pictures[i].surface;
        // The smaller ratio makes the whole picture fit and keeps its proportions; small pictures
        // are enlarged. In a cell of 160, a 320x160 picture is scaled by 0.5 to 160x80 and placed
        // 40 pixels down.
        const double scale = std::min(static_cast<double>(cell) / pic->w, static_cast<double>(cell) / pic->h);
        SDL_Rect dst{box.x + (cell - static_cast<int>(pic->w * scale)) / 2,
                     box.y + (cell - static_cast<int>(pic->h * scale)) / 2, static_cast<int>(pic->w * scale),
                     static_cast<int>(pic->h * scale)};
        // Blending lets the cell colour show through transparent parts, as a background would.
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(pic, nullptr, sheet, &dst);
    }
    const bool ok = IMG_SavePNG(sheet, out.c_str()) == 0;
    SDL_FreeSurface(sheet);
    return ok;
}

}  // namespace

// Exits with 0 when every check passed, 1 when a picture or the sheet failed, and 2 when the
// arguments or SDL's start-up stop it before any check.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SPRITES_DIR [--sheet OUT.png] [--only PREFIX] [--cell PIXELS] [--bg RRGGBB]\n",
                     argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    std::string sheetPath, only;
    int cell = 160;
    Uint32 bg = 0x9fd4ef;
    // Options are read in pairs of flag and value. An unknown flag is passed over with its value,
    // and a last flag without a value is not read.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--sheet") sheetPath = argv[i + 1];
        else if (flag == "--only") only = argv[i + 1];
        else if (flag == "--cell") cell = std::stoi(argv[i + 1]);
        else if (flag == "--bg") bg = static_cast<Uint32>(std::stoul(argv[i + 1], nullptr, 16));
    }
    if (!fs::is_directory(root)) {
        std::fprintf(stderr, "%s is not a folder\n", root.c_str());
        return 2;
    }
    // Has to be set before SDL_Init. The work is done on surfaces in memory, so no display is
    // needed.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        // Natural order so that H2 comes before H10 on the sheet.
        auto key = [&](const fs::path& p) {
            // Splits off the digits at the end of the name: "H10" becomes ("H", 10) and "H2"
            // becomes ("H", 2), which compare as numbers. A name without digits gets -1 and so
            // comes before its numbered ones.
            std::string s = fs::relative(p, root).replace_extension().generic_string();
            std::string digits;
            while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) {
                digits.insert(digits.begin(), s.back());
                s.pop_back();
            }
            return std::make_pair(s, digits.empty() ? -1 : std::stoi(digits));
        };
        return key(a) < key(b);
    });

    // Counts problems, not pictures: one picture can add several.
    int failures = 0;
    std::vector<Picture> pictures;
    for (const auto& file : files) {
        const std::string name = fs::relative(file, root).replace_extension().generic_string();
        const std::string svg = readFile(file);
        for (const auto& tag : unsupportedFeatures(svg)) {
            std::printf("FAIL %s: uses <%s>, which the loader does not draw\n", name.c_str(), tag.c_str());
            ++failures;
        }
        const auto width = rootDimension(svg, "width");
        const auto height = rootDimension(svg, "height");
        if (!width || !height) {
            std::printf("FAIL %s: the <svg> root has no width/height\n", name.c_str());
            ++failures;
            // Without a declared size there is nothing to compare, so the picture is neither
            // loaded nor put on the sheet.
            continue;
        }
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) {
            std::printf("FAIL %s: does not load: %s\n", name.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        // Gives visibleBounds the four bytes per pixel it relies on, whatever format the loader
        // returned.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (surface->w != *width || surface->h != *height) {
            std::printf("FAIL %s: loads as %dx%d, declares %dx%d\n", name.c_str(), surface->w, surface->h, *width,
                        *height);
            ++failures;
        }
        const SDL_Rect bounds = visibleBounds(surface);
        // An empty picture is a failure, a small drawing just a note. The note needs both sides
        // below 80 percent, so a 90x20 drawing in a 100x100 picture, wide but flat, gets none.
        if (bounds.w == 0) {
            std::printf("FAIL %s: nothing visible\n", name.c_str());
            ++failures;
        } else if (bounds.w < surface->w * 0.8 && bounds.h < surface->h * 0.8) {
            // Layout uses the picture's box, so a drawing lost in empty margins looks misplaced.
            std::printf("note %s: drawing fills only %dx%d of %dx%d\n", name.c_str(), bounds.w, bounds.h,
                        surface->w, surface->h);
        }
        // The prefix limits only what goes on the sheet; every picture has been checked by now.
        // Surfaces not kept are freed at once.
        if (only.empty() || name.rfind(only, 0) == 0) pictures.push_back({name, surface});
        else SDL_FreeSurface(surface);
    }
    std::printf("%zu pictures checked, %d problem(s)\n", files.size(), failures);

    if (!sheetPath.empty() && !pictures.empty()) {
        if (!writeSheet(pictures, sheetPath, cell, bg)) {
            std::fprintf(stderr, "could not write %s: %s\n", sheetPath.c_str(), SDL_GetError());
            failures += 1;
        } else {
            std::printf("sheet: %s (%zu pictures)\n", sheetPath.c_str(), pictures.size());
        }
    }
    for (auto& picture : pictures) SDL_FreeSurface(picture.surface);
    IMG_Quit();
    SDL_Quit();
    // Returns a fixed 1 instead of the count, since many systems keep only the low 8 bits and 256
    // problems would read as success.
    return failures == 0 ? 0 : 1;
}
