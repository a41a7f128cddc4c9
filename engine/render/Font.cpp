// Font file lookup and the per-size SDL_ttf fonts; without a font file, sizes are estimated so
// layout still works (and the failure is logged once).
#include "engine/render/Font.h"

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Settings.h"

namespace engine {
namespace {

constexpr const char* kDebianFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The file found at the first start, kept in the data folder: asking fontconfig again parses its
// whole configuration, so a later start only checks that the file is still there.
constexpr const char* kFoundFontFile = "fontPath.txt";

struct FontState {
    std::string path;
    bool isResolved = false;
    bool isTtfReady = false;
    bool isFailureLogged = false;
    std::map<int, TTF_Font*> fonts;
    // The font file, mapped read-only once: every size reads its glyphs from here instead of from
    // the disk, and only the pages of glyphs actually drawn are ever read in.
    const void* bytes = nullptr;
    size_t byteCount = 0;
    // Widths of single characters by size: wrapped Chinese text is laid out character by character,
    // and shaping one character again for every text that holds it costs more than the rest of a
    // screen's layout.
    std::unordered_map<uint64_t, float> characterWidths;

    // Fonts live for the whole run; they are closed when the program ends.
    ~FontState() { Close(); }
    void Close() {
        for (auto& [size, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
        if (bytes) ::munmap(const_cast<void*>(bytes), byteCount);
        bytes = nullptr;
        byteCount = 0;
        characterWidths.clear();
        if (isTtfReady) TTF_Quit();
        isTtfReady = false;
    }
};

FontState& S() {
    static FontState state;
    return state;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Asked through the library: no shell, no process, and the font cache is read in place.
std::string AskFontconfig() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"))) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

// Empty (nullptr) when the file cannot be opened or mapped; the font is then opened by its path,
// which fails the same way and takes the estimated sizes.
void MapFile(FontState& s) {
    int fd = ::open(s.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= INT32_MAX) {
        void* at = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            s.bytes = at;
            s.byteCount = static_cast<size_t>(info.st_size);
        }
    }
    ::close(fd);
}

std::string FindFontFile() {
    std::string fromFontconfig = AskFontconfig();
    if (IsFile(fromFontconfig)) return fromFontconfig;
    if (IsFile(kDebianFontPath)) return kDebianFontPath;
    return {};
}

void Resolve() {
    auto& s = S();
    if (s.isResolved) return;
    s.isResolved = true;
    std::string fromSetting = Settings::GetString("fontPath", "");
    if (IsFile(fromSetting)) {
        s.path = fromSetting;
    } else if (!DataFolder::HasRoot()) {
        s.path = FindFontFile();
    } else if (auto found = DataFolder::ReadText(kFoundFontFile); found && IsFile(*found)) {
        s.path = *found;
    } else {
        s.path = FindFontFile();
        // Kept only in a folder this program holds: a start refused for another one touches no file.
        if (!s.path.empty() && DataFolder::Lock() && !DataFolder::WriteText(kFoundFontFile, s.path))
            Log::Warning(
                "The font file found cannot be kept in the data folder; it is looked up at every start");
    }
    if (!s.path.empty() && (TTF_WasInit() || TTF_Init() == 0)) s.isTtfReady = true;
    if (s.isTtfReady) MapFile(s);
}

TTF_Font* Open(FontState& s, int size) {
    if (!s.isTtfReady) return nullptr;
    if (!s.bytes) return TTF_OpenFontIndex(s.path.c_str(), size, 0);
    SDL_RWops* memory = SDL_RWFromConstMem(s.bytes, static_cast<int>(s.byteCount));
    return memory ? TTF_OpenFontIndexRW(memory, 1, size, 0) : nullptr;
}

size_t CountCodepoints(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

_TTF_Font* Font::Get(int size) {
    auto& s = S();
    Resolve();
    if (size < 1) size = 1;
    if (auto it = s.fonts.find(size); it != s.fonts.end()) return it->second;
    TTF_Font* font = Open(s, size);
    if (!font && !s.isFailureLogged) {
        s.isFailureLogged = true;
        Log::Error("No font could be opened (" +
                   (s.path.empty() ? std::string("no font file found") : s.path) +
                   "); text sizes are estimated");
    }
    s.fonts[size] = font;
    return font;
}

float Font::LineHeight(int size) {
    if (TTF_Font* font = Get(size)) return static_cast<float>(TTF_FontLineSkip(font));
    return static_cast<float>(size) * 1.2f;
}

Vector2 Font::Measure(std::string_view utf8, int size) {
    TTF_Font* font = Get(size);
    if (font && CountCodepoints(utf8) == 1 && utf8.find('\n') == std::string_view::npos && utf8.size() <= 4) {
        uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(size)) << 32;
        for (unsigned char c : utf8) key = (key & 0xFFFFFFFF00000000ull) | ((key << 8) & 0xFFFFFFFFull) | c;
        auto& widths = S().characterWidths;
        auto it = widths.find(key);
        if (it == widths.end()) {
            int tw = 0;
            int th = 0;
            std::string one(utf8);
            float w = TTF_SizeUTF8(font, one.c_str(), &tw, &th) == 0 ? static_cast<float>(tw) : size * 0.6f;
            it = widths.emplace(key, w).first;
        }
        return {it->second, LineHeight(size)};
    }
    float width = 0.0f;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string line(
            utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        float w = 0.0f;
        if (!line.empty()) {
            int tw = 0;
            int th = 0;
            if (font && TTF_SizeUTF8(font, line.c_str(), &tw, &th) == 0)
                w = static_cast<float>(tw);
            else
                w = static_cast<float>(CountCodepoints(line)) * static_cast<float>(size) * 0.6f;
        }
        if (w > width) width = w;
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {width, LineHeight(size) * static_cast<float>(lines)};
}

int Font::FitSize(std::string_view utf8, int maxSize, Vector2 box) {
    if (maxSize < kMinReadableSize || box.x <= 0.0f || box.y <= 0.0f) return 0;
    Vector2 at = Measure(utf8, maxSize);
    int size = maxSize;
    // Text grows about linearly with its size; the guess is checked and stepped down if it rounds up.
    float scale = std::min(at.x > 0.0f ? box.x / at.x : 1.0f, at.y > 0.0f ? box.y / at.y : 1.0f);
    if (scale < 1.0f) size = static_cast<int>(static_cast<float>(maxSize) * scale);
    while (size >= kMinReadableSize) {
        Vector2 fit = size == maxSize ? at : Measure(utf8, size);
        if (fit.x <= box.x && fit.y <= box.y) return size;
        --size;
    }
    return 0;
}

const std::string& Font::FilePath() {
    Resolve();
    return S().path;
}

void Font::Shutdown() {
    auto& s = S();
    s.Close();
    s.path.clear();
    s.isResolved = false;
    s.isFailureLogged = false;
}

}  // namespace engine
