#include "platform/nativegraphics/NativeFont.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/nativegraphics/NativeInternal.h"

namespace {

// The font system's first set-up, on a thread of its own. Kept past the end
// of the process's destructors: the thread may still run then.
struct SFontSetUp
{
    std::mutex lock;
    std::condition_variable finished;
    bool begun = false;
    bool done = false;
    bool ready = false;
};

SFontSetUp& FontSetUp()
{
    static SFontSetUp* setUp = new SFontSetUp;
    return *setUp;
}

// Keeps the image holding this code loaded for the process's life: a plug-in
// unloaded while its set-up thread runs would pull the code from under it.
void KeepThisImageLoaded()
{
    Dl_info image;
    if (dladdr(reinterpret_cast<void*>(&NativeFontBeginSetUp), &image) && image.dli_fname)
        dlopen(image.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// Unhinted, unrounded metrics: one point is one pixel, exactly.
cairo_font_options_t* CreateOptions()
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    return options;
}

// Initialises fontconfig once and frees its configuration at exit, so leak
// checkers see a clean process.
bool InitFontconfig()
{
    return NativeFontAwaitSetUp(nullptr, nullptr);
}

// The face fontconfig matches for a family and style, and the family it matched; the size plays no part.
struct SMatchedFace
{
    cairo_font_face_t* face = nullptr;
    std::string family;
};

// A family name as fontconfig compares them: without case and blanks.
std::string Folded(const char* family)
{
    std::string folded;
    for (const char* p = family; *p; ++p) {
        if (*p != ' ')
            folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    }
    return folded;
}

// Matches a family and style: a new face reference (null when nothing matches).
SMatchedFace MatchFace(const char* family, double size, uint32_t traits)
{
    FcPattern* pattern = FcPatternCreate();
    if (family && *family)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, (traits & kNativeFontBoldTrait) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (traits & kNativeFontItalicTrait) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, size);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    SMatchedFace matched;
    if (!match)
        return matched;
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
        matched.family = reinterpret_cast<const char*>(name);
    matched.face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return matched;
}

// Matching costs far more than making a size of a matched face, and a skin may ask for thousands of
// sizes of one family: the faces of the families and styles asked for last are kept (a reference each).
class CMatchedFaces
{
public:
    // A new reference to the face of family and style, matched when it is not kept.
    SMatchedFace Get(const char* asked, double size, uint32_t traits)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const std::string resolved = Resolve(asked);
        const char* family = resolved.c_str();
        const std::string key = std::to_string(traits) + ":" + (family ? family : "");
        for (auto& kept : m_kept) {
            if (kept.first == key)
                return SMatchedFace{cairo_font_face_reference(kept.second.face), kept.second.family};
        }
        SMatchedFace matched = MatchFace(family, size, traits);
        if (!matched.face)
            return matched;
        if (m_kept.size() == kKept) {
            cairo_font_face_destroy(m_kept.front().second.face);
            m_kept.erase(m_kept.begin());
        }
        m_kept.emplace_back(key, SMatchedFace{cairo_font_face_reference(matched.face), matched.family});
        return matched;
    }
    // Lets go of the kept faces (before fontconfig is freed at exit).
    void Clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& kept : m_kept)
            cairo_font_face_destroy(kept.second.face);
        m_kept.clear();
    }

private:
    // The family to match for the one asked for: itself when installed or empty; else the family its name
    // matched once, or the default (empty) past the families not installed that are matched by name.
    std::string Resolve(const char* family)
    {
        if (!family || !*family)
            return std::string();
        if (!m_listed) {
            m_listed = true;
            ListInstalled();
        }
        const std::string folded = Folded(family);
        if (m_installed.count(folded))
            return family;
        const auto found = m_notInstalled.find(folded);
        if (found != m_notInstalled.end())
            return found->second;
        if (m_notInstalled.size() >= kNativeFontMaxFamiliesNotInstalled) {
            static std::atomic<bool> s_reported(false);
            if (!s_reported.exchange(true))
                std::fprintf(stderr,
                    "fonts: more than %zu font families that are not installed were asked for; the rest are drawn "
                    "in the default face\n",
                    kNativeFontMaxFamiliesNotInstalled);
            return std::string();
        }
        SMatchedFace matched = MatchFace(family, 12.0, 0);
        if (matched.face)
            cairo_font_face_destroy(matched.face);
        m_notInstalled.emplace(folded, matched.family);
        return matched.family;
    }
    // Every family name of the installed fonts, folded.
    void ListInstalled()
    {
        FcPattern* all = FcPatternCreate();
        FcObjectSet* families = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, all, families);
        FcObjectSetDestroy(families);
        FcPatternDestroy(all);
        if (!fonts)
            return;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
                m_installed.insert(Folded(reinterpret_cast<const char*>(name)));
        }
        FcFontSetDestroy(fonts);
    }

    static constexpr size_t kKept = 16;
    std::mutex m_mutex;
    std::vector<std::pair<std::string, SMatchedFace>> m_kept;
    bool m_listed = false;
    std::unordered_set<std::string> m_installed;
    std::unordered_map<std::string, std::string> m_notInstalled;
};

CMatchedFaces& MatchedFaces()
{
    // Made after fontconfig is initialised, so its clearing at exit runs before fontconfig's end.
    static CMatchedFaces* faces = [] {
        auto* made = new CMatchedFaces;
        std::atexit([] { MatchedFaces().Clear(); });
        return made;
    }();
    return *faces;
}

