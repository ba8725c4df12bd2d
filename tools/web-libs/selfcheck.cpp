// Checks a prefix of browser libraries before it is used: linked with em++ against every library,
// so a missing symbol fails the link, then run under node for the parts that need no browser.
// Prints "ok" and exits 0 when every check passes.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <gmp.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "selfcheck: %s failed\n", what);
        ++failures;
    }
}

std::string hex(const unsigned char* bytes, size_t n) {
    std::string out;
    char byte[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", bytes[i]);
        out += byte;
    }
    return out;
}

// AES-128 known answer (FIPS-197 appendix C.1): one block of CBC with a zero IV is one block of ECB.
void checkAes() {
    unsigned char key[16], iv[16] = {}, plain[16], cipher[32];
    for (int i = 0; i < 16; ++i) {
        key[i] = static_cast<unsigned char>(i);
        plain[i] = static_cast<unsigned char>(i * 0x11);
    }
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0, final_written = 0;
    const bool ran = ctx && EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, iv, 1) == 1 &&
                     EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                     EVP_CipherUpdate(ctx, cipher, &written, plain, 16) == 1 &&
                     EVP_CipherFinal_ex(ctx, cipher + written, &final_written) == 1;
    EVP_CIPHER_CTX_free(ctx);
    check(ran && written + final_written == 16 && hex(cipher, 16) == "69c4e0d86a7b0430d8cdb78070b4c55a",
          "AES-128-CBC");
}

void checkBase64() {
    const unsigned char text[] = "ougon!";
    unsigned char encoded[16] = {}, decoded[16] = {};
    const int n = EVP_EncodeBlock(encoded, text, 6);
    check(n == 8 && std::strcmp(reinterpret_cast<char*>(encoded), "b3Vnb24h") == 0, "Base64 encode");
    check(EVP_DecodeBlock(decoded, encoded, n) == 6 && std::memcmp(decoded, text, 6) == 0, "Base64 decode");
}

// HMAC-SHA-256 known answer (RFC 4231 test case 2).
void checkHmac() {
    const char key[] = "Jefe", data[] = "what do ya want for nothing?";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool ran = HMAC(EVP_sha256(), key, 4, reinterpret_cast<const unsigned char*>(data),
                          std::strlen(data), digest, &length) != nullptr;
    check(ran && hex(digest, length) == "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843",
          "HMAC-SHA-256");
}

void checkGmp() {
    mpz_t a, b;
    mpz_init_set_si(a, 1);
    mpz_init(b);
    for (int i = 0; i < 100; ++i) mpz_mul_si(a, a, 2);
    mpz_set_str(b, "1267650600228229401496703205377", 10);
    mpz_sub(b, b, a);
    char* text = mpz_get_str(nullptr, 10, a);
    check(std::strcmp(text, "1267650600228229401496703205376") == 0 && mpz_cmp_si(b, 1) == 0, "mini-gmp");
    std::free(text);
    mpz_clear(a);
    mpz_clear(b);
}

// A 1x1 opaque red PNG and a small SVG, decoded without a display.
void checkImages() {
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53,
        0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
        0x00, 0x03, 0x01, 0x01, 0x00, 0xc9, 0xfe, 0x92, 0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e,
        0x44, 0xae, 0x42, 0x60, 0x82};
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(png, sizeof png), 1);
    bool red = false;
    if (surface) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_LockSurface(surface);
        Uint32 pixel = 0;
        std::memcpy(&pixel, surface->pixels, surface->format->BytesPerPixel);
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        SDL_UnlockSurface(surface);
        red = surface->w == 1 && surface->h == 1 && r == 255 && g == 0 && b == 0;
        SDL_FreeSurface(surface);
    }
    check(red, "PNG decode");

    static const char svg[] =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
        "<rect width='8' height='8' fill='#00f'/></svg>";
    surface = IMG_LoadSizedSVG_RW(SDL_RWFromConstMem(svg, sizeof svg - 1), 16, 16);
    check(surface && surface->w == 16 && surface->h == 16, "SVG decode");
    SDL_FreeSurface(surface);
}

// The decoders the game's sounds need, and FreeType with its modules.
void checkDecoders() {
    check((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0, "SDL_mixer Ogg Vorbis");
    Mix_Quit();
    check(TTF_Init() == 0, "SDL_ttf and FreeType");
    TTF_Quit();
}

// Needs a browser: never run here, only linked so that every library's symbols are resolved.
void linkBrowserParts() {
    SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    TTF_Font* font = TTF_OpenFont("font.otf", 12);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontOutline(font, 1);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "黄金", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
    Mix_PlayMusic(Mix_LoadMUS("music.ogg"), -1);
    Mix_PlayChannel(-1, Mix_LoadWAV("sound.wav"), 0);
    IMG_SavePNG(text, "shot.png");
}

}  // namespace

int main(int argc, char**) {
    if (argc > 1) linkBrowserParts();
    checkAes();
    checkBase64();
    checkHmac();
    checkGmp();
    checkImages();
    checkDecoders();
    if (failures != 0) return 1;
    std::puts("ok");
    return 0;
}