// A scaled font of the font's face and size, for measuring. Fonts hold none of their own: a skin may hold
// thousands of sizes at once, and each scaled font holds its glyphs (kilobytes a size). cairo keeps the scaled
// fonts let go last, with their glyphs, for the next ask of the same size.
class CScaledFont
{
public:
    explicit CScaledFont(const NativeFont& font)
    {
        cairo_matrix_t fontMatrix, identity;
        cairo_matrix_init_scale(&fontMatrix, font.size, font.size);
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = CreateOptions();
        m_scaled = cairo_scaled_font_create(font.face, &fontMatrix, &identity, options);
        cairo_font_options_destroy(options);
    }
    ~CScaledFont() { cairo_scaled_font_destroy(m_scaled); }
    CScaledFont(const CScaledFont&) = delete;
    CScaledFont& operator=(const CScaledFont&) = delete;

    bool IsValid() const { return cairo_scaled_font_status(m_scaled) == CAIRO_STATUS_SUCCESS; }
    cairo_scaled_font_t* Get() const { return m_scaled; }

private:
    cairo_scaled_font_t* m_scaled;
};

NativeFontRef CreateFont(const char* family, double size, uint32_t traits)
{
    if (!std::isfinite(size) || size <= 0.0 || size > kNativeFontMaxSize || !InitFontconfig())
        return nullptr;
    SMatchedFace matched = MatchedFaces().Get(family, size, traits);
    if (!matched.face)
        return nullptr;
    NativeFont* font = new NativeFont;
    font->family = matched.family;
    font->face = matched.face;
    font->size = size;
    font->traits = traits & (kNativeFontBoldTrait | kNativeFontItalicTrait);
    if (!CScaledFont(*font).IsValid()) {
        NativeFontRelease(font);
        return nullptr;
    }
    return font;
}

} // namespace

void NativeFontBeginSetUp()
{
    SFontSetUp& setUp = FontSetUp();
    {
        const std::lock_guard<std::mutex> hold(setUp.lock);
        if (setUp.begun)
            return;
        setUp.begun = true;
    }
    KeepThisImageLoaded();
    std::thread([&setUp] {
        const bool ready = FcInit();
        {
            const std::lock_guard<std::mutex> hold(setUp.lock);
            setUp.done = true;
            setUp.ready = ready;
        }
        setUp.finished.notify_all();
    }).detach();
}

bool NativeFontAwaitSetUp(NativeStopProc stop, void* context)
{
    NativeFontBeginSetUp();
    SFontSetUp& setUp = FontSetUp();
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(setUp.lock);
            // Without a stop to ask the wait is one.
            const auto done = [&setUp] { return setUp.done; };
            if (!stop)
                setUp.finished.wait(hold, done);
            if (setUp.finished.wait_for(hold, std::chrono::milliseconds(kNativeFontSetUpAskMs), done))
                break;
        }
        if (stop(context))
            return false;
    }
    static const bool ready = [&setUp] {
        if (setUp.ready)
            std::atexit([] { FcFini(); });
        return setUp.ready;
    }();
    return ready;
}

bool NativeIsValidUTF8(const char* text)
{
    if (!text)
        return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        int extra = 0;
        uint32_t code = *p;
        if (code < 0x80)
            extra = 0;
        else if ((code & 0xE0) == 0xC0)
            extra = 1, code &= 0x1F;
        else if ((code & 0xF0) == 0xE0)
            extra = 2, code &= 0x0F;
        else if ((code & 0xF8) == 0xF0)
            extra = 3, code &= 0x07;
        else
            return false;
        ++p;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (*p & 0x3F);
        }
        static const uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

NativeFontRef NativeFontCreateWithName(const char* family, double size)
{
    return CreateFont(family, size, 0);
}

NativeFontRef NativeFontCreateCopyWithSymbolicTraits(NativeFontRef font, double size, uint32_t value, uint32_t mask)
{
    if (!font)
        return nullptr;
    const uint32_t traits = (font->traits & ~mask) | (value & mask);
    return CreateFont(font->family.c_str(), size == 0.0 ? font->size : size, traits);
}

NativeFontRef NativeFontCreateUIFont()
{
    return CreateFont("DejaVu Sans", 13.0, 0);
}

NativeFontRef NativeFontRetain(NativeFontRef font)
{
    return NativeRetain(font);
}

void NativeFontRelease(NativeFontRef font)
{
    if (!NativeDropRef(font))
        return;
    if (font->face)
        cairo_font_face_destroy(font->face);
    delete font;
}

int32_t NativeFontGetRetainCount(NativeFontRef font)
{
    return NativeRetainCount(font);
}
double NativeFontGetSize(NativeFontRef font)
{
    return font ? font->size : 0.0;
}
uint32_t NativeFontGetSymbolicTraits(NativeFontRef font)
{
    return font ? font->traits : 0;
}
const char* NativeFontGetFamilyName(NativeFontRef font)
{
    return font ? font->family.c_str() : "";
}

bool NativeFontMeasureLine(NativeFontRef font, const char* text, double* width, double* ascent, double* descent)
{
    *width = *ascent = *descent = 0.0;
    if (!font || !NativeIsValidUTF8(text))
        return false;
    const CScaledFont scaled(*font);
    cairo_font_extents_t fontExtents;
    cairo_scaled_font_extents(scaled.Get(), &fontExtents);
    cairo_text_extents_t textExtents;
    cairo_scaled_font_text_extents(scaled.Get(), text, &textExtents);
    *width = textExtents.x_advance;
    *ascent = fontExtents.ascent;
    *descent = fontExtents.descent;
    return true;
}

double NativeFontGetLineInkHeight(NativeFontRef font, const char* text)
{
    if (!font || !NativeIsValidUTF8(text))
        return 0.0;
    const CScaledFont scaled(*font);
    cairo_text_extents_t textExtents;
    cairo_scaled_font_text_extents(scaled.Get(), text, &textExtents);
    return textExtents.height;
}

bool NativeTextIsValid(const char* text)
{
    return NativeIsValidUTF8(text);
}
